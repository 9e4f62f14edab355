import QtQuick 2.9
import QtQuick.Controls 2.4
import ZorLight3D.Operate 1.0
import "../Theme"

Rectangle {
    id: settingGeneralRect

    objectName: "n_settingGeneral"
    anchors.fill: parent
    color: settingScreenRect.color

    // How universes are counted in everything the user reads; files keep them from 0. At the
    // foot of the page, below the output's settings, which keep their places.
    CheckBox {
        id: universesFromOne

        objectName: "n_universesFromOne"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.bottomMargin: 6
        anchors.leftMargin: 10
        checked: qcenterData.universeBase === 1
        onToggled: qcenterData.universeBase = checked ? 1 : 0
        contentItem: Text {
            leftPadding: universesFromOne.indicator.width + 6
            verticalAlignment: Text.AlignVCenter
            color: Theme.text
            font.family: Theme.fontFamily
            font.pointSize: 10
            text: qsTr("Count universes from 1")
        }
        ToolTip.visible: hovered
        ToolTip.delay: 500
        ToolTip.text: qsTr("Labels, the universe panel, the status line, the tables and the wiring "
                           + "sheet count universes from 1 (U1 is the first); the output's universe "
                           + "offset follows. Patch files and exports keep them from 0.")
    }

    // The side panel starts closed, so the output page is made when it first opens.
    Loader {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: universesFromOne.top
        active: settingScreenRect.m_everOpened
        source: "OutputPanel.qml"
        onLoaded: item.color = Qt.binding(function () { return settingGeneralRect.color })
    }
}
