#pragma once

#include "pixel/drawtrackinterface.h"

// Columns of the outline alternating in direction: the left column top to bottom, the next
// bottom to top, and so on rightwards.
class DrawTrackSnakeUD : public DrawTrackInterface
{
public:
    explicit DrawTrackSnakeUD(const QPainterPath *outline);

    std::optional<QPointF> first() override;
    std::optional<QPointF> step(const std::optional<QPointF> &from) override;

protected:
    // For subclasses, which set the first position themselves once fully constructed.
    DrawTrackSnakeUD(const QPainterPath *outline, int direction);

    // 0 moving down, 1 moving up.
    int m_direction;
};
