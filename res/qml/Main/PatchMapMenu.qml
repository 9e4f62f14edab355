import QtQuick 2.0
import QtQuick 2.7
import QtQuick.Controls 2.2
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import ZorLight3D.Command 1.0
import "../Theme"

// Each action is written before the command type is reset, so that it reaches the pixel
// manager of the command that was in force.
Menu {
    id: patchAreaMenu

    // The layer whose menu this is.
    property int m_zIndex: 0
    readonly property bool m_commandActive: qparameter.m_cmd_type !== Command.CMD_TYPE_NONE
    readonly property bool m_moving: qparameter.m_cmd_type === Command.CMD_TYPE_MOVE_PIXEL
    readonly property var m_layerEdits: qcenterData.patchMapCollection.layerEdits

    // Dark like the rest of the interface.
    style: MenuStyle {
        frame: Rectangle {
            color: Theme.menu
            border.color: Theme.menuBorder
        }
        itemDelegate.background: Rectangle {
            color: styleData.selected ? Theme.menuHighlight : "transparent"
        }
        itemDelegate.label: Text {
            text: styleData.text
            color: styleData.enabled ? Theme.text : Theme.textDisabled
            font.family: Theme.fontFamily
            font.pixelSize: 13
        }
        separator: Rectangle {
            implicitHeight: 1
            color: Theme.menuBorder
        }
    }

    MenuItem {
        text: qsTr("Done")
        visible: patchAreaMenu.m_commandActive
        onTriggered: {
            qparameter.m_cmd_action = Command.CMD_ACTION_DONE
            qparameter.m_cmd_type = Command.CMD_TYPE_NONE
        }
    }

    MenuItem {
        text: qsTr("Oops")
        visible: patchAreaMenu.m_commandActive
        onTriggered: qparameter.m_cmd_action = Command.CMD_ACTION_OOPS
    }

    MenuItem {
        text: qsTr("Cancel")
        visible: patchAreaMenu.m_commandActive
        onTriggered: {
            qparameter.m_cmd_action = Command.CMD_ACTION_CANCEL
            qparameter.m_cmd_type = Command.CMD_TYPE_NONE
        }
    }

    MenuSeparator {}

    MenuItem {
        objectName: "n_menuReaddress"
        text: qsTr("Re-address… (Ctrl+R)")
        visible: qparameter.m_cmd_type === Command.CMD_TYPE_MOVE_PIXEL
        onTriggered: readdressDialog.openForSelection()
    }

    MenuItem {
        objectName: "n_menuReverseWiring"
        text: qsTr("Reverse Wiring")
        visible: qparameter.m_cmd_type === Command.CMD_TYPE_MOVE_PIXEL
        onTriggered: qcenterData.readdress.reverseWiring()
    }

    MenuSeparator {}

    MenuItem {
        text: qsTr("Draw Pixel")
        onTriggered: qparameter.m_cmd_type = Command.CMD_TYPE_DRAW_PIXEL
    }

    MenuItem {
        text: qsTr("Move Pixel")
        onTriggered: qparameter.m_cmd_type = Command.CMD_TYPE_MOVE_PIXEL
    }

    MenuSeparator {
        visible: patchAreaMenu.m_moving
    }

    MenuItem {
        objectName: "n_menuCopy"
        text: qsTr("Copy (Ctrl+C)")
        visible: patchAreaMenu.m_moving
        onTriggered: patchAreaMenu.m_layerEdits.copy(patchAreaMenu.m_zIndex)
    }

    MenuItem {
        objectName: "n_menuCut"
        text: qsTr("Cut (Ctrl+X)")
        visible: patchAreaMenu.m_moving
        onTriggered: patchAreaMenu.m_layerEdits.cut(patchAreaMenu.m_zIndex)
    }

    MenuItem {
        objectName: "n_menuPaste"
        text: qsTr("Paste (Ctrl+V)")
        visible: patchAreaMenu.m_moving
        enabled: patchAreaMenu.m_layerEdits.clipboardPixels > 0
        onTriggered: appWindow.pastePixels(patchAreaMenu.m_zIndex)
    }
}
