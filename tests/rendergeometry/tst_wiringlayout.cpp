#include "core/drawsettings.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "render/wiringlayout.h"
#include "support/fakeuniversecounter.h"

#include <QQuickItem>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

using Points = QVector<QPointF>;

constexpr double HALF = Pixel::SIZE / 2;

QPointF centreOfCell(int column, int row)
{
    return QPointF(column * 40 + HALF, row * 40 + HALF);
}

bool close(const QPointF &a, const QPointF &b, double tolerance = 1e-3)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

double cross(const QPointF &a, const QPointF &b)
{
    return a.x() * b.y() - a.y() * b.x();
}

double dot(const QPointF &a, const QPointF &b)
{
    return a.x() * b.x() + a.y() * b.y();
}

QPointF vertexAt(const QVector<QSGGeometry::ColoredPoint2D> &vertices, int i)
{
    return QPointF(vertices.at(i).x, vertices.at(i).y);
}

// Pixels drawn on a bundle as the editor draws them, for the rectangle and direction given.
struct DrawnBundle
{
    explicit DrawnBundle(Draw::Direction direction, const QRectF &area, int capacity = 512)
    {
        bundle.setUniverseCounter(&counter);
        DrawSettings settings;
        settings.direction = direction;
        settings.channelsPerUniverse = capacity;
        QPainterPath outline;
        outline.addRect(area);
        bundle.drawPixels(outline, settings);
    }

    // Centres of the group's pixels ordered by their channel, read from the pixels themselves.
    Points centresByChannel(int universe)
    {
        QList<Pixel *> pixels = bundle.group(universe).pixels;
        std::sort(pixels.begin(), pixels.end(), [](const Pixel *a, const Pixel *b) {
            return a->address().channel < b->address().channel;
        });
        Points centres;
        for (const Pixel *pixel : pixels)
            centres.append(pixel->position() + QPointF(HALF, HALF));
        return centres;
    }

    QQuickItem map;
    FakeUniverseCounter counter;
    PixelBundle bundle {&map};
};

MapData mapOf(const QVector<PixelData> &pixels)
{
    MapData map;
    for (const PixelData &pixel : pixels) {
        GroupData &group = map.groups[pixel.universe];
        group.universe = pixel.universe;
        group.pixels.append(pixel);
    }
    return map;
}

PixelData pixelAt(int column, int row, int universe, int channel)
{
    PixelData pixel;
    pixel.position = QPointF(column * 40, row * 40);
    pixel.universe = universe;
    pixel.channel = channel;
    return pixel;
}

} // namespace

class TestWiringLayout : public QObject
{
    Q_OBJECT
private slots:
    void lineRunsInChannelOrder_data();
    void lineRunsInChannelOrder();
    void snakeLeftRightRunsBackAlongTheSecondRow();
    void eachUniverseHasItsOwnRunAndColour();
    void fileOrderAndUnaddressedPixelsDoNotBendTheLine();
    void pixelsOnOneSpotGetNoArrow();
    void trianglesFollowTheSegmentsInOrder();
    void emptyMapHasNoGeometry();
};

void TestWiringLayout::lineRunsInChannelOrder_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QRectF>("area");

    const QRectF cells4x3(0, 0, 160, 120);
    QTest::newRow("snake left-right") << int(Draw::SNAKE_LEFT_RIGHT) << cells4x3;
    QTest::newRow("snake right-left") << int(Draw::SNAKE_RIGHT_LEFT) << cells4x3;
    QTest::newRow("snake up-down") << int(Draw::SNAKE_UP_DOWN) << cells4x3;
    QTest::newRow("snake down-up") << int(Draw::SNAKE_DOWN_UP) << cells4x3;
    QTest::newRow("unify left-right") << int(Draw::UNIFY_LEFT_RIGHT) << cells4x3;
    QTest::newRow("unify right-left") << int(Draw::UNIFY_RIGHT_LEFT) << cells4x3;
    QTest::newRow("unify up-down") << int(Draw::UNIFY_UP_DOWN) << cells4x3;
    QTest::newRow("unify down-up") << int(Draw::UNIFY_DOWN_UP) << cells4x3;
    QTest::newRow("clockwise") << int(Draw::CLOCKWISE) << QRectF(40, 40, 160, 120);
    QTest::newRow("counter-clockwise") << int(Draw::COUNTER_CLOCKWISE) << QRectF(40, 40, 160, 120);
}

// Whatever order a track hands the cells out in, the line visits the centres by channel, every
// arrow head points from a pixel to the next one, the ring sits on the first channel's pixel
// and the square on the last one's.
void TestWiringLayout::lineRunsInChannelOrder()
{
    QFETCH(int, direction);
    QFETCH(QRectF, area);

    DrawnBundle drawn(Draw::Direction(direction), area);
    QVERIFY(drawn.bundle.pixelCount() >= 4);
    const WiringLayout layout = WiringLayout::fromGroups(drawn.bundle.groups());
    QCOMPARE(layout.runs().size(), 1);
    const WiringLayout::Run &run = layout.runs().first();
    const Points expected = drawn.centresByChannel(0);

    QCOMPARE(run.path, expected);
    QCOMPARE(run.start, expected.first());
    QCOMPARE(run.end, expected.last());
    QCOMPARE(run.arrows.size(), expected.size() - 1);
    for (int k = 0; k < run.arrows.size(); ++k) {
        const WiringLayout::Arrow &arrow = run.arrows.at(k);
        QCOMPARE(arrow.segment, k);
        const QPointF along = expected.at(k + 1) - expected.at(k);
        const QPointF base = (arrow.left + arrow.right) / 2;
        const QPointF pointing = arrow.tip - base;
        // Parallel to the segment and the same way round, centred on its middle.
        QVERIFY2(std::abs(cross(pointing, along)) < 1e-6 * dot(along, along),
                 qPrintable(QStringLiteral("arrow %1 is not along its segment").arg(k)));
        QVERIFY2(dot(pointing, along) > 0,
                 qPrintable(QStringLiteral("arrow %1 points backwards").arg(k)));
        QVERIFY(close((arrow.tip + base) / 2, (expected.at(k) + expected.at(k + 1)) / 2));
        QVERIFY(std::abs(std::hypot(pointing.x(), pointing.y()) - WiringLayout::ARROW_LENGTH)
                < 1e-3);
    }
}

void TestWiringLayout::snakeLeftRightRunsBackAlongTheSecondRow()
{
    DrawnBundle drawn(Draw::SNAKE_LEFT_RIGHT, QRectF(0, 0, 120, 80));
    const WiringLayout layout = WiringLayout::fromGroups(drawn.bundle.groups());
    QCOMPARE(layout.runs().size(), 1);
    const WiringLayout::Run &run = layout.runs().first();
    QCOMPARE(run.path,
             (Points {centreOfCell(0, 0), centreOfCell(1, 0), centreOfCell(2, 0),
                      centreOfCell(2, 1), centreOfCell(1, 1), centreOfCell(0, 1)}));
    QCOMPARE(run.start, centreOfCell(0, 0));
    QCOMPARE(run.end, centreOfCell(0, 1));
    // The third segment runs down, the fourth to the left.
    QVERIFY(run.arrows.at(2).tip.y() > run.arrows.at(2).left.y());
    QVERIFY(run.arrows.at(3).tip.x() < run.arrows.at(3).left.x());
}

void TestWiringLayout::eachUniverseHasItsOwnRunAndColour()
{
    // Two pixels per universe: three channels each within six.
    DrawnBundle drawn(Draw::SNAKE_LEFT_RIGHT, QRectF(0, 0, 160, 40), 6);
    QCOMPARE(drawn.bundle.groups().size(), 2);
    const WiringLayout layout = WiringLayout::fromGroups(drawn.bundle.groups());
    QCOMPARE(layout.runs().size(), 2);
    QCOMPARE(layout.runs().at(0).universe, 0);
    QCOMPARE(layout.runs().at(0).path, (Points {centreOfCell(0, 0), centreOfCell(1, 0)}));
    QCOMPARE(layout.runs().at(1).universe, 1);
    QCOMPARE(layout.runs().at(1).path, (Points {centreOfCell(2, 0), centreOfCell(3, 0)}));

    // Brighter than the universe colour, of the same hue.
    for (const WiringLayout::Run &run : layout.runs()) {
        const QColor base = PixelAddress(run.universe, 0).universeColor();
        QCOMPARE(run.color, WiringLayout::lineColor(run.universe));
        QVERIFY(run.color.lightness() > base.lightness() + 40);
        QVERIFY(std::abs(run.color.hslHue() - base.hslHue()) <= 2);
    }
    QVERIFY(layout.runs().at(0).color != layout.runs().at(1).color);
}

void TestWiringLayout::fileOrderAndUnaddressedPixelsDoNotBendTheLine()
{
    const MapData map = mapOf(
            {pixelAt(2, 0, 4, 6), pixelAt(0, 0, 4, 0), pixelAt(5, 5, 4, -1), pixelAt(1, 0, 4, 3)});
    const WiringLayout layout = WiringLayout::fromMap(map);
    QCOMPARE(layout.runs().size(), 1);
    const WiringLayout::Run &run = layout.runs().first();
    QCOMPARE(run.path, (Points {centreOfCell(0, 0), centreOfCell(1, 0), centreOfCell(2, 0)}));
    QCOMPARE(run.start, centreOfCell(0, 0));
    QCOMPARE(run.end, centreOfCell(2, 0));
}

void TestWiringLayout::pixelsOnOneSpotGetNoArrow()
{
    const MapData map = mapOf({pixelAt(0, 0, 0, 0), pixelAt(0, 0, 0, 3), pixelAt(1, 0, 0, 6)});
    const WiringLayout layout = WiringLayout::fromMap(map);
    const WiringLayout::Run &run = layout.runs().first();
    QCOMPARE(run.path.size(), 3);
    QCOMPARE(run.arrows.size(), 1);
    QCOMPARE(run.arrows.first().segment, 1);
    QCOMPARE(layout.triangles().size(), layout.triangleVertexCount());
}

// The uploaded vertices: per segment its band and arrow head in channel order, then the ring
// around the first pixel's centre and the square around the last one's.
void TestWiringLayout::trianglesFollowTheSegmentsInOrder()
{
    DrawnBundle drawn(Draw::SNAKE_UP_DOWN, QRectF(0, 0, 80, 120));
    const WiringLayout layout = WiringLayout::fromGroups(drawn.bundle.groups());
    const WiringLayout::Run &run = layout.runs().first();
    const QVector<QSGGeometry::ColoredPoint2D> vertices = layout.triangles();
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
            QVERIFY(std::abs(std::min(toFrom, toTo) - WiringLayout::LINE_WIDTH / 2) < 1e-3);
        }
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
        const double edge = std::max(std::abs(d.x()), std::abs(d.y()));
        QVERIFY(std::abs(edge - WiringLayout::SQUARE_HALF_SIZE)
                <= WiringLayout::SQUARE_WIDTH / 2 + 1e-3);
    }

    // Colours premultiplied, as the vertex colour material blends them.
    const QColor color = run.color;
    QCOMPARE(int(vertices.first().r), color.red());
    QCOMPARE(int(vertices.first().a), 255);
}

void TestWiringLayout::emptyMapHasNoGeometry()
{
    MapData map;
    map.groups[3].universe = 3; // a group left empty by deleting
    const WiringLayout layout = WiringLayout::fromMap(map);
    QVERIFY(layout.isEmpty());
    QCOMPARE(layout.triangles().size(), 0);
}

QTEST_MAIN(TestWiringLayout)
#include "tst_wiringlayout.moc"
