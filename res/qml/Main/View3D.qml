import QtQuick 2.9
import QtQuick.Controls 2.4 as Controls2
import QtQuick.Layouts 1.3
import ZorLight3D.Operate 1.0
import ZorLight3D.Command 1.0
import "../Theme"

// The whole patch in three dimensions, in place of the layer area: every layer at its depth,
// lit by the output's pattern. The scene is made only while the view is open, and only where
// the window draws with OpenGL; elsewhere the view says why it is empty.
Item {
    id: view3d

    property bool m_open: false
    property int m_layerSpacing: 4
    // What the pointer rests on or last picked, for the status line.
    property string m_statusText: ""
    readonly property bool m_canRender: GraphicsInfo.api === GraphicsInfo.OpenGL
    readonly property var m_scene: sceneLoader.item
    readonly property var m_cloud: m_scene ? m_scene.cloud : null

    objectName: "n_view3d"

    component View3DButton: Controls2.Button {
        property string m_tip

        enabled: view3d.m_cloud !== null
        font.family: Theme.fontFamily
        implicitHeight: 28
        Controls2.ToolTip.visible: hovered
        Controls2.ToolTip.delay: 500
        Controls2.ToolTip.text: m_tip
    }
    onM_openChanged: {
        if (!m_open)
            m_statusText = ""
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.strip
    }

    Loader {
        id: sceneLoader

        objectName: "n_view3dScene"
        anchors.fill: parent
        active: view3d.m_open && view3d.m_canRender
        source: "View3DScene.qml"
        onLoaded: {
            item.layerSpacing = Qt.binding(function () { return view3d.m_layerSpacing })
            item.view = view3d
        }
    }

    Text {
        objectName: "n_view3dUnavailable"
        visible: view3d.m_open && !view3d.m_canRender
        anchors.centerIn: parent
        width: parent.width - 40
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: Theme.textSoft
        font.family: Theme.fontFamily
        font.pixelSize: 14
        text: qsTr("The 3-D view needs OpenGL, which this display does not offer.")
    }

    // Picks the pixel under a point: a click selects it for the move command, as a row of the
    // universe panel does; a hover only reports it.
    function pointAt(x, y, selecting) {
        if (!m_cloud)
            return -1
        var index = m_cloud.pickAt(x, y)
        if (index < 0) {
            m_statusText = selecting ? qsTr("No pixel there") : ""
            return -1
        }
        if (!selecting) {
            m_statusText = m_cloud.describe(index)
            return index
        }
        var panel = qcenterData.universePanelModel
        if (panel.selectionNeedsMoveCommand(qparameter.m_op_mode, qparameter.m_cmd_type))
            toolBar.switchMode(Operate.OP_PIXEL_EDIT, Command.CMD_TYPE_MOVE_PIXEL)
        if (m_cloud.select(index))
            m_statusText = qsTr("Selected: %1").arg(m_cloud.describe(index))
        else
            m_statusText = qsTr("The pixel could not be selected: %1").arg(m_cloud.describe(index))
        return index
    }

    // The camera's buttons, and the spacing of the layers.
    Rectangle {
        objectName: "n_view3dButtons"
        visible: view3d.m_open
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 8
        width: buttonRow.implicitWidth + 12
        height: buttonRow.implicitHeight + 8
        radius: 3
        color: Theme.panel
        opacity: 0.92

        RowLayout {
            id: buttonRow

            anchors.centerIn: parent
            spacing: 4

            View3DButton {
                objectName: "n_view3dFront"
                text: qsTr("Front")
                m_tip: qsTr("Look at the layers from the front, the first layer nearest")
                onClicked: view3d.showView("1")
            }

            View3DButton {
                objectName: "n_view3dTop"
                text: qsTr("Top")
                m_tip: qsTr("Look down on the layers from above")
                onClicked: view3d.showView("2")
            }

            View3DButton {
                objectName: "n_view3dSide"
                text: qsTr("Side")
                m_tip: qsTr("Look at the layers from the right-hand side")
                onClicked: view3d.showView("3")
            }

            View3DButton {
                objectName: "n_view3dFit"
                text: qsTr("Fit")
                m_tip: qsTr("Show the whole patch from where the camera looks")
                onClicked: view3d.showView("0")
            }

            Text {
                text: qsTr("Layer spacing")
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: 12
                Layout.leftMargin: 8
            }

            Controls2.SpinBox {
                objectName: "n_view3dSpacing"
                from: 1
                to: 100
                value: view3d.m_layerSpacing
                editable: true
                implicitHeight: 28
                font.family: Theme.fontFamily
                Controls2.ToolTip.visible: hovered
                Controls2.ToolTip.delay: 500
                Controls2.ToolTip.text: qsTr("How many cells apart the layers stand")
                onValueModified: view3d.m_layerSpacing = value
            }
        }
    }

    function showView(key) {
        if (!m_cloud)
            return
        var camera = m_cloud.viewCamera
        if (key === "1")
            camera.showFront()
        else if (key === "2")
            camera.showTop()
        else if (key === "3")
            camera.showSide()
        else
            camera.fit()
    }
}
