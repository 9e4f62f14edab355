import QtQuick 2.0
import QtQuick.Controls 2.3
import "../Theme"

// The DXF placement's file dialog, its error message and the progress of a drawing being read:
// the command object asks for a file when the DXF shape is clicked on a map, reports a drawing
// that cannot be placed, and tells how far the reading in the background has come.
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
        function onXmodelFileWanted() {
            var dialog = dxfImportDialogs.dialogs().xmodelFileDialog
            appWindow.startInLastFolder(dialog, "drawings")
            dialog.open()
        }
        function onXmodelImportFailed(message) {
            var dialog = dxfImportDialogs.dialogs().xmodelErrorDialog
            dialog.text = message
            dialog.open()
        }
        function onDxfReadingChanged() {
            if (qcommand.dxfReading) {
                if (!readingPopup.opened && !readingDelay.running)
                    readingDelay.start()
            } else {
                readingDelay.stop()
                readingPopup.close()
            }
        }
    }

    // A drawing read in a blink shows no progress at all.
    Timer {
        id: readingDelay

        interval: 300
        onTriggered: {
            if (qcommand.dxfReading)
                readingPopup.open()
        }
    }

    // Not modal and without the keys: the window goes on as usual, and Escape on the map
    // stops the reading as Cancel does.
    Popup {
        id: readingPopup

        objectName: "n_dxfReadingPopup"
        parent: Overlay.overlay
        x: Math.round((parent.width - width) / 2)
        y: Math.round(parent.height / 3)
        width: 380
        padding: 16
        modal: false
        focus: false
        closePolicy: Popup.NoAutoClose

        background: Rectangle {
            color: Theme.dialogBox
            border.color: Theme.dialogBoxBorder
            radius: 4
        }

        Column {
            width: parent.width
            spacing: 12

            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                color: Theme.text
                font.family: Theme.fontFamily
                font.pointSize: 11
                text: qsTr("Reading the drawing…")
            }

            ProgressBar {
                objectName: "n_dxfReadingProgress"
                width: parent.width
                from: 0
                to: 1
                value: qcommand.dxfReadProgress
            }

            Button {
                objectName: "n_dxfReadingCancel"
                anchors.right: parent.right
                text: qsTr("Cancel")
                hoverEnabled: true
                ToolTip.visible: hovered
                ToolTip.delay: 500
                ToolTip.text: qsTr("Stop reading the drawing (Esc)")
                onClicked: qcommand.cancelDxfReading()
            }
        }
    }
}
