import QtQuick 2.0
import QtQuick.Controls 2.4
import "../Theme"

// Tool-bar push button. The placing document adds its own left-click MouseArea on top;
// this one only sees hover and the right button.
Rectangle {
    id: toolBarButton

    property string buttonText
    property color buttonTextColor: Theme.text
    property string imageSource
    property string toolTipString: qsTr("")
    property bool entered: ownMouseArea.containsMouse

    width: 70
    height: 42
    anchors.top: parent.top
    anchors.topMargin: 4
    anchors.leftMargin: 2
    radius: 3
    color: entered ? Theme.buttonActive : Theme.button
    border.color: Theme.buttonBorder
    border.width: 1

    MouseArea {
        id: ownMouseArea

        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.RightButton
        onClicked: qcenterData.redirectToTavrelSiteCn()
    }

    Image {
        width: 20
        height: 20
        anchors.top: parent.top
        anchors.topMargin: 4
        anchors.horizontalCenter: parent.horizontalCenter
        fillMode: Image.PreserveAspectFit
        smooth: true
        source: toolBarButton.imageSource
    }

    Text {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 1
        anchors.horizontalCenter: parent.horizontalCenter
        color: toolBarButton.buttonTextColor
        text: toolBarButton.buttonText
        font.family: Theme.fontFamily
        font.pointSize: 8
    }

    ToolTip {
        id: buttonToolTip

        objectName: "n_toolTip"
        delay: 800
        text: toolBarButton.toolTipString
        // An empty hint would pop up as a blank box.
        visible: toolBarButton.entered && toolBarButton.toolTipString.length > 0
    }
}
