#pragma once

#include "shape/operateshape.h"

// Common part of the outlines built from a list of corner points (polygon and free-hand): the
// outline is the open polyline through the vertices, and it closes onto the first vertex when
// a point comes within CLOSE_DISTANCE of it.
class OperateShapeVertex : public OperateShape
{
public:
    explicit OperateShapeVertex(QObject *parent = nullptr);

    void startShape(const QPointF &p) override;
    // Finishes the outline at the corner of the double-click's first press. The second press
    // only repeated it, or began a new outline after the first press had closed one: what it
    // added goes, and an outline of fewer than two corners is given up rather than finished.
    bool mouseDoubleClick(const QPointF &p) override;
    // Removes the last vertex; the shape stays in drawing state even when none is left.
    void oops() override;
    void cancel() override;

    const QVector<QPointF> &vertices() const { return m_vertices; }
    bool isClosing() const { return m_closing; }

protected:
    void updateShapePath() override;

    // With at least two vertices, sets the closing state for q and returns the first vertex
    // in place of q when it is closing; otherwise q unchanged.
    QPointF closingTest(const QPointF &q);
    // Appends one vertex, extending the outline in place of rebuilding it.
    void appendVertex(const QPointF &v);

    QVector<QPointF> m_vertices;
    bool m_closing = false;
    // Whether the last press added a vertex (or began the outline); a double-click takes it back.
    bool m_pressAddedVertex = false;
};
