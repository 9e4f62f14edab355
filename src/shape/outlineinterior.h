#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QVector>

#include <limits>

// Which points lie inside a closed outline, decided on the outline's polygon: its curves are
// flattened finely, then a ray runs from the point to the right and the edges it crosses are
// counted under the outline's fill rule. An edge spans the rows from its upper end down to,
// but not including, its lower end, so a point on a row through a vertex is judged as if it
// lay a hair below the row: a ray that grazes the top of a curve crosses both edges there or
// neither, never one. An edge counts only when it lies strictly right of the point. For a
// rectangle along grid lines that takes the corners on its top and left edges and inside it,
// not those on its right and bottom edges.
class OutlineInterior
{
public:
    explicit OutlineInterior(const QPainterPath &outline);

    bool contains(const QPointF &p) const;

private:
    struct Edge
    {
        QPointF upper; // the end with the smaller y
        QPointF lower;
        int winding; // +1 when the outline runs down the edge, -1 when up
    };

    void gatherRow(double y) const;

    QVector<Edge> m_edges; // by the y of their upper end
    Qt::FillRule m_fillRule;
    // Queries come row by row: the edges spanning the last row asked for are kept.
    mutable double m_rowY = std::numeric_limits<double>::quiet_NaN();
    mutable QVector<int> m_rowEdges;
};
