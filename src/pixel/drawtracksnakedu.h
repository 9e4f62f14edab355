#pragma once

#include "pixel/drawtracksnakeud.h"

// The up-down snake starting with its left column bottom to top.
class DrawTrackSnakeDU : public DrawTrackSnakeUD
{
public:
    explicit DrawTrackSnakeDU(const QPainterPath *outline);

    std::optional<QPointF> first() override;
};
