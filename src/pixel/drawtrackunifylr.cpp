/*
 * Scans gridRect row by row, each from left to right, and leaves it to the inherited
 * nextAccepted() to skip corners outside the outline.
 */
#include "pixel/drawtrackunifylr.h"

#include "core/gridhelpers.h"

DrawTrackUnifyLR::DrawTrackUnifyLR(const QPainterPath *outline) : DrawTrackInterface(outline)
{
    widenToGrid();
    m_current = first();
}

std::optional<QPointF> DrawTrackUnifyLR::first()
{
    return firstFrom(m_gridRect.topLeft());
}

std::optional<QPointF> DrawTrackUnifyLR::step(const std::optional<QPointF> &from)
{
    if (!from || !m_gridRect.contains(*from))
        return std::nullopt;
    QPointF p = *from;
    // From the right edge the walk returns to the left edge one pitch lower; once that is below
    // gridRect, the following step ends it.
    if (p.x() >= m_gridRect.right()) {
        p.setX(m_gridRect.left());
        p.ry() += GRID_PITCH;
    } else {
        p.rx() += GRID_PITCH;
    }
    return p;
}
