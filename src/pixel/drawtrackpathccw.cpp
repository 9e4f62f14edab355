#include "pixel/drawtrackpathccw.h"

#include "core/gridhelpers.h"

DrawTrackPathCCW::DrawTrackPathCCW(const QPainterPath *outline) : DrawTrackPathCW(outline, 1.0)
{
    widenToGrid();
    m_current = first();
    clearVisited();
}

// Snapped without rounding: a corner at the right or lower end of an edge is reached only when
// a sample falls exactly on it.
std::optional<QPointF> DrawTrackPathCCW::step(const std::optional<QPointF> &)
{
    m_percent -= m_stepPercent;
    if (m_percent < 0.0)
        return std::nullopt;
    return snapDown(m_sampler.pointAtPercent(m_percent));
}
