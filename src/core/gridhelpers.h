#pragma once

#include <QHashFunctions>
#include <QPair>
#include <QPoint>
#include <QPointF>

// Pitch of a map's grid in map units: pixel placement, moves and the export array all use it.
constexpr int GRID_PITCH = 40;

// Each coordinate truncated towards zero to a multiple of GRID_PITCH (-10 gives 0, -50 gives -40).
QPointF snapDown(const QPointF &p);

// One grid line above snapDown in every coordinate; a value already on a grid line moves one
// pitch further (120 gives 160).
QPointF snapUp(const QPointF &p);

// The grid cell of a point, truncated towards zero like snapDown. A cell beyond the range of an
// int gives the nearest int, a coordinate that is not a number gives 0.
QPoint gridIndex(const QPointF &p);

// Whether the point lies in the cell of the pixel placed at pixelPosition: the GRID_PITCH square
// from there, whose right and bottom edges belong to the next cells. This is the one rule for
// which pixel is at a point (the pointer, a right click, the lit pixel of the output): a point in
// the unit-wide gap between two drawn squares still names the pixel of its cell.
bool cellHolds(const QPointF &pixelPosition, const QPointF &point);

// Grid cells go into hash sets; Qt 5 has no hash for points of its own. The pair hash Qt
// offers folds a column onto rows a few cells away once the table passes 2^17 buckets, so the
// coordinates are mixed multiplicatively instead.
inline uint qHash(const QPoint &cell, uint seed = 0)
{
    uint h = uint(cell.x()) * 2654435761u;
    h ^= uint(cell.y()) * 2246822519u + 0x9e3779b9u + (h << 6) + (h >> 2);
    return h ^ seed;
}
