import QtQuick 2.3
import QtQuick.Layouts 1.3
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import QtQuick.Dialogs 1.2
import ZorLight3D.CenterData 1.0
import "../MyComponents"
import "../Theme"

Dialog {
    id: settingDialog

    objectName: "n_aboutDialog"
    title: qcenterData.companyNameChinese + " " + qcenterData.webAddress.toUpperCase()
    width: 800
    height: 480
    standardButtons: StandardButton.Ok

    // Stored at once, so that the next start uses the chosen language.
    function switchLanguage(lang) {
        appSetting.setValue("m_lang", lang)
        appSetting.m_lang = lang
        qcenterData.setLang(appSetting.m_lang)
    }

    EDialogButtonsFollowLanguage {
        dialog: settingDialog
    }

    Rectangle {
        id: aboutRect

        implicitWidth: 800
        implicitHeight: 420
        anchors.fill: parent
        color: Theme.dialog
        clip: true

        Rectangle {
            id: innerRect

            width: 510
            height: parent.height
            anchors.left: parent.left
            gradient: Gradient {
                GradientStop { position: 0.0; color: Theme.dialogGradientTop }
                GradientStop { position: 1.0; color: Theme.dialogGradientBottom }
            }

            Image {
                id: logo

                height: 40
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.top: parent.top
                anchors.topMargin: 10
                fillMode: Image.PreserveAspectFit
                smooth: true
                source: "./images/TAVREL-LOGO.png"
            }

            Image {
                id: weiXin

                // As large as fits between the logo and the language buttons, at most 350.
                width: height
                height: Math.min(350, langcn.y - 20 - y)
                anchors.top: logo.bottom
                anchors.topMargin: 20
                anchors.horizontalCenter: parent.horizontalCenter
                fillMode: Image.PreserveAspectFit
                smooth: true
                source: "./images/weixin.png"
            }

            MouseArea {
                anchors.fill: parent
                onClicked: qcenterData.redirectToTavrelSiteCn()
            }

            EToolBarButton {
                id: langcn

                objectName: "n_langcn"
                width: 150
                anchors.top: undefined
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 10
                anchors.left: parent.left
                anchors.leftMargin: 100
                buttonText: qsTr("切换到中文版")
                imageSource: "images/china.png"
                toolTipString: qsTr("Switch the language to Chinese")

                MouseArea {
                    anchors.fill: parent
                    onClicked: settingDialog.switchLanguage("cn")
                }
            }

            EToolBarButton {
                id: langen

                objectName: "n_langen"
                width: 150
                anchors.top: undefined
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 10
                anchors.left: langcn.right
                anchors.leftMargin: 10
                buttonText: qsTr("Change to English Version")
                imageSource: "images/English.png"
                toolTipString: qsTr("Switch the language to English")

                MouseArea {
                    anchors.fill: parent
                    onClicked: settingDialog.switchLanguage("en")
                }
            }
        }

        Rectangle {
            id: rinfoRect

            width: 290
            height: parent.height
            anchors.right: parent.right
            gradient: Gradient {
                GradientStop { position: 0.0; color: Theme.dialogGradientTop }
                GradientStop { position: 1.0; color: Theme.dialogGradientBottom }
            }

            ColumnLayout {
                anchors.fill: parent
                spacing: 8

                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 30
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 10
                    color: "transparent"

                    Text {
                        anchors.centerIn: parent
                        color: Theme.text
                        font.family: Theme.fontFamily
                        font.pixelSize: 30
                        text: qsTr("ZorPatch3D")
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 20
                    color: "transparent"

                    Text {
                        anchors.centerIn: parent
                        color: Theme.text
                        font.family: Theme.fontFamily
                        font.pixelSize: 10
                        text: qsTr("Version 2.2.1")
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 2
                    color: Theme.divider
                }

                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 40
                    color: "transparent"

                    Text {
                        width: parent.width - 20
                        anchors.centerIn: parent
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        color: Theme.text
                        font.family: Theme.fontFamily
                        font.pixelSize: 12
                        text: qsTr("This software is intended only for the ZorLight series of devices.")
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 2
                    color: Theme.divider
                }

                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 50
                    color: "transparent"

                    Text {
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.text
                        font.family: Theme.fontFamily
                        font.pixelSize: 14
                        text: qcenterData.webAddress + "\n" + qcenterData.mailAddress
                    }
                }

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
            }

            MouseArea {
                anchors.fill: parent
                // Kept as named, with its spelling: CenterData offers the site opener by this name.
                onClicked: qcenterData.redirectToTavrelSiteCom()
            }
        }
    }
}
