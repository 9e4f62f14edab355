#pragma once

#include "core/gridhelpers.h"
#include "core/patchdata.h"

// A pixel in the cell at column, row of its layer, its channels from channel on.
inline PixelData cellPixel(int column, int row, int universe, int channel, int channels = 3)
{
    PixelData pixel;
    pixel.position = QPointF(column * GRID_PITCH, row * GRID_PITCH);
    pixel.universe = universe;
    pixel.channel = channel;
    pixel.channelsPerPixel = channels;
    return pixel;
}

// A patch of one map with that many pixels in rows of 60 cells, 170 RGB pixels to a universe,
// each universe's channels contiguous from 0: the shape of an ordinary installation.
inline PatchData gridPatch(int pixels, int firstUniverse = 0)
{
    constexpr int perRow = 60;
    constexpr int perUniverse = 170;
    PatchData patch;
    MapData map;
    map.z = 0;
    map.width = perRow * GRID_PITCH;
    map.height = (pixels / perRow + 1) * GRID_PITCH;
    for (int i = 0; i < pixels; ++i) {
        const int universe = firstUniverse + i / perUniverse;
        GroupData &group = map.groups[universe];
        group.universe = universe;
        PixelData pixel;
        pixel.position = QPointF((i % perRow) * GRID_PITCH, (i / perRow) * GRID_PITCH);
        pixel.color = Qt::red;
        pixel.universe = universe;
        pixel.channel = (i % perUniverse) * 3;
        group.pixels.append(pixel);
    }
    patch.maps.insert(0, map);
    patch.currentUniverse = firstUniverse + pixels / perUniverse + 1;
    return patch;
}
