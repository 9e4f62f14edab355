/*
 * Turns wiring runs into coloured triangles in two stages. fromRuns passes each run to addRun,
 * which keeps its path, colour, arrow corners and marker centres; triangles later expands these
 * into one flat vertex list. That list is sized beforehand by triangleVertexCount, and the put
 * helpers write through a moving pointer without a bounds check, so the counting and the writing
 * must change together.
 */
#include "render/wiringlayout.h"

#include "core/pixeladdress.h"
#include "core/wiringrun.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace {

using Vertex = QSGGeometry::ColoredPoint2D;

struct Paint
{
    uchar r, g, b, a;
};

Paint premultiplied(const QColor &color)
{
    const QRgb p = qPremultiply(color.rgba());
    return {uchar(qRed(p)), uchar(qGreen(p)), uchar(qBlue(p)), uchar(qAlpha(p))};
}

void put(Vertex *&v, const QPointF &p, const Paint &c)
{
    (v++)->set(float(p.x()), float(p.y()), c.r, c.g, c.b, c.a);
}

// A band of the given width along from-to, as two triangles.
void putBand(Vertex *&v, const QPointF &from, const QPointF &to, double width, const Paint &c)
{
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    // Without a length there is no direction to divide by, and no vertices are written. The count
    // still holds because addRun stores no arrow for such a segment.
    if (length <= 0)
        return;
    // Half the width at right angles to the band: from (0, 0) to (10, 0) with width 3 this is (0,
    // 1.5).
    const QPointF across(-along.y() / length * width / 2, along.x() / length * width / 2);
    put(v, from + across, c);
    put(v, to + across, c);
    put(v, from - across, c);
    put(v, from - across, c);
    put(v, to + across, c);
    put(v, to - across, c);
}

} // namespace

QColor WiringLayout::lineColor(int universe)
{
    const QColor base = PixelAddress(universe, 0).universeColor();
    // Integer division rounds down: a component of 0 becomes 127, 100 becomes 177 and 255 stays
    // 255.
    return QColor((base.red() + 255) / 2, (base.green() + 255) / 2, (base.blue() + 255) / 2);
}

WiringLayout WiringLayout::fromRuns(const QVector<WiringRun> &runs)
{
    WiringLayout layout;
    for (const WiringRun &run : runs)
        layout.addRun(run);
    return layout;
}

void WiringLayout::addRun(const WiringRun &wiring)
{
    // constFirst and constLast below need at least one point in the path.
    if (wiring.isEmpty())
        return;
    Run run;
    run.universe = wiring.universe;
    run.color = lineColor(wiring.universe);
    run.path = wiring.path;
    run.arrows.reserve(run.path.size() - 1);
    for (int i = 1; i < run.path.size(); ++i) {
        const QPointF from = run.path.at(i - 1);
        const QPointF to = run.path.at(i);
        const QPointF along = to - from;
        const double length = std::hypot(along.x(), along.y());
        // Two pixels on one spot (possible in files from elsewhere) have no direction between
        // them.
        if (length <= 0)
            continue;
        const QPointF unit = along / length;
        const QPointF normal(-unit.y(), unit.x());
        const QPointF middle = (from + to) / 2;
        Arrow arrow;
        // Kept with the arrow because a skipped segment shifts the later arrows' places in the
        // list.
        arrow.segment = i - 1;
        // From (0, 0) to (40, 0) the middle is (20, 0), the tip (26, 0) and the base corners (14,
        // 7) and (14, -7).
        arrow.tip = middle + unit * (ARROW_LENGTH / 2);
        const QPointF base = middle - unit * (ARROW_LENGTH / 2);
        arrow.left = base + normal * ARROW_HALF_WIDTH;
        arrow.right = base - normal * ARROW_HALF_WIDTH;
        run.arrows.append(arrow);
    }
    run.start = run.path.constFirst();
    run.end = run.path.constLast();
    m_runs.append(run);
}

int WiringLayout::triangleVertexCount() const
{
    // Three pixels on different spots need 2 * 9 + 16 * 6 + 4 * 6 = 138 vertices; a single pixel
    // still needs 120 for its markers.
    int count = 0;
    for (const Run &run : m_runs)
        count += run.arrows.size() * VERTICES_PER_SEGMENT + RING_SEGMENTS * 6 + 4 * 6;
    return count;
}

QVector<QSGGeometry::ColoredPoint2D> WiringLayout::triangles() const
{
    QVector<Vertex> vertices(triangleVertexCount());
    Vertex *v = vertices.data();
    for (const Run &run : m_runs) {
        const Paint paint = premultiplied(run.color);
        for (const Arrow &head : run.arrows) {
            putBand(v, run.path.at(head.segment), run.path.at(head.segment + 1), LINE_WIDTH, paint);
            put(v, head.tip, paint);
            put(v, head.left, paint);
            put(v, head.right, paint);
        }
        // The ring: a band around the circle, one quad per step.
        const double outer = RING_RADIUS + RING_WIDTH / 2;
        const double inner = RING_RADIUS - RING_WIDTH / 2;
        for (int k = 0; k < RING_SEGMENTS; ++k) {
            const double a0 = 2 * M_PI * k / RING_SEGMENTS;
            const double a1 = 2 * M_PI * (k + 1) / RING_SEGMENTS;
            const QPointF d0(std::cos(a0), std::sin(a0));
            const QPointF d1(std::cos(a1), std::sin(a1));
            put(v, run.start + d0 * outer, paint);
            put(v, run.start + d1 * outer, paint);
            put(v, run.start + d0 * inner, paint);
            put(v, run.start + d0 * inner, paint);
            put(v, run.start + d1 * outer, paint);
            put(v, run.start + d1 * inner, paint);
        }
        // The square: four bands along its sides, each running a half width past the corners
        // so that the corners are filled.
        const double h = SQUARE_HALF_SIZE;
        // With h = 12 and w = 1.5 the horizontal bands reach from -13.5 to 13.5 and so fill the
        // corners; the vertical ones need only span -12 to 12.
        const double w = SQUARE_WIDTH / 2;
        const QPointF c = run.end;
        putBand(v, c + QPointF(-h - w, -h), c + QPointF(h + w, -h), SQUARE_WIDTH, paint);
        putBand(v, c + QPointF(h, -h), c + QPointF(h, h), SQUARE_WIDTH, paint);
        putBand(v, c + QPointF(h + w, h), c + QPointF(-h - w, h), SQUARE_WIDTH, paint);
        putBand(v, c + QPointF(-h, h), c + QPointF(-h, -h), SQUARE_WIDTH, paint);
    }
    // Checks in debug builds that the vertices written match the count exactly.
    Q_ASSERT(v == vertices.data() + vertices.size());
    return vertices;
}
