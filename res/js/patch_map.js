.import QtQuick 2.0 as QQ

// The one place where patch-map items are made. Not a shared library: qcenterData, qcommand and
// qparameter are ids of the main window, reached through the context of the importing
// document.

var component = null

function collection() {
    return qcenterData.patchMapCollection
}

function createRegisterPatchMap(parent, z_index, width, height, gridOn) {
    if (!collection().acceptsZIndex(z_index))
        return
    if (collection().patchmapListviewModel.patchMapExisted(z_index))
        return
    var created = Qt.createComponent("../qml/Main/PatchMap.qml", parent)
    component = created
    if (created.status === QQ.Component.Ready || created.status === QQ.Component.Error) {
        finishCreation(created, parent, z_index, width, height, gridOn)
        return
    }
    created.statusChanged.connect(function () {
        finishCreation(created, parent, z_index, width, height, gridOn)
    })
}

function finishCreation(created, parent, z_index, width, height, gridOn) {
    if (created.status !== QQ.Component.Ready) {
        if (created.status === QQ.Component.Error)
            console.warn("PatchMap.qml:", created.errorString())
        return
    }
    var item = created.createObject(parent, {
                                        "zIndex": z_index,
                                        "z": 100 - z_index,
                                        "width": width,
                                        "height": height,
                                        "gridOn": gridOn,
                                        "command": qcommand
                                    })
    if (item === null)
        return
    qparameter.cmdAction.connect(item.onCmdAction)
    collection().patchmapListviewModel.addPatchmap(item)
}

// A new layer right behind z_index, of the same size and grid setting.
function createPatchMapBehind(parent, z_index) {
    var source = collection().findPatchMap(z_index)
    if (!source)
        return
    createRegisterPatchMap(parent, z_index + 1, source.width, source.height, source.gridOn)
}

function removePatchMap(z_index) {
    return collection().removePatchMap(z_index)
}

function focusPatchMap(z_index) {
    collection().focusPatchMap(z_index)
}

function expandPatchMaps() {
    collection().expandPatchMaps()
}
