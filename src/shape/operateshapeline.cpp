#include "shape/operateshapeline.h"

OperateShapeLine::OperateShapeLine(QObject *parent) : OperateShape(parent) { }

bool OperateShapeLine::mousePress(const QPointF &p)
{
    if (m_drawing)
        done();
    else
        startShape(p);
    return OperateShape::mousePress(p);
}

void OperateShapeLine::updateShapePath()
{
    m_shapePath = m_tracePath;
}

void OperateShapeLine::updateTrace(const QPointF &current)
{
    if (m_points.isEmpty())
        return;
    m_tracePath = QPainterPath();
    m_tracePath.moveTo(m_points.first());
    m_tracePath.lineTo(current);
    updateShapePath();
}
