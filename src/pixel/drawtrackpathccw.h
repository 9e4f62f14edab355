#pragma once

#include "pixel/drawtrackpathcw.h"

// Walks along the outline against its drawing order, from its end back to its start.
class DrawTrackPathCCW : public DrawTrackPathCW
{
public:
    explicit DrawTrackPathCCW(const QPainterPath *outline);

    std::optional<QPointF> step(const std::optional<QPointF> &from) override;
};
