#include "core/drawsettings.h"
#include "core/patchdata.h"
#include "core/wiringrun.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "support/fakeuniversecounter.h"

#include <QQuickItem>
#include <QtTest>

#include <algorithm>

namespace {

using Points = QVector<QPointF>;

constexpr double HALF = Pixel::SIZE / 2;

QPointF centreOfCell(int column, int row)
{
    return QPointF(column * 40 + HALF, row * 40 + HALF);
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

} // namespace

// The runs the bundle hands to the wiring overlay: the order the data takes through its pixels.
class TestWiringRuns : public QObject
{
    Q_OBJECT
private slots:
    void runFollowsChannelOrder_data();
    void runFollowsChannelOrder();
    void snakeLeftRightRunsBackAlongTheSecondRow();
    void eachUniverseHasItsOwnRun();
    void loadedOrderAndUnaddressedPixelsDoNotBendTheRun();
};

void TestWiringRuns::runFollowsChannelOrder_data()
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

// Whatever order a track hands the cells out in, the run visits the centres by channel.
void TestWiringRuns::runFollowsChannelOrder()
{
    QFETCH(int, direction);
    QFETCH(QRectF, area);

    DrawnBundle drawn(Draw::Direction(direction), area);
    QVERIFY(drawn.bundle.pixelCount() >= 4);
    const QVector<WiringRun> runs = drawn.bundle.wiringRuns();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().universe, 0);
    QCOMPARE(runs.first().path, drawn.centresByChannel(0));
}

void TestWiringRuns::snakeLeftRightRunsBackAlongTheSecondRow()
{
    DrawnBundle drawn(Draw::SNAKE_LEFT_RIGHT, QRectF(0, 0, 120, 80));
    const QVector<WiringRun> runs = drawn.bundle.wiringRuns();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().path,
             (Points {centreOfCell(0, 0), centreOfCell(1, 0), centreOfCell(2, 0),
                      centreOfCell(2, 1), centreOfCell(1, 1), centreOfCell(0, 1)}));
}

void TestWiringRuns::eachUniverseHasItsOwnRun()
{
    // Two pixels per universe: three channels each within six.
    DrawnBundle drawn(Draw::SNAKE_LEFT_RIGHT, QRectF(0, 0, 160, 40), 6);
    QCOMPARE(drawn.bundle.groups().size(), 2);
    const QVector<WiringRun> runs = drawn.bundle.wiringRuns();
    QCOMPARE(runs.size(), 2);
    QCOMPARE(runs.at(0).universe, 0);
    QCOMPARE(runs.at(0).path, (Points {centreOfCell(0, 0), centreOfCell(1, 0)}));
    QCOMPARE(runs.at(1).universe, 1);
    QCOMPARE(runs.at(1).path, (Points {centreOfCell(2, 0), centreOfCell(3, 0)}));
}

// A file from elsewhere may list a group's pixels out of channel order and hold pixels without
// a channel; a group holding only those has no run.
void TestWiringRuns::loadedOrderAndUnaddressedPixelsDoNotBendTheRun()
{
    auto pixel = [](int column, int universe, int channel) {
        PixelData data;
        data.position = QPointF(column * 40, 0);
        data.universe = universe;
        data.channel = channel;
        data.color = Qt::red;
        return data;
    };
    QMap<int, GroupData> groups;
    groups[4].universe = 4;
    groups[4].pixels = {pixel(2, 4, 6), pixel(0, 4, 0), pixel(5, 4, -1), pixel(1, 4, 3)};
    groups[6].universe = 6;
    groups[6].pixels = {pixel(7, 6, -1)};

    QQuickItem map;
    PixelBundle bundle(&map);
    bundle.loadGroups(groups);
    QCOMPARE(bundle.pixelCount(), 5);
    const QVector<WiringRun> runs = bundle.wiringRuns();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().universe, 4);
    QCOMPARE(runs.first().path,
             (Points {centreOfCell(0, 0), centreOfCell(1, 0), centreOfCell(2, 0)}));
}

QTEST_MAIN(TestWiringRuns)
#include "tst_wiringruns.moc"
