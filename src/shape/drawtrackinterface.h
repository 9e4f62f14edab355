#pragma once

#include "shape/painterpathmetatype.h"
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <memory>
#include <optional>

class OutlineInterior;

// Hands out, one by one, the grid corners at which pixels are created for a finished outline.
// No position (std::nullopt) marks the end of the track; the corner (0, 0) is an ordinary one.
// The area tracks scan gridRect and keep the corners inside the outline; the path tracks walk
// along the outline. The outline is not owned and must outlive the track.
class DrawTrackInterface
{
public:
    explicit DrawTrackInterface(const QPainterPath *outline);
    virtual ~DrawTrackInterface();

    DrawTrackInterface(const DrawTrackInterface &) = delete;
    DrawTrackInterface &operator=(const DrawTrackInterface &) = delete;

    // Starts the track again from its first position.
    virtual void restart();
    virtual std::optional<QPointF> next();
    virtual std::optional<QPointF> first() = 0;
    virtual std::optional<QPointF> nextAccepted(const std::optional<QPointF> &from);
    virtual std::optional<QPointF> step(const std::optional<QPointF> &from) = 0;
    virtual bool accept(const QPointF &p);

    // The track for a command's draw direction; unknown directions get the left-right snake.
    static std::unique_ptr<DrawTrackInterface> create(int drawDirection,
                                                      const QPainterPath *outline);

    QRectF gridRect() const { return m_gridRect; }

protected:
    // Widens gridRect to the grid, one grid line beyond the outline on the right and bottom.
    void widenToGrid();

    std::optional<QPointF> m_current;
    QRectF m_gridRect;
    const QPainterPath *m_outline;
    // Made on the first question: the path tracks never ask it.
    std::unique_ptr<OutlineInterior> m_interior;
};
