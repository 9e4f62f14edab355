#include "app/qmlregistration.h"

#include "app/centerdata.h"
#include "app/recentfiles.h"
#include "app/statuslinemodel.h"
#include "app/unsavedworkguard.h"
#include "edit/command.h"
#include "edit/operate.h"
#include "output/dmxoutput.h"
#include "patchmap/layeredits.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "patchmap/patchmaplistviewmodel.h"
#include "patchmap/universepanelmodel.h"
#include "view3d/pixelcloud.h"
#include "view3d/viewcamera.h"

#include <QtQml>

void registerQmlTypes()
{
    // clang-format off
    qmlRegisterType<Operate>              ("ZorLight3D.Operate",               1, 0, "Operate");
    qmlRegisterType<PatchMap>             ("ZorLight3D.PatchMap",              1, 0, "PatchMap");
    qmlRegisterType<Command>              ("ZorLight3D.Command",               1, 0, "Command");
    qmlRegisterType<CenterData>           ("ZorLight3D.CenterData",            1, 0, "CenterData");
    qmlRegisterType<PatchMapListViewModel>("ZorLight3D.PatchMapListViewModel", 1, 0, "PatchMapListViewModel");
    qmlRegisterType<StatusLineModel>      ("ZorLight3D.StatusLineModel",       1, 0, "StatusLineModel");
    // clang-format on
    // Reached only through CenterData's property, never created by a document.
    qRegisterMetaType<PatchMapCollection *>("PatchMapCollection*");
    // The collection's copy, paste and selection edits; reached through its property.
    qmlRegisterUncreatableType<LayerEdits>("ZorLight3D.LayerEdits", 1, 0, "LayerEdits",
                                           QStringLiteral("reached through the collection"));
    qmlRegisterUncreatableType<UniversePanelModel>("ZorLight3D.UniversePanelModel", 1, 0,
                                                   "UniversePanelModel",
                                                   QStringLiteral("reached through CenterData"));
    qRegisterMetaType<PaperworkExport *>("PaperworkExport*");
    // Reached through CenterData's property too; registered for its enumerations.
    qmlRegisterUncreatableType<DmxOutput>("ZorLight3D.DmxOutput", 1, 0, "DmxOutput",
                                          QStringLiteral("the output belongs to CenterData"));
    // The Open button's menu of recent patches, kept by CenterData, which adds to it.
    qmlRegisterUncreatableType<RecentFiles>("ZorLight3D.RecentFiles", 1, 0, "RecentFiles",
                                            QStringLiteral("reached through CenterData"));
    // New, Open and closing ask through CenterData's guard, which names the actions.
    qmlRegisterUncreatableType<UnsavedWorkGuard>("ZorLight3D.UnsavedWorkGuard", 1, 0,
                                                 "UnsavedWorkGuard",
                                                 QStringLiteral("reached through CenterData"));
    // The 3-D view's pixels, an entity of its scene; their camera comes with them.
    qmlRegisterType<PixelCloud>("ZorLight3D.PixelCloud", 1, 0, "PixelCloud");
    qmlRegisterUncreatableType<ViewCamera>("ZorLight3D.PixelCloud", 1, 0, "ViewCamera",
                                           QStringLiteral("reached through PixelCloud"));
}
