import QtQuick 2.0
import QtQuick.Dialogs 1.2

// The DXF placement's file dialog and its error message: the command object asks for a file
// when the DXF shape is clicked on a map, and reports a drawing that cannot be placed.
Item {
    id: dxfImportDialogs

    // Made on first use, as the editor starts faster without them.
    property var m_fileDialog: null
    property var m_errorDialog: null

    Component {
        id: dxfFileComponent

        FileDialog {
            objectName: "n_dxfFileDialog"
            title: qsTr("Place DXF Drawing")
            nameFilters: [qsTr("DXF Drawing (*.dxf *.DXF)")]
            selectExisting: true
            folder: shortcuts.home
            onAccepted: qcommand.supplyDxfFile(fileUrl)
            onRejected: qcommand.supplyDxfFile("")
            Component.onCompleted: visible = false
        }
    }

    Component {
        id: dxfErrorComponent

        MessageDialog {
            objectName: "n_dxfErrorDialog"
            title: qsTr("DXF Drawing")
            icon: StandardIcon.Warning
            standardButtons: StandardButton.Ok
        }
    }

    Connections {
        target: qcommand
        function onDxfFileWanted() {
            if (!dxfImportDialogs.m_fileDialog)
                dxfImportDialogs.m_fileDialog = dxfFileComponent.createObject(dxfImportDialogs)
            dxfImportDialogs.m_fileDialog.open()
        }
        function onDxfImportFailed(message) {
            if (!dxfImportDialogs.m_errorDialog)
                dxfImportDialogs.m_errorDialog = dxfErrorComponent.createObject(dxfImportDialogs)
            dxfImportDialogs.m_errorDialog.text = message
            dxfImportDialogs.m_errorDialog.open()
        }
    }
}
