/*
 * Walks the grid cells column by column, deriving each next point solely from the one passed to
 * step.
 */
#include "pixel/drawtrackunifyud.h"

#include "core/gridhelpers.h"

DrawTrackUnifyUD::DrawTrackUnifyUD(const QPainterPath *outline) : DrawTrackInterface(outline)
{
    // Comes before first(), which reads the rectangle's corner.
    widenToGrid();
    m_current = first();
}

std::optional<QPointF> DrawTrackUnifyUD::first()
{
    return firstFrom(m_gridRect.topLeft());
}

std::optional<QPointF> DrawTrackUnifyUD::step(const std::optional<QPointF> &from)
{
    if (!from || !m_gridRect.contains(*from))
        return std::nullopt;
    QPointF p = *from;
    if (p.y() >= m_gridRect.bottom()) {
        p.setY(m_gridRect.top());
        // May land right of the rectangle; the next call's contains check then ends the walk.
        p.rx() += GRID_PITCH;
    } else {
        p.ry() += GRID_PITCH;
    }
    return p;
}
