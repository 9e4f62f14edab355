#include "shape/drawtrackpathccw.h"

#include "shape/drawtrackpathcw.h"

#include <algorithm>

namespace {

bool isClosed(const QPainterPath &outline)
{
    if (outline.elementCount() < 2)
        return false;
    const QPointF start(outline.elementAt(0).x, outline.elementAt(0).y);
    return QLineF(start, outline.currentPosition()).length() < 1e-6;
}

} // namespace

DrawTrackPathCCW::DrawTrackPathCCW(const QPainterPath *outline) : DrawTrackInterface(outline)
{
    widenToGrid();
    DrawTrackPathCW forward(outline);
    for (std::optional<QPointF> p = forward.next(); p; p = forward.next())
        m_positions.append(*p);
    if (isClosed(*outline) && !m_positions.isEmpty())
        std::reverse(m_positions.begin() + 1, m_positions.end());
    else
        std::reverse(m_positions.begin(), m_positions.end());
    m_current = first();
}

void DrawTrackPathCCW::restart()
{
    m_current = first();
}

std::optional<QPointF> DrawTrackPathCCW::next()
{
    const std::optional<QPointF> position = m_current;
    m_current = nextAccepted(m_current);
    return position;
}

std::optional<QPointF> DrawTrackPathCCW::first()
{
    m_index = 0;
    if (m_positions.isEmpty())
        return std::nullopt;
    return m_positions.constFirst();
}

std::optional<QPointF> DrawTrackPathCCW::nextAccepted(const std::optional<QPointF> &from)
{
    return step(from);
}

std::optional<QPointF> DrawTrackPathCCW::step(const std::optional<QPointF> &from)
{
    if (!from || m_index + 1 >= m_positions.size()) {
        m_index = m_positions.size();
        return std::nullopt;
    }
    return m_positions.at(++m_index);
}
