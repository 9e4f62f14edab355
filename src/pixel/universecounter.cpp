/*
 * Supplies the default answer that no other map uses a universe.
 */
#include "pixel/universecounter.h"

UniverseCounter::~UniverseCounter() = default;

bool UniverseCounter::usedByAnotherMap(int, const PixelBundle *) const
{
    return false;
}
