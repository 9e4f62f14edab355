import QtQuick 2.15
import QtQuick.Controls 2.3
import ZorLight3D.Operate 1.0
import ZorLight3D.Command 1.0
import "../MyComponents" as MyComponents
import "../Theme"

// Shape, method, direction and address choices for drawing pixels. The page is one column: a
// group hidden for the choices made takes no room, so everything below it moves up.
Rectangle {
    id: settingEditDrawPixelRect

    // How tall the page's content is, for the side panel to scroll when the window is lower.
    readonly property real m_contentHeight: drawSettingColumn.height + 20

    objectName: "n_settingEditDrawPixel"
    anchors.fill: parent
    color: settingScreenRect.color

    Column {
        id: drawSettingColumn

        width: parent.width

        ParameterChoiceRow {
            id: shapeChoices

            m_caption: qsTr("Select shape to draw pixel:")
            m_key: "m_operate_shape"
            // Seven shapes in two rows, so that the choices below stay where they were.
            m_columns: 4
            m_buttonWidth: 58
            m_columnSpacing: 4
            bottomPadding: 0

            ParameterChoice {
                objectName: "n_drawRect"
                m_value: Command.RECT
                buttonText: qsTr("Rectangle")
                imageSource: "images/rectangle.png"
            }
            ParameterChoice {
                objectName: "n_drawCircle"
                m_value: Command.CIRCLE
                buttonText: qsTr("Circle")
                imageSource: "images/circle.png"
            }
            ParameterChoice {
                objectName: "n_drawLine"
                m_value: Command.LINE
                buttonText: qsTr("Line")
                imageSource: "images/line.png"
            }
            ParameterChoice {
                objectName: "n_drawPolygon"
                m_value: Command.POLYGON
                buttonText: qsTr("Polygon")
                imageSource: "images/polygon.png"
            }
            ParameterChoice {
                objectName: "n_drawPainted"
                m_value: Command.PAINTED
                buttonText: qsTr("Painted")
                imageSource: "images/paint.png"
            }
            ParameterChoice {
                objectName: "n_drawDXF"
                m_value: Command.DXF
                buttonText: qsTr("DXF")
                imageSource: "images/dxf.png"
            }
            ParameterChoice {
                objectName: "n_drawXmodel"
                m_value: Command.XMODEL
                buttonText: qsTr("xLights")
                imageSource: "images/xmodel.png"
                toolTipString: qsTr("Place an xLights model (.xmodel): a click picks the file, "
                                    + "Enter makes its nodes pixels, node 1 first")
            }
        }

        // Shown for the DXF shape only. Each caption wraps within the panel beside its field, so
        // both fit in every language at every window size.
        Column {
            id: dxfScaleSetting

            objectName: "n_dxfScaleSetting"
            x: 10
            width: parent.width - 20
            topPadding: 8
            bottomPadding: 8
            spacing: 6
            visible: qparameter.m_operate_shape === Command.DXF

            Item {
                width: parent.width
                height: Math.max(tipsDxfUnitsPerCell.height, dxfUnitsPerCell.height)

                Text {
                    id: tipsDxfUnitsPerCell

                    width: parent.width - dxfUnitsPerCell.width - 10
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: Text.WordWrap
                    color: Theme.text
                    font.family: Theme.fontFamily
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
                    color: Theme.text
                    font.family: Theme.fontFamily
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
                color: Theme.textProblem
                font.family: Theme.fontFamily
                font.pointSize: 9
                text: qsTr("A scale is a number above 0; until one is typed, the drawing is "
                           + "placed at 1 unit per cell or a 50 mm pitch.")
            }
        }

        // Shown for the circle and the line only: exactly this many pixels, evenly spaced
        // along the outline; empty keeps one pixel per cell the track reaches.
        Column {
            objectName: "n_pixelCountSetting"
            x: 10
            width: parent.width - 20
            topPadding: 8
            bottomPadding: 8
            visible: qparameter.m_operate_shape === Command.CIRCLE
                     || qparameter.m_operate_shape === Command.LINE

            ParameterFieldRow {
                m_caption: qsTr("Pixel count:")
                m_fieldName: "n_pixelCount"
                m_key: "m_pixel_count"
                m_kind: "PixelCount"
                m_field.placeholderText: qsTr("per cell")
                m_toolTip: qsTr("Exactly this many pixels, evenly spaced along the circle or "
                                + "line, each in a cell of its own; leave it empty for one "
                                + "pixel per cell along the outline")
            }
        }

        MyComponents.EVSplit {
            m_edgeColor: settingEditDrawPixelRect.color
        }

        ParameterChoiceRow {
            m_caption: qsTr("Select the draw method:")
            m_key: "m_draw_method"

            ParameterChoice {
                objectName: "n_methodFill"
                m_value: Command.FILL
                buttonText: qsTr("Fill")
                imageSource: "images/fill.png"
                onChosen: qparameter.m_draw_direction = Command.SNAKE_LEFT_RIGHT
            }
            ParameterChoice {
                objectName: "n_methodPath"
                m_value: Command.PATH
                buttonText: qsTr("Path")
                imageSource: "images/path.png"
                onChosen: qparameter.m_draw_direction = Command.CLOCKWISE
            }
        }

        MyComponents.EVSplit {
            m_edgeColor: settingEditDrawPixelRect.color
        }

        // The directions of the method chosen; the other method's row is hidden.
        ParameterChoiceRow {
            objectName: "n_directionFill"
            visible: qparameter.m_draw_method === Command.FILL
            m_caption: qsTr("Select the draw direction:")
            m_key: "m_draw_direction"
            m_columns: 2
            m_buttonWidth: 110
            m_buttonHeight: 60
            m_imageSize: 45

            ParameterChoice {
                objectName: "n_directionSnakeLeftRight"
                m_value: Command.SNAKE_LEFT_RIGHT
                buttonText: qsTr("Snake Left-Right")
                imageSource: "images/SnakeLeftRight.png"
            }
            ParameterChoice {
                objectName: "n_directionSnakeRightLeft"
                m_value: Command.SNAKE_RIGHT_LEFT
                buttonText: qsTr("Snake Right-Left")
                imageSource: "images/SnakeRightLeft.png"
            }
            ParameterChoice {
                objectName: "n_directionSnakeUpDown"
                m_value: Command.SNAKE_UP_DOWN
                buttonText: qsTr("Snake Up-Down")
                imageSource: "images/SnakeUpDown.png"
            }
            ParameterChoice {
                objectName: "n_directionSnakeDownUp"
                m_value: Command.SNAKE_DOWN_UP
                buttonText: qsTr("Snake Down-Up")
                imageSource: "images/SnakeDownUp.png"
            }
            ParameterChoice {
                objectName: "n_directionUnifyLeftRight"
                m_value: Command.UNIFY_LEFT_RIGHT
                buttonText: qsTr("Unify Left-Right")
                imageSource: "images/UnifyLeftRight.png"
            }
            ParameterChoice {
                objectName: "n_directionUnifyRightLeft"
                m_value: Command.UNIFY_RIGHT_LEFT
                buttonText: qsTr("Unify Right-Left")
                imageSource: "images/UnifyRightLeft.png"
            }
            ParameterChoice {
                objectName: "n_directionUnifyUpDown"
                m_value: Command.UNIFY_UP_DOWN
                buttonText: qsTr("Unify Up-Down")
                imageSource: "images/UnifyUpDown.png"
            }
            ParameterChoice {
                objectName: "n_directionUnifyDownUp"
                m_value: Command.UNIFY_DOWN_UP
                buttonText: qsTr("Unify Down-Up")
                imageSource: "images/UnifyDownUp.png"
            }
        }

        ParameterChoiceRow {
            objectName: "n_directionPath"
            visible: qparameter.m_draw_method === Command.PATH
            m_caption: qsTr("Select the draw direction:")
            m_key: "m_draw_direction"
            m_columns: 2
            m_buttonWidth: 110
            m_buttonHeight: 60
            m_imageSize: 35

            ParameterChoice {
                objectName: "n_directionClockWise"
                m_value: Command.CLOCKWISE
                buttonText: qsTr("Clockwise")
                imageSource: "images/clockwise.png"
            }
            ParameterChoice {
                objectName: "n_directionCounterClockWise"
                m_value: Command.COUNTER_CLOCKWISE
                buttonText: qsTr("Counterclockwise")
                imageSource: "images/counterclockwise.png"
            }
        }

        MyComponents.EVSplit {
            m_edgeColor: settingEditDrawPixelRect.color
        }

        ParameterChoiceRow {
            m_caption: qsTr("Assign the universe method:")
            m_key: "m_draw_assign_address_method"
            bottomPadding: 10

            ParameterChoice {
                objectName: "n_methodAutoIncreased"
                m_value: Command.ASSIGN_ADDRESS_AUTO
                buttonText: qsTr("Auto")
                imageSource: "images/auto.png"
            }
            ParameterChoice {
                objectName: "n_methodManuallyAssin"
                m_value: Command.ASSIGN_ADDRESS_MANUAL
                buttonText: qsTr("Manual")
                imageSource: "images/manual.png"
            }
        }

        // The two address groups share one place; visibility alone picks the one shown.
        Column {
            id: pixelUniverseAutoSetting

            readonly property var _collection: qcenterData.patchMapCollection

            x: 10
            width: parent.width - 20
            bottomPadding: 35
            spacing: 9
            visible: qparameter.m_draw_assign_address_method === Command.ASSIGN_ADDRESS_AUTO

            ParameterFieldRow {
                m_caption: qsTr("Channels per universe:")
                m_fieldName: "n_channelsPerUniverse"
                m_key: "m_channels_per_universe"
                m_kind: "ChannelsPerUniverse"
            }

            Text {
                objectName: "n_autoContinuesAt"
                width: parent.width
                wrapMode: Text.WordWrap
                color: Theme.text
                font.family: Theme.fontFamily
                font.pointSize: 11
                // A layer opens no group in a universe another layer uses, so the layer that
                // holds the counter's universe goes on there and the others further on.
                text: {
                    var collection = pixelUniverseAutoSetting._collection
                    var layer = collection.continuingLayer
                    var others = collection.otherLayersUniverse
                    // Read as the user counts universes; the field below keeps stored numbers.
                    var base = qcenterData.universeBase
                    if (layer >= 0 && others !== collection.currentUniverse)
                        return qsTr("Auto addressing continues at U%1 on layer %2, at U%3 on other layers")
                                .arg(collection.currentUniverse + base).arg(layer).arg(others + base)
                    return qsTr("Auto addressing continues at U%1").arg(collection.currentUniverse + base)
                }
            }

            Item {
                width: parent.width
                height: nextUniverse.height + nextUniverse.m_problemHeight

                Text {
                    id: tipsNextUniverse

                    y: 3
                    color: Theme.text
                    font.family: Theme.fontFamily
                    font.pointSize: 11
                    text: qsTr("Next universe:")
                }

                // Applied on Enter, when the field loses focus or when its page goes, as one
                // undoable edit of the patch; shows the counter again whenever it moves (draws,
                // undo, opening a patch). A valid Enter also leaves the field, so that Ctrl+Z
                // next takes back the patch's edit rather than the typing.
                MyComponents.EAddressField {
                    id: nextUniverse

                    function apply() {
                        if (m_problem.length > 0)
                            return false
                        pixelUniverseAutoSetting._collection.setNextUniverse(
                                    parseInt(text, 10) - qcenterData.universeBase)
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
                    // A universe number, in the same range as the manual universe.
                    m_problem: qcommand.addressFieldProblem("ManualAssignUniverse", text)
                    text: String(pixelUniverseAutoSetting._collection.currentUniverse + qcenterData.universeBase)
                    hoverEnabled: true
                    ToolTip.visible: hovered
                    ToolTip.delay: 800
                    ToolTip.text: qsTr("The universe the next automatic draw starts in (0 to 32767); "
                                       + "a universe another layer uses is passed over. Enter applies "
                                       + "it, Ctrl+Z takes it back.")
                    onEditingFinished: apply()
                    // Another page takes the field away without its losing the focus.
                    Component.onDestruction: {
                        if (text !== String(pixelUniverseAutoSetting._collection.currentUniverse + qcenterData.universeBase))
                            apply()
                    }
                    Keys.onReturnPressed: applyAndLeave()
                    Keys.onEnterPressed: applyAndLeave()

                    Connections {
                        target: pixelUniverseAutoSetting._collection
                        function onCurrentUniverseChanged() {
                            nextUniverse.text = String(pixelUniverseAutoSetting._collection.currentUniverse + qcenterData.universeBase)
                        }
                    }
                }
            }
        }

        Column {
            id: pixelUniverseManualSetting

            x: 10
            width: parent.width - 20
            bottomPadding: 37
            spacing: 4
            visible: qparameter.m_draw_assign_address_method === Command.ASSIGN_ADDRESS_MANUAL

            ParameterFieldRow {
                m_caption: qsTr("Universe")
                m_fieldName: "n_manualAssignUniverse"
                m_key: "m_manual_assign_universe"
                m_kind: "ManualAssignUniverse"
            }
            ParameterFieldRow {
                m_caption: qsTr("Channel Begin From:")
                m_fieldName: "n_channelBeginFrom"
                m_key: "m_channel_begin_from"
                m_kind: "ManualChannelsBeginFrom"
                m_gap: 30
            }
            ParameterFieldRow {
                m_caption: qsTr("Channel End To:")
                m_fieldName: "n_channelUniverseEndTo"
                m_key: "m_channel_end_to"
                m_kind: "ManualChannelsEndTo"
                m_gap: 30
            }
        }

        MyComponents.EVSplit {
            m_edgeColor: settingEditDrawPixelRect.color
        }

        // What the new pixels are: their channels and the strip's colour order.
        Column {
            x: 10
            width: parent.width - 20
            topPadding: 10
            bottomPadding: 15
            spacing: 8

            Text {
                color: Theme.text
                font.family: Theme.fontFamily
                font.pointSize: 11
                text: qsTr("Pixel type of new pixels:")
            }

            MyComponents.EPixelTypeChooser {
                objectName: "n_drawPixelType"
                x: 10
                m_labelWidth: 112
                m_controlWidth: 130
                m_type: qparameter.m_pixel_type
                onM_typeChanged: qparameter.m_pixel_type = m_type
            }
        }
        MyComponents.EVSplit {
            m_edgeColor: settingEditDrawPixelRect.color
        }
    }
}
