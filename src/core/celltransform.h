#pragma once

#include <QPoint>
#include <QRect>
#include <QVector>

// Mirrors and quarter turns of a set of grid cells about the box that holds them, landing on
// cells again. A mirror keeps the box. A quarter turn swaps the box's width and height about
// its centre; when they differ by an odd number of cells that centre lies between cells, and
// the turned box is moved half a cell towards the top left (clockwise) or towards the bottom
// right (counter-clockwise), so that a turn one way and a turn back put every cell where it was.
namespace CellTransform {

enum Kind {
    MIRROR_LEFT_RIGHT = 0,
    MIRROR_TOP_BOTTOM = 1,
    ROTATE_CLOCKWISE = 2,
    ROTATE_COUNTER_CLOCKWISE = 3
};

// The smallest box of cells holding them all; an empty rectangle for none.
QRect bounds(const QVector<QPoint> &cells);

// The cells, in the same order, each where the transformation takes it.
QVector<QPoint> apply(Kind kind, const QVector<QPoint> &cells);

} // namespace CellTransform
