#include "shape/outlineinterior.h"

#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Curves are flattened at this magnification and scaled back, so the polygon keeps within a
// thirty-second of a map unit of the curve (Qt flattens to half a unit). A power of two keeps
// straight edges exactly where they were.
constexpr double FLATTEN_SCALE = 16.0;

} // namespace

OutlineInterior::OutlineInterior(const QPainterPath &outline) : m_fillRule(outline.fillRule())
{
    const QTransform up = QTransform::fromScale(FLATTEN_SCALE, FLATTEN_SCALE);
    const QTransform down = QTransform::fromScale(1 / FLATTEN_SCALE, 1 / FLATTEN_SCALE);
    const QList<QPolygonF> polygons = outline.toSubpathPolygons(up);
    for (const QPolygonF &scaled : polygons) {
        const QPolygonF polygon = down.map(scaled);
        const int n = polygon.size();
        // Every subpath is closed, as a fill closes it.
        for (int i = 0; i < n; ++i) {
            const QPointF a = polygon.at(i), b = polygon.at((i + 1) % n);
            if (a.y() == b.y())
                continue; // a level edge spans no row
            if (a.y() < b.y())
                m_edges.append({a, b, 1});
            else
                m_edges.append({b, a, -1});
        }
    }
    std::sort(m_edges.begin(), m_edges.end(),
              [](const Edge &l, const Edge &r) { return l.upper.y() < r.upper.y(); });
}

void OutlineInterior::gatherRow(double y) const
{
    m_rowY = y;
    m_rowEdges.clear();
    for (int i = 0; i < m_edges.size(); ++i) {
        const Edge &e = m_edges.at(i);
        if (e.upper.y() > y)
            break;
        if (y < e.lower.y())
            m_rowEdges.append(i);
    }
}

bool OutlineInterior::contains(const QPointF &p) const
{
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
        return false;
    if (p.y() != m_rowY)
        gatherRow(p.y());
    int winding = 0;
    int crossings = 0;
    for (const int i : qAsConst(m_rowEdges)) {
        const Edge &e = m_edges.at(i);
        // Right of the point exactly when the point is left of the edge going down: the sign
        // of a cross product, with no division to round a point on the edge to either side.
        const double side = (e.lower.x() - e.upper.x()) * (p.y() - e.upper.y())
                - (p.x() - e.upper.x()) * (e.lower.y() - e.upper.y());
        if (side > 0) {
            winding += e.winding;
            ++crossings;
        }
    }
    return m_fillRule == Qt::WindingFill ? winding != 0 : (crossings % 2) == 1;
}
