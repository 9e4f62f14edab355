#pragma once

#include "shape/drawtrackinterface.h"

#include <QVector>

// The clockwise walk's corners the other way round: on a closed outline it starts at the same
// corner and goes round against the drawing order; on an open outline it runs from the end
// back to the start. Walking backwards along the outline would snap samples differently and
// miss corners the forward walk reaches, so the forward walk's corners are reused.
class DrawTrackPathCCW : public DrawTrackInterface
{
public:
    explicit DrawTrackPathCCW(const QPainterPath *outline);

    void restart() override;
    std::optional<QPointF> next() override;
    std::optional<QPointF> first() override;
    std::optional<QPointF> nextAccepted(const std::optional<QPointF> &from) override;
    std::optional<QPointF> step(const std::optional<QPointF> &from) override;

private:
    QVector<QPointF> m_positions;
    int m_index = 0;
};
