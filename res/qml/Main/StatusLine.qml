import QtQuick 2.9
import QtQuick.Layouts 1.3
import ZorLight3D.StatusLineModel 1.0

// The foot of the window: the patch's pixels, the layer in focus, the cell under the pointer,
// the outline being drawn and how to finish it, and the outcome of the last file command.
Rectangle {
    id: statusLine

    property alias patchArea: statusModel.patchArea
    readonly property alias model: statusModel

    objectName: "n_statusLine"
    height: 24
    color: "#333"
    border.color: "#555"
    border.width: 1

    StatusLineModel {
        id: statusModel

        objectName: "n_statusLineModel"
        collection: qcenterData.patchMapCollection
        command: qcommand
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8

        Text {
            Layout.fillHeight: true
            verticalAlignment: Text.AlignVCenter
            color: "white"
            font.family: "Microsoft YaHei"
            font.pixelSize: 12
            elide: Text.ElideRight
            maximumLineCount: 1
            objectName: "n_statusPixels"
            Layout.preferredWidth: Math.max(implicitWidth, 110)
            text: statusModel.pixelsText
        }

        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            color: "#777"
        }

        Text {
            Layout.fillHeight: true
            verticalAlignment: Text.AlignVCenter
            color: "white"
            font.family: "Microsoft YaHei"
            font.pixelSize: 12
            elide: Text.ElideRight
            maximumLineCount: 1
            objectName: "n_statusLayer"
            Layout.preferredWidth: Math.max(implicitWidth, 56)
            text: statusModel.layerText
        }

        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            color: "#777"
        }

        Text {
            Layout.fillHeight: true
            verticalAlignment: Text.AlignVCenter
            color: "white"
            font.family: "Microsoft YaHei"
            font.pixelSize: 12
            elide: Text.ElideRight
            maximumLineCount: 1
            objectName: "n_statusPointer"
            // Wide enough for a cell and its pixel, so that the texts to the right stay put.
            Layout.preferredWidth: Math.max(implicitWidth, 200)
            text: statusModel.pointerText
        }

        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            color: "#777"
        }

        Text {
            Layout.fillHeight: true
            verticalAlignment: Text.AlignVCenter
            color: "white"
            font.family: "Microsoft YaHei"
            font.pixelSize: 12
            elide: Text.ElideRight
            maximumLineCount: 1
            objectName: "n_statusShape"
            Layout.preferredWidth: Math.max(implicitWidth, 150)
            text: statusModel.shapeText
        }

        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            color: "#777"
        }

        Text {
            Layout.fillHeight: true
            verticalAlignment: Text.AlignVCenter
            font.family: "Microsoft YaHei"
            font.pixelSize: 12
            elide: Text.ElideRight
            maximumLineCount: 1
            objectName: "n_statusHint"
            Layout.fillWidth: true
            color: "#ffe082"
            text: statusModel.hint
        }

        Text {
            Layout.fillHeight: true
            verticalAlignment: Text.AlignVCenter
            font.family: "Microsoft YaHei"
            font.pixelSize: 12
            elide: Text.ElideRight
            maximumLineCount: 1
            objectName: "n_statusFileMessage"
            Layout.maximumWidth: Math.max(120, statusLine.width / 4)
            horizontalAlignment: Text.AlignRight
            color: "#b3e5fc"
            text: qcenterData.lastFileMessage
        }
    }
}
