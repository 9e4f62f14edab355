#pragma once

#include "pixel/drawtrackinterface.h"

// Every column of the outline top to bottom, left column first.
class DrawTrackUnifyUD : public DrawTrackInterface
{
public:
    explicit DrawTrackUnifyUD(const QPainterPath *outline);

    std::optional<QPointF> first() override;
    std::optional<QPointF> step(const std::optional<QPointF> &from) override;
};
