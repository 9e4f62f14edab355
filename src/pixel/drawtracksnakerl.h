#pragma once

#include "pixel/drawtracksnakelr.h"

// The left-right snake starting with its top row right to left.
class DrawTrackSnakeRL : public DrawTrackSnakeLR
{
public:
    explicit DrawTrackSnakeRL(const QPainterPath *outline);

    std::optional<QPointF> first() override;
};
