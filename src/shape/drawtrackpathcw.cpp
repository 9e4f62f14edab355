#include "shape/drawtrackpathcw.h"

#include "core/gridhelpers.h"

namespace {

QPair<double, double> keyOf(const QPointF &p)
{
    return qMakePair(p.x(), p.y());
}

} // namespace

DrawTrackPathCW::DrawTrackPathCW(const QPainterPath *outline) : DrawTrackPathCW(outline, 0.0)
{
    m_current = first();
    clearVisited();
}

DrawTrackPathCW::DrawTrackPathCW(const QPainterPath *outline, double startPercent)
    : DrawTrackInterface(outline), m_startPercent(startPercent), m_pathLength(outline->length()),
      m_stepPercent(1.0 / m_pathLength), // infinite for an outline of length 0: no samples
      m_percent(startPercent), m_sampler(outline)
{ }

void DrawTrackPathCW::restart()
{
    m_percent = m_startPercent;
    clearVisited();
    m_current = first();
    clearVisited();
}

std::optional<QPointF> DrawTrackPathCW::next()
{
    return nextAccepted(m_current);
}

// Only sets the starting state: the first corner handed out lies one step along the outline.
std::optional<QPointF> DrawTrackPathCW::first()
{
    const QPointF start = m_sampler.pointAtPercent(m_percent);
    if (accept(start))
        return start;
    return nextAccepted(start);
}

std::optional<QPointF> DrawTrackPathCW::nextAccepted(const std::optional<QPointF> &)
{
    for (std::optional<QPointF> p = step(std::nullopt); p; p = step(std::nullopt)) {
        if (accept(*p)) {
            m_visited.insert(keyOf(*p));
            return p;
        }
    }
    return std::nullopt;
}

// Rounded before snapping, so a sample just short of a corner at the right or lower end of an
// edge still reaches that corner.
std::optional<QPointF> DrawTrackPathCW::step(const std::optional<QPointF> &)
{
    m_percent += m_stepPercent;
    if (m_percent > 1.0)
        return std::nullopt;
    return snapDown(m_sampler.pointAtPercent(m_percent).toPoint());
}

bool DrawTrackPathCW::accept(const QPointF &p)
{
    return !m_visited.contains(keyOf(p));
}

void DrawTrackPathCW::clearVisited()
{
    m_visited.clear();
}
