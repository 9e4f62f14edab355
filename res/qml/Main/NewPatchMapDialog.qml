import QtQuick 2.3
import QtQuick.Layouts 1.3
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import QtQuick.Dialogs 1.2
import Qt.labs.settings 1.0
import "../MyComponents"
import "../Theme"

// Asks for the size of a new patch map in grid cells, and shows the z index it will
// take. Ok is refused, with the reason shown, until both counts are whole numbers from 1 to 1000.
// The counts and the grid box are kept in the settings store, as the dialog goes with the Z axis
// page and layers of one installation tend to share a size.
Dialog {
    id: settingDialog

    // Each side's text, and why it is no size (empty when it is one), as the collection checks it.
    readonly property string m_widthText: widthTextFiled.text
    readonly property string m_heightText: heightTextFiled.text
    readonly property string m_widthProblem: qcenterData.patchMapCollection.newMapSideProblem(
                                                 m_widthText, true)
    readonly property string m_heightProblem: qcenterData.patchMapCollection.newMapSideProblem(
                                                  m_heightText, false)
    // Read when the dialog opens, as the map's z index is taken then.
    property int m_newZIndex: 0
    readonly property string m_zProblem: !qcenterData.patchMapCollection.acceptsZIndex(m_newZIndex)
                                         ? qsTr("No further map fits: z indexes run from 0 to %1.")
                                           .arg(qcenterData.patchMapCollection.maxZIndex)
                                         : ""
    readonly property bool m_acceptable: m_widthProblem.length === 0 && m_heightProblem.length === 0
                                         && m_zProblem.length === 0

    title: qsTr("New Patch Map")
    width: 500
    height: 262
    standardButtons: StandardButton.Abort | StandardButton.Ok
    // Ok, Return and keypad Enter all come here; the fields let both keys through to it.
    onActionChosen: {
        if (action.button === StandardButton.Ok && !m_acceptable)
            action.accepted = false
    }
    onAccepted: createPatchMap()
    onVisibleChanged: {
        if (!visible)
            return
        m_newZIndex = qcenterData.patchMapCollection.nextFreeZIndex()
        // Typing goes straight into the width; a count left from last time is replaced.
        widthTextFiled.forceActiveFocus()
        widthTextFiled.selectAll()
    }

    function createPatchMap() {
        m_newZIndex = qcenterData.patchMapCollection.nextFreeZIndex()
        if (!m_acceptable)
            return
        patchArea.createPatchMap(m_newZIndex,
                                 qcenterData.patchMapCollection.newMapSideUnits(m_widthText),
                                 qcenterData.patchMapCollection.newMapSideUnits(m_heightText),
                                 girdOnCheckBox.checked)
    }

    EDialogButtonsFollowLanguage {
        dialog: settingDialog
    }

    Settings {
        property alias m_width_cells: widthTextFiled.text
        property alias m_height_cells: heightTextFiled.text
        property alias m_grid_on: girdOnCheckBox.checked

        category: "newPatchMapDialog"
    }

    Rectangle {
        id: settingRect

        implicitWidth: 476
        implicitHeight: 202
        anchors.fill: parent
        color: Theme.dialog
        clip: true

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 1
            spacing: 1

            Rectangle {
                id: settingPatchMapSize

                Layout.fillWidth: true
                Layout.preferredHeight: 170
                color: Theme.dialogInset

                EVSplit {}

                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 2
                    spacing: 2

                    Rectangle {
                        id: zSetting

                        Layout.fillWidth: true
                        Layout.preferredHeight: 40
                        color: settingPatchMapSize.color

                        Item {
                            id: zCaption

                            width: 110
                            height: parent.height

                            ELabel {
                                anchors.right: parent.right
                                anchors.rightMargin: 5
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTr("Z index:")
                            }
                        }

                        ELabel {
                            objectName: "n_newPatchMapZ"
                            anchors.left: zCaption.right
                            anchors.leftMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            text: settingDialog.m_zProblem.length > 0
                                  ? qsTr("none free")
                                  : qsTr("%1, the lowest free one").arg(settingDialog.m_newZIndex)
                        }
                    }

                    Rectangle {
                        // Kept as named, with its spelling: the dialog's rows are known by these ids.
                        id: widthSettting

                        Layout.fillWidth: true
                        Layout.preferredHeight: 40
                        color: settingPatchMapSize.color

                        Item {
                            id: widthCaption

                            width: 110
                            height: parent.height

                            ELabel {
                                anchors.right: parent.right
                                anchors.rightMargin: 5
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTr("Width:")
                            }
                        }

                        ETextField {
                            id: widthTextFiled

                            objectName: "n_widthTextField"
                            width: 200
                            KeyNavigation.tab: heightTextFiled
                            KeyNavigation.backtab: girdOnCheckBox
                            anchors.left: widthCaption.right
                            anchors.leftMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                        }

                        ELabel {
                            objectName: "n_widthUnit"
                            anchors.left: widthTextFiled.right
                            anchors.leftMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("cells")
                        }
                    }

                    Rectangle {
                        // Kept as named, with its spelling: the dialog's rows are known by these ids.
                        id: heightSettting

                        Layout.fillWidth: true
                        Layout.preferredHeight: 40
                        color: settingPatchMapSize.color

                        Item {
                            id: heightCaption

                            width: 110
                            height: parent.height

                            ELabel {
                                anchors.right: parent.right
                                anchors.rightMargin: 5
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTr("Height:")
                            }
                        }

                        ETextField {
                            id: heightTextFiled

                            objectName: "n_heightTextField"
                            width: 200
                            KeyNavigation.tab: girdOnCheckBox
                            KeyNavigation.backtab: widthTextFiled
                            anchors.left: heightCaption.right
                            anchors.leftMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                        }

                        ELabel {
                            objectName: "n_heightUnit"
                            anchors.left: heightTextFiled.right
                            anchors.leftMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("cells")
                        }
                    }

                    Rectangle {
                        // Kept as named, with its spelling: the dialog's rows are known by these ids.
                        id: gridSettting

                        Layout.fillWidth: true
                        Layout.preferredHeight: 40
                        color: settingPatchMapSize.color

                        Item {
                            id: gridCaption

                            width: 110
                            height: parent.height

                            ELabel {
                                anchors.right: parent.right
                                anchors.rightMargin: 5
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTr("Grid On:")
                            }
                        }

                        CheckBox {
                            // Kept as named, with its spelling: the dialog's rows are known by these ids.
                            id: girdOnCheckBox

                            objectName: "n_gridOnCheckBox"
                            width: 200
                            activeFocusOnTab: true
                            KeyNavigation.tab: widthTextFiled
                            KeyNavigation.backtab: heightTextFiled
                            anchors.left: gridCaption.right
                            anchors.leftMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            checked: true
                        }
                    }
                }
            }

            Text {
                id: problemText

                objectName: "n_newPatchMapProblem"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 10
                verticalAlignment: Text.AlignVCenter
                color: Theme.textHint
                font.family: Theme.fontFamily
                font.pixelSize: 13
                elide: Text.ElideRight
                text: settingDialog.m_zProblem.length > 0
                      ? settingDialog.m_zProblem
                      : settingDialog.m_widthProblem.length > 0 ? settingDialog.m_widthProblem
                                                                : settingDialog.m_heightProblem
            }
        }
    }
}
