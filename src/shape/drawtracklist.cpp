/*
 * Steps through a precomputed list by index; first rewinds it, so it must run before stepping.
 */
#include "shape/drawtracklist.h"

std::optional<QPointF> DrawTrackList::first()
{
    m_index = 0;
    if (m_positions.isEmpty())
        return std::nullopt;
    return m_positions.constFirst();
}

std::optional<QPointF> DrawTrackList::nextAccepted(const std::optional<QPointF> &from)
{
    return step(from);
}

std::optional<QPointF> DrawTrackList::step(const std::optional<QPointF> &from)
{
    // Only the emptiness of from matters; the place comes from m_index. With three positions,
    // index 2 is the last.
    if (!from || m_index + 1 >= m_positions.size()) {
        m_index = m_positions.size();
        return std::nullopt;
    }
    return m_positions.at(++m_index);
}
