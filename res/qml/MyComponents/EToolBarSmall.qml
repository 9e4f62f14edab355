import QtQuick 2.0
import QtQuick.Controls 2.4 as Controls2
import "../Theme"

// Square header button as high as its parent.
Rectangle {
    id: smallButton

    property string imageSource
    property string toolTipString

    height: parent.height
    width: height
    radius: 5
    color: Theme.smallButton

    MouseArea {
        id: ownMouseArea

        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.RightButton | Qt.MiddleButton
        onEntered: smallButton.color = Theme.smallButtonHovered
        onExited: smallButton.color = Theme.smallButton
        onClicked: qcenterData.redirectToTavrelSiteCn()
    }

    Image {
        width: smallButton.width - 8
        height: width
        anchors.centerIn: parent
        fillMode: Image.PreserveAspectFit
        smooth: true
        source: smallButton.imageSource
    }

    Controls2.ToolTip {
        objectName: "n_toolTip"
        delay: 800
        text: smallButton.toolTipString
        // An empty hint would pop up as a blank box.
        visible: ownMouseArea.containsMouse && smallButton.toolTipString.length > 0
    }
}
