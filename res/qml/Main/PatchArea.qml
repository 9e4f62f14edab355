import QtQuick 2.0
import QtQuick 2.7
import QtQuick.Controls 2.2
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import ZorLight3D.Operate 1.0
import "../../js/patch_map.js" as PatchMapJs

Rectangle {
    id: patchArea

    width: parent.width
    height: parent.height
    color: "darkgray"
    clip: true

    // Maps are made through this document's instance of the script, so that they take its
    // context, which lives as long as the window, rather than that of the settings page that
    // asked for them and is destroyed with its loader. They always go into the map rectangle,
    // whatever the size of the area.
    function createPatchMap(zIndex, mapWidth, mapHeight, gridOn) {
        PatchMapJs.createRegisterPatchMap(patchMapRect, zIndex, mapWidth, mapHeight, gridOn)
    }

    function createPatchMapBehind(zIndex) {
        PatchMapJs.createPatchMapBehind(patchMapRect, zIndex)
    }

    Rectangle {
        id: patchMapRect

        objectName: "n_patchMapRect"
        width: parent.width
        height: parent.height
        color: "darkgray"
        clip: true

        // Maps are created later, so they lie above the watermark.
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.verticalCenter
            color: "#999"
            font.bold: true
            font.family: "Microsoft YaHei"
            font.pointSize: 142
            text: qcenterData.webAddress.toLowerCase()
        }

        // Reading a patch file re-creates its maps through this signal.
        Connections {
            target: qcenterData.patchMapCollection

            function onCreatePatchMap(zindex, mapWidth, mapHeight, gridOn) {
                patchArea.createPatchMap(zindex, mapWidth, mapHeight, gridOn)
            }
        }
    }
}
