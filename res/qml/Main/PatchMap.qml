import QtQuick 2.12
import ZorLight3D.Operate 1.0
import ZorLight3D.PatchMap 1.0

// A right click on a map pops up its menu, the descendant named "n_patchAreaMenu".
PatchMap {
    id: patchMap

    onContextMenuRequested: patchAreaMenu.popup()

    // While the lights follow the pointer, the map tells the output where it rests. A passive
    // handler on a child: the map's own hover and press handling stay as they are.
    Item {
        objectName: "n_pointerTracker"
        anchors.fill: parent
        enabled: qcenterData.output.pointerTracking

        HoverHandler {
            id: pointerHover

            onPointChanged: {
                if (hovered)
                    qcenterData.output.setPointer(patchMap.zIndex, point.position.x, point.position.y)
            }
            onHoveredChanged: {
                if (!hovered)
                    qcenterData.output.clearPointer()
            }
        }
    }

    PatchMapMenu {
        id: patchAreaMenu
        objectName: "n_patchAreaMenu"
        m_zIndex: patchMap.zIndex
    }
}
