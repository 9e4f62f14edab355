import QtQuick 2.0

// Square header button as high as its parent.
Rectangle {
    id: smallButton

    property string imageSource

    height: parent.height
    width: height
    radius: 5
    color: "#444"

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.RightButton | Qt.MiddleButton
        onEntered: smallButton.color = "#222"
        onExited: smallButton.color = "#333"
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
}
