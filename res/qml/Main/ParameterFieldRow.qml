import QtQuick 2.15
import QtQuick.Controls 2.3
import "../Theme"

// A caption and the address field it names, on one line. The field edits the qparameter
// property m_key and is checked by qcommand as an address of the kind m_kind; the reason it
// gives for an unusable text shows under the field and moves what lies below down.
Item {
    id: fieldRow

    property string m_caption
    property alias m_fieldName: field.objectName
    property alias m_key: field.m_key
    property string m_kind
    property real m_gap: 10
    property alias m_field: field
    // Shown when the pointer rests on the field; none when empty.
    property string m_toolTip

    width: parent.width
    height: field.height + field.m_problemHeight

    Text {
        id: caption

        y: 3
        color: Theme.text
        font.family: Theme.fontFamily
        font.pointSize: 11
        text: fieldRow.m_caption
    }

    ParameterField {
        id: field

        width: 60
        height: 25
        anchors.left: caption.right
        anchors.leftMargin: fieldRow.m_gap
        m_problem: qcommand.addressFieldProblem(fieldRow.m_kind, text)
        hoverEnabled: fieldRow.m_toolTip.length > 0
        ToolTip.visible: hovered && fieldRow.m_toolTip.length > 0
        ToolTip.delay: 800
        ToolTip.text: fieldRow.m_toolTip
    }
}
