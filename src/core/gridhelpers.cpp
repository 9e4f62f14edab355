#include "core/gridhelpers.h"

#include <cmath>
#include <limits>

namespace {

double cellOf(double c)
{
    return std::trunc(c / GRID_PITCH);
}

// Adding 0.0 turns a negative zero into a plain zero, so that snapped corners compare and
// hash the same whichever side of the origin they were reached from.
double gridLine(double cell)
{
    return cell * GRID_PITCH + 0.0;
}

} // namespace

QPointF snapDown(const QPointF &p)
{
    return QPointF(gridLine(cellOf(p.x())), gridLine(cellOf(p.y())));
}

QPointF snapUp(const QPointF &p)
{
    return QPointF(gridLine(cellOf(p.x()) + 1), gridLine(cellOf(p.y()) + 1));
}

// Converting a double beyond the range of an int is undefined, so the cell is limited first.
static int cellIndex(double c)
{
    const double cell = cellOf(c);
    if (std::isnan(cell))
        return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::fmin(std::fmax(cell, lowest), highest));
}

QPoint gridIndex(const QPointF &p)
{
    return QPoint(cellIndex(p.x()), cellIndex(p.y()));
}

bool cellHolds(const QPointF &pixelPosition, const QPointF &point)
{
    return point.x() >= pixelPosition.x() && point.x() < pixelPosition.x() + GRID_PITCH
            && point.y() >= pixelPosition.y() && point.y() < pixelPosition.y() + GRID_PITCH;
}
