import QtQuick 2.9
import QtQuick.Controls 2.3

// What the tool bar's Export button offers: the pixel file, the address table, the wiring
// sheet on A4 or Letter, the lighting desk's workspace, the sequencer's models, and printing
// the sheet. The tool bar makes the menu on first use and
// keeps the dialogs (FileDialogs, ExportDialogs), which hand their files to qcenterData.
Menu {
    id: exportMenu

    signal pixelExportChosen()
    signal addressTableChosen()
    signal wiringSheetChosen(bool letter)
    signal qlcWorkspaceChosen()
    signal xlightsModelsChosen()

    // As wide as its widest entry, in whichever language: the style's menu has a fixed width.
    width: {
        var widest = 0
        for (var i = 0; i < count; ++i)
            widest = Math.max(widest, itemAt(i).implicitWidth)
        return Math.max(implicitWidth, widest + leftPadding + rightPadding)
    }

    MenuItem {
        objectName: "n_exportPixels"
        text: qsTr("Pixel File...")
        onTriggered: exportMenu.pixelExportChosen()
    }

    MenuItem {
        objectName: "n_exportAddressTable"
        text: qsTr("Address Table (CSV, JSON)...")
        onTriggered: exportMenu.addressTableChosen()
    }

    MenuItem {
        objectName: "n_exportWiringSheetA4"
        text: qsTr("Wiring Sheet, A4 (PDF, SVG)...")
        onTriggered: exportMenu.wiringSheetChosen(false)
    }

    MenuItem {
        objectName: "n_exportWiringSheetLetter"
        text: qsTr("Wiring Sheet, Letter (PDF, SVG)...")
        onTriggered: exportMenu.wiringSheetChosen(true)
    }

    MenuItem {
        objectName: "n_exportQlcWorkspace"
        text: qsTr("QLC+ Workspace (.qxw)...")
        onTriggered: exportMenu.qlcWorkspaceChosen()
    }

    MenuItem {
        objectName: "n_exportXlightsModels"
        text: qsTr("xLights Models (.xmodel)...")
        onTriggered: exportMenu.xlightsModelsChosen()
    }

    MenuItem {
        objectName: "n_printWiringSheet"
        text: qsTr("Print Wiring Sheet...")
        onTriggered: qcenterData.paperwork.printWiringSheet()
    }
}
