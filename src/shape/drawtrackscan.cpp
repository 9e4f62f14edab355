#include "shape/drawtrackscan.h"

#include "core/gridhelpers.h"

#include <algorithm>
#include <cmath>

DrawTrackScan::DrawTrackScan(const QPainterPath *outline, Lines lines, Start start, Turn turn)
    : DrawTrackList(outline), m_lines(lines), m_start(start), m_turn(turn)
{
    widenToGrid();
    build();
    m_current = first();
}

// The corners on gridRect's right and bottom edges lie beyond the outline, so scanning the
// corners inside gridRect up to but not on those edges covers every cell the outline can hold.
// The corners are judged row by row whatever the lines, since the inside test keeps the edges
// of one row at hand; the lines then pick them in their own order.
void DrawTrackScan::build()
{
    m_positions.clear();
    if (m_outline->isEmpty() || m_gridRect.isEmpty())
        return;
    const int columns = int(std::ceil(m_gridRect.width() / GRID_PITCH - 1e-9));
    const int rowCount = int(std::ceil(m_gridRect.height() / GRID_PITCH - 1e-9));
    const auto corner = [this](int column, int row) {
        return QPointF(m_gridRect.left() + column * GRID_PITCH,
                       m_gridRect.top() + row * GRID_PITCH);
    };
    QVector<bool> inside(columns * rowCount);
    for (int row = 0; row < rowCount; ++row)
        for (int column = 0; column < columns; ++column)
            inside[row * columns + column] = accept(corner(column, row));

    const bool rows = m_lines == Lines::Rows;
    const int lineCount = rows ? rowCount : columns;
    const int alongCount = rows ? columns : rowCount;
    int firstFilledLine = -1;
    QVector<QPointF> line;
    for (int lineIndex = 0; lineIndex < lineCount; ++lineIndex) {
        line.clear();
        for (int along = 0; along < alongCount; ++along) {
            const int column = rows ? along : lineIndex;
            const int row = rows ? lineIndex : along;
            if (inside.at(row * columns + column))
                line.append(corner(column, row));
        }
        if (line.isEmpty())
            continue;
        if (firstFilledLine < 0)
            firstFilledLine = lineIndex;
        const bool turned = m_turn == Turn::Snake && (lineIndex - firstFilledLine) % 2 == 1;
        const bool backward = (m_start == Start::Backward) != turned;
        if (backward)
            std::reverse(line.begin(), line.end());
        m_positions += line;
    }
}
