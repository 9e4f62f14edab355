#pragma once

#include <QColor>
#include <QPointF>
#include <QSGGeometry>
#include <QVector>

class WiringRun;

// The wiring overlay's shapes for one map's wiring runs: per run a line from each pixel's centre
// to the centre of the pixel on the next channel, an arrow head on every segment, a ring on the
// run's first pixel and a square on its last. Worked out from plain runs, so it needs no
// window; the overlay's node uploads triangles() as they are.
class WiringLayout
{
public:
    // Sizes in map units, so the overlay scales with the map like the pixels do.
    static constexpr float LINE_WIDTH = 3.0f;
    static constexpr float ARROW_LENGTH = 12.0f;
    static constexpr float ARROW_HALF_WIDTH = 7.0f;
    static constexpr float RING_RADIUS = 9.0f;
    static constexpr float RING_WIDTH = 3.0f;
    static constexpr int RING_SEGMENTS = 16;
    static constexpr float SQUARE_HALF_SIZE = 12.0f;
    static constexpr float SQUARE_WIDTH = 3.0f;
    // Triangle vertices per segment: its line as two triangles, then its arrow head.
    static constexpr int VERTICES_PER_SEGMENT = 9;

    struct Arrow
    {
        int segment = 0; // from path[segment] to path[segment + 1]
        QPointF tip;
        QPointF left; // the base corners, left and right of the direction of travel
        QPointF right;
    };

    // One wiring run: one universe group of one map.
    struct Run
    {
        int universe = -1;
        QColor color; // the universe colour, brightened for the dark map
        QVector<QPointF> path; // pixel centres in channel order
        QVector<Arrow> arrows; // one per segment of path with a length, in path order
        QPointF start; // the first channel's pixel: the ring
        QPointF end; // the last channel's pixel: the square
    };

    WiringLayout() = default;
    // The runs in the order given (universe order, as the model hands them out); an empty
    // run has no shapes.
    static WiringLayout fromRuns(const QVector<WiringRun> &runs);

    const QVector<Run> &runs() const { return m_runs; }
    bool isEmpty() const { return m_runs.isEmpty(); }

    // Everything as one list of triangles in colour, run after run in universe order: per
    // segment its line and arrow head (VERTICES_PER_SEGMENT vertices, in channel order), then
    // the run's ring and square. Colours are premultiplied, as the vertex colour material wants.
    QVector<QSGGeometry::ColoredPoint2D> triangles() const;
    int triangleVertexCount() const;

    // The universe colour mixed halfway towards white, so that it shows on a dark map and on
    // the pixels of its own colour.
    static QColor lineColor(int universe);

private:
    void addRun(const WiringRun &wiring);

    QVector<Run> m_runs;
};
