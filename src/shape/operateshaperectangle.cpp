#include "shape/operateshaperectangle.h"

#include "core/gridhelpers.h"

#include <QRectF>

OperateShapeRectangle::OperateShapeRectangle(QObject *parent) : OperateShapeTwoClick(parent) { }

// Covers every grid cell from the start point's cell to the pointer's cell. A drag towards
// smaller coordinates is kept as it is, giving a rectangle of negative extent.
QPainterPath OperateShapeRectangle::outline(const QPointF &start, const QPointF &pointer) const
{
    QPainterPath path;
    path.addRect(QRectF(snapDown(start), snapUp(pointer)));
    return path;
}
