/*
 * Supplies the stepping shared by the tracks and picks the concrete track for a draw direction. A
 * track keeps the position to be handed out next in m_current; next returns it and looks ahead
 * through nextAccepted, which repeats the subclass's step until accept agrees. Subclasses may
 * replace any of these stages.
 */
#include "shape/drawtrackinterface.h"

#include "core/drawsettings.h"
#include "core/gridhelpers.h"
#include "shape/drawtrackpathccw.h"
#include "shape/drawtrackpathcw.h"
#include "shape/drawtrackscan.h"
#include "shape/outlineinterior.h"

// The (0, 0) is only a placeholder: first is pure virtual here, so the subclass sets the real
// first position in its own constructor.
DrawTrackInterface::DrawTrackInterface(const QPainterPath *outline)
    : m_current(QPointF(0, 0)), m_gridRect(outline->controlPointRect()), m_outline(outline)
{ }

DrawTrackInterface::~DrawTrackInterface() = default;

void DrawTrackInterface::restart()
{
    m_current = first();
}

std::optional<QPointF> DrawTrackInterface::next()
{
    // Saved before advancing, so the last corner is still returned while m_current already holds
    // the end. From then on each call returns nullopt, since nextAccepted passes an empty position
    // straight through.
    const std::optional<QPointF> position = m_current;
    m_current = nextAccepted(m_current);
    return position;
}

std::optional<QPointF> DrawTrackInterface::nextAccepted(const std::optional<QPointF> &from)
{
    std::optional<QPointF> p = from;
    while (p) {
        p = step(p);
        if (p && accept(*p))
            return p;
    }
    return std::nullopt;
}

// Decided on the flattened outline rather than by QPainterPath::contains, which misjudges a
// ray that grazes a curve's top or bottom and then fills a whole row outside the curve. For a
// grid-aligned rectangle this takes the corners on its top and left edges and inside it.
bool DrawTrackInterface::accept(const QPointF &p)
{
    // Built once from the outline and reused for every later corner, so the outline should not
    // change after the first question.
    if (!m_interior)
        m_interior = std::make_unique<OutlineInterior>(*m_outline);
    return m_interior->contains(p);
}

void DrawTrackInterface::widenToGrid()
{
    // Both corners move outwards, so gridRect never shrinks. It starts from the control points'
    // box, which can be larger than the curve itself.
    m_gridRect = QRectF(snapDown(m_gridRect.topLeft()), snapUp(m_gridRect.bottomRight()));
}

std::unique_ptr<DrawTrackInterface> DrawTrackInterface::create(int drawDirection,
                                                               const QPainterPath *outline)
{
    using Lines = DrawTrackScan::Lines;
    using Start = DrawTrackScan::Start;
    using Turn = DrawTrackScan::Turn;
    // The scans differ only in these three choices; the lambda supplies the shared outline.
    const auto scan = [outline](Lines lines, Start start, Turn turn) {
        return std::make_unique<DrawTrackScan>(outline, lines, start, turn);
    };
    switch (drawDirection) {
    case Draw::SNAKE_RIGHT_LEFT:
        return scan(Lines::Rows, Start::Backward, Turn::Snake);
    case Draw::SNAKE_UP_DOWN:
        return scan(Lines::Columns, Start::Forward, Turn::Snake);
    case Draw::SNAKE_DOWN_UP:
        return scan(Lines::Columns, Start::Backward, Turn::Snake);
    case Draw::UNIFY_LEFT_RIGHT:
        return scan(Lines::Rows, Start::Forward, Turn::Unify);
    case Draw::UNIFY_RIGHT_LEFT:
        return scan(Lines::Rows, Start::Backward, Turn::Unify);
    case Draw::UNIFY_UP_DOWN:
        return scan(Lines::Columns, Start::Forward, Turn::Unify);
    case Draw::UNIFY_DOWN_UP:
        return scan(Lines::Columns, Start::Backward, Turn::Unify);
    case Draw::CLOCKWISE:
        return std::make_unique<DrawTrackPathCW>(outline);
    case Draw::COUNTER_CLOCKWISE:
        return std::make_unique<DrawTrackPathCCW>(outline);
    case Draw::SNAKE_LEFT_RIGHT:
    default:
        return scan(Lines::Rows, Start::Forward, Turn::Snake);
    }
}
