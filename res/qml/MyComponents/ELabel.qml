import QtQuick 2.0
import QtQuick.Controls 1.4
import "../Theme"

Label {
    id: label

    color: Theme.text
    font.family: Theme.fontFamily
    font.pixelSize: 14
}
