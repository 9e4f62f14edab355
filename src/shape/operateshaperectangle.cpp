#include "shape/operateshaperectangle.h"

#include "core/gridhelpers.h"

#include <QRectF>

OperateShapeRectangle::OperateShapeRectangle(QObject *parent) : OperateShape(parent) { }

bool OperateShapeRectangle::mousePress(const QPointF &p)
{
    if (m_drawing)
        done();
    else
        startShape(p);
    return OperateShape::mousePress(p);
}

void OperateShapeRectangle::updateShapePath()
{
    m_shapePath = m_tracePath;
}

// Covers every grid cell from the start point's cell to the current point's cell. A drag
// towards smaller coordinates is kept as it is, giving a rectangle of negative extent.
void OperateShapeRectangle::updateTrace(const QPointF &)
{
    if (m_points.isEmpty())
        return;
    const QPointF topLeft = snapDown(m_points.first());
    const QPointF bottomRight = snapUp(m_points.last());
    m_tracePath = QPainterPath();
    m_tracePath.addRect(QRectF(topLeft, bottomRight));
    updateShapePath();
}
