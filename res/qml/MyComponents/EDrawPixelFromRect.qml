import QtQuick 2.0
import "../Theme"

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
    color: Theme.card
    border.color: Theme.buttonBorderBright
    border.width: 2

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onEntered: drawCard.color = Theme.cardHovered
        onExited: drawCard.color = Theme.card
    }

    Text {
        id: cardTitle

        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        color: Theme.text
        text: drawCard.m_title
        font.family: Theme.fontFamily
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
