import QtQuick 2.0
import ZorLight3D.Operate 1.0

Rectangle {
    id: settingGeneralRect

    objectName: "n_settingGeneral"
    anchors.fill: parent
    color: settingScreenRect.color

    // The side panel starts closed, so the output page is made when it first opens.
    Loader {
        anchors.fill: parent
        active: settingScreenRect.m_everOpened
        source: "OutputPanel.qml"
        onLoaded: item.color = Qt.binding(function () { return settingGeneralRect.color })
    }
}
