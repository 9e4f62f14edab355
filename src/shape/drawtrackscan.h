#pragma once

#include "shape/drawtracklist.h"

// Fills the inside of the outline line by line over the grid: rows from the top down, or
// columns from left to right. Every line runs in the named direction (unify), or the first
// line that holds a pixel runs in the named direction and the lines after it alternate
// (snake). Lines are the grid's: a line that holds no pixel still counts for the alternation,
// so in a shape with a gap every line keeps the direction of its place on the grid.
class DrawTrackScan : public DrawTrackList
{
public:
    enum class Lines { Rows, Columns };
    // Along a row: Forward is left to right; along a column: top to bottom.
    enum class Start { Forward, Backward };
    enum class Turn { Unify, Snake };

    DrawTrackScan(const QPainterPath *outline, Lines lines, Start start, Turn turn);

    Lines lines() const { return m_lines; }
    Start start() const { return m_start; }
    Turn turn() const { return m_turn; }

private:
    // The order is fixed by the outline alone, so it is worked out once.
    void build();

    Lines m_lines;
    Start m_start;
    Turn m_turn;
};
