import QtQuick 2.0
import "../MyComponents" as MyComponents

// A choice button bound to one qparameter property: active while the property holds m_value;
// a left click writes m_value into it, then emits chosen(). imageSource stays relative to the
// base component's folder, where the Image resolves it.
MyComponents.EToolBarButtonToggle {
    id: parameterChoice

    property string m_key
    property int m_value

    signal chosen()

    m_actived: qparameter[m_key] === m_value

    MouseArea {
        anchors.fill: parent
        onClicked: {
            qparameter[parameterChoice.m_key] = parameterChoice.m_value
            parameterChoice.chosen()
        }
    }
}
