#include "core/patchdata.h"

#include <QCoreApplication>

int MapData::pixelCount() const
{
    int count = 0;
    for (const GroupData &group : groups)
        count += group.pixels.size();
    return count;
}

int PatchData::pixelCount() const
{
    int count = 0;
    for (const MapData &map : maps)
        count += map.pixelCount();
    return count;
}

QString MapData::displayName() const
{
    // The layer's own words, shared with the window's layer list.
    return name.isEmpty() ? QCoreApplication::translate("PatchMap", "Layer %1").arg(z) : name;
}
