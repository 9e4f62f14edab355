import QtQuick 2.0
import QtQuick.Controls 2.3
import "../Theme"

// One scale field of the DXF placement: a number above 0, framed in red while it is not one.
TextField {
    id: scaleField

    property string m_toolTip: ""

    width: 60
    height: 25
    selectByMouse: true
    hoverEnabled: true
    color: Theme.textOnField
    validator: DoubleValidator {
        bottom: 0.000001
        notation: DoubleValidator.StandardNotation
        locale: "C"
    }
    ToolTip.visible: hovered && m_toolTip.length > 0
    ToolTip.delay: 500
    ToolTip.text: m_toolTip

    background: Rectangle {
        implicitWidth: 60
        implicitHeight: 25
        color: Theme.field
        border.width: scaleField.acceptableInput ? 1 : 2
        border.color: !scaleField.acceptableInput ? Theme.fieldProblem
                                                  : scaleField.activeFocus ? Theme.fieldFocus : Theme.fieldBorder
    }
}
