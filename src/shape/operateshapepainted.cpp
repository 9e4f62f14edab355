/*
 * Turns each pointer move into a vertex, or into the first vertex again when the move closes the
 * stroke.
 */
#include "shape/operateshapepainted.h"

OperateShapePainted::OperateShapePainted(QObject *parent) : OperateShapeVertex(parent) { }

// Clicks elsewhere while drawing change nothing.
bool OperateShapePainted::mousePress(const QPointF &p)
{
    // Read before startShape() sets m_drawing: only the press that begins the stroke adds a
    // vertex.
    m_pressAddedVertex = !m_drawing;
    if (!m_drawing)
        startShape(p);
    else if (m_closing)
        done();
    return OperateShape::mousePress(p);
}

void OperateShapePainted::updateTrace(const QPointF &current)
{
    if (m_points.isEmpty())
        return;
    appendVertex(closingTest(current));
    m_tracePath = m_shapePath;
    m_tracePath.lineTo(closingTest(current));
}
