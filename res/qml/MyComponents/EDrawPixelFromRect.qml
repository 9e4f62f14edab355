import QtQuick 2.0

// A card with a title and a picture.
Rectangle {
    id: drawCard

    property string m_title: "-"
    property string m_image: "-"

    width: 150
    height: 150
    anchors.top: parent.top
    anchors.topMargin: 30
    anchors.left: parent.left
    anchors.leftMargin: 80
    radius: width * 0.03
    color: "#333"
    border.color: "white"
    border.width: 2

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onEntered: drawCard.color = "#222"
        onExited: drawCard.color = "#333"
    }

    Text {
        id: cardTitle

        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        color: "white"
        text: drawCard.m_title
        font.family: "Microsoft YaHei"
        font.pointSize: 12
        font.bold: true
    }

    Image {
        height: drawCard.height - 50
        anchors.top: cardTitle.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 10
        fillMode: Image.PreserveAspectFit
        smooth: true
        source: drawCard.m_image
    }
}
