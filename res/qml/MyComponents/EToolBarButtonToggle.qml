import QtQuick 2.0
import QtQuick.Controls 1.4
import QtQuick.Controls 2.4 as Controls2
import "../Theme"

// Choice button: dark while m_actived. The placing document adds its own left-click MouseArea.
Rectangle {
    id: toggleButton

    property bool m_actived: false
    property string buttonText
    property string imageSource
    property real imageWidth: 20
    property real imageHeight: 20
    property string toolTipString

    // Implicit rather than fixed size, so that layouts and explicit sizes both apply.
    implicitWidth: 70
    implicitHeight: 42
    radius: 4
    color: m_actived ? Theme.buttonActive : Theme.button
    border.color: Theme.buttonBorder
    border.width: 1

    function setActived(active) {
        m_actived = active
    }

    MouseArea {
        id: ownMouseArea

        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.RightButton | Qt.MiddleButton
        // Kept as named, with its spelling: CenterData offers the site opener by this name.
        onClicked: qcenterData.redirectToTavrelSiteCom()
    }

    Image {
        width: toggleButton.imageWidth
        height: toggleButton.imageHeight
        anchors.top: parent.top
        anchors.topMargin: 4
        anchors.horizontalCenter: parent.horizontalCenter
        fillMode: Image.PreserveAspectFit
        smooth: true
        source: toggleButton.imageSource
    }

    Text {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 1
        anchors.horizontalCenter: parent.horizontalCenter
        color: Theme.text
        text: toggleButton.buttonText
        font.family: Theme.fontFamily
        font.pointSize: 8
    }

    Controls2.ToolTip {
        objectName: "n_toolTip"
        delay: 800
        text: toggleButton.toolTipString
        // An empty hint would pop up as a blank box.
        visible: ownMouseArea.containsMouse && toggleButton.toolTipString.length > 0
    }
}
