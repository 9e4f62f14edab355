import QtQuick 2.0
import QtQuick.Controls 2.3
import ZorLight3D.Operate 1.0
import ZorLight3D.Command 1.0
import "../../js/cmd.js" as JsCmd

// The shape that selects the pixels to move.
Rectangle {
    id: settingEditMovePixelRect

    objectName: "n_settingEditMovePixel"
    anchors.fill: parent
    color: settingScreenRect.color

    Text {
        id: tipsMoveShape

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 15
        color: "white"
        font.family: "Microsoft YaHei"
        font.pointSize: 11
        text: qsTr("How to select pixel to move:")
    }

    ParameterChoice {
        id: drawRect

        objectName: "n_drawRect"
        anchors.top: tipsMoveShape.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.leftMargin: 20
        m_key: "m_operate_shape"
        m_value: Command.RECT
        buttonText: qsTr("Rectangle")
        imageSource: "images/rectangle.png"
    }

    ParameterChoice {
        id: drawCircle

        objectName: "n_drawCircle"
        anchors.top: tipsMoveShape.bottom
        anchors.topMargin: 8
        anchors.left: drawRect.right
        anchors.leftMargin: 20
        m_key: "m_operate_shape"
        m_value: Command.CIRCLE
        buttonText: qsTr("Circle")
        imageSource: "images/circle.png"
    }

    ParameterChoice {
        id: drawPolygon

        objectName: "n_drawPolygon"
        anchors.top: tipsMoveShape.bottom
        anchors.topMargin: 8
        anchors.left: drawCircle.right
        anchors.leftMargin: 20
        m_key: "m_operate_shape"
        m_value: Command.POLYGON
        buttonText: qsTr("Polygon")
        imageSource: "images/polygon.png"
    }

    ParameterChoice {
        id: drawPainted

        objectName: "n_drawPainted"
        anchors.top: drawRect.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.leftMargin: 20
        m_key: "m_operate_shape"
        m_value: Command.PAINTED
        buttonText: qsTr("Painted")
        imageSource: "images/paint.png"
    }
}
