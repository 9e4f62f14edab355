#include "shape/operateshapepolygon.h"

OperateShapePolygon::OperateShapePolygon(QObject *parent) : OperateShapeVertex(parent) { }

bool OperateShapePolygon::mousePress(const QPointF &p)
{
    m_pressAddedVertex = true;
    if (!m_drawing) {
        startShape(p);
    } else if (m_closing) {
        done();
        m_pressAddedVertex = false;
    } else {
        appendVertex(closingTest(p));
    }
    return OperateShape::mousePress(p);
}

// Rubber band from the last corner to the pointer, snapped onto the first corner when closing.
void OperateShapePolygon::updateTrace(const QPointF &current)
{
    if (m_points.isEmpty())
        return;
    m_tracePath = m_shapePath;
    m_tracePath.lineTo(closingTest(current));
}
