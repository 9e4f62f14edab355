import QtQuick 2.0
import ZorLight3D.Operate 1.0

Rectangle {
    id: settingGeneralRect

    objectName: "n_settingGeneral"
    anchors.fill: parent
    color: settingScreenRect.color

    OutputPanel {
        anchors.fill: parent
        color: parent.color
    }
}
