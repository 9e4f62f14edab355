import QtQuick 2.0
import QtQuick.Window 2.1

Window {
    id: splash

    property int timeoutInterval: 2000

    signal timeout()

    title: "Splash Window"
    color: "transparent"
    modality: Qt.ApplicationModal
    flags: Qt.SplashScreen
    width: splashImage.width
    height: splashImage.height
    x: (Screen.width - width) / 2
    y: (Screen.height - height) / 2
    Component.onCompleted: visible = true

    Image {
        id: splashImage

        source: "../Main/images/TAVREL-LOGO.png"

        MouseArea {
            anchors.fill: parent
            onClicked: Qt.quit()
        }
    }

    Timer {
        interval: splash.timeoutInterval
        running: true
        repeat: false
        onTriggered: {
            splash.visible = false
            splash.timeout()
        }
    }
}
