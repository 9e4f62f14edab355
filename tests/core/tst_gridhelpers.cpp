/*
 * Pins down the arithmetic of a grid of 40-unit cells where it is easiest to get wrong: on cell
 * edges, below zero and beyond the range of an int. Tables feed points to snapDown, snapUp and
 * gridIndex, which cut towards zero, and to cellHolds, which measures from the pixel's own corner
 * instead. The two rules part below zero, so one cannot stand in for the other.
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
    void pixelHoldsItsCellAlone_data();
    void pixelHoldsItsCellAlone();
};

void TestGridHelpers::snapping_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPointF>("down");
    QTest::addColumn<QPointF>("up");
    QTest::addColumn<QPoint>("cell");

    QTest::newRow("inside a cell")
            << QPointF(45, 85) << QPointF(40, 80) << QPointF(80, 120) << QPoint(1, 2);
    // snapUp gives the line after snapDown, not a ceiling: 120 already lies on a line and still
    // goes up to 160.
    QTest::newRow("on grid lines")
            << QPointF(120, 40) << QPointF(120, 40) << QPointF(160, 80) << QPoint(3, 1);
    QTest::newRow("origin") << QPointF(0, 0) << QPointF(0, 0) << QPointF(40, 40) << QPoint(0, 0);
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
    const QPointF p = snapDown(QPointF(-10, -0.5));
    // Cutting -10 / 40 towards zero can give -0.0, which compares equal to 0.0, so the sign bit is
    // what tells them apart.
    QVERIFY(!std::signbit(p.x()));
    QVERIFY(!std::signbit(p.y()));
}

void TestGridHelpers::cellsBeyondAnIntAreLimited_data()
{
    QTest::addColumn<double>("coordinate");
    QTest::addColumn<int>("cell");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
    // Converting a double outside the int range is undefined in C++, so the limit has to act
    // before the conversion: 1e308 / 40 is still far above INT_MAX.
    QTest::newRow("+inf") << inf << INT_MAX;
    QTest::newRow("-inf") << -inf << INT_MIN;
    QTest::newRow("1e308") << 1e308 << INT_MAX;
    QTest::newRow("-1e308") << -1e308 << INT_MIN;
    QTest::newRow("2e9, still a cell") << 2e9 << 50000000;
    // -1073741824 / 40 is -26843545.6, cut towards zero; flooring would give -26843546.
    QTest::newRow("-2^30") << -1073741824.0 << -26843545;
}

void TestGridHelpers::cellsBeyondAnIntAreLimited()
{
    QFETCH(double, coordinate);
    QFETCH(int, cell);
    QCOMPARE(gridIndex(QPointF(coordinate, coordinate)), QPoint(cell, cell));
}

void TestGridHelpers::pixelHoldsItsCellAlone_data()
{
    QTest::addColumn<QPointF>("pixel");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("held");

    QTest::newRow("corner") << QPointF(40, 80) << QPointF(40, 80) << true;
    QTest::newRow("inside the square") << QPointF(40, 80) << QPointF(60, 100) << true;
    // The drawn square is a unit smaller than the cell; the gap is still the cell's.
    QTest::newRow("gap right of the square") << QPointF(40, 80) << QPointF(79.5, 90) << true;
    QTest::newRow("gap below the square") << QPointF(40, 80) << QPointF(50, 119.99) << true;
    QTest::newRow("right edge is the next cell's") << QPointF(40, 80) << QPointF(80, 90) << false;
    QTest::newRow("bottom edge is the next cell's") << QPointF(40, 80) << QPointF(50, 120) << false;
    QTest::newRow("left of the cell") << QPointF(40, 80) << QPointF(39.99, 90) << false;
    QTest::newRow("above the cell") << QPointF(40, 80) << QPointF(50, 79.99) << false;
    // The cell runs from -40 up to but not including 0, so it holds -0.5, a coordinate that
    // gridIndex puts in cell 0.
    QTest::newRow("negative cell") << QPointF(-40, -40) << QPointF(-0.5, -39) << true;
    // Measured from the pixel as it stands, 10.5 to 50.5, so 50 is held; a cell snapped down to 0
    // would end at 40.
    QTest::newRow("off the grid") << QPointF(10.5, 0) << QPointF(50, 1) << true;
    // Ordered comparisons with NaN are false, so a point with such a coordinate lies in no cell.
    QTest::newRow("not a number") << QPointF(0, 0) << QPointF(qQNaN(), 1) << false;
}

void TestGridHelpers::pixelHoldsItsCellAlone()
{
    QFETCH(QPointF, pixel);
    QFETCH(QPointF, point);
    QFETCH(bool, held);
    QCOMPARE(cellHolds(pixel, point), held);
}

QTEST_APPLESS_MAIN(TestGridHelpers)
#include "tst_gridhelpers.moc"
