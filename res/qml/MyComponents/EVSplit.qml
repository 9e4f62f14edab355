import QtQuick 2.0
import QtGraphicalEffects 1.0

// Horizontal separator line that fades into the colour of its parent at both ends.
Rectangle {
    id: vsplit

    readonly property color m_edgeColor: parent && parent.color !== undefined ? parent.color : "transparent"

    width: parent.width - 4
    height: 1
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.topMargin: 15
    border.color: m_edgeColor

    LinearGradient {
        anchors.fill: parent
        start: Qt.point(0, height / 2)
        end: Qt.point(width, height / 2)
        gradient: Gradient {
            GradientStop { position: 0.0; color: vsplit.m_edgeColor }
            GradientStop { position: 0.5; color: "#aaa" }
            GradientStop { position: 1.0; color: vsplit.m_edgeColor }
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: qcenterData.redirectToTavrelSiteCom()
    }
}
