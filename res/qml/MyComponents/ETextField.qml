import QtQuick 2.0
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../Theme"

TextField {
    id: textField

    width: 200
    // A field reached with Tab has its text selected, so that typing replaces a count kept from
    // last time; a click places the cursor after this, as desktop fields do.
    onActiveFocusChanged: {
        if (activeFocus)
            selectAll()
    }
    style: TextFieldStyle {
        textColor: Theme.text
        background: Rectangle {
            implicitWidth: control.width
            implicitHeight: 25
            color: Theme.darkField
            antialiasing: true
            border.width: 1
            border.color: control.activeFocus ? Theme.darkFieldEdgeLight : Theme.darkFieldEdge
        }
    }
}
