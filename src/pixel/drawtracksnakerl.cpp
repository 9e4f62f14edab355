/*
 * Runs the inherited row snake from gridRect's upper right; first() resets the direction to left,
 * also on restart().
 */
#include "pixel/drawtracksnakerl.h"

DrawTrackSnakeRL::DrawTrackSnakeRL(const QPainterPath *outline) : DrawTrackSnakeLR(outline, 1)
{
    m_current = first();
}

std::optional<QPointF> DrawTrackSnakeRL::first()
{
    m_direction = 1;
    return firstFrom(m_gridRect.topRight());
}
