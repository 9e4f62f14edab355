import QtQuick 2.9
import QtQuick.Layouts 1.3
import QtQuick.Controls 2.4
import "../Theme"

// A strip's pixel type as three choices: its channels per pixel, its colour order and, with
// four channels, where the white channel sits. The type travels as text: "1" (single colour),
// "RGB", "GRB" … or "RGBW", "WGRB" ….
GridLayout {
    id: chooser

    property string m_type: "RGB"
    property color m_textColor: Theme.text
    property int m_labelWidth: 118
    property int m_controlWidth: 142
    readonly property var _orders: ["RGB", "RBG", "GRB", "GBR", "BRG", "BGR"]

    function _channels(type) {
        return type === "1" ? 1 : (type.length === 4 ? 4 : 3)
    }

    function _sync() {
        var channels = _channels(m_type)
        channelsBox.currentIndex = channels === 1 ? 0 : (channels === 3 ? 1 : 2)
        var white = channels === 4 && m_type.charAt(0) === "W"
        var order = channels === 4 ? (white ? m_type.substring(1) : m_type.substring(0, 3)) : m_type
        orderBox.currentIndex = Math.max(0, _orders.indexOf(order))
        whiteBox.currentIndex = white ? 1 : 0
    }

    function _compose() {
        var order = _orders[orderBox.currentIndex]
        if (channelsBox.currentIndex === 0)
            m_type = "1"
        else if (channelsBox.currentIndex === 1)
            m_type = order
        else
            m_type = whiteBox.currentIndex === 1 ? "W" + order : order + "W"
    }

    columns: 2
    columnSpacing: 6
    rowSpacing: 4
    onM_typeChanged: _sync()
    Component.onCompleted: _sync()

    Text {
        Layout.preferredWidth: chooser.m_labelWidth
        color: chooser.m_textColor
        font.family: Theme.fontFamily
        font.pointSize: 10
        text: qsTr("Channels per pixel")
    }

    ComboBox {
        id: channelsBox

        objectName: "n_pixelChannels"
        Layout.preferredWidth: chooser.m_controlWidth
        model: [qsTr("1: single colour"), qsTr("3: RGB"), qsTr("4: RGBW")]
        onActivated: chooser._compose()
        ToolTip.visible: hovered
        ToolTip.delay: 500
        ToolTip.text: qsTr("How many DMX channels each pixel of the strip takes")
    }

    Text {
        Layout.preferredWidth: chooser.m_labelWidth
        color: chooser.m_textColor
        font.family: Theme.fontFamily
        font.pointSize: 10
        text: qsTr("Colour order")
    }

    ComboBox {
        id: orderBox

        objectName: "n_pixelColourOrder"
        Layout.preferredWidth: chooser.m_controlWidth
        enabled: channelsBox.currentIndex !== 0
        model: chooser._orders
        onActivated: chooser._compose()
        ToolTip.visible: hovered
        ToolTip.delay: 500
        ToolTip.text: qsTr("The order in which the strip takes red, green and blue")
    }

    Text {
        Layout.preferredWidth: chooser.m_labelWidth
        color: chooser.m_textColor
        font.family: Theme.fontFamily
        font.pointSize: 10
        text: qsTr("White channel")
    }

    ComboBox {
        id: whiteBox

        objectName: "n_pixelWhite"
        Layout.preferredWidth: chooser.m_controlWidth
        enabled: channelsBox.currentIndex === 2
        model: [qsTr("Last"), qsTr("First")]
        onActivated: chooser._compose()
        ToolTip.visible: hovered
        ToolTip.delay: 500
        ToolTip.text: qsTr("Whether a four-channel strip takes white after its colours or before them")
    }
}
