import QtQuick 2.0
import "../Theme"

Rectangle {
    id: guideButton

    property string buttonText

    width: 150
    height: 50
    radius: width * 0.05
    color: Theme.smallButton
    border.color: Theme.buttonBorderBright
    border.width: 1

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        propagateComposedEvents: true
        onEntered: guideButton.color = Theme.guideButtonHovered
        onExited: guideButton.color = Theme.smallButton
    }

    Text {
        anchors.centerIn: parent
        color: Theme.text
        text: guideButton.buttonText
        font.family: Theme.fontFamily
        font.pointSize: 14
    }
}
