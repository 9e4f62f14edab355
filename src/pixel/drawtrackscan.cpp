/*
 * Computes the full list of accepted corners once, in the constructor, and afterwards only moves
 * an index along it. restart() and first() rewind that index without building again, so a later
 * change to the outline is not picked up. m_current is the corner that next() returns, and m_index
 * is its place in the list.
 */
#include "pixel/drawtrackscan.h"

#include "core/gridhelpers.h"

#include <algorithm>

DrawTrackScan::DrawTrackScan(const QPainterPath *outline, Lines lines, Start start, Turn turn)
    : DrawTrackInterface(outline), m_lines(lines), m_start(start), m_turn(turn)
{
    // The scan starts from gridRect's edges, so they must lie on the grid before build() adds
    // whole pitches to them.
    widenToGrid();
    build();
    m_current = first();
}

// The corners on gridRect's right and bottom edges lie beyond the outline, so scanning the
// corners inside gridRect up to but not on those edges covers every cell the outline can hold.
void DrawTrackScan::build()
{
    m_positions.clear();
    if (m_outline->isEmpty() || m_gridRect.isEmpty())
        return;
    const bool rows = m_lines == Lines::Rows;
    const double lineFrom = rows ? m_gridRect.top() : m_gridRect.left();
    const double lineTo = rows ? m_gridRect.bottom() : m_gridRect.right();
    const double alongFrom = rows ? m_gridRect.left() : m_gridRect.top();
    const double alongTo = rows ? m_gridRect.right() : m_gridRect.bottom();

    int firstFilledLine = -1;
    int lineIndex = 0;
    QVector<QPointF> line;
    for (double across = lineFrom; across < lineTo; across += GRID_PITCH, ++lineIndex) {
        line.clear();
        for (double along = alongFrom; along < alongTo; along += GRID_PITCH) {
            const QPointF p = rows ? QPointF(along, across) : QPointF(across, along);
            if (accept(p))
                line.append(p);
        }
        if (line.isEmpty())
            continue;
        if (firstFilledLine < 0)
            firstFilledLine = lineIndex;
        const bool turned = m_turn == Turn::Snake && (lineIndex - firstFilledLine) % 2 == 1;
        // Turning flips the start direction, so a Backward start on a turned line gives a forward
        // run.
        const bool backward = (m_start == Start::Backward) != turned;
        if (backward)
            std::reverse(line.begin(), line.end());
        m_positions += line;
    }
}

void DrawTrackScan::restart()
{
    m_current = first();
}

std::optional<QPointF> DrawTrackScan::next()
{
    const std::optional<QPointF> position = m_current;
    m_current = nextAccepted(m_current);
    return position;
}

std::optional<QPointF> DrawTrackScan::first()
{
    m_index = 0;
    if (m_positions.isEmpty())
        return std::nullopt;
    return m_positions.constFirst();
}

std::optional<QPointF> DrawTrackScan::nextAccepted(const std::optional<QPointF> &from)
{
    return step(from);
}

// Every position of the list is inside the outline; stepping moves along the list.
std::optional<QPointF> DrawTrackScan::step(const std::optional<QPointF> &from)
{
    // With three positions, the step from index 2 sets the index to 3, and later steps end here
    // too.
    if (!from || m_index + 1 >= m_positions.size()) {
        m_index = m_positions.size();
        return std::nullopt;
    }
    return m_positions.at(++m_index);
}
