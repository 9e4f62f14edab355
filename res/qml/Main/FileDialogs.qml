import QtQuick 2.0
import QtQuick.Dialogs 1.2

// The tool bar's file dialogs, loaded the first time one of them is asked for. Their texts
// keep the tool bar's translation context.
Item {
    property alias openFileDialog: openFileDialog
    property alias saveFileDialog: saveFileDialog
    property alias exportFileDialog: exportFileDialog
    readonly property bool m_open: openFileDialog.visible || saveFileDialog.visible
                                   || exportFileDialog.visible

    FileDialog {
        id: openFileDialog

        signal signalOpenPatchFile(string path)

        objectName: "n_openFileDialog"
        title: qsTranslate("MyToolBar", "Open Patch")
        nameFilters: [qsTranslate("MyToolBar", "Patch File (*.zorpatch)")]
        selectExisting: true
        folder: shortcuts.home
        onAccepted: signalOpenPatchFile(fileUrl)
        Component.onCompleted: {
            visible = false
            signalOpenPatchFile.connect(qcenterData.slotOpenPatchFile)
        }
    }

    FileDialog {
        id: saveFileDialog

        signal signalSavePatchFile(string path)

        objectName: "n_saveFileDialog"
        title: qsTranslate("MyToolBar", "Save Patch")
        nameFilters: [qsTranslate("MyToolBar", "Patch File (*.zorpatch)")]
        selectExisting: false
        folder: shortcuts.home
        onAccepted: signalSavePatchFile(fileUrl)
        onRejected: qcenterData.unsavedWork.cancel()
        Component.onCompleted: {
            visible = false
            signalSavePatchFile.connect(qcenterData.slotSavePatchFile)
        }
    }

    FileDialog {
        id: exportFileDialog

        signal signalExportPixelsFile(string path)

        objectName: "n_exportFileDialog"
        title: qsTranslate("MyToolBar", "Export Pixels")
        nameFilters: [qsTranslate("MyToolBar", "Pixels File (*.zorpixel)")]
        selectExisting: false
        folder: shortcuts.home
        onAccepted: {
            appWindow.rememberFolder("exports", fileUrl)
            signalExportPixelsFile(fileUrl)
        }
        Component.onCompleted: {
            visible = false
            signalExportPixelsFile.connect(qcenterData.slotExportPixelsFile)
        }
    }
}
