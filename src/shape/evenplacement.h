#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QVector>

// Exactly N pixels along a circle or a line, spaced evenly by length along the outline, each
// at the top-left corner of the cell its point falls in, handed out in the order of a draw
// track. A closed outline (a circle) spreads them over its whole length from its start; an
// open one (a line) puts the first and the last on its ends.
class EvenPlacement
{
public:
    // The most pixels one outline may be asked for.
    static constexpr int MAX_COUNT = 10000;

    EvenPlacement(const QPainterPath &outline, int count, int drawDirection);

    // Whether every pixel has a cell of its own; an outline of no length fits nothing.
    bool fits() const { return m_fits; }
    // The pixels' positions in the track's order; empty when they do not fit.
    const QVector<QPointF> &positions() const { return m_positions; }
    bool isClosed() const { return m_closed; }
    // The outline's size: the box of a circle, the length of a line (as width, height 0).
    QSizeF size() const { return sizeOf(m_outline); }
    // The smallest size, in whole units of its larger side, to which the outline grows (about
    // its top-left corner for a circle, its start for a line) before its pixels fit at this
    // place; the outline's own size when it fits.
    QSizeF smallestSizeThatFits() const;

    // The points along the outline, in its drawing order, before they are put into cells.
    static QVector<QPointF> points(const QPainterPath &outline, int count);

private:
    static QSizeF sizeOf(const QPainterPath &outline);
    static bool closed(const QPainterPath &outline);
    // The outline grown by the factor about its anchor.
    QPainterPath scaled(double factor) const;
    // The cells of the points, or none when two share one.
    static bool distinctCells(const QVector<QPointF> &points, QVector<QPointF> *cells);
    void order(int drawDirection);

    QPainterPath m_outline;
    int m_count;
    bool m_closed;
    bool m_fits = false;
    QVector<QPointF> m_positions;
};
