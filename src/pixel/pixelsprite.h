#pragma once

#include <QColor>
#include <QRectF>

// What the scene graph needs of one pixel, copied while the GUI thread is blocked, so that the
// nodes hold no pointers to pixels.
struct PixelSprite
{
    QRectF rect; // in the patch map's coordinates
    QColor fill;
    int universe = -1;
    int channel = -1;
    bool selected = false;
};
