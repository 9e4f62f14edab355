import QtQuick 2.0

Rectangle {
    id: guideButton

    property string buttonText

    width: 150
    height: 50
    radius: width * 0.05
    color: "#444"
    border.color: "white"
    border.width: 1

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        propagateComposedEvents: true
        onEntered: guideButton.color = "#333"
        onExited: guideButton.color = "#444"
    }

    Text {
        anchors.centerIn: parent
        color: "white"
        text: guideButton.buttonText
        font.family: "Microsoft YaHei"
        font.pointSize: 14
    }
}
