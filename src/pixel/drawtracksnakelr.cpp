#include "pixel/drawtracksnakelr.h"

#include "core/gridhelpers.h"

DrawTrackSnakeLR::DrawTrackSnakeLR(const QPainterPath *outline) : DrawTrackSnakeLR(outline, 0)
{
    m_current = first();
}

DrawTrackSnakeLR::DrawTrackSnakeLR(const QPainterPath *outline, int direction)
    : DrawTrackInterface(outline), m_direction(direction)
{
    widenToGrid();
}

std::optional<QPointF> DrawTrackSnakeLR::first()
{
    m_direction = 0;
    return firstFrom(m_gridRect.topLeft());
}

// The turn on the right passes through the corners of gridRect's right edge, which lies beyond
// the outline; the turn on the left happens on a corner of the first column itself.
std::optional<QPointF> DrawTrackSnakeLR::step(const std::optional<QPointF> &from)
{
    if (!from || !m_gridRect.contains(*from))
        return std::nullopt;
    QPointF p = *from;
    if (m_direction == 0) {
        if (p.x() >= m_gridRect.right()) {
            m_direction = 1;
            p.ry() += GRID_PITCH;
        } else {
            p.rx() += GRID_PITCH;
        }
    } else {
        if (p.x() <= m_gridRect.left()) {
            m_direction = 0;
            p.ry() += GRID_PITCH;
        } else {
            p.rx() -= GRID_PITCH;
        }
    }
    return p;
}
