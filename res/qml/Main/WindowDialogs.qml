import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Dialogs 1.2
import "../Theme"

// The main window's questions and messages: unsaved changes, a file that failed, and the
// recovery of an autosave. Made the first time one of them is asked for; their texts keep the
// window's translation context.
Item {
    property alias unsavedDialog: unsavedDialog
    property alias fileErrorDialog: fileErrorDialog
    property alias recoverDialog: recoverDialog

    MessageDialog {
        id: unsavedDialog

        objectName: "n_unsavedDialog"
        title: qsTranslate("Main", "Unsaved Changes")
        text: qsTranslate("Main", "The patch \"%1\" has changes that are not saved. Save them first?")
              .arg(qcenterData.documentName)
        icon: StandardIcon.Warning
        standardButtons: StandardButton.Save | StandardButton.Discard | StandardButton.Cancel
        onAccepted: qcenterData.unsavedWork.save()
        onDiscard: qcenterData.unsavedWork.discard()
        onRejected: qcenterData.unsavedWork.cancel()
    }

    MessageDialog {
        id: fileErrorDialog

        objectName: "n_fileErrorDialog"
        icon: StandardIcon.Critical
        standardButtons: StandardButton.Ok
    }

    Dialog {
        id: recoverDialog

        objectName: "n_recoverDialog"
        title: qsTranslate("Main", "Recover Unsaved Patch")
        standardButtons: StandardButton.NoButton

        contentItem: Rectangle {
            implicitWidth: 420
            implicitHeight: 120
            color: Theme.dialog

            Text {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 12
                wrapMode: Text.WordWrap
                color: Theme.text
                text: qsTranslate("Main", "The editor did not close properly last time. Recover the patch it saved automatically?")
            }

            Row {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 10
                spacing: 8

                Button {
                    objectName: "n_recoverButton"
                    text: qsTranslate("Main", "Recover")
                    onClicked: {
                        recoverDialog.close()
                        qcenterData.recoverAutosave()
                    }
                }

                Button {
                    objectName: "n_discardRecoveryButton"
                    text: qsTranslate("Main", "Discard")
                    onClicked: {
                        recoverDialog.close()
                        qcenterData.discardAutosave()
                    }
                }
            }
        }
    }
}
