import QtQuick 2.0
import QtQuick.Controls 2.3
import ZorLight3D.Operate 1.0
import ZorLight3D.Command 1.0
import "../../js/cmd.js" as JsCmd

// Side panel: a 12-pixel strip that opens on entry and closes only from the strip. While
// collapsed, its page lies right of the window's edge.
Rectangle {
    id: settingScreenRect

    property int expandWidth: 300
    // Set when the strip closes the panel under the pointer, so that the pointer still resting
    // on the collapsed strip does not open it again at once.
    property bool m_closedUnderPointer: false
    // Set the first time the panel opens; pages that cost start-up time wait for it.
    property bool m_everOpened: false
    readonly property bool m_pixelEdit: qparameter.m_op_mode === Operate.OP_PIXEL_EDIT

    width: 12
    height: parent.height
    anchors.right: parent.right
    color: "#666"
    opacity: 0.94
    onWidthChanged: {
        if (width > openCloseNavig.width)
            m_everOpened = true
    }

    PropertyAnimation {
        id: openAnimation

        target: settingScreenRect
        property: "width"
        to: settingScreenRect.expandWidth
        duration: 100
    }

    MouseArea {
        id: settingScreenMA

        objectName: "n_settingScreenMA"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onEntered: {
            if (!settingScreenRect.m_closedUnderPointer)
                openAnimation.start()
        }
        onExited: settingScreenRect.m_closedUnderPointer = false
    }

    Rectangle {
        id: openCloseNavig

        width: 12
        height: parent.height
        anchors.left: parent.left
        color: "#333"

        Image {
            width: 10
            height: 20
            anchors.left: parent.left
            anchors.leftMargin: 2
            anchors.verticalCenter: parent.verticalCenter
            fillMode: Image.PreserveAspectFit
            smooth: true
            source: settingScreenRect.width == settingScreenRect.expandWidth ? "images/TriangleRight.png"
                                                                             : "images/TriangleLeft.png"
        }

        MouseArea {
            id: openCloseNavigMA

            objectName: "n_openCloseNavigMA"
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton
            hoverEnabled: settingScreenRect.width == settingScreenRect.expandWidth
            onEntered: openCloseNavig.color = "#222"
            onExited: openCloseNavig.color = "#333"
            onClicked: {
                openAnimation.stop()
                settingScreenRect.m_closedUnderPointer = true
                openCloseNavig.color = "#333"
                settingScreenRect.width = 12
            }
        }
    }

    Rectangle {
        width: parent.expandWidth - openCloseNavig.width
        height: parent.height
        anchors.left: openCloseNavig.right
        color: settingScreenRect.color

        Loader {
            id: generalSettingLoader

            anchors.fill: parent
            active: qparameter.m_op_mode === Operate.OP_GENERAL
            source: "SettingGeneral.qml"
        }

        Loader {
            id: editPixelSettingDrawLoader

            anchors.fill: parent
            active: settingScreenRect.m_pixelEdit
                    && qparameter.m_cmd_type === Command.CMD_TYPE_DRAW_PIXEL
            source: "SettingEditDrawPixel.qml"
        }

        Loader {
            id: editPixelSettingMoveLoader

            anchors.fill: parent
            active: settingScreenRect.m_pixelEdit
                    && qparameter.m_cmd_type === Command.CMD_TYPE_MOVE_PIXEL
            source: "SettingEditMovePixel.qml"
        }

        Loader {
            id: editPixelSettingDeleteLoader

            anchors.fill: parent
            active: settingScreenRect.m_pixelEdit
                    && qparameter.m_cmd_type === Command.CMD_TYPE_DELETE_PIXEL
            source: "SettingEditDeletePixel.qml"
        }

        Loader {
            id: zAxisSettingLoader

            anchors.fill: parent
            active: qparameter.m_op_mode === Operate.OP_Z_AXIS_EDIT
            source: "SettingZAxis.qml"
        }
    }
}
