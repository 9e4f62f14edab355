/*
 * Builds a real but small QML scene for patch map tests: a window from an inline document, with
 * the objects a map is wired to and an area to hold the maps. The constructor loads and shows the
 * window and aborts the program if something is missing, so the accessors can be used as soon as
 * it returns. createMap then makes further objects with the same engine, places them in the area
 * and enters them in the collection.
 */
#include "support/mapwindowfixture.h"

#include "app/qmlregistration.h"
#include "edit/command.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

namespace {

const char *const windowDocument = R"(
import QtQuick 2.9
import QtQuick.Window 2.2
import ZorLight3D.Command 1.0
Window {
    width: 1200; height: 900; visible: true
    Command { objectName: "n_qcommand" }
    Item { objectName: "n_qparameter"; signal cmdAction(int act) }
    Item { objectName: "area"; anchors.fill: parent }
}
)";

const char *const mapDocument = R"(
import QtQuick 2.0
import ZorLight3D.PatchMap 1.0
PatchMap {}
)";

} // namespace

MapWindowFixture::MapWindowFixture()
    : m_engine(std::make_unique<QQmlEngine>()), m_collection(std::make_unique<PatchMapCollection>())
{
    // The flag is shared by all fixtures of the process: the types are registered once, before the
    // first document that imports them is loaded.
    static bool registered = false;
    if (!registered) {
        registerQmlTypes();
        registered = true;
    }
    QQmlComponent component(m_engine.get());
    component.setData(windowDocument, QUrl(QStringLiteral("qrc:/tests/window.qml")));
    QObject *root = component.create();
    if (!root)
        qFatal("map window fixture: %s", qPrintable(component.errorString()));
    m_window = qobject_cast<QQuickWindow *>(root);
    m_command = m_window->findChild<Command *>(QStringLiteral("n_qcommand"));
    m_parameter = m_window->findChild<QObject *>(QStringLiteral("n_qparameter"));
    m_area = m_window->findChild<QQuickItem *>(QStringLiteral("area"));
    if (!m_command || !m_parameter || !m_area)
        qFatal("map window fixture: the window document lacks its objects");
    if (!QTest::qWaitForWindowExposed(m_window))
        qFatal("map window fixture: the window never showed");
}

MapWindowFixture::~MapWindowFixture()
{
    // The maps go with the window; the collection only indexes them.
    delete m_window.data();
    // The engine is still alive here, since members are destroyed only after this body has run.
    m_collection.reset();
}

PatchMap *MapWindowFixture::createMap(int zIndex, double width, double height, bool gridOn)
{
    QQmlComponent component(m_engine.get());
    component.setData(mapDocument, QUrl(QStringLiteral("qrc:/tests/map.qml")));
    QObject *object = component.beginCreate(m_engine->rootContext());
    auto *map = qobject_cast<PatchMap *>(object);
    if (!map)
        qFatal("map window fixture: %s", qPrintable(component.errorString()));
    // The QObject parent decides the lifetime, the parent item decides where the map is shown;
    // setting one does not set the other.
    map->setParent(m_area);
    map->setParentItem(m_area);
    map->setZIndex(zIndex);
    // A lower index lies further in front: index 0 gets z 100, index 3 gets z 97.
    map->setZ(100 - zIndex);
    map->setWidth(width);
    map->setHeight(height);
    map->setGridOn(gridOn ? 1 : 0);
    map->setCommand(m_command);
    // As the patch-map script connects a new map to the window's actions.
    QObject::connect(m_parameter, SIGNAL(cmdAction(int)), map, SLOT(onCmdAction(int)));
    component.completeCreate();
    m_collection->patchmapListviewModel()->addPatchmap(map);
    return map;
}

QVariantMap MapWindowFixture::drawCommand(const QString &shape, const QString &direction)
{
    return {{"CmdType", "CMD_TYPE_DRAW_PIXEL"}, {"OperateShape", shape},
            {"DrawDirection", direction},       {"DrawAssignAddressMethod", "ASSIGN_ADDRESS_AUTO"},
            {"ChannelsPerUniverse", "512"},     {"ManualAssignUniverse", "1"},
            {"ManualChannelsBeginFrom", "0"},   {"ManualChannelsEndTo", "512"},
            {"CmdAction", "CMD_STANDY"}};
}

QPoint MapWindowFixture::windowPoint(QQuickItem *item, const QPointF &local)
{
    // toPoint rounds to whole pixels, so a scene position of (10.6, 4.2) becomes (11, 4).
    return item->mapToScene(local).toPoint();
}
