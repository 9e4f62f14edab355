import QtQuick 2.0
import QtQuick 2.7
import QtQuick.Controls 2.2
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import ZorLight3D.Operate 1.0
import "../../js/patch_map.js" as PatchMapJs
import "../Theme"

Rectangle {
    id: patchArea

    width: parent.width
    height: parent.height
    color: Theme.canvas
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

    // Fits the layers on show into the area, less the strip on its right that a panel covers.
    function zoomToFit(coveredRight) {
        var free = Math.max(0, width - Math.max(0, coveredRight))
        qcenterData.patchMapCollection.zoomToFit(Qt.rect(0, 0, free, height))
    }

    Rectangle {
        id: patchMapRect

        objectName: "n_patchMapRect"
        width: parent.width
        height: parent.height
        color: Theme.canvas
        clip: true

        // Maps are created later, so they lie above the watermark.
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.watermark
            font.bold: true
            font.family: Theme.fontFamily
            font.pointSize: 142
            text: qcenterData.webAddress.toLowerCase()
        }

        // Why the last outline drew nothing, above every map for a few seconds.
        Rectangle {
            id: drawRefusal

            objectName: "n_drawRefusal"
            z: 1000
            anchors.top: parent.top
            anchors.topMargin: 10
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width - 20, drawRefusalText.implicitWidth + 24)
            height: drawRefusalText.height + 12
            radius: 4
            color: Theme.refusal
            visible: false

            function show(reason) {
                drawRefusalText.text = reason
                visible = true
                drawRefusalTimer.restart()
            }

            Text {
                id: drawRefusalText

                objectName: "n_drawRefusalText"
                anchors.centerIn: parent
                width: parent.width - 24
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                color: Theme.text
                font.family: Theme.fontFamily
                font.pointSize: 11
            }

            Timer {
                id: drawRefusalTimer

                interval: 6000
                onTriggered: drawRefusal.visible = false
            }

            Connections {
                target: qcommand

                function onDrawRefused(reason) {
                    drawRefusal.show(reason)
                }
            }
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
