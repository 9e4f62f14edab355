#include "shape/evenplacement.h"

#include "core/drawsettings.h"
#include "core/gridhelpers.h"

#include <QLineF>
#include <QMap>
#include <QSet>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Two points this far apart, or further, cannot share a cell: one of their coordinates
// differs by at least a whole pitch.
const double SURELY_APART = GRID_PITCH * std::sqrt(2.0);
// Growing a small outline to the size where it surely fits is searched one unit at a time;
// past this many sizes that size itself is named.
constexpr int MAX_SIZES_SEARCHED = 200000;
// Straight pieces per curve of the outline: a quarter of a circle 3 000 units across strays
// less than a hundredth of a unit from them.
constexpr int CURVE_PIECES = 256;

QPointF anchorOf(const QPainterPath &outline, bool closed)
{
    if (outline.elementCount() == 0)
        return QPointF();
    return closed ? outline.boundingRect().topLeft() : QPointF(outline.elementAt(0));
}

} // namespace

EvenPlacement::EvenPlacement(const QPainterPath &outline, int count, int drawDirection)
    : m_outline(outline), m_count(count), m_closed(closed(outline))
{
    if (count < 1 || count > MAX_COUNT || !(outline.length() > 0))
        return;
    m_fits = distinctCells(points(outline, count), &m_positions);
    if (m_fits)
        order(drawDirection);
    else
        m_positions.clear();
}

bool EvenPlacement::closed(const QPainterPath &outline)
{
    const int n = outline.elementCount();
    return n > 2 && QPointF(outline.elementAt(0)) == QPointF(outline.elementAt(n - 1));
}

QSizeF EvenPlacement::sizeOf(const QPainterPath &outline)
{
    if (closed(outline))
        return outline.boundingRect().size();
    return QSizeF(outline.length(), 0);
}

// The outline as a fine polyline, walked by its length. Measured the same way at every size,
// so that the points of a grown outline are the grown points: the search for the smallest
// size that fits tests the very points a drawing of that size gets.
QVector<QPointF> EvenPlacement::points(const QPainterPath &outline, int count)
{
    QVector<QPointF> result;
    if (count < 1)
        return result;
    QVector<QPointF> line;
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element &e = outline.elementAt(i);
        if (e.type == QPainterPath::CurveToElement && i + 2 < outline.elementCount()) {
            const QPointF p0 = line.isEmpty() ? QPointF(e) : line.constLast();
            const QPointF p1 = e;
            const QPointF p2 = outline.elementAt(i + 1);
            const QPointF p3 = outline.elementAt(i + 2);
            for (int k = 1; k <= CURVE_PIECES; ++k) {
                const double t = double(k) / CURVE_PIECES;
                const double m = 1 - t;
                line.append(p0 * (m * m * m) + p1 * (3 * m * m * t) + p2 * (3 * m * t * t)
                            + p3 * (t * t * t));
            }
            i += 2;
        } else {
            line.append(QPointF(e));
        }
    }
    QVector<double> running(line.size(), 0.0);
    for (int i = 1; i < line.size(); ++i)
        running[i] = running[i - 1] + QLineF(line.at(i - 1), line.at(i)).length();
    const double length = running.isEmpty() ? 0.0 : running.constLast();
    if (!(length > 0))
        return result;
    result.reserve(count);
    // A closed outline's end is its start again: the spacing divides the length N times.
    const int gaps = closed(outline) ? count : count - 1;
    int piece = 1;
    for (int i = 0; i < count; ++i) {
        const double at = gaps == 0 ? 0.0 : length * i / gaps;
        while (piece < line.size() - 1 && running.at(piece) < at)
            ++piece;
        const double span = running.at(piece) - running.at(piece - 1);
        const double t = span > 0 ? qBound(0.0, (at - running.at(piece - 1)) / span, 1.0) : 0.0;
        result.append(line.at(piece - 1) + (line.at(piece) - line.at(piece - 1)) * t);
    }
    return result;
}

bool EvenPlacement::distinctCells(const QVector<QPointF> &points, QVector<QPointF> *cells)
{
    QSet<QPoint> taken;
    taken.reserve(points.size());
    if (cells) {
        cells->clear();
        cells->reserve(points.size());
    }
    for (const QPointF &p : points) {
        const QPoint cell = gridIndex(p);
        if (taken.contains(cell))
            return false;
        taken.insert(cell);
        if (cells)
            cells->append(snapDown(p));
    }
    return true;
}

QPainterPath EvenPlacement::scaled(double factor) const
{
    const QPointF anchor = anchorOf(m_outline, m_closed);
    QTransform grow;
    grow.translate(anchor.x(), anchor.y());
    grow.scale(factor, factor);
    grow.translate(-anchor.x(), -anchor.y());
    return grow.map(m_outline);
}

QSizeF EvenPlacement::smallestSizeThatFits() const
{
    const QSizeF own = size();
    if (m_fits || m_count < 1 || m_count > MAX_COUNT || !(m_outline.length() > 0))
        return own;
    const QVector<QPointF> base = points(m_outline, m_count);
    const QPointF anchor = anchorOf(m_outline, m_closed);
    const auto grown = [&](double factor) {
        QVector<QPointF> moved;
        moved.reserve(base.size());
        for (const QPointF &p : base)
            moved.append(anchor + (p - anchor) * factor);
        return moved;
    };

    // Where it surely fits: the two closest points a diagonal of a cell apart.
    double closest = std::numeric_limits<double>::infinity();
    for (int i = 0; i < base.size(); ++i) {
        for (int j = i + 1; j < base.size(); ++j)
            closest = std::min(closest, QLineF(base.at(i), base.at(j)).length());
    }
    const double largestFactor = closest > 0 ? SURELY_APART / closest * (1 + 1e-9) : 1.0;

    // Where it cannot fit yet: a closed outline crosses each grid line of its box at most twice,
    // an open straight one once, and it enters a new cell only by crossing one.
    const QRectF box = m_outline.boundingRect();
    const double span = box.width() + box.height();
    const double cellsPerFactor = span / GRID_PITCH * (m_closed ? 2.0 : 1.0);
    const double fixedCells = m_closed ? 4.0 : 2.0;
    const double smallestFactor
            = std::max(1.0, cellsPerFactor > 0 ? (m_count - fixedCells) / cellsPerFactor : 1.0);

    const double side = m_closed ? std::max(own.width(), own.height()) : own.width();
    const double firstSide = std::ceil(side * smallestFactor);
    const double lastSide = std::ceil(side * largestFactor);
    for (int step = 0; step < MAX_SIZES_SEARCHED && firstSide + step <= lastSide; ++step) {
        const double factor = (firstSide + step) / side;
        if (factor > 1.0 && distinctCells(grown(factor), nullptr))
            return own * factor;
    }
    return own * (lastSide / side);
}

// The order the draw direction's track gives: along the outline for the path tracks, line by
// line over the grid for the others, a snake turning at every line after its first one.
void EvenPlacement::order(int drawDirection)
{
    if (drawDirection == Draw::CLOCKWISE)
        return;
    if (drawDirection == Draw::COUNTER_CLOCKWISE) {
        // Against the drawing order from the same start: a ring turns back at its first pixel,
        // a line starts at its end.
        if (m_closed)
            std::reverse(m_positions.begin() + 1, m_positions.end());
        else
            std::reverse(m_positions.begin(), m_positions.end());
        return;
    }
    bool rows = true;
    bool backward = false;
    bool snake = true;
    switch (drawDirection) {
    case Draw::SNAKE_RIGHT_LEFT:
        backward = true;
        break;
    case Draw::SNAKE_UP_DOWN:
        rows = false;
        break;
    case Draw::SNAKE_DOWN_UP:
        rows = false;
        backward = true;
        break;
    case Draw::UNIFY_LEFT_RIGHT:
        snake = false;
        break;
    case Draw::UNIFY_RIGHT_LEFT:
        snake = false;
        backward = true;
        break;
    case Draw::UNIFY_UP_DOWN:
        rows = false;
        snake = false;
        break;
    case Draw::UNIFY_DOWN_UP:
        rows = false;
        snake = false;
        backward = true;
        break;
    default:
        break;
    }
    QMap<int, QVector<QPointF>> lines;
    for (const QPointF &p : qAsConst(m_positions)) {
        const QPoint cell = gridIndex(p);
        lines[rows ? cell.y() : cell.x()].append(p);
    }
    m_positions.clear();
    const int firstLine = lines.isEmpty() ? 0 : lines.firstKey();
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        QVector<QPointF> &line = it.value();
        std::sort(line.begin(), line.end(), [rows](const QPointF &a, const QPointF &b) {
            return rows ? a.x() < b.x() : a.y() < b.y();
        });
        const bool turned = snake && (it.key() - firstLine) % 2 != 0;
        if (backward != turned)
            std::reverse(line.begin(), line.end());
        m_positions += line;
    }
}
