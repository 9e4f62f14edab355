import QtQuick 2.13
import "../Theme"

// Horizontal separator line that fades into the colour of its parent at both ends.
Rectangle {
    id: vsplit

    // A split inside a positioner names the colour it fades into.
    property color m_edgeColor: parent && parent.color !== undefined ? parent.color : "transparent"

    width: parent.width - 4
    height: 1
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.topMargin: 15
    border.color: m_edgeColor

    // A plain gradient, drawn without a shader effect of its own.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: vsplit.m_edgeColor }
            GradientStop { position: 0.5; color: Theme.separator }
            GradientStop { position: 1.0; color: vsplit.m_edgeColor }
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        // Kept as named, with its spelling: CenterData offers the site opener by this name.
        onClicked: qcenterData.redirectToTavrelSiteCom()
    }
}
