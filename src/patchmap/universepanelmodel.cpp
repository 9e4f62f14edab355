/*
 * Lists the address warnings of a patch and below them its universes, and turns a chosen row into
 * a selection of pixels. refresh() takes a copy of the patch data, has PatchCheck judge it, builds
 * rows from the result and merges them into the model with as few row changes as it can. Edits
 * trigger this only while the model is active; otherwise the rows may fall behind until
 * setActive(true) rebuilds them. selectRow() goes the other way, from a row back to the live maps,
 * and so must cope with rows older than the patch.
 */
#include "patchmap/universepanelmodel.h"

#include "core/patchdata.h"
#include "core/pixeladdress.h"
#include "edit/command.h"
#include "edit/operate.h"
#include "edit/pixelmanagedispatch.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixelbundle.h"

#include <QMap>
#include <QSet>

#include <algorithm>

// replaceRows() uses this to decide which rows to leave alone. A field of Row missing here could
// change without the view being told, so a new field has to be added to the comparison.
bool UniversePanelModel::Row::operator==(const Row &o) const
{
    return kind == o.kind && warningKind == o.warningKind && conflict == o.conflict && z == o.z
            && universe == o.universe && pixelCount == o.pixelCount
            && firstChannel == o.firstChannel && lastChannel == o.lastChannel
            && freeChannels == o.freeChannels && capacity == o.capacity && mapCount == o.mapCount
            && pixels == o.pixels && layerName == o.layerName;
}

UniversePanelModel::UniversePanelModel(PatchMapCollection *collection, QObject *parent)
    : QAbstractListModel(parent), m_collection(collection)
{
    // Passing this as the context ends the connection with the model. The flag is tested at each
    // signal, so switching the model on or off needs no reconnecting.
    if (m_collection)
        connect(m_collection, &PatchMapCollection::patchEdited, this, [this] {
            if (m_active)
                refresh();
        });
    // Runs whether or not the model is active, so rows and totals are filled from the start.
    refresh();
}

int UniversePanelModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant UniversePanelModel::data(const QModelIndex &index, int role) const
{
    // Turns away invalid indexes, those of other models and rows past the end, so the access to
    // m_rows below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case KindRole:
        return int(row.kind);
    case ZRole:
        return row.z;
    case LayerNameRole:
        return row.layerName;
    case UniverseRole:
        return row.universe;
    case UniverseColorRole:
        // A row with a negative universe gets an invalid colour.
        return row.universe >= 0 ? PixelAddress(row.universe, 0).universeColor() : QColor();
    case PixelCountRole:
        return row.pixelCount;
    case FirstChannelRole:
        return row.firstChannel;
    case LastChannelRole:
        return row.lastChannel;
    case FreeChannelsRole:
        return row.freeChannels;
    case CapacityRole:
        return row.capacity;
    case WarningKindRole:
        return row.warningKind;
    case MapCountRole:
        return row.mapCount;
    case ConflictRole:
        return row.conflict;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> UniversePanelModel::roleNames() const
{
    return {{KindRole, "Kind"},
            {ZRole, "Z"},
            {UniverseRole, "Universe"},
            {UniverseColorRole, "UniverseColor"},
            {PixelCountRole, "PixelCount"},
            {FirstChannelRole, "FirstChannel"},
            {LastChannelRole, "LastChannel"},
            {FreeChannelsRole, "FreeChannels"},
            {CapacityRole, "Capacity"},
            {WarningKindRole, "WarningKind"},
            {MapCountRole, "MapCount"},
            {ConflictRole, "Conflict"},
            {LayerNameRole, "LayerName"}};
}

void UniversePanelModel::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    // Catches up on edits missed while inactive, and does so before activeChanged, so that
    // listeners find current rows. Switching off keeps the old rows.
    if (m_active)
        refresh();
    emit activeChanged();
}

// Warnings come first, universes after them, each in the order of the check. The layer name is not
// set here, since the check is the only input; refresh() adds it from the patch.
QVector<UniversePanelModel::Row> UniversePanelModel::rowsOf(const PatchCheck &check)
{
    QVector<Row> rows;
    rows.reserve(check.warnings().size() + check.universes().size());
    for (const AddressWarning &warning : check.warnings()) {
        Row row;
        row.kind = WarningRow;
        row.warningKind = warning.kind;
        row.conflict = warning.isConflict();
        row.z = warning.z;
        row.universe = warning.universe;
        row.pixelCount = warning.pixels.size();
        // The set counts each map once: a warning about pixels on z 1, 1 and 4 has a pixel count
        // of 3 and a map count of 2.
        QSet<int> maps;
        for (const PatchPixelRef &pixel : warning.pixels)
            maps.insert(pixel.z);
        row.mapCount = maps.size();
        row.pixels = warning.pixels;
        rows.append(row);
    }
    for (const UniverseSummary &summary : check.universes()) {
        Row row;
        row.kind = UniverseRow;
        row.z = summary.z;
        row.universe = summary.universe;
        row.pixelCount = summary.pixelCount;
        row.firstChannel = summary.firstChannel;
        row.lastChannel = summary.lastChannel;
        row.freeChannels = summary.freeChannels;
        row.capacity = summary.capacity;
        rows.append(row);
    }
    return rows;
}

void UniversePanelModel::refresh()
{
    // The same copy serves the check and the layer names, so the two can't disagree. Without a
    // collection an empty patch is checked.
    const PatchData patch = m_collection ? m_collection->patchData() : PatchData();
    const PatchCheck check(patch);
    QVector<Row> rows = rowsOf(check);
    for (Row &row : rows) {
        // A row whose z matches no map keeps the layer name it was built with.
        const auto map = patch.maps.constFind(row.z);
        if (map != patch.maps.cend())
            row.layerName = map->displayName();
    }
    replaceRows(rows);
    const int warnings = check.warnings().size();
    // All four totals are stored before the one signal, and the rows are already replaced by then,
    // so a slot sees a consistent whole.
    if (check.pixelCount() != m_pixelTotal || check.universeCount() != m_universeTotal
        || check.mapCount() != m_mapTotal || warnings != m_warningCount) {
        m_pixelTotal = check.pixelCount();
        m_universeTotal = check.universeCount();
        m_mapTotal = check.mapCount();
        m_warningCount = warnings;
        emit totalsChanged();
    }
}

// Keeps the rows common to the front and the back, changes the rows in between in place and
// inserts or removes only the difference in count.
void UniversePanelModel::replaceRows(const QVector<Row> &rows)
{
    // Example: old rows A B C D and new rows A X D share one row at the front and one at the back.
    // The middles are B C and X, so B is overwritten with X and C is removed, while the view keeps
    // A and D with their state.
    const int oldCount = m_rows.size();
    const int newCount = rows.size();
    int front = 0;
    while (front < oldCount && front < newCount && m_rows.at(front) == rows.at(front))
        ++front;
    // The limits keep the two runs from overlapping. With old A A and new A A A the front takes 2,
    // so the back must stop at 0; counting 2 again would make the old middle -2.
    int back = 0;
    while (back < oldCount - front && back < newCount - front
           && m_rows.at(oldCount - 1 - back) == rows.at(newCount - 1 - back))
        ++back;
    const int oldMiddle = oldCount - front - back;
    const int newMiddle = newCount - front - back;
    const int changed = std::min(oldMiddle, newMiddle);

    for (int i = 0; i < changed; ++i)
        m_rows[front + i] = rows.at(front + i);
    // Sent before rows are inserted or removed, while the row numbers are still the ones the view
    // knows.
    if (changed > 0)
        emit dataChanged(index(front), index(front + changed - 1));
    if (newMiddle > oldMiddle) {
        const int first = front + changed;
        // The last row is inclusive, hence the -1. With front 1, an old middle of 2 and a new one
        // of 5, rows 3 to 5 are inserted. m_rows may change its size only between the begin and
        // end calls.
        beginInsertRows(QModelIndex(), first, first + newMiddle - oldMiddle - 1);
        for (int i = first; i < front + newMiddle; ++i)
            m_rows.insert(i, rows.at(i));
        endInsertRows();
    } else if (oldMiddle > newMiddle) {
        const int first = front + changed;
        beginRemoveRows(QModelIndex(), first, first + oldMiddle - newMiddle - 1);
        m_rows.remove(first, oldMiddle - newMiddle);
        endRemoveRows();
    }
}

// False only in pixel edit mode with the move or the delete command; in other modes the command
// type does not matter.
bool UniversePanelModel::selectionNeedsMoveCommand(int opMode, int cmdType) const
{
    if (opMode != Operate::OP_PIXEL_EDIT)
        return true;
    return cmdType != Command::CMD_TYPE_MOVE_PIXEL && cmdType != Command::CMD_TYPE_DELETE_PIXEL;
}

// Gathers the row's pixels by map and then offers each map its share. Returns how many pixels were
// taken, 0 for a row out of range.
int UniversePanelModel::selectRow(int row)
{
    if (!m_collection || row < 0 || row >= m_rows.size())
        return 0;
    // This refers into m_rows, which a refresh replaces, so it is read only until byMap is filled.
    const Row &chosen = m_rows.at(row);
    QMap<int, QList<Pixel *>> byMap;
    if (chosen.kind == UniverseRow) {
        if (PatchMap *map = m_collection->findPatchMap(chosen.z)) {
            const auto &groups = map->pixelBundle()->groups();
            const auto group = groups.constFind(chosen.universe);
            if (group != groups.cend())
                byMap[chosen.z] = group->pixels;
        }
    } else {
        // The references are places in the patch as it was last checked, not pointers. Map,
        // universe and index are each looked up again, and a place that no longer exists is left
        // out.
        for (const PatchPixelRef &ref : chosen.pixels) {
            PatchMap *map = m_collection->findPatchMap(ref.z);
            if (!map)
                continue;
            const auto &groups = map->pixelBundle()->groups();
            const auto group = groups.constFind(ref.universe);
            if (group != groups.cend() && ref.index >= 0 && ref.index < group->pixels.size())
                byMap[ref.z].append(group->pixels.at(ref.index));
        }
    }

    int selected = 0;
    // Set only if all the pixels found lie on one map. A warning that spans several maps selects
    // on each of them but moves the focus to none.
    PatchMap *only = byMap.size() == 1 ? m_collection->findPatchMap(byMap.firstKey()) : nullptr;
    for (PatchMap *map : m_collection->patchMaps()) {
        const QList<Pixel *> pixels = byMap.value(map->zIndex());
        // Maps without chosen pixels are called too, with an empty list. Only accepted shares
        // count: if z 1 takes its 3 pixels and z 4 refuses its 2, the result is 3.
        if (map->dispatcher()->adoptSelection(pixels))
            selected += pixels.size();
    }
    // The pixels must be in view, and the map must have the keys so that Delete reaches it.
    if (only) {
        if (!only->isVisible())
            m_collection->focusPatchMap(only->zIndex());
        only->forceActiveFocus();
    }
    return selected;
}
