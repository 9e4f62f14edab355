/*
 * Walks the grid positions of an outline one at a time, in an order the subclass chosen by
 * create() defines. A subclass supplies first() and step(); the code here repeats step() until
 * accept() takes a position or the track ends. m_current holds the position that next() will hand
 * out.
 */
#include "pixel/drawtrackinterface.h"

#include "core/drawsettings.h"
#include "pixel/drawtrackpathccw.h"
#include "pixel/drawtrackpathcw.h"
#include "pixel/drawtracksnakedu.h"
#include "pixel/drawtracksnakelr.h"
#include "pixel/drawtracksnakerl.h"
#include "pixel/drawtracksnakeud.h"
#include "pixel/drawtrackunifylr.h"
#include "pixel/drawtrackunifyud.h"
#include "core/gridhelpers.h"

// Keeps the pointer, so the outline must outlive the track. The origin is only a placeholder:
// first() is virtual and cannot reach the subclass from here, so subclass constructors set
// m_current.
DrawTrackInterface::DrawTrackInterface(const QPainterPath *outline)
    : m_current(QPointF(0, 0)), m_gridRect(outline->controlPointRect()), m_outline(outline)
{ }

DrawTrackInterface::~DrawTrackInterface() = default;

void DrawTrackInterface::restart()
{
    m_current = first();
}

// Returns the stored position and looks up the one after it. Once the track has ended, further
// calls keep returning nullopt.
std::optional<QPointF> DrawTrackInterface::next()
{
    const std::optional<QPointF> position = m_current;
    m_current = nextAccepted(m_current);
    return position;
}

std::optional<QPointF> DrawTrackInterface::nextAccepted(const std::optional<QPointF> &from)
{
    std::optional<QPointF> p = from;
    while (p) {
        // A step may also advance state of the subclass, such as a snake's direction, so rejected
        // positions still count as steps. The loop relies on step() returning nullopt in the end.
        p = step(p);
        if (p && accept(*p))
            return p;
    }
    return std::nullopt;
}

// Odd-even containment, the fill rule of every outline the shapes make: for a grid-aligned
// rectangle this takes the corners on its top and left edges and inside it.
bool DrawTrackInterface::accept(const QPointF &p)
{
    return m_outline->contains(p);
}

void DrawTrackInterface::widenToGrid()
{
    m_gridRect = QRectF(snapDown(m_gridRect.topLeft()), snapUp(m_gridRect.bottomRight()));
}

std::optional<QPointF> DrawTrackInterface::firstFrom(const QPointF &start)
{
    // The start needs its own test, because nextAccepted() only tests positions after a step.
    if (accept(start))
        return start;
    return nextAccepted(start);
}

std::unique_ptr<DrawTrackInterface> DrawTrackInterface::create(int drawDirection,
                                                               const QPainterPath *outline)
{
    switch (drawDirection) {
    case Draw::SNAKE_RIGHT_LEFT:
        return std::make_unique<DrawTrackSnakeRL>(outline);
    case Draw::SNAKE_UP_DOWN:
        return std::make_unique<DrawTrackSnakeUD>(outline);
    case Draw::SNAKE_DOWN_UP:
        return std::make_unique<DrawTrackSnakeDU>(outline);
    case Draw::UNIFY_LEFT_RIGHT:
        return std::make_unique<DrawTrackUnifyLR>(outline);
    case Draw::UNIFY_UP_DOWN:
        return std::make_unique<DrawTrackUnifyUD>(outline);
    case Draw::CLOCKWISE:
        return std::make_unique<DrawTrackPathCW>(outline);
    case Draw::COUNTER_CLOCKWISE:
        return std::make_unique<DrawTrackPathCCW>(outline);
    // Unknown values land here too, so the caller always gets a track.
    case Draw::SNAKE_LEFT_RIGHT:
    case Draw::UNIFY_RIGHT_LEFT: // has no track of its own
    case Draw::UNIFY_DOWN_UP: // has no track of its own
    default:
        return std::make_unique<DrawTrackSnakeLR>(outline);
    }
}
