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
    // The desktop's habit: the document first, marked while it holds unsaved changes, then the
    // program, the same in every language.
    title: qcenterData.documentName + (qcenterData.modified ? "*" : "") + " \u2014 ZorPatch3D"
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
        if (qcenterData.recoveryAvailable)
            windowDialogs().recoverDialog.open()
    }
    onClosing: function (close) {
        if (m_closeConfirmed || !qcenterData.modified) {
            qcenterData.noteCleanExit()
            return
        }
        close.accepted = false
        guardThen(function () {
            m_closeConfirmed = true
            appWindow.close()
        })
    }

    // What New, Open or closing the window does once unsaved work has been saved or given up.
    property var m_pendingAction: null
    property bool m_saveThenContinue: false
    property bool m_closeConfirmed: false

    // Runs the action at once when nothing is unsaved; otherwise asks first.
    function guardThen(action) {
        if (!qcenterData.modified) {
            action()
            return
        }
        m_pendingAction = action
        windowDialogs().unsavedDialog.open()
    }

    function runPendingAction() {
        var action = m_pendingAction
        m_pendingAction = null
        m_saveThenContinue = false
        if (action)
            action()
    }

    function dropPendingAction() {
        m_pendingAction = null
        m_saveThenContinue = false
    }

    // Saves to the patch's own file, or asks for one; the action follows a successful save.
    function saveThenContinue() {
        if (qcenterData.documentUrl.length > 0) {
            qcenterData.slotSavePatchFile(qcenterData.documentUrl)
            if (!qcenterData.modified)
                runPendingAction()
            else
                dropPendingAction()
            return
        }
        m_saveThenContinue = true
        var dialog = toolBar.fileDialogs().saveFileDialog
        toolBar.startInThePatchsFolder(dialog)
        dialog.open()
    }

    // File dialogs start in the folder used last for their kind of file: "patches" (open and
    // save), "exports" (pixel file, address table, wiring sheet) or "drawings" (DXF).
    function startInLastFolder(dialog, kind) {
        var folder = appSetting["m_" + kind + "_folder"]
        if (folder.length > 0)
            dialog.folder = folder
    }

    function rememberFolder(kind, fileUrl) {
        var url = fileUrl.toString()
        if (url.length > 0)
            appSetting["m_" + kind + "_folder"] = url.substring(0, url.lastIndexOf("/"))
    }

    // A file handed to the window from outside (the command line, a drop) opens as one chosen
    // in the Open dialog would, once a pending recovery question has been answered.
    property string m_fileAfterRecovery: ""

    function openGivenFile(fileUrl) {
        if (qcenterData.recoveryAvailable) {
            m_fileAfterRecovery = fileUrl
            return
        }
        guardThen(function () { qcenterData.slotOpenPatchFile(fileUrl) })
    }

    // The window's questions are made on first use: the dialogs module is a large part of the
    // editor's start-up. The loader is synchronous, so a dialog is there to open at once.
    Loader {
        id: windowDialogsLoader

        active: false
        source: "WindowDialogs.qml"
    }

    function windowDialogs() {
        windowDialogsLoader.active = true
        return windowDialogsLoader.item
    }

    Connections {
        target: qcenterData

        function onFileError(title, message) {
            appWindow.dropPendingAction()
            var dialog = appWindow.windowDialogs().fileErrorDialog
            dialog.title = title
            dialog.text = message
            dialog.open()
        }

        // Shown without giving up an action that waits on the unsaved-changes question.
        function onAutosaveProblem(title, message) {
            var dialog = appWindow.windowDialogs().fileErrorDialog
            dialog.title = title
            dialog.text = message
            dialog.open()
        }

        // Opened or saved: the patch's folder is the one its kind starts in next, also after
        // New, when the patch has no folder of its own.
        function onDocumentChanged() {
            if (qcenterData.documentUrl.length > 0)
                appWindow.rememberFolder("patches", qcenterData.documentUrl)
        }

        function onPatchSaved() {
            if (appWindow.m_saveThenContinue)
                appWindow.runPendingAction()
        }

        // Later, so that a recovered patch is in place and its unsaved state is asked about.
        function onRecoveryAvailableChanged() {
            if (!qcenterData.recoveryAvailable && appWindow.m_fileAfterRecovery.length > 0)
                Qt.callLater(function () {
                    var fileUrl = appWindow.m_fileAfterRecovery
                    appWindow.m_fileAfterRecovery = ""
                    appWindow.openGivenFile(fileUrl)
                })
        }
    }

    Shortcut {
        sequence: "Ctrl+N"
        onActivated: toolBar.newPatch()
    }

    Shortcut {
        sequence: "Ctrl+O"
        onActivated: toolBar.openPatch()
    }

    Shortcut {
        sequence: "Ctrl+S"
        onActivated: toolBar.savePatch()
    }

    Shortcut {
        sequence: "Ctrl+Shift+S"
        onActivated: toolBar.savePatchAs()
    }

    Shortcut {
        sequences: [StandardKey.Undo]
        onActivated: qcenterData.history.undo()
    }

    Shortcut {
        sequences: ["Ctrl+Shift+Z", "Ctrl+Y"]
        onActivated: qcenterData.history.redo()
    }

    Settings {
        id: appSetting

        property string m_lang: "cn"
        // The fields of the edit pages, so that a restart keeps what was in force. Restored in
        // this order, they are back before the mode and command below make a page that shows
        // them.
        property alias m_draw_assign_address_method: qparameter.m_draw_assign_address_method
        property alias m_channels_per_universe: qparameter.m_channels_per_universe
        property alias m_manual_assign_universe: qparameter.m_manual_assign_universe
        property alias m_channel_begin_from: qparameter.m_channel_begin_from
        property alias m_channel_end_to: qparameter.m_channel_end_to
        property alias m_dxf_units_per_cell: qparameter.m_dxf_units_per_cell
        property alias m_dxf_pixel_pitch: qparameter.m_dxf_pixel_pitch
        property alias m_op_mode: qparameter.m_op_mode
        property alias m_cmd_type: qparameter.m_cmd_type
        property alias m_operate_shape: qparameter.m_operate_shape
        property alias m_draw_method: qparameter.m_draw_method
        property alias m_draw_direction: qparameter.m_draw_direction
        property bool m_wiring: false
        property bool m_universe_panel: false
        property bool m_view3d: false
        property int m_view3d_layer_spacing: 4
        // Folders as URLs, as the file dialogs take them; empty until a file of the kind is used.
        property string m_patches_folder: ""
        property string m_exports_folder: ""
        property string m_drawings_folder: ""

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

    Binding {
        target: qcenterData.patchMapCollection
        property: "wiringVisible"
        value: appSetting.m_wiring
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

        // Docked at the left, so that the side panel's pages stay as they are and a click on
        // one of its rows can switch to the move command without hiding it.
        // The panel is made the first time it shows: it starts hidden unless it was left open.
        Item {
            id: universePanel

            property bool m_everShown: false

            objectName: "n_universePanel"
            width: universePanelLoader.item ? universePanelLoader.item.width : 0
            height: parent.height
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            visible: appSetting.m_universe_panel
            onVisibleChanged: {
                if (visible)
                    m_everShown = true
            }

            // The model works only while the panel shows, made or not.
            Binding {
                target: qcenterData.universePanelModel
                property: "active"
                value: universePanel.visible
            }

            Loader {
                id: universePanelLoader

                height: parent.height
                active: universePanel.visible || universePanel.m_everShown
                source: "UniversePanel.qml"
            }
        }

        PatchArea {
            id: patchArea

            objectName: "n_patchArea"
            width: parent.width - (universePanel.visible ? universePanel.width : 0)
            height: parent.height
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: !view3d.m_open
        }

        // In the layer area's place while its tool-bar button is down.
        View3D {
            id: view3d

            anchors.fill: patchArea
            m_open: appSetting.m_view3d
            visible: m_open
            m_layerSpacing: appSetting.m_view3d_layer_spacing
            onM_layerSpacingChanged: appSetting.m_view3d_layer_spacing = m_layerSpacing
        }

        // Declared after the patch area so that it lies above the maps.
        Setting {
            id: settingScreen

            objectName: "n_settingScreen"
        }
    }

    // The foot of the window: the status line, and the view fitted to the patch area.
    footer: StatusLine {
        id: statusLine

        patchArea: patchArea
        m_pointerOverride: view3d.m_open ? view3d.m_statusText : ""
    }

    // The side panel lies over the area's right edge: what it covers is not fitted into.
    function zoomToFit() {
        patchArea.zoomToFit(settingScreen.width)
    }

    Shortcut {
        objectName: "n_zoomToFitShortcut"
        sequence: "Ctrl+0"
        onActivated: appWindow.zoomToFit()
    }

    // The desktop's key for quitting takes the same way out as the window's close button,
    // through the unsaved-changes question.
    Shortcut {
        objectName: "n_quitShortcut"
        sequence: StandardKey.Quit
        context: Qt.ApplicationShortcut
        onActivated: appWindow.close()
    }

    // A patch file dropped anywhere on the window opens; drops take no pointer presses.
    DropArea {
        objectName: "n_fileDropArea"
        anchors.fill: parent
        onEntered: drag.accepted = drag.hasUrls
        onDropped: {
            var fileUrls = []
            for (var i = 0; i < drop.urls.length; ++i)
                fileUrls.push(drop.urls[i].toString())
            drop.accept(Qt.CopyAction)
            var fileUrl = qcenterData.patchFileAmong(fileUrls)
            if (fileUrl.length > 0)
                appWindow.openGivenFile(fileUrl)
        }
    }
}
