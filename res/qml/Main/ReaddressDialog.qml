import QtQuick 2.9
import QtQuick.Layouts 1.3
import QtQuick.Controls 2.4
import "../MyComponents"
import "../Theme"

// Re-addresses the pixels selected on the Move page as a controller programmer numbers a
// string: from a start universe and channel, along an order, as a pixel type. The work is the
// native side's; a refusal keeps the dialog open with its reason, which the status line tells
// as well.
Dialog {
    id: readdressDialog

    readonly property var _orders: [
        {"name": "WIRING", "text": qsTr("Present wiring order")},
        {"name": "REVERSED", "text": qsTr("Present order reversed")},
        {"name": "SNAKE_LEFT_RIGHT", "text": qsTr("Snake Left-Right")},
        {"name": "SNAKE_RIGHT_LEFT", "text": qsTr("Snake Right-Left")},
        {"name": "SNAKE_UP_DOWN", "text": qsTr("Snake Up-Down")},
        {"name": "SNAKE_DOWN_UP", "text": qsTr("Snake Down-Up")},
        {"name": "UNIFY_LEFT_RIGHT", "text": qsTr("Unify Left-Right")},
        {"name": "UNIFY_RIGHT_LEFT", "text": qsTr("Unify Right-Left")},
        {"name": "UNIFY_UP_DOWN", "text": qsTr("Unify Up-Down")},
        {"name": "UNIFY_DOWN_UP", "text": qsTr("Unify Down-Up")}
    ]
    readonly property int _base: qcenterData.universeBase

    // Starts from the selection's first pixel; with nothing selected the status line says so.
    function openForSelection() {
        var info = qcenterData.readdress.selectionInfo()
        if (info.pixels === 0) {
            qcenterData.readdress.readdress(0, 0, "RGB", "WIRING")
            return
        }
        universeBox.value = info.universe
        channelBox.value = info.channel
        typeChooser.m_type = info.pixelType
        orderBox.currentIndex = 0
        messageText.text = ""
        open()
        universeBox.forceActiveFocus()
    }

    function apply() {
        universeBox.focus = false
        channelBox.focus = false
        var done = qcenterData.readdress.readdress(universeBox.value, channelBox.value,
                                                   typeChooser.m_type,
                                                   _orders[orderBox.currentIndex].name)
        if (done)
            close()
        else
            messageText.text = qcenterData.readdress.message
    }

    objectName: "n_readdressDialog"
    title: qsTr("Re-address Pixels")
    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    closePolicy: Popup.CloseOnEscape
    palette.window: Theme.popup
    palette.windowText: Theme.text

    background: Rectangle {
        color: Theme.popup
        border.color: Theme.popupBorder
    }

    header: Label {
        padding: 10
        color: Theme.text
        font.family: Theme.fontFamily
        font.pointSize: 11
        text: readdressDialog.title
    }

    contentItem: ColumnLayout {
        spacing: 8

        Keys.onReturnPressed: readdressDialog.apply()
        Keys.onEnterPressed: readdressDialog.apply()

        GridLayout {
            columns: 2
            columnSpacing: 6
            rowSpacing: 4

            Text {
                Layout.preferredWidth: 118
                color: Theme.text
                font.family: Theme.fontFamily
                font.pointSize: 10
                text: qsTr("Start universe")
            }

            SpinBox {
                id: universeBox

                objectName: "n_readdressUniverse"
                Layout.preferredWidth: 142
                editable: true
                from: readdressDialog._base
                to: 32767 + readdressDialog._base
                Keys.onReturnPressed: readdressDialog.apply()
                Keys.onEnterPressed: readdressDialog.apply()
                ToolTip.visible: hovered
                ToolTip.delay: 500
                ToolTip.text: qsTr("The universe of the first pixel; the pixels go on into the next "
                                   + "universe when one is full")
            }

            Text {
                Layout.preferredWidth: 118
                color: Theme.text
                font.family: Theme.fontFamily
                font.pointSize: 10
                text: qsTr("Start channel")
            }

            SpinBox {
                id: channelBox

                objectName: "n_readdressChannel"
                Layout.preferredWidth: 142
                editable: true
                from: 0
                to: 511
                Keys.onReturnPressed: readdressDialog.apply()
                Keys.onEnterPressed: readdressDialog.apply()
                ToolTip.visible: hovered
                ToolTip.delay: 500
                ToolTip.text: qsTr("The first channel of the first pixel, counted from 0")
            }

            Text {
                Layout.preferredWidth: 118
                color: Theme.text
                font.family: Theme.fontFamily
                font.pointSize: 10
                text: qsTr("Order")
            }

            ComboBox {
                id: orderBox

                objectName: "n_readdressOrder"
                Layout.preferredWidth: 142
                textRole: "text"
                model: readdressDialog._orders
                ToolTip.visible: hovered
                ToolTip.delay: 500
                ToolTip.text: qsTr("The order the pixels are numbered in: as they are wired now, "
                                   + "reversed, or along a track of the draw page over their cells")
            }
        }

        EPixelTypeChooser {
            id: typeChooser

            objectName: "n_readdressPixelType"
        }

        Text {
            id: messageText

            objectName: "n_readdressMessage"
            Layout.preferredWidth: 266
            visible: text.length > 0
            color: Theme.textRefused
            wrapMode: Text.Wrap
            font.family: Theme.fontFamily
            font.pointSize: 9
        }
    }

    footer: DialogButtonBox {
        background: Rectangle {
            color: Theme.popup
        }

        Button {
            objectName: "n_readdressOk"
            text: qsTr("OK")
            onClicked: readdressDialog.apply()
            ToolTip.visible: hovered
            ToolTip.delay: 500
            ToolTip.text: qsTr("Renumber the selected pixels (Return); one undo step")
        }

        Button {
            objectName: "n_readdressCancel"
            text: qsTr("Cancel")
            onClicked: readdressDialog.close()
            ToolTip.visible: hovered
            ToolTip.delay: 500
            ToolTip.text: qsTr("Leave the pixels as they are (Escape)")
        }
    }
}
