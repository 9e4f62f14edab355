import QtQuick 2.0
import "../Theme"

// A bar across the top of its parent showing the return arrow.
Rectangle {
    id: returnBar

    width: parent.width
    height: 50
    anchors.top: parent.top
    color: Theme.strip

    Image {
        anchors.left: parent.left
        anchors.leftMargin: 30
        anchors.top: parent.top
        anchors.topMargin: 4
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
        fillMode: Image.PreserveAspectFit
        smooth: true
        source: "images/return.png"
    }
}
