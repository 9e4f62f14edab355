/*
 * Counts pixels by adding up the group lists on each call; no total is stored that could go stale.
 */
#include "core/patchdata.h"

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
