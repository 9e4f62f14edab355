import QtQuick 2.9
import QtQuick.Controls 2.3
import QtQuick.Dialogs 1.2

// What the tool bar's Export button offers: the pixel file, the address table, the wiring
// sheet on A4 or Letter, and printing the sheet. The pixel file's dialog stays with the tool
// bar; the paperwork dialogs live here and hand their files to qcenterData.paperwork.
Menu {
    id: exportMenu

    property bool m_letter: false

    signal pixelExportChosen()

    MenuItem {
        objectName: "n_exportPixels"
        text: qsTr("Pixel File...")
        onTriggered: exportMenu.pixelExportChosen()
    }

    MenuItem {
        objectName: "n_exportAddressTable"
        text: qsTr("Address Table (CSV, JSON)...")
        onTriggered: exportMenu.addressTableDialog().open()
    }

    MenuItem {
        objectName: "n_exportWiringSheetA4"
        text: qsTr("Wiring Sheet, A4 (PDF, SVG)...")
        onTriggered: {
            exportMenu.m_letter = false
            exportMenu.wiringSheetDialog().open()
        }
    }

    MenuItem {
        objectName: "n_exportWiringSheetLetter"
        text: qsTr("Wiring Sheet, Letter (PDF, SVG)...")
        onTriggered: {
            exportMenu.m_letter = true
            exportMenu.wiringSheetDialog().open()
        }
    }

    MenuItem {
        objectName: "n_printWiringSheet"
        text: qsTr("Print Wiring Sheet...")
        onTriggered: qcenterData.paperwork.printWiringSheet()
    }

    // The dialogs are made on first use, as the editor starts faster without them.
    property var m_dialogs: ({})

    function made(name, component) {
        if (!m_dialogs[name])
            m_dialogs[name] = component.createObject(exportMenu)
        return m_dialogs[name]
    }

    function addressTableDialog() {
        return made("addressTable", addressTableComponent)
    }

    function wiringSheetDialog() {
        return made("wiringSheet", wiringSheetComponent)
    }

    function paperworkErrorDialog() {
        return made("paperworkError", paperworkErrorComponent)
    }

    Component {
        id: addressTableComponent

        FileDialog {
            objectName: "n_addressTableDialog"
            title: qsTr("Export Address Table")
            nameFilters: [qsTr("CSV Table (*.csv)"), qsTr("JSON (*.json)")]
            defaultSuffix: "csv"
            selectExisting: false
            folder: shortcuts.home
            onAccepted: qcenterData.paperwork.exportAddressTable(fileUrl)
            Component.onCompleted: visible = false
        }
    }

    Component {
        id: wiringSheetComponent

        FileDialog {
            objectName: "n_wiringSheetDialog"
            title: qsTr("Export Wiring Sheet")
            nameFilters: [qsTr("PDF Document (*.pdf)"), qsTr("SVG Picture (*.svg)")]
            defaultSuffix: "pdf"
            selectExisting: false
            folder: shortcuts.home
            onAccepted: qcenterData.paperwork.exportWiringSheet(fileUrl, exportMenu.m_letter)
            Component.onCompleted: visible = false
        }
    }

    Component {
        id: paperworkErrorComponent

        MessageDialog {
            objectName: "n_paperworkErrorDialog"
            title: qsTr("Export")
            icon: StandardIcon.Warning
            standardButtons: StandardButton.Ok
        }
    }

    Connections {
        target: qcenterData.paperwork
        function onFailed(message) {
            var dialog = exportMenu.paperworkErrorDialog()
            dialog.text = message
            dialog.open()
        }
    }
}
