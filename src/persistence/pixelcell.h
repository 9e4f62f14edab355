#pragma once

#include <QColor>

// One cell of the exported pixel array; an empty cell holds -1 everywhere.
struct PixelCell
{
    int universe = -1;
    int channelsPerPixel = -1;
    int channel = -1;
    QColor color; // never exported: always the invalid colour
    int x = -1;
    int y = -1;
    int z = -1;
};
