/*
 * Checks how the pixels of a wiring run become arrows, end markers and coloured triangles. Each
 * test builds runs from cell centres, passes them to WiringLayout::fromRuns and then reads the
 * resulting runs or the flat vertex list from triangles(). Arrows and vertices are mostly judged
 * by relations such as parallel, centred or at a given distance, so the tests follow the layout's
 * size constants when those change. The vertex test relies on a fixed order: the segments first,
 * then the ring, then the square. Layouts are local to their test, so no state passes between
 * tests.
 */
#include "core/pixeladdress.h"
#include "core/wiringrun.h"
#include "render/wiringlayout.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

using Points = QVector<QPointF>;

// Cells repeat every 40 units but the centre is taken over 39, so the centre of column 1 is at 40
// + 19.5 = 59.5.
constexpr double HALF = 39.0 / 2;

QPointF centreOfCell(int column, int row)
{
    return QPointF(column * 40 + HALF, row * 40 + HALF);
}

// Compares each axis on its own, not the distance. The tolerance has to absorb the rounding of
// vertices, which hold their coordinates as floats while the expected points are doubles.
bool close(const QPointF &a, const QPointF &b, double tolerance = 1e-3)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

// Zero when the vectors are parallel, including when they point opposite ways, so a direction
// check also needs the sign of dot().
double cross(const QPointF &a, const QPointF &b)
{
    return a.x() * b.y() - a.y() * b.x();
}

double dot(const QPointF &a, const QPointF &b)
{
    return a.x() * b.x() + a.y() * b.y();
}

// Drops the colour and widens the float coordinates, so that vertices can be used with the QPointF
// helpers.
QPointF vertexAt(const QVector<QSGGeometry::ColoredPoint2D> &vertices, int i)
{
    return QPointF(vertices.at(i).x, vertices.at(i).y);
}

WiringRun runThrough(int universe, const Points &path)
{
    WiringRun run;
    run.universe = universe;
    run.path = path;
    return run;
}

// Centres of a row-by-row snake over columns by rows cells, from the top left: the order in
// which the data runs through them.
Points snake(int columns, int rows)
{
    // Odd rows are walked from the right: snake(3, 2) visits columns 0, 1, 2 of row 0 and then 2,
    // 1, 0 of row 1, so that consecutive points are always neighbouring cells.
    Points path;
    for (int row = 0; row < rows; ++row) {
        for (int k = 0; k < columns; ++k)
            path.append(centreOfCell(row % 2 ? columns - 1 - k : k, row));
    }
    return path;
}

} // namespace

class TestWiringLayout : public QObject
{
    Q_OBJECT
private slots:
    void arrowsPointAlongTheRun_data();
    void arrowsPointAlongTheRun();
    void snakeArrowsTurnWithTheRun();
    void eachRunHasItsOwnColour();
    void pixelsOnOneSpotGetNoArrow();
    void trianglesFollowTheSegmentsInOrder();
    void emptyRunsHaveNoGeometry();
};

void TestWiringLayout::arrowsPointAlongTheRun_data()
{
    QTest::addColumn<Points>("path");

    QTest::newRow("snake") << snake(4, 3);
    // Rows count downwards, so going from row 3 to row 1 makes y shrink: an arrow here has to
    // point towards negative y.
    QTest::newRow("column upwards")
            << Points {centreOfCell(2, 3), centreOfCell(2, 2), centreOfCell(2, 1)};
    // Jumps between cells that are not neighbours give segments that are neither horizontal nor
    // vertical. The first one spans (120, 40).
    QTest::newRow("diagonal jumps") << Points {centreOfCell(0, 0), centreOfCell(3, 1),
                                               centreOfCell(1, 4), centreOfCell(5, 0)};
    // No segment at all: the start and end are the same point, no arrow is expected and the loop
    // in the test does not run.
    QTest::newRow("one pixel") << Points {centreOfCell(1, 1)};
}

// Every arrow head points from a pixel to the next one, centred on its segment; the ring sits on
// the first pixel and the square on the last one.
void TestWiringLayout::arrowsPointAlongTheRun()
{
    QFETCH(Points, path);

    const WiringLayout layout = WiringLayout::fromRuns({runThrough(0, path)});
    QCOMPARE(layout.runs().size(), 1);
    const WiringLayout::Run &run = layout.runs().first();
    QCOMPARE(run.path, path);
    QCOMPARE(run.start, path.first());
    QCOMPARE(run.end, path.last());
    QCOMPARE(run.arrows.size(), path.size() - 1);
    for (int k = 0; k < run.arrows.size(); ++k) {
        const WiringLayout::Arrow &arrow = run.arrows.at(k);
        QCOMPARE(arrow.segment, k);
        const QPointF along = path.at(k + 1) - path.at(k);
        // The middle of the back edge. Together with the tip it gives the axis of the arrow head,
        // whichever of left and right is on which side.
        const QPointF base = (arrow.left + arrow.right) / 2;
        const QPointF pointing = arrow.tip - base;
        // Parallel to the segment and the same way round, centred on its middle.
        QVERIFY2(std::abs(cross(pointing, along)) < 1e-6 * dot(along, along),
                 qPrintable(QStringLiteral("arrow %1 is not along its segment").arg(k)));
        QVERIFY2(dot(pointing, along) > 0,
                 qPrintable(QStringLiteral("arrow %1 points backwards").arg(k)));
        // Centred means halfway between tip and back edge, not the centroid of the triangle, which
        // would lie nearer to the back edge.
        QVERIFY(close((arrow.tip + base) / 2, (path.at(k) + path.at(k + 1)) / 2));
        QVERIFY(std::abs(std::hypot(pointing.x(), pointing.y()) - WiringLayout::ARROW_LENGTH)
                < 1e-3);
        // The back edge must be perpendicular to the segment and two half widths long. With the
        // checks on the axis this fixes the arrow's shape and size.
        const QPointF across = arrow.left - arrow.right;
        QVERIFY(std::abs(dot(across, along)) < 1e-6 * dot(along, along));
        QVERIFY(std::abs(std::hypot(across.x(), across.y()) - 2 * WiringLayout::ARROW_HALF_WIDTH)
                < 1e-3);
    }
}

void TestWiringLayout::snakeArrowsTurnWithTheRun()
{
    // The path is (0,0), (1,0), (2,0), (2,1), (1,1), (0,1) in columns and rows, so segment 2 is
    // the step down and segment 3 the first one leftwards.
    const WiringLayout layout = WiringLayout::fromRuns({runThrough(0, snake(3, 2))});
    const WiringLayout::Run &run = layout.runs().first();
    // The third segment runs down, the fourth to the left.
    QVERIFY(run.arrows.at(2).tip.y() > run.arrows.at(2).left.y());
    QVERIFY(run.arrows.at(3).tip.x() < run.arrows.at(3).left.x());
}

void TestWiringLayout::eachRunHasItsOwnColour()
{
    const WiringLayout layout
            = WiringLayout::fromRuns({runThrough(0, {centreOfCell(0, 0), centreOfCell(1, 0)}),
                                      runThrough(1, {centreOfCell(2, 0), centreOfCell(3, 0)})});
    QCOMPARE(layout.runs().size(), 2);
    QCOMPARE(layout.runs().at(0).universe, 0);
    QCOMPARE(layout.runs().at(1).universe, 1);

    // Brighter than the universe colour, of the same hue.
    for (const WiringLayout::Run &run : layout.runs()) {
        // The expected hue comes from the universe's own colour. Hue may differ by 2 because the
        // colours are rounded to whole channel values; lightness must rise by more than 40 on Qt's
        // scale of 0 to 255.
        const QColor base = PixelAddress(run.universe, 0).universeColor();
        QCOMPARE(run.color, WiringLayout::lineColor(run.universe));
        QVERIFY(run.color.lightness() > base.lightness() + 40);
        QVERIFY(std::abs(run.color.hslHue() - base.hslHue()) <= 2);
    }
    QVERIFY(layout.runs().at(0).color != layout.runs().at(1).color);

    // Each run's triangles in its own colour, run after run.
    const QVector<QSGGeometry::ColoredPoint2D> vertices = layout.triangles();
    // Halving works only because both runs have two pixels and therefore the same number of
    // vertices. Runs of different length would need their own offsets.
    const int perRun = vertices.size() / 2;
    for (int r = 0; r < 2; ++r) {
        const QColor color = layout.runs().at(r).color;
        for (int i = r * perRun; i < (r + 1) * perRun; ++i) {
            QCOMPARE(int(vertices.at(i).r), color.red());
            QCOMPARE(int(vertices.at(i).g), color.green());
            QCOMPARE(int(vertices.at(i).b), color.blue());
        }
    }
}

void TestWiringLayout::pixelsOnOneSpotGetNoArrow()
{
    // The first two pixels coincide, so the segment between them has no direction to point in.
    const WiringLayout layout = WiringLayout::fromRuns(
            {runThrough(0, {centreOfCell(0, 0), centreOfCell(0, 0), centreOfCell(1, 0)})});
    const WiringLayout::Run &run = layout.runs().first();
    QCOMPARE(run.path.size(), 3);
    QCOMPARE(run.arrows.size(), 1);
    // The remaining arrow keeps the index of its segment in the path, 1, although it is the first
    // in the list. An arrow's position in the list therefore cannot stand in for its segment.
    QCOMPARE(run.arrows.first().segment, 1);
    // The announced count must match what is really built, also when a segment has been left out.
    QCOMPARE(layout.triangles().size(), layout.triangleVertexCount());
}

// The uploaded vertices: per segment its band and arrow head in channel order, then the ring
// around the first pixel's centre and the square around the last one's.
void TestWiringLayout::trianglesFollowTheSegmentsInOrder()
{
    const WiringLayout layout = WiringLayout::fromRuns({runThrough(0, snake(2, 3))});
    const WiringLayout::Run &run = layout.runs().first();
    const QVector<QSGGeometry::ColoredPoint2D> vertices = layout.triangles();
    // Six pixels on separate cells give five arrows, so the arrow count equals the segment count
    // here and k can index both path and arrows.
    const int segments = run.arrows.size();
    constexpr int ringVertices = WiringLayout::RING_SEGMENTS * 6;
    QCOMPARE(vertices.size(), segments * WiringLayout::VERTICES_PER_SEGMENT + ringVertices + 24);

    for (int k = 0; k < segments; ++k) {
        const int first = k * WiringLayout::VERTICES_PER_SEGMENT;
        const QPointF from = run.path.at(k);
        const QPointF to = run.path.at(k + 1);
        QPointF sum;
        for (int i = 0; i < 6; ++i) {
            const QPointF v = vertexAt(vertices, first + i);
            sum += v;
            // Every corner of the band lies a half line width beside one end of the segment.
            const double toFrom = std::hypot(v.x() - from.x(), v.y() - from.y());
            const double toTo = std::hypot(v.x() - to.x(), v.y() - to.y());
            // The nearer end is the one the corner belongs to. A band that reached beyond its
            // segment would put its corners further away than half the line width and fail.
            QVERIFY(std::abs(std::min(toFrom, toTo) - WiringLayout::LINE_WIDTH / 2) < 1e-3);
        }
        // Two of the four corners occur twice in the two triangles. As they are opposite each
        // other, their mean is the centre too, so the mean of all six is still the middle of the
        // segment.
        QVERIFY(close(sum / 6, (from + to) / 2));
        QVERIFY(close(vertexAt(vertices, first + 6), run.arrows.at(k).tip));
        QVERIFY(close(vertexAt(vertices, first + 7), run.arrows.at(k).left));
        QVERIFY(close(vertexAt(vertices, first + 8), run.arrows.at(k).right));
    }
    const int ringStart = segments * WiringLayout::VERTICES_PER_SEGMENT;
    for (int i = ringStart; i < ringStart + ringVertices; ++i) {
        const QPointF d = vertexAt(vertices, i) - run.start;
        const double r = std::hypot(d.x(), d.y());
        QVERIFY(std::abs(r - WiringLayout::RING_RADIUS) <= WiringLayout::RING_WIDTH / 2 + 1e-3);
    }
    for (int i = ringStart + ringVertices; i < vertices.size(); ++i) {
        const QPointF d = vertexAt(vertices, i) - run.end;
        // The larger of the two axis distances is constant along the outline of an upright square,
        // as the radius is along a circle, so one bound covers edges and corners.
        const double edge = std::max(std::abs(d.x()), std::abs(d.y()));
        QVERIFY(std::abs(edge - WiringLayout::SQUARE_HALF_SIZE)
                <= WiringLayout::SQUARE_WIDTH / 2 + 1e-3);
    }

    // Colours premultiplied, as the vertex colour material blends them.
    const QColor color = run.color;
    QCOMPARE(int(vertices.first().r), color.red());
    // At full alpha, premultiplying changes nothing, which is why red can be compared directly
    // with the run's colour.
    QCOMPARE(int(vertices.first().a), 255);
}

void TestWiringLayout::emptyRunsHaveNoGeometry()
{
    QVERIFY(WiringLayout::fromRuns({}).isEmpty());
    // A run that exists but has no pixels must count as empty too, without a ring or square that
    // would need a first or last pixel.
    const WiringLayout layout = WiringLayout::fromRuns({runThrough(3, {})});
    QVERIFY(layout.isEmpty());
    QCOMPARE(layout.triangleVertexCount(), 0);
    QCOMPARE(layout.triangles().size(), 0);
}

// The class with Q_OBJECT is declared in this source file, so the generated moc code has to be
// included below, after the class is known.
QTEST_MAIN(TestWiringLayout)
#include "tst_wiringlayout.moc"
