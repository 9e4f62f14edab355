import QtQuick 2.9
import QtQuick.Layouts 1.3
import QtQuick.Controls 2.4
import ZorLight3D.DmxOutput 1.0
import "../Theme"

// The General page of the side panel: drives the installation's lights through the lighting
// daemon (olad), so that a patch can be checked on site. The controller remembers every
// setting but the switch, which is off at every start.
Rectangle {
    id: outputPanel

    readonly property var m_output: qcenterData.output
    readonly property string m_address: m_output.host + ":" + m_output.port

    // The side panel's page is 288 wide.
    readonly property int m_labelWidth: 118
    readonly property int m_controlWidth: 142

    objectName: "n_outputPanel"
    color: Theme.panel

    // Text typed into a field counts even when the user leaves it without Return or Tab: by
    // going to another page or closing the window, either of which takes the panel away with
    // the focus still in the field.
    function takeTypedValues() {
        if (hostField.text.trim() !== m_output.host)
            m_output.host = hostField.text
        takeTypedNumber(portBox, function (value) { m_output.port = value })
        takeTypedNumber(offsetBox, function (value) { m_output.universeOffset = value })
        takeTypedNumber(frameRateBox, function (value) { m_output.frameRate = value })
        takeTypedNumber(chaseSpeedBox, function (value) { m_output.chaseSpeed = value })
    }

    function takeTypedNumber(spinBox, apply) {
        const input = spinBox.contentItem
        if (!input || !input.acceptableInput)
            return
        const typed = spinBox.valueFromText(input.text, spinBox.locale)
        if (typed !== spinBox.value)
            apply(typed)
    }

    Component.onDestruction: takeTypedValues()

    // What the connection is, with what to do about it.
    function statusText() {
        switch (m_output.connectionState) {
        case DmxOutput.CONNECTION_CONNECTING:
            return qsTr("Connecting to olad at %1 ...").arg(m_address)
        case DmxOutput.CONNECTION_CONNECTED:
            return qsTr("Connected to olad at %1: the lights show the pattern.").arg(m_address)
        case DmxOutput.CONNECTION_UNREACHABLE:
            return qsTr("olad is not running at %1 (%2). Start it as an ordinary user, for example "
                        + "\"olad -l 3\" (see the README), and patch its universes to your outputs; "
                        + "the editor connects as soon as it runs.").arg(m_address).arg(m_output.connectionDetail)
        case DmxOutput.CONNECTION_LOST:
            return qsTr("The connection to olad at %1 was lost. The editor reconnects as soon as "
                        + "olad runs again.").arg(m_address)
        case DmxOutput.CONNECTION_NOT_ANSWERING:
            return qsTr("olad at %1 is not answering: it keeps the connection but takes no frames. "
                        + "The editor drops frames and reconnects until olad answers again.").arg(m_address)
        default:
            return qsTr("Output is off. Switch it on to send the pattern to olad at %1.").arg(m_address)
        }
    }

    Item {
        anchors.fill: parent

        Text {
            id: heading

            anchors.left: picture.right
            anchors.leftMargin: 10
            anchors.top: picture.top
            color: Theme.text
            font.family: Theme.fontFamily
            font.pointSize: 11
            text: qsTr("Light Output")
        }

        Image {
            id: picture

            width: 48
            height: 48
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: 10
            fillMode: Image.PreserveAspectFit
            smooth: true
            source: "../MyComponents/images/output.png"
        }

        Switch {
            id: enabledSwitch

            objectName: "n_outputEnabled"
            anchors.left: picture.right
            anchors.leftMargin: 4
            anchors.top: heading.bottom
            text: qsTr("Send to the lights")
            checked: outputPanel.m_output.enabled
            onToggled: outputPanel.m_output.enabled = checked
            ToolTip.visible: hovered
            ToolTip.delay: 800
            ToolTip.text: qsTr("Sends the pattern to olad at the frame rate until switched off; "
                               + "switching off darkens the lights")
        }

        Text {
            id: status

            objectName: "n_outputStatus"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: picture.bottom
            anchors.margins: 10
            wrapMode: Text.WordWrap
            color: outputPanel.m_output.connected ? Theme.textGood : Theme.textWarning
            font.family: Theme.fontFamily
            font.pointSize: 9
            text: outputPanel.statusText()
        }

        GridLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: status.bottom
            anchors.margins: 10
            columns: 2
            columnSpacing: 8
            rowSpacing: 4

            Label {
                text: qsTr("olad host")
                color: Theme.text
                Layout.preferredWidth: outputPanel.m_labelWidth
                wrapMode: Text.WordWrap
            }
            TextField {
                id: hostField

                Layout.preferredWidth: outputPanel.m_controlWidth
                objectName: "n_outputHost"
                text: outputPanel.m_output.host
                selectByMouse: true
                onEditingFinished: outputPanel.m_output.host = text
                ToolTip.visible: hovered
                ToolTip.delay: 800
                ToolTip.text: qsTr("The machine olad runs on; localhost for this one")
            }

            Label {
                text: qsTr("olad port")
                color: Theme.text
                Layout.preferredWidth: outputPanel.m_labelWidth
                wrapMode: Text.WordWrap
            }
            SpinBox {
                id: portBox

                Layout.preferredWidth: outputPanel.m_controlWidth
                objectName: "n_outputPort"
                from: 1
                to: 65535
                editable: true
                value: outputPanel.m_output.port
                textFromValue: function(value) { return String(value) }
                onValueModified: outputPanel.m_output.port = value
                ToolTip.visible: hovered
                ToolTip.delay: 800
                ToolTip.text: qsTr("olad's RPC port, 9010 unless olad was started with -r")
            }

            Label {
                text: qsTr("Universe offset")
                color: Theme.text
                Layout.preferredWidth: outputPanel.m_labelWidth
                wrapMode: Text.WordWrap
            }
            SpinBox {
                id: offsetBox

                Layout.preferredWidth: outputPanel.m_controlWidth
                objectName: "n_outputOffset"
                from: 0
                to: 32767
                editable: true
                value: outputPanel.m_output.universeOffset
                onValueModified: outputPanel.m_output.universeOffset = value
                ToolTip.visible: hovered
                ToolTip.delay: 800
                ToolTip.text: qsTr("The patch's universe U goes to olad's universe U + offset; "
                                   + "1 suits olad and most controllers, which count from 1")
            }

            Label {
                text: qsTr("Master dimmer %1 %").arg(outputPanel.m_output.dimmer)
                color: Theme.text
                Layout.preferredWidth: outputPanel.m_labelWidth
                wrapMode: Text.WordWrap
            }
            Slider {
                Layout.preferredWidth: outputPanel.m_controlWidth
                objectName: "n_outputDimmer"
                from: 0
                to: 100
                stepSize: 1
                value: outputPanel.m_output.dimmer
                onMoved: outputPanel.m_output.dimmer = Math.round(value)
                ToolTip.visible: hovered
                ToolTip.delay: 800
                ToolTip.text: qsTr("Scales every channel the patterns send")
            }

            Label {
                text: qsTr("Frame rate")
                color: Theme.text
                Layout.preferredWidth: outputPanel.m_labelWidth
                wrapMode: Text.WordWrap
            }
            SpinBox {
                id: frameRateBox

                Layout.preferredWidth: outputPanel.m_controlWidth
                objectName: "n_outputFrameRate"
                from: 1
                to: 44
                editable: true
                value: outputPanel.m_output.frameRate
                onValueModified: outputPanel.m_output.frameRate = value
                ToolTip.visible: hovered
                ToolTip.delay: 800
                ToolTip.text: qsTr("Frames per second, 1 to 44 (the most a DMX line carries)")
            }

            Label {
                text: qsTr("Pattern")
                color: Theme.text
                Layout.preferredWidth: outputPanel.m_labelWidth
                wrapMode: Text.WordWrap
            }
            ComboBox {
                Layout.preferredWidth: outputPanel.m_controlWidth
                objectName: "n_outputPattern"
                // In the order of the controller's patterns.
                model: [qsTr("Universe colours"), qsTr("Chase"), qsTr("Pixel under the pointer"),
                        qsTr("All white"), qsTr("Blackout")]
                currentIndex: outputPanel.m_output.pattern
                onActivated: outputPanel.m_output.pattern = index
                ToolTip.visible: hovered
                ToolTip.delay: 800
                ToolTip.text: qsTr("Universe colours: each pixel in its universe's colour. Chase: one "
                                   + "pixel per universe at a time, in channel order. Pixel under "
                                   + "the pointer: point at a pixel on a map to light its LED.")
            }

            Label {
                text: qsTr("Chase speed")
                color: Theme.text
                Layout.preferredWidth: outputPanel.m_labelWidth
                wrapMode: Text.WordWrap
            }
            SpinBox {
                id: chaseSpeedBox

                Layout.preferredWidth: outputPanel.m_controlWidth
                objectName: "n_outputChaseSpeed"
                from: 1
                to: 40
                editable: true
                enabled: outputPanel.m_output.pattern === DmxOutput.PATTERN_CHASE
                value: outputPanel.m_output.chaseSpeed
                onValueModified: outputPanel.m_output.chaseSpeed = value
                ToolTip.visible: hovered
                ToolTip.delay: 800
                ToolTip.text: qsTr("Pixels per second that the chase moves on")
            }

            Label {
                Layout.columnSpan: 2
                objectName: "n_outputFramesSent"
                color: Theme.textSoft
                text: qsTr("Frames sent: %1").arg(outputPanel.m_output.framesSent)
            }

            Label {
                Layout.columnSpan: 2
                Layout.preferredWidth: outputPanel.m_labelWidth + outputPanel.m_controlWidth
                objectName: "n_outputFramesDropped"
                visible: outputPanel.m_output.framesDropped > 0
                wrapMode: Text.WordWrap
                color: Theme.textWarning
                text: qsTr("Frames dropped because olad did not take them: %1").arg(outputPanel.m_output.framesDropped)
            }
        }
    }
}
