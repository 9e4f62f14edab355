import QtQuick 2.0
import QtQuick.Layouts 1.3
import ZorLight3D.Operate 1.0
import ZorLight3D.Command 1.0
import "../MyComponents"
import "../../js/cmd.js" as JsCmd

// The Draw/Move/Delete group, loaded only in Edit Pixel mode.
RowLayout {
    id: toolBarCommand

    anchors.fill: parent
    spacing: 2

    function chooseCommand(cmdType) {
        qparameter.m_cmd_type = cmdType
        JsCmd.updateCmd()
    }

    EToolBarButtonToggle {
        objectName: "n_cmdDraw"
        Layout.topMargin: 4
        Layout.alignment: Qt.AlignTop
        m_actived: qparameter.m_cmd_type == Command.CMD_TYPE_DRAW_PIXEL
        buttonText: qsTr("Draw")
        imageSource: "images/draw.png"
        toolTipString: qsTr("Draw new pixels with the shape chosen on the side panel")

        MouseArea {
            anchors.fill: parent
            onClicked: toolBarCommand.chooseCommand(Command.CMD_TYPE_DRAW_PIXEL)
        }
    }

    EToolBarButtonToggle {
        objectName: "n_cmdMove"
        Layout.topMargin: 4
        Layout.alignment: Qt.AlignTop
        m_actived: qparameter.m_cmd_type == Command.CMD_TYPE_MOVE_PIXEL
        buttonText: qsTr("Move")
        imageSource: "images/move.png"
        toolTipString: qsTr("Select pixels and carry them to other cells")

        MouseArea {
            anchors.fill: parent
            onClicked: toolBarCommand.chooseCommand(Command.CMD_TYPE_MOVE_PIXEL)
        }
    }

    EToolBarButtonToggle {
        objectName: "n_cmdDelete"
        Layout.topMargin: 4
        Layout.alignment: Qt.AlignTop
        m_actived: qparameter.m_cmd_type == Command.CMD_TYPE_DELETE_PIXEL
        buttonText: qsTr("Delete")
        imageSource: "images/delete.png"
        toolTipString: qsTr("Select pixels and delete them")

        MouseArea {
            anchors.fill: parent
            onClicked: toolBarCommand.chooseCommand(Command.CMD_TYPE_DELETE_PIXEL)
        }
    }
}
