import QtQuick 2.0
import ZorLight3D.Operate 1.0
import ZorLight3D.PatchMap 1.0

// A right click on a map pops up its menu, the descendant named "n_patchAreaMenu".
PatchMap {
    id: patchMap

    onContextMenuRequested: patchAreaMenu.popup()

    PatchMapMenu {
        id: patchAreaMenu
        objectName: "n_patchAreaMenu"
    }
}
