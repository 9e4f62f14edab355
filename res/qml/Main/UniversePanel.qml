import QtQuick 2.9
import QtQuick.Layouts 1.3
import ZorLight3D.Operate 1.0
import ZorLight3D.Command 1.0
import ZorLight3D.UniversePanelModel 1.0
import "../Theme"

// The patch as a controller sees it: address warnings first, then one row per map and
// universe, and the totals. A click on a row selects its pixels for the move command (or the
// delete command, when that one is in force), so that they can be moved or deleted at once.
Rectangle {
    id: universePanelRect

    readonly property var _model: qcenterData.universePanelModel
    readonly property int _rowHeight: 28
    // Universes read as the user counts them (the General page); the rows keep stored ones.
    readonly property int _base: qcenterData.universeBase

    width: 330
    color: Theme.panel

    // The layer goes by its name, z and all, so that a warning points at the row of the list.
    function warningText(kind, layer, universe, mapCount) {
        switch (kind) {
        case UniversePanelModel.SharedAddress:
            return qsTr("U%1: same channels on %2 maps").arg(universe + _base).arg(mapCount)
        case UniversePanelModel.StackedPixels:
            return qsTr("%1: pixels stacked on one cell").arg(layer)
        case UniversePanelModel.OverCapacity:
            return qsTr("%1, U%2: channels past the capacity").arg(layer).arg(universe + _base)
        case UniversePanelModel.ChannelGap:
            return qsTr("%1, U%2: gap in the channels").arg(layer).arg(universe + _base)
        }
        return ""
    }

    function selectRow(row) {
        if (_model.selectionNeedsMoveCommand(qparameter.m_op_mode, qparameter.m_cmd_type))
            toolBar.switchMode(Operate.OP_PIXEL_EDIT, Command.CMD_TYPE_MOVE_PIXEL)
        return _model.selectRow(row)
    }

    Rectangle {
        id: header

        width: parent.width
        height: 52
        anchors.top: parent.top
        color: Theme.header

        Text {
            id: title

            objectName: "n_universePanelTitle"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.leftMargin: 10
            anchors.topMargin: 5
            color: Theme.text
            font.family: Theme.fontFamily
            font.pointSize: 11
            font.bold: true
            text: qsTr("Universes")
        }

        Text {
            id: totals

            readonly property var _model: universePanelRect._model

            objectName: "n_universeTotals"
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.leftMargin: 10
            anchors.bottomMargin: 5
            color: Theme.text
            font.family: Theme.fontFamily
            font.pointSize: 9
            // One and many are separate texts: English runs without a catalogue.
            text: qsTr("%1, %2, %3")
                  .arg(_model.pixelTotal === 1 ? qsTr("1 pixel")
                                               : qsTr("%1 pixels").arg(_model.pixelTotal))
                  .arg(_model.universeTotal === 1 ? qsTr("1 universe")
                                                  : qsTr("%1 universes").arg(_model.universeTotal))
                  .arg(_model.mapTotal === 1 ? qsTr("1 map")
                                             : qsTr("%1 maps").arg(_model.mapTotal))
        }
    }

    ListView {
        id: universeListView

        objectName: "n_universeListView"
        width: parent.width
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        clip: true
        model: universePanelRect._model
        delegate: rowDelegate
        section.property: "Kind"
        section.delegate: sectionDelegate

        Text {
            anchors.centerIn: parent
            visible: universeListView.count === 0
            color: Theme.text
            font.family: Theme.fontFamily
            font.pointSize: 10
            text: qsTr("No pixels yet")
        }
    }

    Component {
        id: sectionDelegate

        Rectangle {
            readonly property bool _warnings: Number(section) === UniversePanelModel.WarningRow

            width: ListView.view ? ListView.view.width : 0
            height: 24
            color: Theme.listHeader

            Text {
                visible: parent._warnings
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.text
                font.family: Theme.fontFamily
                font.pointSize: 9
                font.bold: true
                text: qsTr("Address checks: %1").arg(universePanelRect._model.warningCount)
            }

            RowLayout {
                visible: !parent._warnings
                anchors.fill: parent
                anchors.leftMargin: 6
                anchors.rightMargin: 6
                spacing: 4

                Repeater {
                    model: [{"text": qsTr("Layer"), "width": 40},
                        {"text": qsTr("Universe"), "width": 62},
                        {"text": qsTr("Pixels"), "width": 44},
                        {"text": qsTr("Channels"), "width": 66},
                        {"text": qsTr("Free"), "width": 36},
                        {"text": qsTr("Capacity"), "width": 50}]

                    Text {
                        Layout.preferredWidth: modelData.width
                        color: Theme.textSecondary
                        elide: Text.ElideRight
                        font.family: Theme.fontFamily
                        font.pointSize: 8
                        text: modelData.text
                    }
                }
            }
        }
    }

    Component {
        id: rowDelegate

        Rectangle {
            id: row

            readonly property bool _warning: model.Kind === UniversePanelModel.WarningRow

            objectName: _warning ? "n_warningRow_" + index : "n_universeRow_" + model.Z + "_"
                                   + model.Universe
            width: ListView.view ? ListView.view.width : 0
            height: universePanelRect._rowHeight
            color: _warning ? (model.Conflict ? (rowMouseArea.containsMouse ? Theme.rowConflictHovered : Theme.rowConflict)
                                              : (rowMouseArea.containsMouse ? Theme.rowOverlapHovered : Theme.rowOverlap))
                            : (rowMouseArea.containsMouse ? Theme.listRowHovered : Theme.listRow)
            border.color: Theme.listRowBorder
            border.width: 1

            MouseArea {
                id: rowMouseArea

                anchors.fill: parent
                hoverEnabled: true
                onClicked: universePanelRect.selectRow(index)
            }

            // A warning: what is wrong, and how many pixels it concerns.
            RowLayout {
                visible: row._warning
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 6
                spacing: 6

                Text {
                    Layout.fillWidth: true
                    color: Theme.text
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pointSize: 9
                    text: row._warning ? universePanelRect.warningText(model.WarningKind, model.LayerName,
                                                                       model.Universe,
                                                                       model.MapCount) : ""
                }

                Rectangle {
                    Layout.preferredWidth: Math.max(26, countText.implicitWidth + 10)
                    Layout.preferredHeight: 18
                    radius: 9
                    color: Theme.listBadge

                    Text {
                        id: countText

                        objectName: "n_warningCount"
                        anchors.centerIn: parent
                        color: Theme.text
                        font.family: Theme.fontFamily
                        font.pointSize: 8
                        text: model.PixelCount
                    }
                }
            }

            // A group: z, universe with its colour, pixels, channels used, free, capacity.
            RowLayout {
                visible: !row._warning
                anchors.fill: parent
                anchors.leftMargin: 6
                anchors.rightMargin: 6
                spacing: 4

                Text {
                    objectName: "n_universeRowLayer"
                    Layout.preferredWidth: 40
                    color: Theme.text
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pointSize: 9
                    text: model.LayerName
                }

                Rectangle {
                    Layout.preferredWidth: 12
                    Layout.preferredHeight: 12
                    radius: 2
                    color: model.UniverseColor
                    border.color: Theme.listRowBorder
                    border.width: 1
                }

                Text {
                    Layout.preferredWidth: 46
                    color: Theme.text
                    font.family: Theme.fontFamily
                    font.pointSize: 9
                    text: "U" + (model.Universe + universePanelRect._base)
                }

                Text {
                    Layout.preferredWidth: 44
                    color: Theme.text
                    font.family: Theme.fontFamily
                    font.pointSize: 9
                    text: model.PixelCount
                }

                Text {
                    Layout.preferredWidth: 66
                    color: Theme.text
                    font.family: Theme.fontFamily
                    font.pointSize: 9
                    text: model.FirstChannel + "–" + model.LastChannel
                }

                Text {
                    Layout.preferredWidth: 36
                    color: Theme.text
                    font.family: Theme.fontFamily
                    font.pointSize: 9
                    text: model.FreeChannels
                }

                Text {
                    Layout.preferredWidth: 50
                    color: Theme.text
                    font.family: Theme.fontFamily
                    font.pointSize: 9
                    text: model.Capacity
                }
            }
        }
    }
}
