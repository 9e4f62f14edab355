import QtQuick 2.9
import QtQuick.Controls 1.4
import QtQuick.Controls 2.2
import QtQuick.Layouts 1.3
import QtQuick.Window 2.2
import Qt.labs.settings 1.0
import ZorLight3D.Operate 1.0
import ZorLight3D.Command 1.0
import ZorLight3D.CenterData 1.0
import "../MyComponents"
import "../../js/cmd.js" as JsCmd

ApplicationWindow {
    id: appWindow

    visible: true
    visibility: Window.Maximized
    width: 800
    height: 600
    minimumWidth: toolBar.m_minimumWidth
    minimumHeight: 400
    title: qsTr("ZorPatch3D - ") + qcenterData.webAddress.toUpperCase()
    Component.onCompleted: {
        qcenterData.setLang(appSetting.m_lang)
        // Without a window manager Maximized is not applied: take the screen's free area.
        if (Screen.desktopAvailableWidth > 0 && Screen.desktopAvailableHeight > 0) {
            x = 0
            y = 0
            width = Math.max(minimumWidth, Screen.desktopAvailableWidth)
            height = Math.max(minimumHeight, Screen.desktopAvailableHeight)
        }
        showMaximized()
    }

    Settings {
        id: appSetting

        property string m_lang: "cn"
        property alias m_op_mode: qparameter.m_op_mode
        property alias m_cmd_type: qparameter.m_cmd_type
        property alias m_operate_shape: qparameter.m_operate_shape
        property alias m_draw_method: qparameter.m_draw_method
        property alias m_draw_direction: qparameter.m_draw_direction

        category: "appWindow"
    }

    Command {
        id: qcommand

        objectName: "n_qcommand"
    }

    CenterData {
        id: qcenterData

        objectName: "n_qcenterdata"
    }

    Parameter {
        id: qparameter

        objectName: "n_qparameter"
    }

    DxfImportDialogs {
        id: dxfImportDialogs

        objectName: "n_dxfImportDialogs"
    }

    MyToolBar {
        id: toolBar

        objectName: "n_toolBar"
        m_OpMode: qparameter.m_op_mode
    }

    Rectangle {
        width: parent.width
        height: parent.height - toolBar.height
        anchors.top: toolBar.bottom

        PatchArea {
            id: patchArea

            objectName: "n_patchArea"
            width: parent.width
            height: parent.height
            anchors.bottom: parent.bottom
        }

        // Declared after the patch area so that it lies above the maps.
        Setting {
            id: settingScreen

            objectName: "n_settingScreen"
        }
    }
}
