#pragma once

#include <QPoint>
#include <QVector>

// Copied pixels as the clipboard keeps them: their cells, relative to the top-left cell of the
// box that holds them, in their wiring order (universe by universe, each in channel order).
// Addresses and pixel types are not kept: pasted pixels are addressed afresh, the draw page's
// way.
struct PixelClip
{
    // The copied box's top-left cell on the layer it came from.
    QPoint origin;
    QVector<QPoint> cells;

    bool isEmpty() const { return cells.isEmpty(); }
    int size() const { return cells.size(); }
};
