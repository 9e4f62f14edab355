import QtQuick 2.0
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../Theme"

ComboBox {
    id: comboBox

    width: 200
    style: ComboBoxStyle {
        textColor: Theme.text
        background: Rectangle {
            implicitWidth: control.width
            implicitHeight: 25
            color: Theme.darkField
            antialiasing: true
            border.width: 1
            border.color: control.activeFocus ? Theme.darkFieldEdge : Theme.darkFieldEdgeLight

            Canvas {
                id: glyph

                readonly property color m_glyphColor: !control.enabled ? Theme.glyphDisabled
                                                                       : control.hovered ? Theme.glyphHovered : Theme.glyph

                width: 10
                height: 10
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                onM_glyphColorChanged: requestPaint()
                onPaint: {
                    var ctx = getContext("2d")
                    ctx.reset()
                    ctx.fillStyle = m_glyphColor
                    ctx.beginPath()
                    ctx.moveTo(0, 2)
                    ctx.lineTo(width, 2)
                    ctx.lineTo(width / 2, height - 2)
                    ctx.closePath()
                    ctx.fill()
                }

                states: State {
                    name: "inverted"
                    when: control.__popup.__popupVisible
                    PropertyChanges { target: glyph; rotation: 180 }
                }
            }
        }
    }
}
