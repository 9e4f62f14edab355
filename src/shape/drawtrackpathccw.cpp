/*
 * Collects the whole forward walk, then reverses it into the list.
 */
#include "shape/drawtrackpathccw.h"

#include "shape/drawtrackpathcw.h"

#include <algorithm>

namespace {

bool isClosed(const QPainterPath &outline)
{
    // A lone element has no separate end to compare, so it counts as open.
    if (outline.elementCount() < 2)
        return false;
    const QPointF start(outline.elementAt(0).x, outline.elementAt(0).y);
    return QLineF(start, outline.currentPosition()).length() < 1e-6;
}

} // namespace

DrawTrackPathCCW::DrawTrackPathCCW(const QPainterPath *outline) : DrawTrackList(outline)
{
    widenToGrid();
    DrawTrackPathCW forward(outline);
    for (std::optional<QPointF> p = forward.next(); p; p = forward.next())
        m_positions.append(*p);
    // Corners A B C D become A D C B when closed and D C B A when open.
    if (isClosed(*outline) && !m_positions.isEmpty())
        std::reverse(m_positions.begin() + 1, m_positions.end());
    else
        std::reverse(m_positions.begin(), m_positions.end());
    m_current = first();
}
