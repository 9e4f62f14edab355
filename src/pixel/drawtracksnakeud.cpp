/*
 * Walks gridRect column by column; the position and m_direction together decide each move, and the
 * inherited nextAccepted() drops corners outside the outline.
 */
#include "pixel/drawtracksnakeud.h"

#include "core/gridhelpers.h"

DrawTrackSnakeUD::DrawTrackSnakeUD(const QPainterPath *outline) : DrawTrackSnakeUD(outline, 0)
{
    m_current = first();
}

DrawTrackSnakeUD::DrawTrackSnakeUD(const QPainterPath *outline, int direction)
    : DrawTrackInterface(outline), m_direction(direction)
{
    widenToGrid();
}

std::optional<QPointF> DrawTrackSnakeUD::first()
{
    m_direction = 0;
    return firstFrom(m_gridRect.topLeft());
}

std::optional<QPointF> DrawTrackSnakeUD::step(const std::optional<QPointF> &from)
{
    if (!from || !m_gridRect.contains(*from))
        return std::nullopt;
    QPointF p = *from;
    // A turn moves one column right at the same height, so a column that ended at the bottom is
    // followed by one going up from there. A step past the right edge leaves gridRect, and the
    // step after it ends the walk.
    if (m_direction == 0) {
        if (p.y() >= m_gridRect.bottom()) {
            m_direction = 1;
            p.rx() += GRID_PITCH;
        } else {
            p.ry() += GRID_PITCH;
        }
    } else {
        if (p.y() <= m_gridRect.top()) {
            m_direction = 0;
            p.rx() += GRID_PITCH;
        } else {
            p.ry() -= GRID_PITCH;
        }
    }
    return p;
}
