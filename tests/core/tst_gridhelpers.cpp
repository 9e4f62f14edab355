/*
 * Checks the helpers that map a point to the 40-unit grid: snapDown, snapUp and gridIndex. The
 * first table ties the three together, since up is down plus 40 and down is the cell index times
 * 40 on both axes. The other tests cover the sign of zero and coordinates whose cell does not fit
 * an int.
 */
#include "core/gridhelpers.h"

#include <QtTest>

#include <climits>
#include <limits>

class TestGridHelpers : public QObject
{
    Q_OBJECT
private slots:
    void snapping_data();
    void snapping();
    void negativeZeroIsPlainZero();
    void cellsBeyondAnIntAreLimited_data();
    void cellsBeyondAnIntAreLimited();
};

void TestGridHelpers::snapping_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPointF>("down");
    QTest::addColumn<QPointF>("up");
    QTest::addColumn<QPoint>("cell");

    QTest::newRow("inside a cell")
            << QPointF(45, 85) << QPointF(40, 80) << QPointF(80, 120) << QPoint(1, 2);
    QTest::newRow("on grid lines")
            << QPointF(120, 40) << QPointF(120, 40) << QPointF(160, 80) << QPoint(3, 1);
    QTest::newRow("origin") << QPointF(0, 0) << QPointF(0, 0) << QPointF(40, 40) << QPoint(0, 0);
    // 39.999 / 40 is just under 1 and 79.5 / 40 is 1.9875, so the cell is (0, 1) without rounding
    // up.
    QTest::newRow("just below a line")
            << QPointF(39.999, 79.5) << QPointF(0, 40) << QPointF(40, 80) << QPoint(0, 1);
    // Truncation towards zero, not flooring.
    QTest::newRow("negative") << QPointF(-10, -50) << QPointF(0, -40) << QPointF(40, 0)
                              << QPoint(0, -1);
    QTest::newRow("negative on a line")
            << QPointF(-40, -80) << QPointF(-40, -80) << QPointF(0, -40) << QPoint(-1, -2);
}

void TestGridHelpers::snapping()
{
    QFETCH(QPointF, point);
    QFETCH(QPointF, down);
    QFETCH(QPointF, up);
    QFETCH(QPoint, cell);

    QCOMPARE(snapDown(point), down);
    QCOMPARE(snapUp(point), up);
    QCOMPARE(gridIndex(point), cell);
}

void TestGridHelpers::negativeZeroIsPlainZero()
{
    // -10 / 40 truncates to negative zero, which compares equal to 0. Only the sign bit shows the
    // difference.
    const QPointF p = snapDown(QPointF(-10, -0.5));
    QVERIFY(!std::signbit(p.x()));
    QVERIFY(!std::signbit(p.y()));
}

void TestGridHelpers::cellsBeyondAnIntAreLimited_data()
{
    QTest::addColumn<double>("coordinate");
    QTest::addColumn<int>("cell");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
    QTest::newRow("+inf") << inf << INT_MAX;
    QTest::newRow("-inf") << -inf << INT_MIN;
    QTest::newRow("1e308") << 1e308 << INT_MAX;
    QTest::newRow("-1e308") << -1e308 << INT_MIN;
    // 2e9 / 40 = 50000000 still fits an int although the coordinate is near its limit.
    QTest::newRow("2e9, still a cell") << 2e9 << 50000000;
    // -1073741824 / 40 = -26843545.6, cut towards zero.
    QTest::newRow("-2^30") << -1073741824.0 << -26843545;
}

void TestGridHelpers::cellsBeyondAnIntAreLimited()
{
    QFETCH(double, coordinate);
    QFETCH(int, cell);
    QCOMPARE(gridIndex(QPointF(coordinate, coordinate)), QPoint(cell, cell));
}

QTEST_APPLESS_MAIN(TestGridHelpers)
#include "tst_gridhelpers.moc"
