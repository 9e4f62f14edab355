/*
 * Runs the inherited column snake from gridRect's lower left; first() resets the direction to up,
 * also on restart().
 */
#include "pixel/drawtracksnakedu.h"

DrawTrackSnakeDU::DrawTrackSnakeDU(const QPainterPath *outline) : DrawTrackSnakeUD(outline, 1)
{
    m_current = first();
}

std::optional<QPointF> DrawTrackSnakeDU::first()
{
    m_direction = 1;
    return firstFrom(m_gridRect.bottomLeft());
}
