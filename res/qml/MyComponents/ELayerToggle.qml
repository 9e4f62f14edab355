import QtQuick 2.0
import QtQuick.Controls 2.4 as Controls2
import "../Theme"

// A layer row's switch drawn as its sign: an eye, struck through while the layer is hidden,
// or a padlock, shut while the layer is locked.
Rectangle {
    id: layerToggle

    // "eye" or "lock".
    property string m_kind: "eye"
    // Hidden for the eye, locked for the padlock.
    property bool m_on: false
    property string m_toolTip
    readonly property bool m_hovered: toggleMouseArea.containsMouse

    signal toggled()

    color: m_hovered ? Theme.listRowHovered : Theme.listRow
    onM_onChanged: glyph.requestPaint()

    Canvas {
        id: glyph

        anchors.fill: parent
        anchors.margins: 5
        onPaint: {
            var ctx = getContext("2d")
            var w = width
            var h = height
            ctx.reset()
            ctx.lineWidth = 2
            ctx.strokeStyle = layerToggle.m_on ? Theme.listToggleOn : Theme.text
            ctx.fillStyle = ctx.strokeStyle
            if (layerToggle.m_kind === "eye") {
                ctx.beginPath()
                ctx.moveTo(1, h / 2)
                ctx.quadraticCurveTo(w / 2, h * 0.05, w - 1, h / 2)
                ctx.quadraticCurveTo(w / 2, h * 0.95, 1, h / 2)
                ctx.stroke()
                ctx.beginPath()
                ctx.arc(w / 2, h / 2, Math.min(w, h) * 0.15, 0, 2 * Math.PI)
                ctx.fill()
                if (layerToggle.m_on) {
                    ctx.beginPath()
                    ctx.moveTo(2, h - 2)
                    ctx.lineTo(w - 2, 2)
                    ctx.stroke()
                }
            } else {
                var bodyTop = h * 0.45
                ctx.fillRect(w * 0.2, bodyTop, w * 0.6, h - bodyTop - 1)
                ctx.beginPath()
                // An open shackle swings up and to the side.
                var lift = layerToggle.m_on ? 0 : h * 0.12
                ctx.moveTo(w * 0.32, bodyTop - lift)
                ctx.lineTo(w * 0.32, h * 0.28 - lift)
                ctx.arc(w / 2, h * 0.28 - lift, w * 0.18, Math.PI, 0, false)
                if (layerToggle.m_on)
                    ctx.lineTo(w * 0.68, bodyTop)
                ctx.stroke()
            }
        }
    }

    MouseArea {
        id: toggleMouseArea

        anchors.fill: parent
        hoverEnabled: true
        onClicked: layerToggle.toggled()
    }

    Controls2.ToolTip {
        objectName: "n_toolTip"
        delay: 800
        text: layerToggle.m_toolTip
        visible: toggleMouseArea.containsMouse
    }
}
