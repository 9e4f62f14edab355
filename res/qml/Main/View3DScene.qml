import QtQuick 2.9
import QtQuick.Scene3D 2.0
import Qt3D.Core 2.0
import Qt3D.Render 2.9
import Qt3D.Extras 2.9
import ZorLight3D.PixelCloud 1.0
import "../Theme"

// The 3-D view's scene: Qt 3D drawing the patch's pixel cloud through a camera whose numbers
// come from the cloud's camera object, and the pointer's drags, wheel and clicks.
Item {
    id: sceneRoot

    property alias cloud: cloud
    property int layerSpacing: 4
    property var view: null

    Scene3D {
        id: scene

        objectName: "n_view3dScene3D"
        anchors.fill: parent
        focus: false
        hoverEnabled: false

        Entity {
            components: [
                RenderSettings {
                    activeFrameGraph: ForwardRenderer {
                        camera: camera
                        clearColor: Theme.strip
                        // The squares are placed in the shader: no bounds to cull by.
                        frustumCulling: false
                    }
                }
            ]

            Camera {
                id: camera

                projectionType: CameraLens.PerspectiveProjection
                fieldOfView: cloud.viewCamera.fieldOfView
                aspectRatio: cloud.viewCamera.viewport.width / cloud.viewCamera.viewport.height
                nearPlane: cloud.viewCamera.nearPlane
                farPlane: cloud.viewCamera.farPlane
                position: cloud.viewCamera.position
                viewCenter: cloud.viewCamera.viewCenter
                upVector: cloud.viewCamera.upVector
            }

            PixelCloud {
                id: cloud

                objectName: "n_pixelCloud"
                collection: qcenterData.patchMapCollection
                output: qcenterData.output
                layerSpacing: sceneRoot.layerSpacing
                active: sceneRoot.visible
            }
        }
    }

    Binding {
        target: cloud.viewCamera
        property: "viewport"
        value: Qt.size(Math.max(1, scene.width), Math.max(1, scene.height))
    }

    MouseArea {
        id: pointer

        property point m_last
        property bool m_panning: false
        property bool m_dragged: false

        objectName: "n_view3dPointer"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.MiddleButton
        onPressed: {
            m_last = Qt.point(mouse.x, mouse.y)
            m_dragged = false
            m_panning = mouse.button === Qt.MiddleButton || (mouse.modifiers & Qt.ShiftModifier)
        }
        onPositionChanged: {
            if (!pressed) {
                if (sceneRoot.view)
                    sceneRoot.view.pointAt(mouse.x, mouse.y, false)
                return
            }
            var dx = mouse.x - m_last.x
            var dy = mouse.y - m_last.y
            if (!m_dragged && Math.abs(dx) + Math.abs(dy) < 3)
                return
            m_dragged = true
            m_last = Qt.point(mouse.x, mouse.y)
            if (m_panning)
                cloud.viewCamera.pan(dx, dy)
            else
                cloud.viewCamera.orbit(dx, dy)
        }
        onReleased: {
            if (!m_dragged && mouse.button === Qt.LeftButton && sceneRoot.view)
                sceneRoot.view.pointAt(mouse.x, mouse.y, true)
        }
        // The first hover move only enters.
        onEntered: {
            if (sceneRoot.view)
                sceneRoot.view.pointAt(mouseX, mouseY, false)
        }
        onExited: {
            if (sceneRoot.view)
                sceneRoot.view.m_statusText = ""
        }
        onWheel: cloud.viewCamera.zoom(wheel.angleDelta.y)
    }
}
