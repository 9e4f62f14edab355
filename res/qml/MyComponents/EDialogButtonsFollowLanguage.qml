import QtQuick 2.0
import QtQuick.Dialogs 1.2

// Qt's Dialog makes its standard buttons' texts once and keeps them until the set of buttons
// changes. Declared inside a dialog, this sets the set afresh after every language switch, so
// that the buttons read in the language now chosen.
Connections {
    property var dialog: null

    target: qcenterData

    function onLangChanged() {
        var buttons = dialog.standardButtons
        dialog.standardButtons = StandardButton.NoButton
        dialog.standardButtons = buttons
    }
}
