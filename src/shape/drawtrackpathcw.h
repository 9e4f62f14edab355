#pragma once

#include "shape/drawtrackinterface.h"
#include "shape/pathsampler.h"

#include <QPair>
#include <QSet>

// Walks along the outline in its drawing order, about one sample per map unit, and hands out
// each grid corner reached once, in the order first reached.
class DrawTrackPathCW : public DrawTrackInterface
{
public:
    explicit DrawTrackPathCW(const QPainterPath *outline);

    void restart() override;
    std::optional<QPointF> next() override;
    std::optional<QPointF> first() override;
    std::optional<QPointF> nextAccepted(const std::optional<QPointF> &from) override;
    // Ignores from: the walk advances its own fraction along the outline.
    std::optional<QPointF> step(const std::optional<QPointF> &from) override;
    bool accept(const QPointF &p) override;

protected:
    // For subclasses, which set the first position themselves once fully constructed.
    DrawTrackPathCW(const QPainterPath *outline, double startPercent);

    void clearVisited();

    double m_startPercent;
    double m_pathLength;
    double m_stepPercent;
    double m_percent;
    PathSampler m_sampler;
    // The corners handed out so far: a set, so that a walk costs time linear in the outline's
    // length.
    QSet<QPair<double, double>> m_visited;
};
