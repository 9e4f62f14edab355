import QtQuick 2.9
import QtQuick.Layouts 1.3
import QtQuick.Controls 2.4 as Controls2
import ZorLight3D.StatusLineModel 1.0
import "../Theme"

// The foot of the window: the patch's pixels, the layer in focus, the cell under the pointer,
// the outline being drawn and how to finish it, and the outcome of the last file command.
Rectangle {
    id: statusLine

    property alias patchArea: statusModel.patchArea
    readonly property alias model: statusModel
    // What the 3-D view reports in place of the pointer's cell on a layer.
    property string m_pointerOverride: ""
    // The outcome shown at the right: of the last file command or of the last edit of a
    // selection or a layer (copy, paste, mirror, ...), whichever came last.
    property string m_outcome: qcenterData.lastFileMessage
    property bool m_outcomeRefused: false

    // The counts keep widths of their own, so that the texts to their right stay put; the
    // pointer's is wide enough for a cell and its pixel.
    readonly property real m_pixelsWidth: Math.max(pixelsText.implicitWidth, 110)
    readonly property real m_layerWidth: Math.max(layerText.implicitWidth, 56)
    readonly property real m_pointerWidth: Math.max(pointerText.implicitWidth, 200)
    readonly property real m_shapeWidth: Math.max(shapeText.implicitWidth, 150)
    // Left for the hint and the file message: the counts, their four separators and the ten
    // gaps of the row taken away.
    readonly property real m_freeWidth: texts.width - m_pixelsWidth - m_layerWidth
                                        - m_pointerWidth - m_shapeWidth - 4 - 10 * texts.spacing
    // The hint says how to go on with the work in hand, so it gets the room it needs first;
    // the outcome of the last file command, older news, takes what is left, and at least a
    // start of it shows while there is any room. Each is cut short with an ellipsis.
    readonly property real m_fileMessageLeast: Math.min(fileMessageText.implicitWidth, 60)
    readonly property real m_hintWidth: Math.max(0, Math.min(hintText.implicitWidth,
                                                             m_freeWidth - m_fileMessageLeast))
    readonly property real m_fileMessageWidth: Math.max(0, Math.min(fileMessageText.implicitWidth,
                                                                    m_freeWidth - m_hintWidth))

    objectName: "n_statusLine"
    height: 24
    color: Theme.statusLine
    border.color: Theme.statusLineBorder
    border.width: 1

    StatusLineModel {
        id: statusModel

        objectName: "n_statusLineModel"
        collection: qcenterData.patchMapCollection
        command: qcommand
        onEditReported: {
            statusLine.m_outcome = editMessage
            statusLine.m_outcomeRefused = editRefused
        }
    }

    Connections {
        target: qcenterData

        function onLastFileMessageChanged() {
            statusLine.m_outcome = qcenterData.lastFileMessage
            statusLine.m_outcomeRefused = false
        }
    }

    RowLayout {
        id: texts

        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 6

        Text {
            id: pixelsText

            Layout.fillHeight: true
            verticalAlignment: Text.AlignVCenter
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 12
            elide: Text.ElideRight
            maximumLineCount: 1
            objectName: "n_statusPixels"
            Layout.minimumWidth: implicitWidth
            Layout.preferredWidth: statusLine.m_pixelsWidth
            text: statusModel.pixelsText
        }

        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            color: Theme.statusLineDivider
        }

        Text {
            id: layerText

            Layout.fillHeight: true
            verticalAlignment: Text.AlignVCenter
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 12
            elide: Text.ElideRight
            maximumLineCount: 1
            objectName: "n_statusLayer"
            Layout.minimumWidth: implicitWidth
            Layout.preferredWidth: statusLine.m_layerWidth
            text: statusModel.layerText
        }

        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            color: Theme.statusLineDivider
        }

        Text {
            id: pointerText

            Layout.fillHeight: true
            verticalAlignment: Text.AlignVCenter
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 12
            elide: Text.ElideRight
            maximumLineCount: 1
            objectName: "n_statusPointer"
            Layout.minimumWidth: implicitWidth
            Layout.preferredWidth: statusLine.m_pointerWidth
            text: statusLine.m_pointerOverride.length > 0 ? statusLine.m_pointerOverride : statusModel.pointerText
        }

        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            color: Theme.statusLineDivider
        }

        Text {
            id: shapeText

            Layout.fillHeight: true
            verticalAlignment: Text.AlignVCenter
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 12
            elide: Text.ElideRight
            maximumLineCount: 1
            objectName: "n_statusShape"
            Layout.minimumWidth: implicitWidth
            Layout.preferredWidth: statusLine.m_shapeWidth
            text: statusModel.shapeText
        }

        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            color: Theme.statusLineDivider
        }

        Text {
            id: hintText

            Layout.fillHeight: true
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.fontFamily
            font.pixelSize: 12
            elide: Text.ElideRight
            maximumLineCount: 1
            objectName: "n_statusHint"
            Layout.preferredWidth: statusLine.m_hintWidth
            Layout.minimumWidth: statusLine.m_hintWidth
            Layout.maximumWidth: statusLine.m_hintWidth
            color: Theme.textWarning
            text: statusModel.hint
        }

        Item {
            Layout.fillWidth: true
        }

        Text {
            id: fileMessageText

            Layout.fillHeight: true
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.fontFamily
            font.pixelSize: 12
            elide: Text.ElideRight
            maximumLineCount: 1
            objectName: "n_statusFileMessage"
            Layout.preferredWidth: statusLine.m_fileMessageWidth
            Layout.minimumWidth: statusLine.m_fileMessageWidth
            Layout.maximumWidth: statusLine.m_fileMessageWidth
            horizontalAlignment: Text.AlignRight
            color: statusLine.m_outcomeRefused ? Theme.textProblem : Theme.textInformation
            text: statusLine.m_outcome

            // Cut short, the whole outcome shows while the pointer rests on it.
            MouseArea {
                id: fileMessageArea

                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.NoButton
            }

            Controls2.ToolTip {
                objectName: "n_toolTip"
                delay: 500
                text: fileMessageText.text
                visible: fileMessageArea.containsMouse && fileMessageText.truncated
            }
        }
    }
}
