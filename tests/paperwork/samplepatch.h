#pragma once

#include "core/patchdata.h"
#include "support/gridpatch.h"

// Two maps, universe 1 running over both, and groups whose pixels are stored out of channel
// order, so that sorting and ordering have something to do. Universe 5 is a GRB strip.
inline PatchData samplePatch()
{
    PatchData patch;
    MapData front;
    front.z = 0;
    front.width = 400;
    front.height = 200;
    GroupData u0;
    u0.universe = 0;
    u0.pixels = {cellPixel(1, 0, 0, 3), cellPixel(0, 0, 0, 0), cellPixel(2, 1, 0, 6)};
    GroupData u1;
    u1.universe = 1;
    u1.pixels = {cellPixel(0, 2, 1, 0)};
    front.groups.insert(0, u0);
    front.groups.insert(1, u1);

    MapData back;
    back.z = 2;
    back.width = 200;
    back.height = 200;
    GroupData b1;
    b1.universe = 1;
    b1.pixels = {cellPixel(1, 1, 1, 3)};
    GroupData b5;
    b5.universe = 5;
    b5.colourOrder = ColourOrder::GRB;
    b5.pixels = {cellPixel(4, 4, 5, 9), cellPixel(3, 4, 5, 6)};
    back.groups.insert(1, b1);
    back.groups.insert(5, b5);

    patch.maps.insert(0, front);
    patch.maps.insert(2, back);
    return patch;
}

// The same with the map behind named: a separator, quotes and Chinese, which a table has to keep
// inside one field and a page title has to show whole.
inline PatchData namedSamplePatch()
{
    PatchData patch = samplePatch();
    patch.maps[2].name = QStringLiteral("Back, \"truss\" 舞台");
    return patch;
}

// One pixel in the top-left cell, of that pixel type: its channel count, colour order and
// where the white goes.
inline GroupData onePixelGroup(int universe, int channels, ColourOrder order, bool whiteFirst)
{
    GroupData group;
    group.universe = universe;
    group.channelsPerPixel = channels;
    group.colourOrder = order;
    group.whiteFirst = whiteFirst;
    group.pixels = {cellPixel(0, 0, universe, 0, channels)};
    return group;
}
