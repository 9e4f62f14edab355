#include "shape/operateshapecircle.h"

#include <QRectF>

OperateShapeCircle::OperateShapeCircle(QObject *parent) : OperateShape(parent) { }

bool OperateShapeCircle::mousePress(const QPointF &p)
{
    if (m_drawing)
        done();
    else
        startShape(p);
    return OperateShape::mousePress(p);
}

void OperateShapeCircle::updateShapePath()
{
    m_shapePath = m_tracePath;
}

// The ellipse inscribed in the rectangle between the first and the current point, unsnapped.
void OperateShapeCircle::updateTrace(const QPointF &)
{
    if (m_points.isEmpty())
        return;
    m_tracePath = QPainterPath();
    m_tracePath.addEllipse(QRectF(m_points.first(), m_points.last()));
    updateShapePath();
}
