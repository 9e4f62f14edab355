import QtQuick 2.0
import "../../js/pixels.js" as Pixels
import "../Theme"

// A single pixel drawn as a rounded square. The hover handlers feed an information display
// (infoRect, infoText and the cross-hair items) that a hosting view may provide.
Rectangle {
    id: pixel

    property string type: "pixel"
    property int m_pixel_size: 20
    property int m_center_X: Pixels.coordTransMPL(x, m_pixel_size)
    property int m_center_Y: Pixels.coordTransMPL(y, m_pixel_size)
    property bool m_selected: false
    property real m_click_posX
    property real m_click_posY
    property int m_universe
    property int m_channel

    x: 0
    y: 0
    width: m_pixel_size
    height: m_pixel_size
    opacity: 0.9
    border.color: Theme.pixelBorder
    border.width: 0.6
    radius: width * 0.3
    color: m_selected ? Theme.pixelSelected : Theme.pixel

    function setAddress(uni, channel) {
        m_universe = uni
        m_channel = channel
    }

    function slotSelect(vx, vy, vwidth, vheight) {
        m_selected = Pixels.inRect({ "x": vx, "y": vy, "width": vwidth, "height": vheight }, pixel)
        color = m_selected ? Theme.pixelSelected : Theme.pixel
    }

    function slotRemove() {
        if (m_selected)
            pixel.destroy()
    }

    function slotTextVisible(vi) {
        pixelText.visible = vi
    }

    // The display items belong to the host; without one the pixel only changes its own colour.
    function showInfo(hovering) {
        if (typeof infoRect !== "undefined") {
            infoRect.color = hovering ? Theme.pixel : Theme.pixelInfo
        }
        if (typeof infoText !== "undefined") {
            infoText.color = hovering ? Theme.text : Theme.pixelInfoText
            if (hovering)
                infoText.text = "Pixel X:" + m_center_X + " Y:" + m_center_Y
        }
        if (typeof xInfiniteRect !== "undefined")
            xInfiniteRect.visible = !hovering
        if (typeof yInfiniteRect !== "undefined")
            yInfiniteRect.visible = !hovering
        if (typeof focusedPixel !== "undefined")
            focusedPixel.visible = !hovering
    }

    Text {
        id: pixelText

        anchors.centerIn: parent
        visible: false
        color: Theme.text
        font.family: Theme.fontFamily
        font.pointSize: 3
        text: "U" + pixel.m_universe + "\nC" + pixel.m_channel
    }

    MouseArea {
        id: pixelMouseArea

        anchors.fill: parent
        hoverEnabled: true
        onEntered: {
            if (!pixel.m_selected)
                pixel.color = Theme.pixelHovered
            pixel.showInfo(true)
        }
        onExited: {
            if (!pixel.m_selected)
                pixel.color = Theme.pixel
            pixel.showInfo(false)
        }
        onPressed: mouse.accepted = false
        onReleased: mouse.accepted = false
        onPositionChanged: mouse.accepted = false
    }
}
