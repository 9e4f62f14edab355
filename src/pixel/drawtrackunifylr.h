#pragma once

#include "pixel/drawtrackinterface.h"

// Every row of the outline left to right, top row first.
class DrawTrackUnifyLR : public DrawTrackInterface
{
public:
    explicit DrawTrackUnifyLR(const QPainterPath *outline);

    std::optional<QPointF> first() override;
    std::optional<QPointF> step(const std::optional<QPointF> &from) override;
};
