#include "shape/operateshapecircle.h"

#include <QRectF>

OperateShapeCircle::OperateShapeCircle(QObject *parent) : OperateShapeTwoClick(parent) { }

// The ellipse inscribed in the rectangle between the start point and the pointer, unsnapped.
QPainterPath OperateShapeCircle::outline(const QPointF &start, const QPointF &pointer) const
{
    QPainterPath path;
    path.addEllipse(QRectF(start, pointer));
    return path;
}
