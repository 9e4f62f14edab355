/*
 * Answers the questions of a Qt item view by asking the collection, with row number r standing for
 * the map that patchMapAt(r) returns. No row or data signal is emitted here; the collection is a
 * friend of the class and can call the protected begin and end functions itself. Without a
 * collection the list is empty and registration is refused.
 */
#include "patchmap/patchmaplistviewmodel.h"

#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"

PatchMapListViewModel::PatchMapListViewModel(PatchMapCollection *collection, QObject *parent)
    : QAbstractListModel(parent), m_collection(collection)
{ }

PatchMapListViewModel::~PatchMapListViewModel() = default;

int PatchMapListViewModel::rowCount(const QModelIndex &parent) const
{
    // In a flat list only the invisible root has children; a count given for a valid parent would
    // make each row look like a branch of a tree.
    if (parent.isValid() || !m_collection)
        return 0;
    return m_collection->patchMapCount();
}

QVariant PatchMapListViewModel::data(const QModelIndex &index, int role) const
{
    if (!m_collection || index.parent().isValid())
        return QVariant();
    const PatchMap *map = m_collection->patchMapAt(index.row());
    // A row for which the collection returns no map gives an empty value for each role.
    if (!map)
        return QVariant();
    switch (role) {
    case BackgroundColorRole:
        return map->backgroundColor();
    case ZIndexRole:
        return map->zIndex();
    case UniverseRole:
        return QStringLiteral("ddd"); // kept as named: no view reads it, the role has this text
    case NameRole:
        return map->displayName();
    case HiddenRole:
        return map->isHidden();
    case LockedRole:
        return map->isLocked();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> PatchMapListViewModel::roleNames() const
{
    return {{BackgroundColorRole, QByteArrayLiteral("BackgroundColor")},
            {ZIndexRole, QByteArrayLiteral("ZIndex")},
            {UniverseRole, QByteArrayLiteral("Universe")},
            {NameRole, QByteArrayLiteral("Name")},
            {HiddenRole, QByteArrayLiteral("Hidden")},
            {LockedRole, QByteArrayLiteral("Locked")}};
}

bool PatchMapListViewModel::addPatchmap(PatchMap *patchmap)
{
    if (!m_collection || !patchmap)
        return false;
    // The collection inserts the row where the map's z puts it.
    m_collection->registerPatchMap(patchmap);
    return true;
}

bool PatchMapListViewModel::patchMapExisted(int zindex) const
{
    // False also when there is no collection.
    return m_collection && m_collection->patchMapExists(zindex);
}
