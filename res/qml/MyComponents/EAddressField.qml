import QtQuick 2.0
import QtQuick.Controls 2.3
import "../Theme"

// A text field for one whole number of a pixel address. The page gives it the reason its text
// is unusable (empty while it is usable): the field then shows a red frame, and the reason
// appears under it at once.
TextField {
    id: addressField

    property string m_problem: ""
    // The room the reason takes under the field, for what lies below to move down.
    readonly property real m_problemHeight: problemText.visible ? problemText.height + 2 : 0

    selectByMouse: true

    background: Rectangle {
        implicitWidth: 60
        implicitHeight: 25
        color: Theme.field
        border.width: addressField.m_problem.length > 0 ? 2 : 1
        border.color: addressField.m_problem.length > 0 ? Theme.fieldProblem
                                                       : addressField.activeFocus ? Theme.fieldFocus
                                                                                  : Theme.fieldBorder
    }

    Text {
        id: problemText

        objectName: addressField.objectName + "_problem"
        anchors.top: parent.bottom
        anchors.topMargin: 2
        anchors.left: parent.left
        width: 260
        visible: addressField.m_problem.length > 0
        wrapMode: Text.WordWrap
        color: Theme.textProblem
        font.family: Theme.fontFamily
        font.pointSize: 9
        text: addressField.m_problem
    }
}
