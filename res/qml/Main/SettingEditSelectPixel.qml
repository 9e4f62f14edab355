import QtQuick 2.15
import QtQuick.Controls 2.15
import ZorLight3D.Command 1.0

// The shape that selects the pixels to move or, with m_forDelete, to delete. Each command keeps
// the translation context of its page of old, whose catalogue entries differ ("Circle").
Rectangle {
    id: settingEditSelectPixelRect

    property bool m_forDelete: false

    objectName: m_forDelete ? "n_settingEditDeletePixel" : "n_settingEditMovePixel"
    anchors.fill: parent
    color: settingScreenRect.color

    ParameterChoiceRow {
        id: shapeChoices

        m_caption: settingEditSelectPixelRect.m_forDelete
                   ? qsTranslate("SettingEditDeletePixel", "How to select pixel to delete:")
                   : qsTranslate("SettingEditMovePixel", "How to select pixel to move:")
        m_key: "m_operate_shape"

        ParameterChoice {
            objectName: "n_drawRect"
            m_value: Command.RECT
            buttonText: settingEditSelectPixelRect.m_forDelete
                        ? qsTranslate("SettingEditDeletePixel", "Rectangle")
                        : qsTranslate("SettingEditMovePixel", "Rectangle")
            imageSource: "images/rectangle.png"
        }
        ParameterChoice {
            objectName: "n_drawCircle"
            m_value: Command.CIRCLE
            buttonText: settingEditSelectPixelRect.m_forDelete
                        ? qsTranslate("SettingEditDeletePixel", "Circle")
                        : qsTranslate("SettingEditMovePixel", "Circle")
            imageSource: "images/circle.png"
        }
        ParameterChoice {
            objectName: "n_drawPolygon"
            m_value: Command.POLYGON
            buttonText: settingEditSelectPixelRect.m_forDelete
                        ? qsTranslate("SettingEditDeletePixel", "Polygon")
                        : qsTranslate("SettingEditMovePixel", "Polygon")
            imageSource: "images/polygon.png"
        }
        ParameterChoice {
            objectName: "n_drawPainted"
            m_value: Command.PAINTED
            buttonText: settingEditSelectPixelRect.m_forDelete
                        ? qsTranslate("SettingEditDeletePixel", "Painted")
                        : qsTranslate("SettingEditMovePixel", "Painted")
            imageSource: "images/paint.png"
        }
    }

    // Addressing the selection as a controller programmer numbers a string; the move page only.
    Row {
        id: readdressRow

        objectName: "n_readdressRow"
        visible: !settingEditSelectPixelRect.m_forDelete
        anchors.top: shapeChoices.bottom
        x: 20
        spacing: 12

        Button {
            objectName: "n_readdressButton"
            text: qsTranslate("SettingEditMovePixel", "Re-address…")
            enabled: statusLine.model.selectedPixels > 0
            onClicked: readdressDialog.openForSelection()
            ToolTip.visible: hovered
            ToolTip.delay: 500
            ToolTip.text: qsTranslate("SettingEditMovePixel",
                                      "Give the selected pixels a start universe and channel, an "
                                      + "order and a pixel type (Ctrl+R)")
        }

        Button {
            objectName: "n_reverseWiringButton"
            text: qsTranslate("SettingEditMovePixel", "Reverse Wiring")
            enabled: statusLine.model.selectedPixels > 0
            onClicked: qcenterData.readdress.reverseWiring()
            ToolTip.visible: hovered
            ToolTip.delay: 500
            ToolTip.text: qsTranslate("SettingEditMovePixel",
                                      "Number the selected pixels from the other end, on the "
                                      + "channels they have")
        }
    }

    // Copy, paste, mirror, turn and array belong to moving, not to deleting.
    SelectionEdits {
        objectName: "n_selectionEdits"
        anchors.top: readdressRow.bottom
        anchors.topMargin: 10
        visible: !settingEditSelectPixelRect.m_forDelete
    }
}
