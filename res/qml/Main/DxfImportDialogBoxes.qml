import QtQuick 2.0
import QtQuick.Dialogs 1.2

// The dialogs behind DxfImportDialogs, loaded the first time one of them is asked for. Their
// texts keep that document's translation context.
Item {
    property alias fileDialog: fileDialog
    property alias errorDialog: errorDialog
    property alias xmodelFileDialog: xmodelFileDialog
    property alias xmodelErrorDialog: xmodelErrorDialog
    readonly property bool m_open: fileDialog.visible || errorDialog.visible
                                   || xmodelFileDialog.visible || xmodelErrorDialog.visible

    FileDialog {
        id: fileDialog

        objectName: "n_dxfFileDialog"
        title: qsTranslate("DxfImportDialogs", "Place DXF Drawing")
        nameFilters: [qsTranslate("DxfImportDialogs", "DXF Drawing (*.dxf *.DXF)")]
        selectExisting: true
        folder: shortcuts.home
        onAccepted: {
            appWindow.rememberFolder("drawings", fileUrl)
            qcommand.supplyDxfFile(fileUrl)
        }
        onRejected: qcommand.supplyDxfFile("")
        Component.onCompleted: visible = false
    }

    FileDialog {
        id: xmodelFileDialog

        objectName: "n_xmodelFileDialog"
        title: qsTranslate("DxfImportDialogs", "Place xLights Model")
        nameFilters: [qsTranslate("DxfImportDialogs", "xLights Model (*.xmodel)")]
        selectExisting: true
        folder: shortcuts.home
        onAccepted: {
            appWindow.rememberFolder("drawings", fileUrl)
            qcommand.supplyXmodelFile(fileUrl)
        }
        onRejected: qcommand.supplyXmodelFile("")
        Component.onCompleted: visible = false
    }

    MessageDialog {
        id: xmodelErrorDialog

        objectName: "n_xmodelErrorDialog"
        title: qsTranslate("DxfImportDialogs", "xLights Model")
        icon: StandardIcon.Warning
        standardButtons: StandardButton.Ok
    }

    MessageDialog {
        id: errorDialog

        objectName: "n_dxfErrorDialog"
        title: qsTranslate("DxfImportDialogs", "DXF Drawing")
        icon: StandardIcon.Warning
        standardButtons: StandardButton.Ok
    }
}
