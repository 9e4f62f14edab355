import QtQuick 2.9
import QtQuick.Controls 1.4
import QtQuick.Controls 2.2
import QtQuick.Layouts 1.3
import QtQuick.Window 2.2
import Qt.labs.settings 1.0
import ZorLight3D.Operate 1.0
import ZorLight3D.Command 1.0
import ZorLight3D.CenterData 1.0
import ZorLight3D.UnsavedWorkGuard 1.0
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
        if (qcenterData.unsavedWork.mayClose()) {
            qcenterData.noteCleanExit()
            return
        }
        close.accepted = false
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
        qcenterData.unsavedWork.request(UnsavedWorkGuard.OpenFile, fileUrl)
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

    // What New, Open or closing the window does once unsaved work has been saved or given up.
    Connections {
        target: qcenterData.unsavedWork

        function onGranted(action, fileUrl) {
            switch (action) {
            case UnsavedWorkGuard.NewPatch:
                toolBar.startNewPatch()
                break
            case UnsavedWorkGuard.ChooseFileToOpen:
                toolBar.chooseFileToOpen()
                break
            case UnsavedWorkGuard.OpenFile:
                qcenterData.slotOpenPatchFile(fileUrl)
                break
            case UnsavedWorkGuard.CloseWindow:
                appWindow.close()
                break
            }
        }
        function onQuestionAsked() {
            appWindow.windowDialogs().unsavedDialog.open()
        }
        function onSaveFileAsked() {
            var dialog = toolBar.fileDialogs().saveFileDialog
            toolBar.startInThePatchsFolder(dialog)
            dialog.open()
        }
    }

    Connections {
        target: qcenterData

        function onFileError(title, message) {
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

    // Copy, cut and paste of the Move page's selection, and the Move page's mirrors and turns,
    // on the layer under the pointer (else the one in focus). A paste brings the Move page up:
    // the pasted pixels follow the pointer until a click drops them.
    readonly property var m_layerEdits: qcenterData.patchMapCollection.layerEdits
    readonly property bool m_moving: qparameter.m_op_mode === Operate.OP_PIXEL_EDIT
                                     && qparameter.m_cmd_type === Command.CMD_TYPE_MOVE_PIXEL

    function editLayer() {
        return statusLine.model.layerForEdit()
    }

    // For the panels' buttons: the pointer is on the button, not on a layer.
    function focusedLayer() {
        return statusLine.model.focusedLayer()
    }

    function pastePixels(zindex) {
        qparameter.m_op_mode = Operate.OP_PIXEL_EDIT
        qparameter.m_cmd_type = Command.CMD_TYPE_MOVE_PIXEL
        m_layerEdits.paste(zindex)
    }

    Shortcut {
        objectName: "n_copyShortcut"
        sequences: [StandardKey.Copy]
        onActivated: appWindow.m_layerEdits.copy(appWindow.editLayer())
    }

    Shortcut {
        objectName: "n_cutShortcut"
        sequences: [StandardKey.Cut]
        onActivated: appWindow.m_layerEdits.cut(appWindow.editLayer())
    }

    Shortcut {
        objectName: "n_pasteShortcut"
        sequences: [StandardKey.Paste]
        onActivated: appWindow.pastePixels(appWindow.editLayer())
    }

    Shortcut {
        objectName: "n_duplicateLayerShortcut"
        sequence: "Ctrl+D"
        onActivated: appWindow.m_layerEdits.duplicateLayer(appWindow.editLayer())
    }

    // Plain letters act only on the Move page, where no text is typed but into its fields,
    // which take their letters first.
    Shortcut {
        sequence: "H"
        enabled: appWindow.m_moving
        onActivated: appWindow.m_layerEdits.mirror(appWindow.editLayer(), true)
    }

    Shortcut {
        sequence: "V"
        enabled: appWindow.m_moving
        onActivated: appWindow.m_layerEdits.mirror(appWindow.editLayer(), false)
    }

    Shortcut {
        sequence: "R"
        enabled: appWindow.m_moving
        onActivated: appWindow.m_layerEdits.rotate(appWindow.editLayer(), true)
    }

    Shortcut {
        sequence: "Shift+R"
        enabled: appWindow.m_moving
        onActivated: appWindow.m_layerEdits.rotate(appWindow.editLayer(), false)
    }

    // Re-addressing the selection, while the move command is in force.
    Shortcut {
        objectName: "n_readdressShortcut"
        sequence: "Ctrl+R"
        enabled: qparameter.m_cmd_type === Command.CMD_TYPE_MOVE_PIXEL && !readdressDialog.visible
        onActivated: readdressDialog.openForSelection()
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
        property alias m_pixel_count: qparameter.m_pixel_count
        property alias m_pixel_type: qparameter.m_pixel_type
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

    // Re-addressing the Move page's selection: from its button and the map's menu.
    ReaddressDialog {
        id: readdressDialog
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
