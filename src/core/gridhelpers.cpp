#include "core/gridhelpers.h"

#include <cmath>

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

QPoint gridIndex(const QPointF &p)
{
    return QPoint(static_cast<int>(cellOf(p.x())), static_cast<int>(cellOf(p.y())));
}
