import QtQuick 2.0
import QtQuick.Layouts 1.3
import QtQuick.Controls 2.4 as Controls2
import QtQuick.Dialogs 1.2
import ZorLight3D.Operate 1.0
import ZorLight3D.Command 1.0
import ZorLight3D.PatchMapListViewModel 1.0
import "../../js/patch_map.js" as PatchMapJs
import "../MyComponents" as MyComponents
import "../Theme"

// The layer page: lists the patch maps, focuses one, fans them out, adds and removes layers.
Rectangle {
    id: settingZAxisRect

    objectName: "n_settingZAxis"
    anchors.fill: parent
    color: settingScreenRect.color

    NewPatchMapDialog {
        id: newPatchMapDialog

        objectName: "n_newPatchMapDialog"
        visible: false
    }

    MessageDialog {
        id: deletePatchMapDialog

        property int m_zindex: -1

        objectName: "n_deletePatchMapDialog"
        title: qsTr("Delete Patch Map")
        text: qsTr("Delete patch map %1 and all its pixels?").arg(
                  qcenterData.patchMapCollection.layerName(m_zindex))
        icon: StandardIcon.Question
        standardButtons: StandardButton.Yes | StandardButton.No
        onYes: PatchMapJs.removePatchMap(m_zindex)

        function ask(zindex) {
            m_zindex = zindex
            open()
        }
    }

    Rectangle {
        id: settingHeader

        width: parent.width
        height: 30
        anchors.top: parent.top
        anchors.left: parent.left
        color: Theme.header

        MyComponents.EToolBarSmall {
            id: multiButton

            objectName: "n_multiButton"
            width: 30
            anchors.left: parent.left
            imageSource: "../Main/images/multi.png"
            toolTipString: qsTr("Fan out all layers, each a step behind the one in front")

            MouseArea {
                anchors.fill: parent
                onClicked: PatchMapJs.expandPatchMaps()
            }
        }

        MyComponents.EToolBarSmall {
            id: newPatchMapButton

            objectName: "n_newPatchMapButton"
            width: 30
            anchors.left: multiButton.right
            anchors.leftMargin: 3
            imageSource: "../Main/images/new.png"
            toolTipString: qsTr("Add a layer")

            MouseArea {
                anchors.fill: parent
                onClicked: newPatchMapDialog.visible = true
            }
        }

        // The copy takes the lowest free z index; its pixels are addressed the draw page's way.
        MyComponents.EToolBarSmall {
            objectName: "n_duplicateLayerButton"
            width: 30
            anchors.left: newPatchMapButton.right
            anchors.leftMargin: 3
            imageSource: "../Main/images/duplicate.png"
            toolTipString: qsTr("Duplicate the layer in focus with its pixels, addressed the draw page's way (Ctrl+D)")

            MouseArea {
                anchors.fill: parent
                onClicked: qcenterData.patchMapCollection.layerEdits.duplicateLayer(
                               appWindow.focusedLayer())
            }
        }
    }

    ListView {
        id: patchMapListView

        objectName: "n_patchMapListView"
        width: parent.width
        height: parent.height - settingHeader.height
        anchors.top: settingHeader.bottom
        clip: true
        model: qcenterData.patchMapCollection.patchmapListviewModel
        delegate: listViewDelegate
        footer: listViewFooter
    }

    Component {
        id: listViewDelegate

        Rectangle {
            id: row

            readonly property var _collection: qcenterData.patchMapCollection
            property bool m_hovered: rowMouseArea.containsMouse || addMouseArea.containsMouse
                                     || deleteMouseArea.containsMouse || nameMouseArea.containsMouse
                                     || hideToggle.m_hovered
                                     || lockToggle.m_hovered
            // The layer in focus stands out, so that the list says where the next edit goes.
            readonly property bool m_focused: model.ZIndex === _collection.focusedZIndex
            readonly property color m_columnColor: m_focused ? (m_hovered ? Theme.listRowFocusedHovered
                                                                          : Theme.listRowFocused)
                                                             : (m_hovered ? Theme.listRowHovered
                                                                          : Theme.listRow)

            objectName: "n_patchMapRow_" + model.ZIndex
            height: 50
            width: ListView.view ? ListView.view.width : 0
            color: m_focused ? Theme.listRowFocused : Theme.listRow
            border.color: m_focused ? Theme.listRowFocusedBorder : Theme.listRowBorder
            border.width: m_focused ? 2 : 1

            MouseArea {
                id: rowMouseArea

                anchors.fill: parent
                hoverEnabled: true
                onClicked: PatchMapJs.focusPatchMap(model.ZIndex)
            }

            RowLayout {
                anchors.fill: parent
                anchors.margins: row.border.width
                spacing: 1

                Rectangle {
                    id: backgroundColorCol

                    Layout.preferredWidth: 36
                    Layout.fillHeight: true
                    color: row.m_columnColor

                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 5
                        radius: 5
                        color: model.BackgroundColor
                    }
                }

                Rectangle {
                    id: zindexCol

                    Layout.preferredWidth: 26
                    Layout.fillHeight: true
                    color: row.m_columnColor

                    Text {
                        objectName: "n_layerZ"
                        anchors.centerIn: parent
                        color: Theme.text
                        font.family: Theme.fontFamily
                        text: model.ZIndex
                    }
                }

                Rectangle {
                    id: nameCol

                    // Renaming: a double-click on the name opens the
                    // field; Enter or leaving it renames the layer, one undoable edit; Escape
                    // gives the typing up. An empty name gives the default back.
                    property bool m_editing: false

                    function startEditing() {
                        nameField.text = model.Name
                        m_editing = true
                        nameField.forceActiveFocus()
                        nameField.selectAll()
                    }
                    function finishEditing(apply) {
                        if (!m_editing)
                            return
                        m_editing = false
                        if (apply && nameField.text !== model.Name)
                            row._collection.renameLayer(model.ZIndex, nameField.text)
                    }

                    Layout.fillWidth: true
                    Layout.minimumWidth: 60
                    Layout.fillHeight: true
                    color: row.m_columnColor

                    Text {
                        objectName: "n_layerName"
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 4
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        visible: !nameCol.m_editing
                        color: Theme.text
                        font.family: Theme.fontFamily
                        font.pixelSize: 13
                        text: model.Name
                    }

                    MouseArea {
                        id: nameMouseArea

                        anchors.fill: parent
                        hoverEnabled: true
                        enabled: !nameCol.m_editing
                        onClicked: PatchMapJs.focusPatchMap(model.ZIndex)
                        onDoubleClicked: nameCol.startEditing()
                    }

                    Controls2.ToolTip {
                        objectName: "n_toolTip"
                        delay: 800
                        text: qsTr("Double-click to rename the layer; left empty, it is called "
                                   + "\"Layer %1\"").arg(model.ZIndex)
                        visible: nameMouseArea.containsMouse
                    }

                    Controls2.TextField {
                        id: nameField

                        objectName: "n_layerNameField"
                        anchors.fill: parent
                        anchors.margins: 6
                        visible: nameCol.m_editing
                        font.family: Theme.fontFamily
                        font.pixelSize: 13
                        color: Theme.text
                        selectByMouse: true
                        maximumLength: row._collection.maxLayerNameLength
                        background: Rectangle {
                            color: Theme.listNameField
                            border.color: Theme.listRowBorder
                            radius: 3
                        }
                        onEditingFinished: nameCol.finishEditing(true)
                        onActiveFocusChanged: {
                            if (!activeFocus)
                                nameCol.finishEditing(true)
                        }
                        Keys.onEscapePressed: {
                            nameCol.finishEditing(false)
                            PatchMapJs.focusPatchMap(model.ZIndex)
                        }
                        Keys.onReturnPressed: {
                            nameCol.finishEditing(true)
                            PatchMapJs.focusPatchMap(model.ZIndex)
                        }
                        Keys.onEnterPressed: {
                            nameCol.finishEditing(true)
                            PatchMapJs.focusPatchMap(model.ZIndex)
                        }
                    }
                }

                MyComponents.ELayerToggle {
                    id: hideToggle

                    objectName: "n_layerHidden"
                    color: row.m_columnColor
                    Layout.preferredWidth: 28
                    Layout.fillHeight: true
                    m_kind: "eye"
                    m_on: model.Hidden
                    m_toolTip: model.Hidden ? qsTr("Show this layer again")
                                            : qsTr("Hide this layer; its pixels are still output "
                                                   + "and exported")
                    onToggled: row._collection.setLayerHidden(model.ZIndex, !model.Hidden)
                }

                MyComponents.ELayerToggle {
                    id: lockToggle

                    objectName: "n_layerLocked"
                    color: row.m_columnColor
                    Layout.preferredWidth: 28
                    Layout.fillHeight: true
                    m_kind: "lock"
                    m_on: model.Locked
                    m_toolTip: model.Locked ? qsTr("Unlock this layer to edit its pixels again")
                                            : qsTr("Lock this layer: its pixels take no edits")
                    onToggled: row._collection.setLayerLocked(model.ZIndex, !model.Locked)
                }

                Rectangle {
                    id: addCol

                    objectName: "n_addCol"
                    Layout.preferredWidth: 34
                    Layout.fillHeight: true
                    color: row.m_columnColor

                    // The map behind the last z index that stacking supports cannot be made.
                    readonly property bool m_canAdd: model.ZIndex
                                                     < qcenterData.patchMapCollection.maxZIndex

                    Image {
                        width: 22
                        height: 22
                        anchors.centerIn: parent
                        fillMode: Image.PreserveAspectFit
                        smooth: true
                        opacity: addCol.m_canAdd ? 1.0 : 0.3
                        source: "images/new.png"
                    }

                    MouseArea {
                        id: addMouseArea

                        anchors.fill: parent
                        hoverEnabled: true
                        enabled: addCol.m_canAdd
                        onClicked: patchArea.createPatchMapBehind(model.ZIndex)
                    }

                    Controls2.ToolTip {
                        objectName: "n_toolTip"
                        delay: 800
                        text: qsTr("Add a layer behind this one, of the same size")
                        visible: addMouseArea.containsMouse
                    }
                }

                Rectangle {
                    id: deleteCol

                    objectName: "n_deleteCol"
                    Layout.preferredWidth: 34
                    Layout.fillHeight: true
                    color: row.m_columnColor

                    Image {
                        width: 22
                        height: 22
                        anchors.centerIn: parent
                        fillMode: Image.PreserveAspectFit
                        smooth: true
                        source: "images/trash.png"
                    }

                    MouseArea {
                        id: deleteMouseArea

                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: deletePatchMapDialog.ask(model.ZIndex)
                    }

                    Controls2.ToolTip {
                        objectName: "n_toolTip"
                        delay: 800
                        text: qsTr("Delete this layer and its pixels")
                        visible: deleteMouseArea.containsMouse
                    }
                }
            }
        }
    }

    Component {
        id: listViewFooter

        Rectangle {
            width: ListView.view ? ListView.view.width : 0
            height: 5
            color: Theme.header
            radius: 3
        }
    }
}
