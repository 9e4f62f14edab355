#include "core/patchdata.h"
#include "core/wiringrun.h"

#include <QtTest>

namespace {

using Points = QVector<QPointF>;
using Channels = QVector<int>;

// Stop k sits at (k, 0), so a path shows which stops it kept and in which order.
QVector<WiringRun::Stop> stopsOn(const Channels &channels)
{
    QVector<WiringRun::Stop> stops;
    for (int k = 0; k < channels.size(); ++k)
        stops.append({QPointF(k, 0), channels.at(k)});
    return stops;
}

Points stopsAt(const QVector<int> &indices)
{
    Points points;
    for (int k : indices)
        points.append(QPointF(k, 0));
    return points;
}

PixelData pixelAt(double x, double y, int universe, int channel)
{
    PixelData pixel;
    pixel.position = QPointF(x, y);
    pixel.universe = universe;
    pixel.channel = channel;
    return pixel;
}

} // namespace

class TestWiringRun : public QObject
{
    Q_OBJECT
private slots:
    void runFollowsChannelOrder_data();
    void runFollowsChannelOrder();
    void mapHasARunPerAddressedGroup();
};

void TestWiringRun::runFollowsChannelOrder_data()
{
    QTest::addColumn<Channels>("channels");
    QTest::addColumn<QVector<int>>("expected"); // indices of the stops, in path order

    QTest::newRow("in channel order") << Channels {0, 3, 6} << QVector<int> {0, 1, 2};
    QTest::newRow("as a file lists them") << Channels {6, 0, 3} << QVector<int> {1, 2, 0};
    QTest::newRow("unaddressed left out") << Channels {3, -1, 0, -1} << QVector<int> {2, 0};
    QTest::newRow("one channel twice keeps the order")
            << Channels {3, 0, 3} << QVector<int> {1, 0, 2};
    QTest::newRow("none addressed") << Channels {-1, -1} << QVector<int> {};
    QTest::newRow("no pixels") << Channels {} << QVector<int> {};
}

void TestWiringRun::runFollowsChannelOrder()
{
    QFETCH(Channels, channels);
    QFETCH(QVector<int>, expected);

    const WiringRun run = WiringRun::through(7, stopsOn(channels));
    QCOMPARE(run.universe, 7);
    QCOMPARE(run.path, stopsAt(expected));
    QCOMPARE(run.isEmpty(), expected.isEmpty());
}

// Runs come in universe order from the pixels' centres; a group with nothing on a wire, or
// nothing at all, has no run.
void TestWiringRun::mapHasARunPerAddressedGroup()
{
    MapData map;
    map.groups[5].universe = 5;
    map.groups[5].pixels = {pixelAt(80, 0, 5, 3), pixelAt(0, 0, 5, 0)};
    map.groups[2].universe = 2;
    map.groups[2].pixels = {pixelAt(40, 40, 2, -1)};
    map.groups[0].universe = 0;
    map.groups[0].pixels = {pixelAt(0, 80, 0, 0), pixelAt(120, 80, 0, -1)};
    map.groups[9].universe = 9; // left empty by deleting

    const QVector<WiringRun> runs = WiringRun::ofMap(map, 40);
    QCOMPARE(runs.size(), 2);
    QCOMPARE(runs.at(0).universe, 0);
    QCOMPARE(runs.at(0).path, (Points {QPointF(20, 100)}));
    QCOMPARE(runs.at(1).universe, 5);
    QCOMPARE(runs.at(1).path, (Points {QPointF(20, 20), QPointF(100, 20)}));
}

QTEST_MAIN(TestWiringRun)
#include "tst_wiringrun.moc"
