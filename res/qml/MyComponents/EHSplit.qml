import QtQuick 2.0
import "../Theme"

// Vertical separator line that fades into the colour of its parent at both ends.
Rectangle {
    id: hsplit

    readonly property color m_edgeColor: parent && parent.color !== undefined ? parent.color : "transparent"

    width: 1
    height: parent.height - 4
    anchors.verticalCenter: parent.verticalCenter
    anchors.leftMargin: 4
    border.color: m_edgeColor

    // A plain gradient, drawn without a shader effect of its own.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: hsplit.m_edgeColor }
            GradientStop { position: 0.5; color: Theme.separatorBright }
            GradientStop { position: 1.0; color: hsplit.m_edgeColor }
        }
    }
}
