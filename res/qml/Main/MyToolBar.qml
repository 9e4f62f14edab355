import QtQuick 2.0
import QtQuick.Controls 1.4
import QtQuick.Controls 2.3 as Controls2
import QtQuick.Layouts 1.3
import QtQml 2.2
import ZorLight3D.Operate 1.0
import ZorLight3D.Command 1.0
import ZorLight3D.UnsavedWorkGuard 1.0
import "../MyComponents"
import "../../js/cmd.js" as JsCmd
import "../Theme"

Rectangle {
    id: toolbarRect

    property int m_OpMode: qparameter.m_op_mode
    // Wide enough for every button with the Draw/Move/Delete group shown, so About, Undo, Redo
    // and the view toggles never cover another button.
    readonly property int m_commandGroupWidth: 3 * 70 + 2 * 2
    readonly property int m_viewGroupWidth: 3 * 70 + 2 * 2
    readonly property int m_minimumWidth: hsplit2.x + hsplit2.width + 3 + m_commandGroupWidth + 10
                                          + m_viewGroupWidth + viewButtons.anchors.rightMargin
                                          + undoButton.width + redoButton.width
                                          + redoButton.anchors.rightMargin
                                          + about.width + about.anchors.rightMargin

    height: 50
    width: parent.width
    anchors.top: parent.top
    color: Theme.toolBar
    border.color: Theme.buttonBorder
    border.width: 1

    // Mode, command and standby in this order: the maps learn of the new command only through
    // the command map, never through an action.
    function switchMode(mode, cmdType) {
        qparameter.m_op_mode = mode
        qparameter.m_cmd_type = cmdType
        qparameter.m_cmd_action = Command.CMD_ACTION_STANDBY
        JsCmd.updateCmd()
    }

    // What the patch looks like to a controller: the wiring on the maps, the universe panel.
    // Declared first, so that every other button lies above them where a window narrower
    // than its minimum makes them meet.
    RowLayout {
        id: viewButtons

        anchors.right: undoButton.left
        anchors.rightMargin: 8
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        spacing: 2

        EToolBarButtonToggle {
            id: zoomToFitButton

            objectName: "n_zoomToFit"
            Layout.topMargin: 4
            Layout.alignment: Qt.AlignTop
            buttonText: qsTr("Fit")
            imageSource: "images/zoom_fit.png"
            toolTipString: qsTr("Zoom the focused layer, or all layers once fanned out, to fill the patch area (Ctrl+0)")

            MouseArea {
                anchors.fill: parent
                onClicked: appWindow.zoomToFit()
            }
        }

        EToolBarButtonToggle {
            id: wiringToggle

            objectName: "n_wiringToggle"
            Layout.topMargin: 4
            Layout.alignment: Qt.AlignTop
            m_actived: appSetting.m_wiring
            buttonText: qsTr("Wiring")
            imageSource: "images/wiring.png"
            toolTipString: qsTr("Show how the data runs through the pixels of every universe")

            MouseArea {
                anchors.fill: parent
                onClicked: appSetting.m_wiring = !appSetting.m_wiring
            }
        }

        EToolBarButtonToggle {
            id: view3dToggle

            objectName: "n_view3dToggle"
            Layout.topMargin: 4
            Layout.alignment: Qt.AlignTop
            m_actived: appSetting.m_view3d
            buttonText: qsTr("3-D")
            imageSource: "images/view3d.png"
            toolTipString: qsTr("Show the whole patch in three dimensions, every layer at its depth, lit by the output's pattern")

            MouseArea {
                anchors.fill: parent
                onClicked: appSetting.m_view3d = !appSetting.m_view3d
            }
        }

        EToolBarButtonToggle {
            id: universePanelToggle

            objectName: "n_universePanelToggle"
            Layout.topMargin: 4
            Layout.alignment: Qt.AlignTop
            m_actived: appSetting.m_universe_panel
            buttonText: qsTr("Universes")
            imageSource: "images/universes.png"
            toolTipString: qsTr("List the universes of every map and check the addresses")

            MouseArea {
                anchors.fill: parent
                onClicked: appSetting.m_universe_panel = !appSetting.m_universe_panel
            }
        }
    }

    // The file commands of the buttons and of the window's keys. New and Open ask about
    // unsaved work first; Save writes to the patch's own file and asks for a name only when
    // the patch has none.
    function newPatch() {
        qcenterData.unsavedWork.request(UnsavedWorkGuard.NewPatch)
    }

    function openPatch() {
        qcenterData.unsavedWork.request(UnsavedWorkGuard.ChooseFileToOpen)
    }

    // What New and Open do once unsaved work has been saved or given up.
    function startNewPatch() {
        newFile.signalNewPatch()
    }

    function chooseFileToOpen() {
        var dialog = toolbarRect.fileDialogs().openFileDialog
        toolbarRect.startInThePatchsFolder(dialog)
        dialog.open()
    }

    function savePatch() {
        if (qcenterData.documentUrl.length > 0)
            qcenterData.slotSavePatchFile(qcenterData.documentUrl)
        else
            savePatchAs()
    }

    function savePatchAs() {
        var dialog = fileDialogs().saveFileDialog
        startInThePatchsFolder(dialog)
        dialog.open()
    }

    // A patch with a file of its own: its neighbours are the likely next files. Without one,
    // the folder of the patch opened or saved last.
    function startInThePatchsFolder(dialog) {
        var fileUrl = qcenterData.documentUrl
        if (fileUrl.length > 0)
            dialog.folder = fileUrl.substring(0, fileUrl.lastIndexOf("/"))
        else
            appWindow.startInLastFolder(dialog, "patches")
    }

    // A recent patch that is gone is said to be gone before unsaved work is asked about.
    function openRecentPatch(fileUrl) {
        if (qcenterData.canOpenRecentFile(fileUrl))
            appWindow.openGivenFile(fileUrl)
    }

    EToolBarButton {
        id: newFile

        signal signalNewPatch()

        objectName: "n_newFile"
        anchors.left: parent.left
        buttonText: qsTr("New")
        imageSource: "images/add_folder.png"
        toolTipString: qsTr("Start a new patch (Ctrl+N)")
        Component.onCompleted: signalNewPatch.connect(qcenterData.slotNewPatchFile)

        MouseArea {
            anchors.fill: parent
            onClicked: toolbarRect.newPatch()
        }
    }

    EToolBarButton {
        id: openFile

        objectName: "n_openFile"
        anchors.left: newFile.right
        buttonText: qsTr("Open")
        imageSource: "images/open_file.png"
        toolTipString: qsTr("Open a patch file (Ctrl+O)")

        MouseArea {
            anchors.fill: parent
            onClicked: toolbarRect.openPatch()
        }

        // The recent patches, in a small menu at the button's right edge.
        Rectangle {
            id: openMenuArrow

            objectName: "n_openMenuArrow"
            width: 14
            height: parent.height - 2
            anchors.right: parent.right
            anchors.rightMargin: 1
            anchors.verticalCenter: parent.verticalCenter
            radius: 2
            color: openMenuArrowArea.containsMouse ? Theme.buttonActive : "transparent"

            Rectangle {
                width: 1
                height: parent.height - 8
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.buttonBorder
            }

            Text {
                anchors.centerIn: parent
                color: Theme.text
                text: "\u25BE"
                font.pointSize: 8
            }

            MouseArea {
                id: openMenuArrowArea

                anchors.fill: parent
                hoverEnabled: true
                onClicked: toolbarRect.openMenu().open()
            }

            Controls2.ToolTip {
                objectName: "n_toolTip"
                delay: 800
                text: qsTr("Recent Patches")
                visible: openMenuArrowArea.containsMouse
            }
        }
    }

    EToolBarButton {
        id: saveFile

        objectName: "n_saveFile"
        anchors.left: openFile.right
        buttonText: qsTr("Save")
        imageSource: "images/save_file.png"
        toolTipString: qsTr("Save (Ctrl+S)")

        MouseArea {
            anchors.fill: parent
            onClicked: toolbarRect.savePatch()
        }

        // Save As, in a small menu at the button's right edge.
        Rectangle {
            id: saveMenuArrow

            objectName: "n_saveMenuArrow"
            width: 14
            height: parent.height - 2
            anchors.right: parent.right
            anchors.rightMargin: 1
            anchors.verticalCenter: parent.verticalCenter
            radius: 2
            color: saveMenuArrowArea.containsMouse ? Theme.buttonActive : "transparent"

            Rectangle {
                width: 1
                height: parent.height - 8
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.buttonBorder
            }

            Text {
                anchors.centerIn: parent
                color: Theme.text
                text: "\u25BE"
                font.pointSize: 8
            }

            MouseArea {
                id: saveMenuArrowArea

                anchors.fill: parent
                hoverEnabled: true
                onClicked: toolbarRect.saveMenu().open()
            }

            Controls2.ToolTip {
                objectName: "n_toolTip"
                delay: 800
                text: qsTr("Save As... (Ctrl+Shift+S)")
                visible: saveMenuArrowArea.containsMouse
            }
        }
    }

    EToolBarButton {
        id: exportFile

        objectName: "n_exportFile"
        anchors.left: saveFile.right
        buttonText: qsTr("Export")
        imageSource: "images/export_file.png"
        toolTipString: qsTr("Export the pixel file, the address table, the wiring sheet, or the "
                            + "layout for QLC+ and xLights")

        MouseArea {
            anchors.fill: parent
            onClicked: toolbarRect.exportMenu().open()
        }
    }

    EHSplit {
        id: hsplit1

        anchors.left: exportFile.right
    }

    RowLayout {
        id: opModeButtons

        anchors.left: hsplit1.right
        anchors.leftMargin: 2
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        spacing: 2

        EToolBarButtonToggle {
            id: opModeGeneral

            objectName: "n_opModeGeneral"
            Layout.topMargin: 4
            Layout.alignment: Qt.AlignTop
            m_actived: toolbarRect.m_OpMode === Operate.OP_GENERAL
            buttonText: qsTr("General")
            imageSource: "images/general.png"
            toolTipString: qsTr("Look at the patch without editing it")

            MouseArea {
                anchors.fill: parent
                onClicked: toolbarRect.switchMode(Operate.OP_GENERAL, Command.CMD_TYPE_NONE)
            }
        }

        EToolBarButtonToggle {
            id: opModeEditPixel

            objectName: "n_opModeEditPixel"
            Layout.topMargin: 4
            Layout.alignment: Qt.AlignTop
            m_actived: toolbarRect.m_OpMode === Operate.OP_PIXEL_EDIT
            buttonText: qsTr("Edit Pixel")
            imageSource: "images/edit.png"
            toolTipString: qsTr("Draw, move and delete the pixels of a layer")

            MouseArea {
                anchors.fill: parent
                onClicked: toolbarRect.switchMode(Operate.OP_PIXEL_EDIT, Command.CMD_TYPE_DRAW_PIXEL)
            }
        }

        EToolBarButtonToggle {
            id: opModeZEdit

            objectName: "n_opModeZEdit"
            Layout.topMargin: 4
            Layout.alignment: Qt.AlignTop
            m_actived: toolbarRect.m_OpMode === Operate.OP_Z_AXIS_EDIT
            buttonText: qsTr("Z Axis")
            imageSource: "images/3D.png"
            toolTipString: qsTr("Add, focus, fan out and delete the layers")

            MouseArea {
                anchors.fill: parent
                onClicked: toolbarRect.switchMode(Operate.OP_Z_AXIS_EDIT, Command.CMD_TYPE_NONE)
            }
        }
    }

    EHSplit {
        id: hsplit2

        anchors.left: opModeButtons.right
        anchors.leftMargin: 4
    }

    // At the right, beside About; declared before the command group, which lies above them
    // where a narrow window makes the two meet.
    EToolBarButton {
        id: undoButton

        objectName: "n_undo"
        anchors.right: redoButton.left
        enabled: qcenterData.history.canUndo
        opacity: enabled ? 1.0 : 0.35
        buttonText: qsTr("Undo")
        imageSource: "images/undo.png"
        toolTipString: qsTr("Undo the last edit (Ctrl+Z)")

        MouseArea {
            anchors.fill: parent
            onClicked: qcenterData.history.undo()
        }
    }

    EToolBarButton {
        id: redoButton

        objectName: "n_redo"
        anchors.right: about.left
        anchors.rightMargin: 12
        enabled: qcenterData.history.canRedo
        opacity: enabled ? 1.0 : 0.35
        buttonText: qsTr("Redo")
        imageSource: "images/redo.png"
        toolTipString: qsTr("Redo the edit undone last (Ctrl+Shift+Z or Ctrl+Y)")

        MouseArea {
            anchors.fill: parent
            onClicked: qcenterData.history.redo()
        }
    }

    Loader {
        id: cmdTypeDrawPixel

        objectName: "n_cmdTypeDrawPixel"
        anchors.left: hsplit2.right
        anchors.leftMargin: 3
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: item ? item.implicitWidth : 0
        active: toolbarRect.m_OpMode === Operate.OP_PIXEL_EDIT
        sourceComponent: ToolBarCommand {}
    }

    EToolBarButton {
        id: about

        objectName: "n_about"
        anchors.right: toolbarRect.right
        anchors.rightMargin: 10
        buttonText: qsTr("About")
        imageSource: "images/TAVREL.png"
        toolTipString: qsTr(qcenterData.webAddress.toUpperCase())

        MouseArea {
            anchors.fill: parent
            onClicked: toolbarRect.aboutDialog().open()
        }
    }

    // The dialogs are made on first use: their modules are a large part of the editor's
    // start-up. Each loads synchronously, so it is there to open at once.
    Loader {
        id: aboutDialogLoader

        active: false
        source: "About.qml"
    }

    Loader {
        id: fileDialogsLoader

        active: false
        source: "FileDialogs.qml"
    }

    Loader {
        id: exportDialogsLoader

        active: false
        source: "ExportDialogs.qml"
    }

    // The Export menu, made under its button the first time the button is clicked.
    property var m_exportMenu: null

    Component {
        id: exportMenuComponent

        ExportMenu {
            objectName: "n_exportMenu"
            y: exportFile.height
            // An empty patch is said to be empty before any file is asked for.
            onPixelExportChosen: {
                if (qcenterData.canExportPixels())
                    toolbarRect.openExportDialog(toolbarRect.fileDialogs().exportFileDialog)
            }
            onAddressTableChosen: {
                if (qcenterData.paperwork.canExportTable())
                    toolbarRect.openExportDialog(toolbarRect.exportDialogs().addressTableDialog)
            }
            onWiringSheetChosen: {
                if (!qcenterData.paperwork.canExportSheet())
                    return
                var dialogs = toolbarRect.exportDialogs()
                dialogs.m_letter = letter
                toolbarRect.openExportDialog(dialogs.wiringSheetDialog)
            }
            onQlcWorkspaceChosen: {
                if (qcenterData.paperwork.canExportPeers())
                    toolbarRect.openExportDialog(toolbarRect.exportDialogs().qlcWorkspaceDialog)
            }
            onXlightsModelsChosen: {
                if (qcenterData.paperwork.canExportPeers())
                    toolbarRect.openExportDialog(toolbarRect.exportDialogs().xlightsFolderDialog)
            }
        }
    }

    // Qt's file dialogs name their places (home, computer, drives) once, in the language of the
    // moment: closed ones are made anew on their next use, in the language now chosen.
    Connections {
        target: qcenterData
        function onLangChanged() {
            for (var loader of [fileDialogsLoader, exportDialogsLoader]) {
                if (loader.item && !loader.item.m_open)
                    loader.active = false
            }
        }
    }

    // Save and Save As, under the Save button's arrow.
    property var m_saveMenu: null

    Component {
        id: saveMenuComponent

        Controls2.Menu {
            objectName: "n_saveMenu"
            y: saveFile.height

            Controls2.MenuItem {
                objectName: "n_saveMenuSave"
                text: qsTr("Save (Ctrl+S)")
                onTriggered: toolbarRect.savePatch()
            }

            Controls2.MenuItem {
                objectName: "n_saveMenuSaveAs"
                text: qsTr("Save As... (Ctrl+Shift+S)")
                onTriggered: toolbarRect.savePatchAs()
            }
        }
    }

    function openExportDialog(dialog) {
        appWindow.startInLastFolder(dialog, "exports")
        dialog.open()
    }

    // Open and the recent patches, under the Open button's arrow; the list is looked at again
    // each time the menu opens, as files come and go while the editor runs.
    property var m_openMenu: null

    Component {
        id: openMenuComponent

        Controls2.Menu {
            id: openMenu

            // The items above the recent patches.
            readonly property int m_firstRecent: 3
            readonly property var m_recent: qcenterData.recentFiles

            objectName: "n_openMenu"
            y: openFile.height
            // As wide as its widest entry, up to a limit that a deep folder does not pass.
            width: {
                var widest = 0
                for (var i = 0; i < count; ++i)
                    widest = Math.max(widest, itemAt(i).implicitWidth)
                return Math.min(Math.max(implicitWidth, widest + leftPadding + rightPadding), 640)
            }
            onAboutToShow: m_recent.refresh()

            Controls2.MenuItem {
                objectName: "n_openMenuOpen"
                text: qsTr("Open... (Ctrl+O)")
                onTriggered: toolbarRect.openPatch()
            }

            Controls2.MenuSeparator {}

            Controls2.MenuItem {
                objectName: "n_recentNone"
                text: qsTr("No recent patches")
                enabled: false
                visible: openMenu.m_recent.count === 0
                height: visible ? implicitHeight : 0
            }

            Instantiator {
                model: openMenu.m_recent
                delegate: Controls2.MenuItem {
                    objectName: "n_recentFile" + index
                    // Missing files stay in reach, greyed: they may be on a disk not connected.
                    opacity: model.exists ? 1.0 : 0.45
                    text: (index + 1) + "  " + model.fileName + "  \u2014  " + model.folder
                          + (model.exists ? "" : "  " + qsTr("(missing)"))
                    Controls2.ToolTip.visible: hovered
                    Controls2.ToolTip.delay: 800
                    Controls2.ToolTip.text: model.exists
                                            ? qsTr("Open %1").arg(model.filePath)
                                            : qsTr("%1 was moved, renamed or deleted, or its disk is not connected").arg(model.filePath)
                    onTriggered: toolbarRect.openRecentPatch(model.fileUrl)
                }
                onObjectAdded: openMenu.insertItem(openMenu.m_firstRecent + index, object)
                onObjectRemoved: openMenu.removeItem(object)
            }

            Controls2.MenuSeparator {}

            Controls2.MenuItem {
                objectName: "n_recentRemoveMissing"
                text: qsTr("Remove Missing Files")
                enabled: openMenu.m_recent.hasMissing
                Controls2.ToolTip.visible: hovered
                Controls2.ToolTip.delay: 800
                Controls2.ToolTip.text: qsTr("Take the greyed patches, which are no longer there, off the list")
                onTriggered: openMenu.m_recent.removeMissing()
            }

            Controls2.MenuItem {
                objectName: "n_recentClear"
                text: qsTr("Clear List")
                enabled: openMenu.m_recent.count > 0
                Controls2.ToolTip.visible: hovered
                Controls2.ToolTip.delay: 800
                Controls2.ToolTip.text: qsTr("Forget every recent patch; the files stay as they are")
                onTriggered: openMenu.m_recent.clear()
            }
        }
    }

    function openMenu() {
        if (!m_openMenu)
            m_openMenu = openMenuComponent.createObject(openFile)
        return m_openMenu
    }

    function saveMenu() {
        if (!m_saveMenu)
            m_saveMenu = saveMenuComponent.createObject(saveFile)
        return m_saveMenu
    }

    // Paperwork can fail whether or not the menu has been made.
    Connections {
        target: qcenterData.paperwork
        function onFailed(message) {
            var dialog = toolbarRect.exportDialogs().paperworkErrorDialog
            dialog.text = message
            dialog.open()
        }
    }

    function exportMenu() {
        if (!m_exportMenu)
            m_exportMenu = exportMenuComponent.createObject(exportFile)
        return m_exportMenu
    }

    function exportDialogs() {
        exportDialogsLoader.active = true
        return exportDialogsLoader.item
    }

    function aboutDialog() {
        aboutDialogLoader.active = true
        return aboutDialogLoader.item
    }

    function fileDialogs() {
        fileDialogsLoader.active = true
        return fileDialogsLoader.item
    }
}
