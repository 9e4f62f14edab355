import QtQuick 2.9
import QtQuick.Dialogs 1.2

// The Export menu's paperwork dialogs, loaded the first time one of them is asked for: the
// address table's and the wiring sheet's files, and the message when paperwork fails. Their
// texts keep the menu's translation context.
Item {
    id: exportDialogs

    // The paper size of the wiring sheet that the file dialog is open for.
    property bool m_letter: false
    property alias addressTableDialog: addressTableDialog
    property alias wiringSheetDialog: wiringSheetDialog
    property alias paperworkErrorDialog: paperworkErrorDialog
    property alias qlcWorkspaceDialog: qlcWorkspaceDialog
    property alias xlightsFolderDialog: xlightsFolderDialog
    readonly property bool m_open: addressTableDialog.visible || wiringSheetDialog.visible
                                   || paperworkErrorDialog.visible || qlcWorkspaceDialog.visible
                                   || xlightsFolderDialog.visible

    FileDialog {
        id: addressTableDialog

        objectName: "n_addressTableDialog"
        title: qsTranslate("ExportMenu", "Export Address Table")
        nameFilters: [qsTranslate("ExportMenu", "CSV Table (*.csv)"),
                      qsTranslate("ExportMenu", "JSON (*.json)")]
        defaultSuffix: "csv"
        selectExisting: false
        folder: shortcuts.home
        onAccepted: {
            appWindow.rememberFolder("exports", fileUrl)
            qcenterData.paperwork.exportAddressTable(fileUrl, selectedNameFilter)
        }
        Component.onCompleted: visible = false
    }

    FileDialog {
        id: wiringSheetDialog

        objectName: "n_wiringSheetDialog"
        title: qsTranslate("ExportMenu", "Export Wiring Sheet")
        nameFilters: [qsTranslate("ExportMenu", "PDF Document (*.pdf)"),
                      qsTranslate("ExportMenu", "SVG Picture (*.svg)")]
        defaultSuffix: "pdf"
        selectExisting: false
        folder: shortcuts.home
        onAccepted: {
            appWindow.rememberFolder("exports", fileUrl)
            qcenterData.paperwork.exportWiringSheet(fileUrl, exportDialogs.m_letter,
                                                    selectedNameFilter)
        }
        Component.onCompleted: visible = false
    }

    FileDialog {
        id: qlcWorkspaceDialog

        objectName: "n_qlcWorkspaceDialog"
        title: qsTranslate("ExportMenu", "Export QLC+ Workspace")
        nameFilters: [qsTranslate("ExportMenu", "QLC+ Workspace (*.qxw)")]
        defaultSuffix: "qxw"
        selectExisting: false
        folder: shortcuts.home
        onAccepted: {
            appWindow.rememberFolder("exports", fileUrl)
            qcenterData.paperwork.exportQlcWorkspace(fileUrl)
        }
        Component.onCompleted: visible = false
    }

    // A file per layer and universe: the user picks the folder they go into.
    FileDialog {
        id: xlightsFolderDialog

        objectName: "n_xlightsFolderDialog"
        title: qsTranslate("ExportMenu", "Export xLights Models into Folder")
        selectFolder: true
        folder: shortcuts.home
        onAccepted: {
            appWindow.rememberFolder("exports", fileUrl + "/")
            qcenterData.paperwork.exportXlightsModels(fileUrl)
        }
        Component.onCompleted: visible = false
    }

    MessageDialog {
        id: paperworkErrorDialog

        objectName: "n_paperworkErrorDialog"
        title: qsTranslate("ExportMenu", "Export")
        icon: StandardIcon.Warning
        standardButtons: StandardButton.Ok
    }
}
