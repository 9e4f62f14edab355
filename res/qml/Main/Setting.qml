import QtQuick 2.0
import QtQuick.Controls 2.3
import ZorLight3D.Operate 1.0
import ZorLight3D.Command 1.0
import "../../js/cmd.js" as JsCmd
import "../Theme"

// Side panel: a 12-pixel strip that opens on entry or on a click and closes only from the strip.
// While collapsed, its page lies right of the window's edge.
Rectangle {
    id: settingScreenRect

    property int expandWidth: 300
    // Set the first time the panel opens; pages that cost start-up time wait for it.
    property bool m_everOpened: false
    readonly property bool m_pixelEdit: qparameter.m_op_mode === Operate.OP_PIXEL_EDIT
    // The height the page in force asks for, 0 for a page that fills the view.
    readonly property real m_pageContentHeight: {
        var loaders = [generalSettingLoader, editPixelSettingDrawLoader, editPixelSettingMoveLoader,
                       editPixelSettingDeleteLoader, zAxisSettingLoader]
        for (var i = 0; i < loaders.length; ++i) {
            var page = loaders[i].item
            if (page && page.m_contentHeight !== undefined)
                return page.m_contentHeight
        }
        return 0
    }

    width: 12
    height: parent.height
    anchors.right: parent.right
    color: Theme.panel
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
        onEntered: openAnimation.start()
        // The wheel over the panel never zooms the map beneath it.
        onWheel: wheel.accepted = true
    }

    Rectangle {
        id: openCloseNavig

        width: 12
        height: parent.height
        anchors.left: parent.left
        color: Theme.strip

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
            onEntered: openCloseNavig.color = Theme.stripHovered
            onExited: openCloseNavig.color = Theme.strip
            // The handle toggles. Opened by the pointer's entry, the panel moves its handle
            // out from under the pointer, so a click meant to open it cannot close it again.
            onClicked: {
                openCloseNavig.color = Theme.strip
                if (settingScreenRect.width > openCloseNavig.width) {
                    openAnimation.stop()
                    settingScreenRect.width = 12
                } else {
                    openAnimation.start()
                }
            }
        }
    }

    // The page scrolls when it is taller than the window. A page says how tall its content is
    // through m_contentHeight; one without it (the Z Axis page's list scrolls itself) fills the
    // view.
    Flickable {
        id: settingPageFlick

        objectName: "n_settingPageFlick"
        width: parent.expandWidth - openCloseNavig.width
        height: parent.height
        anchors.left: openCloseNavig.right
        clip: true
        contentWidth: width
        contentHeight: Math.max(height, settingScreenRect.m_pageContentHeight)
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            objectName: "n_settingPageScrollBar"
            policy: settingPageFlick.contentHeight > settingPageFlick.height ? ScrollBar.AlwaysOn
                                                                             : ScrollBar.AlwaysOff
        }

        Rectangle {
            width: settingPageFlick.contentWidth
            height: settingPageFlick.contentHeight
            color: settingScreenRect.color

            Loader {
                id: generalSettingLoader

                anchors.fill: parent
                active: qparameter.m_op_mode === Operate.OP_GENERAL
                source: "SettingGeneral.qml"
                onLoaded: settingPageFlick.contentY = 0
            }

            Loader {
                id: editPixelSettingDrawLoader

                anchors.fill: parent
                active: settingScreenRect.m_pixelEdit
                        && qparameter.m_cmd_type === Command.CMD_TYPE_DRAW_PIXEL
                source: "SettingEditDrawPixel.qml"
                onLoaded: settingPageFlick.contentY = 0
            }

            Loader {
                id: editPixelSettingMoveLoader

                anchors.fill: parent
                active: settingScreenRect.m_pixelEdit
                        && qparameter.m_cmd_type === Command.CMD_TYPE_MOVE_PIXEL
                source: "SettingEditSelectPixel.qml"
                onLoaded: settingPageFlick.contentY = 0
            }

            Loader {
                id: editPixelSettingDeleteLoader

                anchors.fill: parent
                active: settingScreenRect.m_pixelEdit
                        && qparameter.m_cmd_type === Command.CMD_TYPE_DELETE_PIXEL
                Component.onCompleted: setSource("SettingEditSelectPixel.qml", {"m_forDelete": true})
                onLoaded: settingPageFlick.contentY = 0
            }

            Loader {
                id: zAxisSettingLoader

                anchors.fill: parent
                active: qparameter.m_op_mode === Operate.OP_Z_AXIS_EDIT
                source: "SettingZAxis.qml"
                onLoaded: settingPageFlick.contentY = 0
            }
        }
    }
}
