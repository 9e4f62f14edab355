/*
 * Moves grid cells by measuring each one from the corner of their bounding box and writing it back
 * at a mirrored or turned offset. Mirrors reuse that corner, while quarter turns first shift it to
 * keep the box centred. Input order and duplicates survive, and no cells give an empty result.
 */
#include "core/celltransform.h"

#include <cmath>

namespace {

// Rounds downwards for negatives too: -3 gives -2, where integer division would give -1.
int floorHalf(int value)
{
    return int(std::floor(value / 2.0));
}

int ceilHalf(int value)
{
    return int(std::ceil(value / 2.0));
}

} // namespace

namespace CellTransform {

QRect bounds(const QVector<QPoint> &cells)
{
    if (cells.isEmpty())
        return QRect();
    int left = cells.first().x();
    int right = left;
    int top = cells.first().y();
    int bottom = top;
    for (const QPoint &cell : cells) {
        left = std::min(left, cell.x());
        right = std::max(right, cell.x());
        top = std::min(top, cell.y());
        bottom = std::max(bottom, cell.y());
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QVector<QPoint> apply(Kind kind, const QVector<QPoint> &cells)
{
    const QRect box = bounds(cells);
    // Extents counted from the box's first cell to its last one.
    const int wide = box.width() - 1;
    const int high = box.height() - 1;
    QPoint corner = box.topLeft();
    // A row of four from (0,0) has wide 3 and high 0, so clockwise puts the corner at (1,-2).
    // Turning that column back adds (-1,2), which restores (0,0); rounding both turns the same way
    // would leave the row displaced.
    if (kind == ROTATE_CLOCKWISE)
        corner += QPoint(floorHalf(wide - high), floorHalf(high - wide));
    else if (kind == ROTATE_COUNTER_CLOCKWISE)
        corner += QPoint(ceilHalf(wide - high), ceilHalf(high - wide));

    QVector<QPoint> result;
    result.reserve(cells.size());
    for (const QPoint &cell : cells) {
        const int u = cell.x() - box.left();
        const int v = cell.y() - box.top();
        switch (kind) {
        case MIRROR_LEFT_RIGHT:
            result.append(box.topLeft() + QPoint(wide - u, v));
            break;
        case MIRROR_TOP_BOTTOM:
            result.append(box.topLeft() + QPoint(u, high - v));
            break;
        case ROTATE_CLOCKWISE:
            // With y pointing down, a clockwise turn takes the left column to the top row.
            result.append(corner + QPoint(high - v, u));
            break;
        case ROTATE_COUNTER_CLOCKWISE:
            result.append(corner + QPoint(v, wide - u));
            break;
        }
    }
    return result;
}

} // namespace CellTransform
