import QtQuick 2.15
import "../Theme"

// A caption over a grid of choice buttons that all write one qparameter property, m_key. The
// row hands its key and button size to the ParameterChoice buttons declared inside it, so that
// a page only says what each button chooses. Hidden, the row takes no room.
Column {
    id: choiceRow

    property string m_caption
    property string m_key
    property int m_columns: 3
    property real m_columnSpacing: 20
    // 0 keeps the button's own size.
    property real m_buttonWidth: 0
    property real m_buttonHeight: 0
    property real m_imageSize: 0
    default property alias m_choices: choiceGrid.data

    width: parent.width
    height: visible ? implicitHeight : 0
    topPadding: 10
    bottomPadding: 15
    spacing: 8
    Component.onCompleted: _configureChoices()

    function _configureChoices() {
        for (var i = 0; i < choiceGrid.children.length; ++i) {
            var choice = choiceGrid.children[i]
            choice.m_key = m_key
            if (m_buttonWidth > 0)
                choice.width = m_buttonWidth
            if (m_buttonHeight > 0)
                choice.height = m_buttonHeight
            if (m_imageSize > 0) {
                choice.imageWidth = m_imageSize
                choice.imageHeight = m_imageSize
            }
        }
    }

    Text {
        x: 10
        visible: text.length > 0
        color: Theme.text
        font.family: Theme.fontFamily
        font.pointSize: 11
        text: choiceRow.m_caption
    }

    Grid {
        id: choiceGrid

        x: 20
        columns: choiceRow.m_columns
        columnSpacing: choiceRow.m_columnSpacing
        rowSpacing: 8
    }
}
