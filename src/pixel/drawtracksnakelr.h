#pragma once

#include "pixel/drawtrackinterface.h"

// Rows of the outline alternating in direction: the top row left to right, the next right to
// left, and so on downwards. Cells outside the outline are skipped without breaking the pattern.
class DrawTrackSnakeLR : public DrawTrackInterface
{
public:
    explicit DrawTrackSnakeLR(const QPainterPath *outline);

    std::optional<QPointF> first() override;
    std::optional<QPointF> step(const std::optional<QPointF> &from) override;

protected:
    // For subclasses, which set the first position themselves once fully constructed.
    DrawTrackSnakeLR(const QPainterPath *outline, int direction);

    // 0 moving right, 1 moving left.
    int m_direction;
};
