import QtQuick 2.0
import QtQuick.Dialogs 1.2

// The DXF placement's file dialog and its error message: the command object asks for a file
// when the DXF shape is clicked on a map, and reports a drawing that cannot be placed.
Item {
    id: dxfImportDialogs

    FileDialog {
        id: dxfFileDialog

        objectName: "n_dxfFileDialog"
        title: qsTr("Place DXF Drawing")
        nameFilters: [qsTr("DXF Drawing (*.dxf *.DXF)")]
        selectExisting: true
        folder: shortcuts.home
        onAccepted: qcommand.supplyDxfFile(fileUrl)
        onRejected: qcommand.supplyDxfFile("")
        Component.onCompleted: visible = false
    }

    MessageDialog {
        id: dxfErrorDialog

        objectName: "n_dxfErrorDialog"
        title: qsTr("DXF Drawing")
        icon: StandardIcon.Warning
        standardButtons: StandardButton.Ok
    }

    Connections {
        target: qcommand
        function onDxfFileWanted() {
            dxfFileDialog.open()
        }
        function onDxfImportFailed(message) {
            dxfErrorDialog.text = message
            dxfErrorDialog.open()
        }
    }
}
