/*
 * Starts on one press and finishes on the next, with moves redrawing the outline in between.
 */
#include "shape/operateshapetwoclick.h"

bool OperateShapeTwoClick::mousePress(const QPointF &p)
{
    if (m_drawing)
        done();
    else
        startShape(p);
    // Called last, so the starting press becomes m_points.first(), the anchor updateTrace() draws
    // from.
    return OperateShape::mousePress(p);
}

void OperateShapeTwoClick::updateShapePath()
{
    m_shapePath = m_tracePath;
}

void OperateShapeTwoClick::updateTrace(const QPointF &current)
{
    if (m_points.isEmpty())
        return;
    m_tracePath = outline(m_points.first(), current);
    updateShapePath();
}
