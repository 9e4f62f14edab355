import QtQuick 2.0

// The DXF placement's file dialog and its error message: the command object asks for a file
// when the DXF shape is clicked on a map, and reports a drawing that cannot be placed.
Item {
    id: dxfImportDialogs

    // Made on first use, as the editor starts faster without them and their module. The
    // loader is synchronous, so a dialog is there to open at once.
    Loader {
        id: dialogsLoader

        active: false
        source: "DxfImportDialogBoxes.qml"
    }

    function dialogs() {
        dialogsLoader.active = true
        return dialogsLoader.item
    }

    // The file dialog names its places once, in the language of the moment: closed, it is made
    // anew on its next use, in the language now chosen.
    Connections {
        target: qcenterData
        function onLangChanged() {
            if (dialogsLoader.item && !dialogsLoader.item.m_open)
                dialogsLoader.active = false
        }
    }

    Connections {
        target: qcommand
        function onDxfFileWanted() {
            var dialog = dxfImportDialogs.dialogs().fileDialog
            appWindow.startInLastFolder(dialog, "drawings")
            dialog.open()
        }
        function onDxfImportFailed(message) {
            var dialog = dxfImportDialogs.dialogs().errorDialog
            dialog.text = message
            dialog.open()
        }
    }
}
