/*
 * Keeps the layers of a patch in a map ordered by z index, and keeps the list model's rows, the
 * undo history and the interface's signals in step with it. Maps enter through registerPatchMap
 * and leave through forgetPatchMap, or all at once through clearPatchMaps. The user's edits change
 * the live state and record a step, while the plain setters used for undo, redo and loading record
 * nothing. Loading suspends the history, clears the index and rebuilds it layer by layer through
 * createPatchMapFrom. Changes end in markPatchEdited, which folds a burst of them into one
 * patchEdited.
 */
#include "patchmap/patchmapcollection.h"

#include "core/gridhelpers.h"
#include "patchmap/newmapsize.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchsteps.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"

#include <QQmlEngine>

#include <iterator>

PatchMapCollection::PatchMapCollection(QQuickItem *parent) : QQuickItem(parent), m_listModel(this)
{
    // Near-black tints, one per z index, so stacked layers stay distinguishable.
    static const int table[PATCH_MAP_COLOR_COUNT][3]
            = {{5, 0, 0},   {15, 0, 25},  {25, 0, 50},  {2, 25, 0},  {8, 30, 25}, {2, 20, 30},
               {20, 2, 22}, {10, 0, 2},   {2, 15, 2},   {0, 10, 20}, {0, 5, 3},   {15, 10, 3},
               {0, 10, 20}, {15, 10, 10}, {15, 10, 20}, {8, 10, 2},  {5, 20, 10}, {8, 10, 10}};
    for (const auto &rgb : table)
        m_patchMapColors.append(QColor(rgb[0], rgb[1], rgb[2], 255));
    // continuingLayer and otherLayersUniverse are computed on demand from the counter and the
    // maps' pixels, so a change of the counter, the pixels or the set of maps has to announce them
    // again.
    connect(this, &PatchMapCollection::currentUniverseChanged, this,
            &PatchMapCollection::autoStartChanged);
    connect(this, &PatchMapCollection::patchEdited, this, &PatchMapCollection::autoStartChanged);
    connect(this, &PatchMapCollection::patchMapCountChanged, this,
            &PatchMapCollection::autoStartChanged);
    // A step replayed in the middle of a selection or a carry would leave the gesture holding
    // pixels the step has just changed.
    connect(&m_history, &PatchHistory::aboutToReplay, this, [this] {
        for (PatchMap *map : qAsConst(m_patchMaps)) {
            map->dispatcher()->abandonAll();
            PixelEdits::settle(*map->pixelBundle());
        }
    });
}

// The maps belong to their parent item and may outlive the collection at exit.
PatchMapCollection::~PatchMapCollection()
{
    // Detached first, so that a map destroyed later does not call forgetPatchMap on a collection
    // that is gone.
    for (PatchMap *map : qAsConst(m_patchMaps))
        map->setCollection(nullptr);
    // Relies on the loop above: a map still attached would take itself out of m_ownedMaps while
    // this walks the list.
    qDeleteAll(m_ownedMaps);
}

QColor PatchMapCollection::patchMapColor(int zindex) const
{
    // The second modulo brings negative indexes into range, since % keeps the sign in C++: with 18
    // colours, -1 gives (-1 + 18) % 18 = 17, and 20 gives 2.
    const int index
            = ((zindex % PATCH_MAP_COLOR_COUNT) + PATCH_MAP_COLOR_COUNT) % PATCH_MAP_COLOR_COUNT;
    return m_patchMapColors.at(index);
}

void PatchMapCollection::registerPatchMap(PatchMap *map)
{
    if (!map)
        return;
    const int z = map->zIndex();
    // The first map filed under a z index keeps it; a second one is left without colour, row or
    // collection.
    if (m_patchMaps.contains(z))
        return;
    map->setBackgroundColor(patchMapColor(z));
    // The rows run in z order: the new row goes after every map of a lower z.
    const int row = int(std::distance(m_patchMaps.cbegin(), qAsConst(m_patchMaps).lowerBound(z)));
    // The row was computed before the insert, as the model must be told of it first. With maps at
    // 0, 2 and 5, a new map at 3 finds 5 as its lower bound and gets row 2.
    m_listModel.beginInsertRows(QModelIndex(), row, row);
    m_patchMaps.insert(z, map);
    m_listModel.endInsertRows();
    emit patchMapCountChanged();
    map->setCollection(this);
    map->setWiringVisible(m_wiringVisible);
    // Handing the map to QML (findPatchMap) must not let the script engine collect it.
    QQmlEngine::setObjectOwnership(map, QQmlEngine::CppOwnership);
    connect(map, &PatchMap::layerStateChanged, this, [this, map] { layerRowChanged(map); });
    // The lookup makes sure that the map is still the one filed under its z index. Losing focus
    // changes nothing, so the layer stays the focused one while the focus is elsewhere in the
    // interface.
    connect(map, &QQuickItem::activeFocusChanged, this, [this, map](bool focused) {
        if (focused && m_patchMaps.value(map->zIndex()) == map)
            setFocusedZIndex(map->zIndex());
    });
    markPatchEdited();
    // Not recording while a patch is loaded or a layer is rebuilt by createPatchMapFrom, so those
    // registrations add no step. The shape holds just the z index, size and grid, as name, flags
    // and pixels are not filled in here.
    if (m_history.isRecording()) {
        MapData shape;
        shape.z = z;
        shape.width = map->width();
        shape.height = map->height();
        shape.gridOn = map->gridOn() != 0;
        m_history.record(new AddMapStep(this, shape));
    }
}

int PatchMapCollection::gridPitch() const
{
    return GRID_PITCH;
}

bool PatchMapCollection::acceptsZIndex(int zindex) const
{
    return zindex >= PatchLimits::MIN_Z && zindex <= PatchLimits::MAX_Z;
}

QString PatchMapCollection::newMapSideProblem(const QString &cells, bool width) const
{
    return NewMapSize::problem(cells, width ? NewMapSize::Side::Width : NewMapSize::Side::Height);
}

double PatchMapCollection::newMapSideUnits(const QString &cells) const
{
    return NewMapSize::units(cells);
}

int PatchMapCollection::nextFreeZIndex() const
{
    // Counts up from 0, so negative z indexes are never offered: maps at -1, 0, 1 and 3 give 2.
    int z = 0;
    while (m_patchMaps.contains(z))
        ++z;
    return z;
}

PatchMap *PatchMapCollection::patchMapAt(int row) const
{
    // Rows count the maps in ascending z order, the same order registerPatchMap and forgetPatchMap
    // use for the list model.
    if (row < 0 || row >= m_patchMaps.size())
        return nullptr;
    return *std::next(m_patchMaps.cbegin(), row);
}

void PatchMapCollection::clearPatchMaps()
{
    m_listModel.beginResetModel();
    const QList<PatchMap *> maps = m_patchMaps.values();
    m_patchMaps.clear();
    // Already out of the index: the reset covers their rows.
    for (PatchMap *map : maps) {
        // Detached so that its destructor does not come back through forgetPatchMap, which would
        // announce single row removals in the middle of the model's reset.
        map->setCollection(nullptr);
        // Dropped from the owned list too, or the collection's destructor would delete the map a
        // second time.
        m_ownedMaps.removeOne(map);
        delete map;
    }
    m_listModel.endResetModel();
    setFocusedZIndex(-1);
    if (!maps.isEmpty())
        emit patchMapCountChanged();
    markPatchEdited();
}

bool PatchMapCollection::removePatchMap(int zindex)
{
    PatchMap *map = m_patchMaps.value(zindex, nullptr);
    // The snapshot has to be taken before the delete, as the pixels go with the map. It adds what
    // patchData leaves out: the first channel of each group, and the map's position, scale and
    // shown state.
    if (map && m_history.isRecording()) {
        MapSnapshot snapshot;
        snapshot.data = patchData(zindex);
        for (auto g = map->pixelBundle()->groups().cbegin();
             g != map->pixelBundle()->groups().cend(); ++g)
            snapshot.firstChannels.insert(g.key(), g->firstChannel);
        snapshot.position = map->position();
        snapshot.scale = map->scale();
        // The shown state rather than isVisible, which would mix in the hidden flag that the
        // layer's data carries already.
        snapshot.visible = map->isShown();
        m_history.record(new RemoveMapStep(this, snapshot));
    }
    // Its destructor takes it out of the index and the list.
    delete map;
    return map != nullptr;
}

LayerState PatchMapCollection::layerStateOf(const PatchMap *map) const
{
    LayerState state;
    state.name = map->name();
    state.hidden = map->isHidden();
    state.locked = map->isLocked();
    return state;
}

QString PatchMapCollection::layerName(int zindex) const
{
    const PatchMap *map = m_patchMaps.value(zindex, nullptr);
    return map ? map->displayName() : QString();
}

void PatchMapCollection::applyLayerState(int zindex, const LayerState &state)
{
    PatchMap *map = m_patchMaps.value(zindex, nullptr);
    if (!map)
        return;
    map->setName(state.name);
    map->setHidden(state.hidden);
    map->setLocked(state.locked);
    markPatchEdited();
}

bool PatchMapCollection::changeLayerState(int zindex, const LayerState &to, const QString &stepText,
                                          const QString &message)
{
    PatchMap *map = m_patchMaps.value(zindex, nullptr);
    if (!map)
        return false;
    const LayerState from = layerStateOf(map);
    // Nothing to change still counts as success, but leaves no undo step and no message.
    if (from == to)
        return true;
    applyLayerState(zindex, to);
    m_history.record(new LayerStateStep(this, zindex, from, to, stepText));
    tell(message);
    return true;
}

bool PatchMapCollection::renameLayer(int zindex, const QString &name)
{
    PatchMap *map = m_patchMaps.value(zindex, nullptr);
    if (!map)
        return false;
    // Runs of white space shrink to one space before the cut, so they do not use up the length: "
    // Front   row " is stored as "Front row".
    QString stored = name.simplified().left(PatchLimits::MAX_LAYER_NAME_LENGTH);
    // The default typed out is the default: it follows the language like any other.
    if (stored == PatchMap::defaultName(zindex))
        stored.clear();
    const QString before = map->displayName();
    LayerState to = layerStateOf(map);
    to.name = stored;
    // Worked out here because the message is composed before the new name is applied; displayName
    // would still give the old one.
    const QString after = stored.isEmpty() ? PatchMap::defaultName(zindex) : stored;
    return changeLayerState(zindex, to, tr("Rename Layer"),
                            tr("%1 renamed to %2").arg(before, after));
}

bool PatchMapCollection::setLayerHidden(int zindex, bool hidden)
{
    PatchMap *map = m_patchMaps.value(zindex, nullptr);
    if (!map)
        return false;
    LayerState to = layerStateOf(map);
    to.hidden = hidden;
    return changeLayerState(zindex, to, hidden ? tr("Hide Layer") : tr("Show Layer"),
                            hidden ? tr("%1 hidden: its pixels are still output and exported")
                                             .arg(map->displayName())
                                   : tr("%1 shown").arg(map->displayName()));
}

bool PatchMapCollection::setLayerLocked(int zindex, bool locked)
{
    PatchMap *map = m_patchMaps.value(zindex, nullptr);
    if (!map)
        return false;
    LayerState to = layerStateOf(map);
    to.locked = locked;
    return changeLayerState(
            zindex, to, locked ? tr("Lock Layer") : tr("Unlock Layer"),
            locked ? tr("%1 locked: its pixels take no edits").arg(map->displayName())
                   : tr("%1 unlocked").arg(map->displayName()));
}

void PatchMapCollection::setFocusedZIndex(int zindex)
{
    if (zindex == m_focusedZIndex)
        return;
    m_focusedZIndex = zindex;
    emit focusedZIndexChanged();
}

void PatchMapCollection::layerRowChanged(const PatchMap *map)
{
    int row = 0;
    for (auto it = m_patchMaps.cbegin(); it != m_patchMaps.cend(); ++it, ++row) {
        if (it.value() == map) {
            const QModelIndex index = m_listModel.index(row);
            // Sent without a list of roles, which tells the views to refresh all of the row's
            // data.
            emit m_listModel.dataChanged(index, index);
            return;
        }
    }
}

void PatchMapCollection::forgetPatchMap(PatchMap *map)
{
    // Comes before the search, so that a map deleted by anyone else is not deleted again with the
    // collection.
    m_ownedMaps.removeOne(map);
    int row = 0;
    for (auto it = m_patchMaps.begin(); it != m_patchMaps.end(); ++it, ++row) {
        if (it.value() == map) {
            m_listModel.beginRemoveRows(QModelIndex(), row, row);
            // Erasing invalidates the iterator, so the loop must not go on after this; the return
            // below ends it.
            m_patchMaps.erase(it);
            m_listModel.endRemoveRows();
            if (map->zIndex() == m_focusedZIndex)
                setFocusedZIndex(-1);
            emit patchMapCountChanged();
            markPatchEdited();
            return;
        }
    }
}

void PatchMapCollection::advanceUniverse(int universe)
{
    // Counts from the universe passed in, not from the counter: 4 sets it to 5 whatever it held.
    // No undo step is recorded here.
    setCurrentUniverse(universe + 1);
}

bool PatchMapCollection::usedByAnotherMap(int universe, const PixelBundle *bundle) const
{
    for (const PatchMap *map : m_patchMaps) {
        if (map->pixelBundle() == bundle)
            continue;
        const QMap<int, UniversePixels> &groups = map->pixelBundle()->groups();
        const auto group = groups.constFind(universe);
        // A group that has lost all its pixels may remain in the bundle; it does not count as use.
        if (group != groups.cend() && !group->pixels.isEmpty())
            return true;
    }
    return false;
}

bool PatchMapCollection::holdsPixelsIn(const PatchMap *map, int universe) const
{
    const QMap<int, UniversePixels> &groups = map->pixelBundle()->groups();
    const auto group = groups.constFind(universe);
    return group != groups.cend() && !group->pixels.isEmpty();
}

int PatchMapCollection::continuingLayer() const
{
    int layer = -1;
    for (const PatchMap *map : m_patchMaps) {
        if (!holdsPixelsIn(map, m_currentUniverse))
            continue;
        // A second layer with pixels in the universe makes the answer ambiguous, so the search
        // stops with none.
        if (layer >= 0)
            return -1;
        layer = map->zIndex();
    }
    return layer;
}

int PatchMapCollection::otherLayersUniverse() const
{
    int universe = m_currentUniverse;
    const auto used = [this](int u) {
        for (const PatchMap *map : m_patchMaps) {
            if (holdsPixelsIn(map, u))
                return true;
        }
        return false;
    };
    // With the counter at 3 and pixels in 3 and 4, the result is 5. The limit ends the search even
    // if that last universe is in use.
    while (universe < PatchLimits::MAX_UNIVERSE_COUNTER && used(universe))
        ++universe;
    return universe;
}

void PatchMapCollection::setCurrentUniverse(int universe)
{
    if (universe == m_currentUniverse)
        return;
    m_currentUniverse = universe;
    emit currentUniverseChanged();
}

bool PatchMapCollection::setNextUniverse(int universe)
{
    if (universe < 0 || universe > PatchLimits::MAX_UNIVERSE)
        return false;
    const int before = m_currentUniverse;
    if (universe == before)
        return true;
    // The plain setter does the change and the step keeps both values, so undo and redo can set
    // either without recording again.
    setCurrentUniverse(universe);
    m_history.record(new UniverseCounterStep(this, before, universe));
    markPatchEdited();
    return true;
}

void PatchMapCollection::setWiringVisible(bool visible)
{
    if (m_wiringVisible == visible)
        return;
    // Kept here as well as passed on, because registerPatchMap gives it to maps that are added
    // later.
    m_wiringVisible = visible;
    for (PatchMap *map : qAsConst(m_patchMaps))
        map->setWiringVisible(visible);
    emit wiringVisibleChanged();
}

void PatchMapCollection::focusPatchMap(int zindex)
{
    for (auto it = m_patchMaps.cbegin(); it != m_patchMaps.cend(); ++it) {
        PatchMap *map = it.value();
        const bool focused = it.key() == zindex;
        map->setShown(focused);
        map->setFocus(focused);
    }
    // Set directly as well, since activeFocusChanged does not fire when the window itself has no
    // focus. A z index with no layer leaves all maps unshown and the focused index at -1.
    setFocusedZIndex(m_patchMaps.contains(zindex) ? zindex : -1);
}

void PatchMapCollection::expandPatchMaps()
{
    const int count = m_patchMaps.size();
    for (auto it = m_patchMaps.cbegin(); it != m_patchMaps.cend(); ++it) {
        PatchMap *map = it.value();
        // In 64 bits, so that no z index can overflow the step.
        const qint64 offset = (qint64(count) - it.key()) * 50;
        map->setShown(true);
        map->setScale(1.0);
        // Higher layers lie further up and to the left: three maps at z 0, 1 and 2 are placed at
        // 150, 100 and 50 on both axes.
        map->setPosition(QPointF(double(offset), double(offset)));
    }
}

void PatchMapCollection::zoomToFit(const QRectF &area)
{
    QList<PatchMap *> shown;
    for (PatchMap *map : qAsConst(m_patchMaps)) {
        // isVisible is the effective visibility, so a map under an invisible parent is left out as
        // well.
        if (map->isVisible())
            shown.append(map);
    }
    PatchMap::fitIntoArea(shown, area);
}

PatchMap *PatchMapCollection::findPatchMap(int zindex) const
{
    return m_patchMaps.value(zindex, nullptr);
}

PatchData PatchMapCollection::patchData() const
{
    PatchData patch;
    patch.currentUniverse = m_currentUniverse;
    for (auto it = m_patchMaps.cbegin(); it != m_patchMaps.cend(); ++it)
        patch.maps.insert(it.key(), patchData(it.key()));
    return patch;
}

MapData PatchMapCollection::patchData(int zindex) const
{
    MapData mapData;
    auto it = m_patchMaps.constFind(zindex);
    if (it == m_patchMaps.cend())
        return mapData;
    {
        const PatchMap *map = it.value();
        mapData.z = it.key();
        mapData.width = map->width();
        mapData.height = map->height();
        mapData.gridOn = map->gridOn() != 0;
        mapData.name = map->name();
        mapData.hidden = map->isHidden();
        mapData.locked = map->isLocked();
        const QMap<int, UniversePixels> &groups = map->pixelBundle()->groups();
        // Pixels being carried are written where they were picked up: the carry is not an
        // edit until it is dropped.
        const QHash<const Pixel *, QPointF> undecided = map->dispatcher()->undecidedPositions();
        for (auto g = groups.cbegin(); g != groups.cend(); ++g) {
            GroupData &groupData = mapData.groups[g.key()];
            groupData.universe = g->universe;
            groupData.channelsPerPixel = g->channelsPerPixel;
            groupData.channelsPerUniverse = g->channelsPerUniverse;
            groupData.reservedFlag = g->reservedFlag;
            groupData.colourOrder = g->colourOrder;
            groupData.whiteFirst = g->whiteFirst;
            groupData.pixels.reserve(g->pixels.size());
            for (const Pixel *pixel : g->pixels) {
                PixelData pixelData;
                // The hash holds just the pixels whose move is undecided; the others fall back to
                // their present position.
                pixelData.position = undecided.value(pixel, pixel->position());
                pixelData.color = pixel->fillColor();
                pixelData.universe = pixel->address().universe;
                pixelData.channel = pixel->address().channel;
                pixelData.channelsPerPixel = pixel->channelsPerPixel();
                pixelData.selected = pixel->selected();
                groupData.pixels.append(pixelData);
            }
        }
    }
    return mapData;
}

void PatchMapCollection::loadPatchData(const PatchData &patch)
{
    m_history.suspend();
    // Must come before the creation below, because createPatchMapFrom refuses a z index that is
    // taken.
    clearPatchMaps();
    setCurrentUniverse(patch.currentUniverse);
    for (auto it = patch.maps.cbegin(); it != patch.maps.cend(); ++it) {
        MapData data = it.value();
        // The key decides where the map is filed, even if the stored map carries another z.
        data.z = it.key();
        createPatchMapFrom(data);
    }
    m_history.resume();
    // The steps recorded so far describe the patch that was just replaced and cannot be replayed
    // on this one.
    m_history.clear();
}

PatchMap *PatchMapCollection::createPatchMapFrom(const MapData &data)
{
    if (m_patchMaps.contains(data.z))
        return nullptr;
    m_history.suspend();
    // The handler has to create and register the map before the emit returns, so it must be
    // connected directly; otherwise the lookup below finds nothing and a map is made here.
    emit createPatchMap(data.z, data.width, data.height, data.gridOn);
    PatchMap *map = findPatchMap(data.z);
    if (!map) {
        map = new PatchMap;
        map->setZIndex(data.z);
        map->setSize(QSizeF(data.width, data.height));
        map->setGridOn(data.gridOn ? 1 : 0);
        m_ownedMaps.append(map);
        // Comes after setZIndex, since the map is filed and coloured by the z index it has at this
        // moment.
        registerPatchMap(map);
    }
    m_history.resume();
    map->pixelBundle()->loadGroups(data.groups);
    // Cut here too, as a stored name does not pass through renameLayer.
    map->setName(data.name.left(PatchLimits::MAX_LAYER_NAME_LENGTH));
    map->setHidden(data.hidden);
    map->setLocked(data.locked);
    return map;
}

void PatchMapCollection::markPatchEdited()
{
    if (m_editPending)
        return;
    m_editPending = true;
    // Queued, so the signal goes out after the running edit has finished. Changes made until then
    // find the flag set and add no further call.
    QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the signal, so that an edit made by one of its receivers queues a
                // new one instead of being lost.
                m_editPending = false;
                emit patchEdited();
            },
            Qt::QueuedConnection);
}
