import QtQuick 2.0
import QtQuick.Controls 2.3
import ZorLight3D.Operate 1.0
import ZorLight3D.Command 1.0
import "../../js/cmd.js" as JsCmd
import "../MyComponents" as MyComponents

// Shape, method, direction and address choices for drawing pixels.
Rectangle {
    id: settingEditDrawPixelRect

    // How tall the page's content is, for the side panel to scroll when the window is lower.
    readonly property real m_contentHeight: Math.max(
                                                drawSettingSplit4.y + drawSettingSplit4.height,
                                                pixelUniverseAutoSetting.y
                                                + pixelUniverseAutoSetting.height) + 20

    objectName: "n_settingEditDrawPixel"
    anchors.fill: parent
    color: settingScreenRect.color

    Text {
        id: tipsDrawShape

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 10
        color: "white"
        font.family: "Microsoft YaHei"
        font.pointSize: 11
        text: qsTr("Select shape to draw pixel:")
    }

    ParameterChoice {
        id: drawRect

        objectName: "n_drawRect"
        anchors.top: tipsDrawShape.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.leftMargin: 20
        m_key: "m_operate_shape"
        m_value: Command.RECT
        buttonText: qsTr("Rectangle")
        imageSource: "images/rectangle.png"
    }

    ParameterChoice {
        id: drawCircle

        objectName: "n_drawCircle"
        anchors.top: tipsDrawShape.bottom
        anchors.topMargin: 8
        anchors.left: drawRect.right
        anchors.leftMargin: 20
        m_key: "m_operate_shape"
        m_value: Command.CIRCLE
        buttonText: qsTr("Circle")
        imageSource: "images/circle.png"
    }

    ParameterChoice {
        id: drawLine

        objectName: "n_drawLine"
        anchors.top: tipsDrawShape.bottom
        anchors.topMargin: 8
        anchors.left: drawCircle.right
        anchors.leftMargin: 20
        m_key: "m_operate_shape"
        m_value: Command.LINE
        buttonText: qsTr("Line")
        imageSource: "images/line.png"
    }

    ParameterChoice {
        id: drawPolygon

        objectName: "n_drawPolygon"
        anchors.top: drawRect.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.leftMargin: 20
        m_key: "m_operate_shape"
        m_value: Command.POLYGON
        buttonText: qsTr("Polygon")
        imageSource: "images/polygon.png"
    }

    ParameterChoice {
        id: drawPainted

        objectName: "n_drawPainted"
        anchors.top: drawRect.bottom
        anchors.topMargin: 8
        anchors.left: drawPolygon.right
        anchors.leftMargin: 20
        m_key: "m_operate_shape"
        m_value: Command.PAINTED
        buttonText: qsTr("Painted")
        imageSource: "images/paint.png"
    }

    ParameterChoice {
        id: drawDXF

        objectName: "n_drawDXF"
        anchors.top: drawRect.bottom
        anchors.topMargin: 8
        anchors.left: drawPainted.right
        anchors.leftMargin: 20
        m_key: "m_operate_shape"
        m_value: Command.DXF
        buttonText: qsTr("DXF")
        imageSource: "images/dxf.png"
    }

    // Shown for the DXF shape only; collapses to nothing otherwise. Each label wraps within
    // the panel beside its field, so both fit in every language at every window size.
    Item {
        id: dxfScaleSetting

        objectName: "n_dxfScaleSetting"
        width: parent.width - 20
        height: visible ? dxfScaleRows.y + dxfScaleRows.height : 0
        anchors.top: drawPolygon.bottom
        anchors.left: parent.left
        anchors.leftMargin: 10
        visible: qparameter.m_operate_shape === Command.DXF

        Column {
            id: dxfScaleRows

            y: 8
            width: parent.width
            spacing: 6

            Item {
                width: parent.width
                height: Math.max(tipsDxfUnitsPerCell.height, dxfUnitsPerCell.height)

                Text {
                    id: tipsDxfUnitsPerCell

                    width: parent.width - dxfUnitsPerCell.width - 10
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: Text.WordWrap
                    color: "white"
                    font.family: "Microsoft YaHei"
                    font.pointSize: 11
                    text: qsTr("Drawing units per cell:")
                }

                DxfScaleField {
                    id: dxfUnitsPerCell

                    objectName: "n_dxfUnitsPerCell"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    m_toolTip: qsTr("For a drawing that declares no units: how many of its units "
                                    + "make one grid cell")
                    Component.onCompleted: text = qparameter.m_dxf_units_per_cell
                    onTextChanged: qparameter.m_dxf_units_per_cell = text
                }
            }

            Item {
                width: parent.width
                height: Math.max(tipsDxfPixelPitch.height, dxfPixelPitch.height)

                Text {
                    id: tipsDxfPixelPitch

                    width: parent.width - dxfPixelPitch.width - 10
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: Text.WordWrap
                    color: "white"
                    font.family: "Microsoft YaHei"
                    font.pointSize: 11
                    text: qsTr("Pixel pitch (mm), for drawings with units:")
                }

                DxfScaleField {
                    id: dxfPixelPitch

                    objectName: "n_dxfPixelPitch"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    m_toolTip: qsTr("For a drawing in millimetres, inches, metres or another "
                                    + "declared unit: the distance between pixels, in millimetres")
                    Component.onCompleted: text = qparameter.m_dxf_pixel_pitch
                    onTextChanged: qparameter.m_dxf_pixel_pitch = text
                }
            }

            Text {
                objectName: "n_dxfScaleProblem"
                width: parent.width
                visible: !dxfUnitsPerCell.acceptableInput || !dxfPixelPitch.acceptableInput
                wrapMode: Text.WordWrap
                color: "#ff6b6b"
                font.family: "Microsoft YaHei"
                font.pointSize: 9
                text: qsTr("A scale is a number above 0; until one is typed, the drawing is "
                           + "placed at 1 unit per cell or a 50 mm pitch.")
            }
        }
    }

    MyComponents.EVSplit {
        id: drawSettingSplit

        anchors.top: dxfScaleSetting.bottom
        anchors.topMargin: dxfScaleSetting.visible ? 8 : 0
    }

    Text {
        id: tipsDrawMethod

        anchors.top: drawSettingSplit.bottom
        anchors.left: parent.left
        anchors.margins: 10
        color: "white"
        font.family: "Microsoft YaHei"
        font.pointSize: 11
        text: qsTr("Select the draw method:")
    }

    ParameterChoice {
        id: methodFill

        objectName: "n_methodFill"
        anchors.top: tipsDrawMethod.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.leftMargin: 20
        m_key: "m_draw_method"
        m_value: Command.FILL
        buttonText: qsTr("Fill")
        imageSource: "images/fill.png"
        onChosen: qparameter.m_draw_direction = Command.SNAKE_LEFT_RIGHT
    }

    ParameterChoice {
        id: methodPath

        objectName: "n_methodPath"
        anchors.top: tipsDrawMethod.bottom
        anchors.topMargin: 8
        anchors.left: methodFill.right
        anchors.leftMargin: 20
        m_key: "m_draw_method"
        m_value: Command.PATH
        buttonText: qsTr("Path")
        imageSource: "images/path.png"
        onChosen: qparameter.m_draw_direction = Command.CLOCKWISE
    }

    MyComponents.EVSplit {
        id: drawSettingSplit2

        anchors.top: methodPath.bottom
    }

    Text {
        id: tipsDrawDirection

        anchors.top: drawSettingSplit2.bottom
        anchors.left: parent.left
        anchors.margins: 10
        color: "white"
        font.family: "Microsoft YaHei"
        font.pointSize: 11
        text: qsTr("Select the draw direction:")
    }

    // The hidden direction group collapses to nothing, so everything below moves up.
    Rectangle {
        id: directionFill

        objectName: "n_directionFill"
        width: parent.width
        height: qparameter.m_draw_method === Command.FILL ? 270 : 0
        anchors.top: tipsDrawDirection.bottom
        color: "transparent"
        visible: qparameter.m_draw_method === Command.FILL

        ParameterChoice {
            id: directionSnakeLeftRight

            objectName: "n_directionSnakeLeftRight"
            width: 110
            height: 60
            anchors.top: parent.top
            anchors.topMargin: 8
            anchors.left: parent.left
            anchors.leftMargin: 20
            m_key: "m_draw_direction"
            m_value: Command.SNAKE_LEFT_RIGHT
            buttonText: qsTr("Snake Left-Right")
            imageSource: "images/SnakeLeftRight.png"
            imageWidth: 45
            imageHeight: 45
        }

        ParameterChoice {
            id: directionSnakeRightLeft

            objectName: "n_directionSnakeRightLeft"
            width: 110
            height: 60
            anchors.top: parent.top
            anchors.topMargin: 8
            anchors.left: directionSnakeLeftRight.right
            anchors.leftMargin: 20
            m_key: "m_draw_direction"
            m_value: Command.SNAKE_RIGHT_LEFT
            buttonText: qsTr("Snake Right-Left")
            imageSource: "images/SnakeRightLeft.png"
            imageWidth: 45
            imageHeight: 45
        }

        ParameterChoice {
            id: directionSnakeUpDown

            objectName: "n_directionSnakeUpDown"
            width: 110
            height: 60
            anchors.top: directionSnakeLeftRight.bottom
            anchors.topMargin: 8
            anchors.left: parent.left
            anchors.leftMargin: 20
            m_key: "m_draw_direction"
            m_value: Command.SNAKE_UP_DOWN
            buttonText: qsTr("Snake Up-Down")
            imageSource: "images/SnakeUpDown.png"
            imageWidth: 45
            imageHeight: 45
        }

        ParameterChoice {
            id: directionSnakeDownUp

            objectName: "n_directionSnakeDownUp"
            width: 110
            height: 60
            anchors.top: directionSnakeLeftRight.bottom
            anchors.topMargin: 8
            anchors.left: directionSnakeUpDown.right
            anchors.leftMargin: 20
            m_key: "m_draw_direction"
            m_value: Command.SNAKE_DOWN_UP
            buttonText: qsTr("Snake Down-Up")
            imageSource: "images/SnakeDownUp.png"
            imageWidth: 45
            imageHeight: 45
        }

        ParameterChoice {
            id: directionUnifyLeftRight

            objectName: "n_directionUnifyLeftRight"
            width: 110
            height: 60
            anchors.top: directionSnakeUpDown.bottom
            anchors.topMargin: 8
            anchors.left: parent.left
            anchors.leftMargin: 20
            m_key: "m_draw_direction"
            m_value: Command.UNIFY_LEFT_RIGHT
            buttonText: qsTr("Unify Left-Right")
            imageSource: "images/UnifyLeftRight.png"
            imageWidth: 45
            imageHeight: 45
        }

        ParameterChoice {
            id: directionUnifyRightLeft

            objectName: "n_directionUnifyRightLeft"
            width: 110
            height: 60
            anchors.top: directionSnakeUpDown.bottom
            anchors.topMargin: 8
            anchors.left: directionUnifyLeftRight.right
            anchors.leftMargin: 20
            m_key: "m_draw_direction"
            m_value: Command.UNIFY_RIGHT_LEFT
            buttonText: qsTr("Unify Right-Left")
            imageSource: "images/UnifyRightLeft.png"
            imageWidth: 45
            imageHeight: 45
        }

        ParameterChoice {
            id: directionUnifyUpDown

            objectName: "n_directionUnifyUpDown"
            width: 110
            height: 60
            anchors.top: directionUnifyLeftRight.bottom
            anchors.topMargin: 8
            anchors.left: parent.left
            anchors.leftMargin: 20
            m_key: "m_draw_direction"
            m_value: Command.UNIFY_UP_DOWN
            buttonText: qsTr("Unify Up-Down")
            imageSource: "images/UnifyUpDown.png"
            imageWidth: 45
            imageHeight: 45
        }

        ParameterChoice {
            id: directionUnifyDownUp

            objectName: "n_directionUnifyDownUp"
            width: 110
            height: 60
            anchors.top: directionUnifyLeftRight.bottom
            anchors.topMargin: 8
            anchors.left: directionUnifyUpDown.right
            anchors.leftMargin: 20
            m_key: "m_draw_direction"
            m_value: Command.UNIFY_DOWN_UP
            buttonText: qsTr("Unify Down-Up")
            imageSource: "images/UnifyDownUp.png"
            imageWidth: 45
            imageHeight: 45
        }
    }

    Rectangle {
        id: directionPath

        objectName: "n_directionPath"
        width: parent.width
        height: qparameter.m_draw_method === Command.PATH ? 70 : 0
        anchors.top: directionFill.bottom
        color: "transparent"
        visible: qparameter.m_draw_method === Command.PATH

        ParameterChoice {
            id: directionClockWise

            objectName: "n_directionClockWise"
            width: 110
            height: 60
            anchors.top: parent.top
            anchors.topMargin: 8
            anchors.left: parent.left
            anchors.leftMargin: 20
            m_key: "m_draw_direction"
            m_value: Command.CLOCKWISE
            buttonText: qsTr("Clockwise")
            imageSource: "images/clockwise.png"
            imageWidth: 35
            imageHeight: 35
        }

        ParameterChoice {
            id: directionCounterClockWise

            objectName: "n_directionCounterClockWise"
            width: 110
            height: 60
            anchors.top: parent.top
            anchors.topMargin: 8
            anchors.left: directionClockWise.right
            anchors.leftMargin: 20
            m_key: "m_draw_direction"
            m_value: Command.COUNTER_CLOCKWISE
            buttonText: qsTr("Counterclockwise")
            imageSource: "images/counterclockwise.png"
            imageWidth: 35
            imageHeight: 35
        }
    }

    MyComponents.EVSplit {
        id: drawSettingSplit3

        anchors.top: directionPath.bottom
    }

    Text {
        id: tipsUniverseMethod

        anchors.top: drawSettingSplit3.bottom
        anchors.left: parent.left
        anchors.margins: 10
        color: "white"
        font.family: "Microsoft YaHei"
        font.pointSize: 11
        text: qsTr("Assign the universe method:")
    }

    ParameterChoice {
        id: methodAutoIncreased

        objectName: "n_methodAutoIncreased"
        anchors.top: tipsUniverseMethod.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.leftMargin: 20
        m_key: "m_draw_assign_address_method"
        m_value: Command.ASSIGN_ADDRESS_AUTO
        buttonText: qsTr("Auto")
        imageSource: "images/auto.png"
    }

    ParameterChoice {
        id: methodManuallyAssin

        objectName: "n_methodManuallyAssin"
        anchors.top: tipsUniverseMethod.bottom
        anchors.topMargin: 8
        anchors.left: methodAutoIncreased.right
        anchors.leftMargin: 20
        m_key: "m_draw_assign_address_method"
        m_value: Command.ASSIGN_ADDRESS_MANUAL
        buttonText: qsTr("Manual")
        imageSource: "images/manual.png"
    }

    // The two address groups share one place; visibility alone picks the one shown.
    Item {
        id: pixelUniverseAutoSetting

        readonly property var _collection: qcenterData.patchMapCollection

        width: parent.width - 20
        height: nextUniverse.y + nextUniverse.height + nextUniverse.m_problemHeight + 5
        anchors.top: methodAutoIncreased.bottom
        anchors.left: parent.left
        anchors.margins: 10
        visible: qparameter.m_draw_assign_address_method === Command.ASSIGN_ADDRESS_AUTO

        Text {
            id: tipsChannelsPerUniverse

            anchors.top: parent.top
            anchors.left: parent.left
            anchors.topMargin: 3
            color: "white"
            font.family: "Microsoft YaHei"
            font.pointSize: 11
            text: qsTr("Channels per universe:")
        }

        ParameterField {
            id: channelsPerUniverse

            objectName: "n_channelsPerUniverse"
            width: 60
            height: 25
            anchors.left: tipsChannelsPerUniverse.right
            anchors.leftMargin: 10
            anchors.top: parent.top
            m_problem: qcommand.addressFieldProblem("ChannelsPerUniverse", text)
            m_key: "m_channels_per_universe"
        }

        Text {
            id: tipsAutoContinuesAt

            objectName: "n_autoContinuesAt"
            anchors.top: channelsPerUniverse.bottom
            anchors.left: parent.left
            anchors.topMargin: 9 + channelsPerUniverse.m_problemHeight
            color: "white"
            font.family: "Microsoft YaHei"
            font.pointSize: 11
            width: parent.width
            wrapMode: Text.WordWrap
            // A layer opens no group in a universe another layer uses, so the layer that holds
            // the counter's universe goes on there and the others further on.
            text: {
                var collection = pixelUniverseAutoSetting._collection
                var layer = collection.continuingLayer
                var others = collection.otherLayersUniverse
                if (layer >= 0 && others !== collection.currentUniverse)
                    return qsTr("Auto addressing continues at U%1 on layer %2, at U%3 on other layers")
                            .arg(collection.currentUniverse).arg(layer).arg(others)
                return qsTr("Auto addressing continues at U%1").arg(collection.currentUniverse)
            }
        }

        Text {
            id: tipsNextUniverse

            anchors.top: tipsAutoContinuesAt.bottom
            anchors.left: parent.left
            anchors.topMargin: 9
            color: "white"
            font.family: "Microsoft YaHei"
            font.pointSize: 11
            text: qsTr("Next universe:")
        }

        // Applied on Enter, when the field loses focus or when its page goes, as one undoable edit
        // of the patch; shows the counter again whenever it moves (draws, undo, opening a patch).
        // A valid Enter also leaves the field, so that Ctrl+Z next takes back the patch's edit
        // rather than the typing.
        MyComponents.EAddressField {
            id: nextUniverse

            function apply() {
                if (m_problem.length > 0)
                    return false
                pixelUniverseAutoSetting._collection.setNextUniverse(parseInt(text, 10))
                return true
            }
            function applyAndLeave() {
                if (apply())
                    focus = false
            }

            objectName: "n_nextUniverse"
            width: 60
            height: 25
            anchors.left: tipsNextUniverse.right
            anchors.leftMargin: 10
            anchors.verticalCenter: tipsNextUniverse.verticalCenter
            // A universe number, in the same range as the manual universe.
            m_problem: qcommand.addressFieldProblem("ManualAssignUniverse", text)
            text: String(pixelUniverseAutoSetting._collection.currentUniverse)
            hoverEnabled: true
            ToolTip.visible: hovered
            ToolTip.delay: 800
            ToolTip.text: qsTr("The universe the next automatic draw starts in (0 to 32767); "
                               + "a universe another layer uses is passed over. Enter applies "
                               + "it, Ctrl+Z takes it back.")
            onEditingFinished: apply()
            // Another page takes the field away without its losing the focus.
            Component.onDestruction: {
                if (text !== String(pixelUniverseAutoSetting._collection.currentUniverse))
                    apply()
            }
            Keys.onReturnPressed: applyAndLeave()
            Keys.onEnterPressed: applyAndLeave()

            Connections {
                target: pixelUniverseAutoSetting._collection
                function onCurrentUniverseChanged() {
                    nextUniverse.text = String(pixelUniverseAutoSetting._collection.currentUniverse)
                }
            }
        }
    }

    Item {
        id: pixelUniverseManualSetting

        width: parent.width - 20
        height: 90 + manualAssignUniverse.m_problemHeight + channelBeginFrom.m_problemHeight
                + channelUniverseEndTo.m_problemHeight
        anchors.top: methodAutoIncreased.bottom
        anchors.left: parent.left
        anchors.margins: 10
        visible: qparameter.m_draw_assign_address_method === Command.ASSIGN_ADDRESS_MANUAL

        Text {
            id: tipsManualAssignUniverse

            anchors.top: parent.top
            anchors.left: parent.left
            anchors.topMargin: 3
            color: "white"
            font.family: "Microsoft YaHei"
            font.pointSize: 11
            text: qsTr("Universe")
        }

        ParameterField {
            id: manualAssignUniverse

            objectName: "n_manualAssignUniverse"
            width: 60
            height: 25
            anchors.left: tipsManualAssignUniverse.right
            anchors.leftMargin: 10
            anchors.top: parent.top
            m_problem: qcommand.addressFieldProblem("ManualAssignUniverse", text)
            m_key: "m_manual_assign_universe"
        }

        Text {
            id: tipsChannelBeginFrom

            anchors.top: tipsManualAssignUniverse.bottom
            anchors.left: parent.left
            anchors.topMargin: 9 + manualAssignUniverse.m_problemHeight
            color: "white"
            font.family: "Microsoft YaHei"
            font.pointSize: 11
            text: qsTr("Channel Begin From:")
        }

        ParameterField {
            id: channelBeginFrom

            objectName: "n_channelBeginFrom"
            width: 60
            height: 25
            anchors.left: tipsChannelBeginFrom.right
            anchors.leftMargin: 30
            anchors.top: manualAssignUniverse.bottom
            anchors.topMargin: 3 + manualAssignUniverse.m_problemHeight
            m_problem: qcommand.addressFieldProblem("ManualChannelsBeginFrom", text)
            m_key: "m_channel_begin_from"
        }

        Text {
            id: tipsUniverseEndTo

            anchors.top: tipsChannelBeginFrom.bottom
            anchors.left: parent.left
            anchors.topMargin: 9 + channelBeginFrom.m_problemHeight
            color: "white"
            font.family: "Microsoft YaHei"
            font.pointSize: 11
            text: qsTr("Channel End To:")
        }

        ParameterField {
            id: channelUniverseEndTo

            objectName: "n_channelUniverseEndTo"
            width: 60
            height: 25
            anchors.left: tipsUniverseEndTo.right
            anchors.leftMargin: 30
            anchors.top: channelBeginFrom.bottom
            anchors.topMargin: 3 + channelBeginFrom.m_problemHeight
            m_problem: qcommand.addressFieldProblem("ManualChannelsEndTo", text)
            m_key: "m_channel_end_to"
        }
    }

    MyComponents.EVSplit {
        id: drawSettingSplit4

        anchors.top: pixelUniverseAutoSetting.visible ? pixelUniverseAutoSetting.bottom
                                                      : pixelUniverseManualSetting.bottom
        anchors.topMargin: 30
    }
}
