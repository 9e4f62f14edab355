import QtQuick 2.0
import QtQuick.Controls 1.4

Label {
    id: label

    color: "white"
    font.family: "Microsoft Yahei"
    font.pixelSize: 14
}
