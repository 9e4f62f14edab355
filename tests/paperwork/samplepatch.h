#pragma once

#include "core/patchdata.h"

// Two maps, universe 1 running over both, and groups whose pixels are stored out of channel
// order, so that sorting and ordering have something to do. Universe 5 is a GRB strip.
inline PatchData samplePatch()
{
    auto pixel = [](double x, double y, int universe, int channel) {
        PixelData p;
        p.position = QPointF(x, y);
        p.universe = universe;
        p.channel = channel;
        return p;
    };
    PatchData patch;
    MapData front;
    front.z = 0;
    front.width = 400;
    front.height = 200;
    GroupData u0;
    u0.universe = 0;
    u0.pixels = {pixel(40, 0, 0, 3), pixel(0, 0, 0, 0), pixel(80, 40, 0, 6)};
    GroupData u1;
    u1.universe = 1;
    u1.pixels = {pixel(0, 80, 1, 0)};
    front.groups.insert(0, u0);
    front.groups.insert(1, u1);

    MapData back;
    back.z = 2;
    back.width = 200;
    back.height = 200;
    GroupData b1;
    b1.universe = 1;
    b1.pixels = {pixel(40, 40, 1, 3)};
    GroupData b5;
    b5.universe = 5;
    b5.colourOrder = ColourOrder::GRB;
    b5.pixels = {pixel(160, 160, 5, 9), pixel(120, 160, 5, 6)};
    back.groups.insert(1, b1);
    back.groups.insert(5, b5);

    patch.maps.insert(0, front);
    patch.maps.insert(2, back);
    return patch;
}
