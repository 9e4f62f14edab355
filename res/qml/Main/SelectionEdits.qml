import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls2
import "../MyComponents"
import "../Theme"

// The Move page's edits of the selection: copy, cut and paste, mirrors and quarter turns, and
// an array of copies. Each goes to the selection under the pointer or in focus (a paste to that
// layer) and tells its outcome on the status line.
Column {
    id: selectionEdits

    readonly property var _edits: qcenterData.patchMapCollection.layerEdits
    readonly property int _buttonWidth: 125

    component EditButton: Controls2.Button {
        id: editButton

        property string m_tip

        width: selectionEdits._buttonWidth
        height: 30
        font.family: Theme.fontFamily
        font.pointSize: 9

        Controls2.ToolTip {
            objectName: "n_toolTip"
            delay: 800
            text: editButton.m_tip
            visible: editButton.hovered
        }
    }

    component CountField: ETextField {
        width: 55
        validator: IntValidator {
            bottom: -1000
            top: 1000
        }
    }

    width: parent.width
    leftPadding: 20
    topPadding: 5
    spacing: 8

    Text {
        color: Theme.text
        font.family: Theme.fontFamily
        font.pointSize: 11
        text: qsTr("Edit the selection:")
    }

    Grid {
        columns: 2
        spacing: 8

        EditButton {
            objectName: "n_copyButton"
            text: qsTr("Copy")
            m_tip: qsTr("Copy the selected pixels (Ctrl+C)")
            onClicked: selectionEdits._edits.copy(appWindow.focusedLayer())
        }
        EditButton {
            objectName: "n_cutButton"
            text: qsTr("Cut")
            m_tip: qsTr("Copy the selected pixels and delete them (Ctrl+X)")
            onClicked: selectionEdits._edits.cut(appWindow.focusedLayer())
        }
        EditButton {
            objectName: "n_pasteButton"
            text: qsTr("Paste")
            enabled: selectionEdits._edits.clipboardPixels > 0
            m_tip: qsTr("Carry the copied pixels on the layer in focus; a click puts them down, addressed the draw page's way (Ctrl+V)")
            onClicked: appWindow.pastePixels(appWindow.focusedLayer())
        }
        Item {
            width: 1
            height: 1
        }
        EditButton {
            objectName: "n_mirrorLeftRightButton"
            text: qsTr("Mirror ↔")
            m_tip: qsTr("Mirror the selection left to right in its box; the addresses stay, so the wiring runs mirrored (H)")
            onClicked: selectionEdits._edits.mirror(appWindow.focusedLayer(), true)
        }
        EditButton {
            objectName: "n_mirrorTopBottomButton"
            text: qsTr("Mirror ↕")
            m_tip: qsTr("Mirror the selection top to bottom in its box (V)")
            onClicked: selectionEdits._edits.mirror(appWindow.focusedLayer(), false)
        }
        EditButton {
            objectName: "n_rotateClockwiseButton"
            text: qsTr("Rotate ↻")
            m_tip: qsTr("Turn the selection a quarter clockwise about its box's centre (R)")
            onClicked: selectionEdits._edits.rotate(appWindow.focusedLayer(), true)
        }
        EditButton {
            objectName: "n_rotateCounterClockwiseButton"
            text: qsTr("Rotate ↺")
            m_tip: qsTr("Turn the selection a quarter counter-clockwise about its box's centre (Shift+R)")
            onClicked: selectionEdits._edits.rotate(appWindow.focusedLayer(), false)
        }
    }

    Text {
        topPadding: 6
        color: Theme.text
        font.family: Theme.fontFamily
        font.pointSize: 11
        text: qsTr("Array of the selection:")
    }

    Grid {
        columns: 2
        rowSpacing: 6
        columnSpacing: 10
        verticalItemAlignment: Grid.AlignVCenter

        Text {
            color: Theme.text
            font.family: Theme.fontFamily
            font.pointSize: 10
            text: qsTr("Copies")
        }
        CountField {
            id: copiesField

            objectName: "n_arrayCopies"
            text: "1"
        }
        Text {
            color: Theme.text
            font.family: Theme.fontFamily
            font.pointSize: 10
            text: qsTr("Columns on")
        }
        CountField {
            id: columnsField

            objectName: "n_arrayColumns"
            text: "4"
        }
        Text {
            color: Theme.text
            font.family: Theme.fontFamily
            font.pointSize: 10
            text: qsTr("Rows on")
        }
        CountField {
            id: rowsField

            objectName: "n_arrayRows"
            text: "0"
        }
    }

    EditButton {
        objectName: "n_arrayButton"
        text: qsTr("Make Array")
        m_tip: qsTr("Repeat the selection that many times, each copy that many columns and rows further on, addressed the draw page's way")
        onClicked: selectionEdits._edits.makeArray(appWindow.focusedLayer(), parseInt(copiesField.text),
                                                   parseInt(columnsField.text),
                                                   parseInt(rowsField.text))
    }
}
