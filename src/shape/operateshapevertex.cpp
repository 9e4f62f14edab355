#include "shape/operateshapevertex.h"

#include <QLineF>

OperateShapeVertex::OperateShapeVertex(QObject *parent) : OperateShape(parent) { }

void OperateShapeVertex::startShape(const QPointF &p)
{
    OperateShape::startShape(p);
    m_vertices = {p};
    m_shapePath.moveTo(p);
    m_closing = false;
}

bool OperateShapeVertex::mouseDoubleClick(const QPointF &)
{
    if (!m_drawing)
        return false;
    if (m_pressAddedVertex && !m_vertices.isEmpty()) {
        m_vertices.removeLast();
        updateShapePath();
    }
    m_pressAddedVertex = false;
    if (m_vertices.size() < 2)
        cancel();
    else
        done();
    return m_drawing;
}

void OperateShapeVertex::oops()
{
    if (!m_vertices.isEmpty())
        m_vertices.removeLast();
    updateShapePath();
}

void OperateShapeVertex::cancel()
{
    m_vertices.clear();
    updateShapePath();
    m_drawing = false;
}

// The first vertex is repeated as a line target on purpose: QPainterPath drops a line to the
// point it already ends at, so the outline stays the plain polyline through the vertices.
void OperateShapeVertex::updateShapePath()
{
    m_shapePath = QPainterPath();
    if (m_vertices.isEmpty())
        return;
    m_shapePath.moveTo(m_vertices.first());
    for (const QPointF &v : qAsConst(m_vertices))
        m_shapePath.lineTo(v);
}

QPointF OperateShapeVertex::closingTest(const QPointF &q)
{
    if (m_vertices.size() < 2)
        return q;
    if (QLineF(m_vertices.first(), q).length() < CLOSE_DISTANCE) {
        m_closing = true;
        return m_vertices.first();
    }
    m_closing = false;
    return q;
}

// Equivalent to updateShapePath() after appending, since the outline always is the polyline
// through the current vertices; a long free-hand stroke stays linear this way.
void OperateShapeVertex::appendVertex(const QPointF &v)
{
    m_vertices.append(v);
    if (m_shapePath.elementCount() == 0)
        m_shapePath.moveTo(v);
    else
        m_shapePath.lineTo(v);
}
