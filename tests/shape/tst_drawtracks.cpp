/*
 * Checks the order in which a track hands out the grid corners, 40 units apart, that belong to an
 * outline. Most tests pass a direction and an outline to walk(), which creates the matching track
 * and calls next() until it returns nothing, and compare the collected list with an expected one.
 * Scanning tracks run through the corners inside the outline by rows or columns, while the
 * clockwise and counter-clockwise tracks follow the outline itself. The tests that build a track
 * directly cover what a single walk cannot show: restart(), repeated calls after the end and
 * gridRect().
 */
#include "edit/command.h"
#include "shape/drawtrackinterface.h"
#include "shape/drawtrackpathccw.h"
#include "shape/drawtrackpathcw.h"
#include "shape/drawtrackscan.h"

#include <QtTest>

using Positions = QVector<QPointF>;

namespace {

// Far more than any outline here yields: a track that never ends fails instead of hanging.
constexpr int SAFETY_LIMIT = 100000;

// Uses the track up: it is at its end afterwards, and walking it again needs restart() first.
// Reaching the limit yields a list far too long for any expected one, so the comparison fails.
Positions walk(DrawTrackInterface &track)
{
    Positions positions;
    for (std::optional<QPointF> p = track.next(); p && positions.size() < SAFETY_LIMIT;
         p = track.next())
        positions.append(*p);
    return positions;
}

Positions walk(int direction, const QPainterPath &outline)
{
    // The track is given the outline by address, so the outline has to live as long as the track.
    // Here it does, because the track is gone when this function returns.
    const std::unique_ptr<DrawTrackInterface> track
            = DrawTrackInterface::create(direction, &outline);
    return walk(*track);
}

// Takes the four edges, not a width and height: rect(80, 40, 200, 120) is 120 wide and 80 high.
QPainterPath rect(double left, double top, double right, double bottom)
{
    QPainterPath path;
    path.addRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
    return path;
}

QPainterPath line(const QPointF &from, const QPointF &to)
{
    QPainterPath path;
    path.moveTo(from);
    path.lineTo(to);
    return path;
}

} // namespace

class TestDrawTracks : public QObject
{
    Q_OBJECT
private slots:
    void positions_data();
    void positions();
    void circleOrders_data();
    void circleOrders();
    void counterClockwiseIsTheClockwiseRingReversed_data();
    void counterClockwiseIsTheClockwiseRingReversed();
    void counterClockwiseStartsOnTheClosingEdge();
    void pathWalkHandsOutEveryCornerOnce();
    void restartRepeatsTheTrack();
    void endStaysTheEnd();
};

void TestDrawTracks::positions_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QPainterPath>("outline");
    QTest::addColumn<Positions>("expected");

    // Three columns by two rows of cells. The scans expect six positions, the top-left corners of
    // the cells; corners on the right edge (x = 120) and the bottom edge (y = 80) do not count as
    // inside.
    const QPainterPath cells3x2 = rect(0, 0, 120, 80);
    const Positions snakeLR {{0, 0}, {40, 0}, {80, 0}, {80, 40}, {40, 40}, {0, 40}};
    QTest::newRow("snake left-right") << int(Command::SNAKE_LEFT_RIGHT) << cells3x2 << snakeLR;
    QTest::newRow("snake right-left")
            << int(Command::SNAKE_RIGHT_LEFT) << cells3x2
            << Positions {{80, 0}, {40, 0}, {0, 0}, {0, 40}, {40, 40}, {80, 40}};
    QTest::newRow("snake up-down")
            << int(Command::SNAKE_UP_DOWN) << cells3x2
            << Positions {{0, 0}, {0, 40}, {40, 40}, {40, 0}, {80, 0}, {80, 40}};
    QTest::newRow("snake down-up")
            << int(Command::SNAKE_DOWN_UP) << cells3x2
            << Positions {{0, 40}, {0, 0}, {40, 0}, {40, 40}, {80, 40}, {80, 0}};
    QTest::newRow("unify left-right")
            << int(Command::UNIFY_LEFT_RIGHT) << cells3x2
            << Positions {{0, 0}, {40, 0}, {80, 0}, {0, 40}, {40, 40}, {80, 40}};
    QTest::newRow("unify up-down")
            << int(Command::UNIFY_UP_DOWN) << cells3x2
            << Positions {{0, 0}, {0, 40}, {40, 0}, {40, 40}, {80, 0}, {80, 40}};
    QTest::newRow("unify right-left")
            << int(Command::UNIFY_RIGHT_LEFT) << cells3x2
            << Positions {{80, 0}, {40, 0}, {0, 0}, {80, 40}, {40, 40}, {0, 40}};
    QTest::newRow("unify down-up")
            << int(Command::UNIFY_DOWN_UP) << cells3x2
            << Positions {{0, 40}, {0, 0}, {40, 40}, {40, 0}, {80, 40}, {80, 0}};
    QTest::newRow("unknown direction is the left-right snake") << 42 << cells3x2 << snakeLR;

    // An outline away from the origin: gridRect starts at its snapped top-left corner.
    QTest::newRow("snake left-right off the origin")
            << int(Command::SNAKE_LEFT_RIGHT) << rect(80, 40, 200, 120)
            << Positions {{80, 40}, {120, 40}, {160, 40}, {160, 80}, {120, 80}, {80, 80}};

    // The ring follows the edge, so unlike a scan it also yields corners on the right and bottom
    // edges. The outline is 80 + 40 + 80 + 40 = 240 long, which gives six corners at 40 units
    // each, and the start is not repeated at the end.
    QTest::newRow("clockwise ring")
            << int(Command::CLOCKWISE) << rect(40, 40, 120, 80)
            << Positions {{40, 40}, {80, 40}, {120, 40}, {120, 80}, {80, 80}, {40, 80}};
    // The clockwise ring's corners from the same start, the other way round.
    QTest::newRow("counter-clockwise ring")
            << int(Command::COUNTER_CLOCKWISE) << rect(40, 40, 120, 80)
            << Positions {{40, 40}, {40, 80}, {80, 80}, {120, 80}, {120, 40}, {80, 40}};
    // A length of 120 + 80 + 120 + 80 = 400 gives ten corners, against the six that a scan finds
    // in the same rectangle.
    QTest::newRow("clockwise ring from the origin")
            << int(Command::CLOCKWISE) << cells3x2
            << Positions {{0, 0},    {40, 0},  {80, 0},  {120, 0}, {120, 40},
                          {120, 80}, {80, 80}, {40, 80}, {0, 80},  {0, 40}};

    // A sample at (119.6, 80) is rounded to (120, 80). An open outline is walked back from its
    // end, over the same corners.
    const QPainterPath nearCorner = line({80.6, 80}, {120.4, 80});
    QTest::newRow("clockwise rounds onto the next corner")
            << int(Command::CLOCKWISE) << nearCorner << Positions {{80, 80}, {120, 80}};
    QTest::newRow("counter-clockwise walks an open outline back from its end")
            << int(Command::COUNTER_CLOCKWISE) << nearCorner << Positions {{120, 80}, {80, 80}};
    // The first sample lies one unit from the start, in the neighbouring cell.
    QTest::newRow("clockwise line heading left skips its start corner")
            << int(Command::CLOCKWISE) << line({80, 40}, {0, 40}) << Positions {{40, 40}, {0, 40}};
    QTest::newRow("clockwise line heading up skips its start corner")
            << int(Command::CLOCKWISE) << line({40, 80}, {40, 0}) << Positions {{40, 40}, {40, 0}};

    // Counts through the enum values, so the directions have to stay consecutive, from
    // SNAKE_LEFT_RIGHT to COUNTER_CLOCKWISE. The number in the row name keeps the rows apart.
    for (int direction = Command::SNAKE_LEFT_RIGHT; direction <= Command::COUNTER_CLOCKWISE;
         ++direction) {
        QTest::addRow("empty outline, direction %d", direction)
                << direction << QPainterPath() << Positions();
    }
    // Stops before the two ring directions, because those do yield corners along an open line, as
    // the rows above show. The diagonal's bounding box covers many cells, so an empty result shows
    // that the scan tests the outline and not just its box.
    for (int direction = Command::SNAKE_LEFT_RIGHT; direction <= Command::UNIFY_DOWN_UP;
         ++direction) {
        QTest::addRow("a line has no inside, direction %d", direction)
                << direction << line({0, 0}, {200, 200}) << Positions();
    }
    // A single moveTo gives the path a position but no length, so there is nothing to walk along,
    // although the point itself lies in cell (40, 40).
    QPainterPath point;
    point.moveTo(45, 45);
    QTest::newRow("clockwise over an outline of length 0")
            << int(Command::CLOCKWISE) << point << Positions();
    QTest::newRow("counter-clockwise over an outline of length 0")
            << int(Command::COUNTER_CLOCKWISE) << point << Positions();
}

void TestDrawTracks::positions()
{
    QFETCH(int, direction);
    QFETCH(QPainterPath, outline);
    QFETCH(Positions, expected);

    QCOMPARE(walk(direction, outline), expected);
}

void TestDrawTracks::counterClockwiseStartsOnTheClosingEdge()
{
    const Positions positions = walk(Command::COUNTER_CLOCKWISE, rect(0, 0, 120, 80));
    // The rectangle is drawn clockwise from its top-left corner, so its last edge is the left one.
    // Walked backwards, the track goes down that edge first and then along the bottom.
    const Positions start {{0, 0}, {0, 40}, {0, 80}, {40, 80}, {80, 80}, {120, 80}};
    QCOMPARE(positions.mid(0, start.size()), start);
    // Each corner once.
    QSet<QPair<double, double>> distinct;
    // The coordinates are packed into a pair to give QSet a key it can hash. Equal sizes mean that
    // no corner came up twice.
    for (const QPointF &p : positions)
        distinct.insert(qMakePair(p.x(), p.y()));
    QCOMPARE(distinct.size(), positions.size());
}

// The circle of centre (120, 120) and radius 100 holds no corner on gridRect's top row (y = 0)
// or left column (x = 0): the first row or column holding pixels runs in the named direction.
// Rows are the grid's: a row that starts at another column, or is shorter than the one above,
// still runs in its own direction.
void TestDrawTracks::circleOrders_data()
{
    // A corner counts when it is less than 100 from the centre. (80, 40) is about 89 away and
    // counts, (40, 40) is about 113 away and does not. Rows 40 and 200 thus hold three corners,
    // rows 80, 120 and 160 hold five, which makes 21 in each expected list.
    QTest::addColumn<int>("direction");
    QTest::addColumn<Positions>("expected");

    // The empty row at y = 0 must not use up a turn: if it did, the row at y = 40 would run
    // leftwards. The second row begins at 200, not below the 160 where the first one ended.
    QTest::newRow("snake left-right")
            << int(Command::SNAKE_LEFT_RIGHT)
            << Positions {{80, 40},   {120, 40},  {160, 40}, // ->
                          {200, 80},  {160, 80},  {120, 80},  {80, 80},   {40, 80}, // <-
                          {40, 120},  {80, 120},  {120, 120}, {160, 120}, {200, 120}, // ->
                          {200, 160}, {160, 160}, {120, 160}, {80, 160},  {40, 160}, // <-
                          {80, 200},  {120, 200}, {160, 200}}; // ->
    QTest::newRow("snake right-left")
            << int(Command::SNAKE_RIGHT_LEFT)
            << Positions {{160, 40},  {120, 40},  {80, 40}, // <-
                          {40, 80},   {80, 80},   {120, 80},  {160, 80},  {200, 80}, // ->
                          {200, 120}, {160, 120}, {120, 120}, {80, 120},  {40, 120}, // <-
                          {40, 160},  {80, 160},  {120, 160}, {160, 160}, {200, 160}, // ->
                          {160, 200}, {120, 200}, {80, 200}}; // <-
    // The same rule for columns: x = 0 is empty, so x = 40 is the first one and runs down, and x =
    // 80 runs up from its own lowest corner at 200.
    QTest::newRow("snake up-down")
            << int(Command::SNAKE_UP_DOWN)
            << Positions {{40, 80},   {40, 120},  {40, 160}, // down
                          {80, 200},  {80, 160},  {80, 120},  {80, 80},   {80, 40}, // up
                          {120, 40},  {120, 80},  {120, 120}, {120, 160}, {120, 200}, // down
                          {160, 200}, {160, 160}, {160, 120}, {160, 80},  {160, 40}, // up
                          {200, 80},  {200, 120}, {200, 160}}; // down
    QTest::newRow("snake down-up")
            << int(Command::SNAKE_DOWN_UP)
            << Positions {{40, 160},  {40, 120},  {40, 80}, // up
                          {80, 40},   {80, 80},   {80, 120},  {80, 160},  {80, 200}, // down
                          {120, 200}, {120, 160}, {120, 120}, {120, 80},  {120, 40}, // up
                          {160, 40},  {160, 80},  {160, 120}, {160, 160}, {160, 200}, // down
                          {200, 160}, {200, 120}, {200, 80}}; // up
    // Without turning, each row begins again at its own right end, which is 160 in the short rows
    // and 200 in the long ones.
    QTest::newRow("unify right-left")
            << int(Command::UNIFY_RIGHT_LEFT)
            << Positions {{160, 40},  {120, 40},  {80, 40}, //
                          {200, 80},  {160, 80},  {120, 80},  {80, 80},  {40, 80}, //
                          {200, 120}, {160, 120}, {120, 120}, {80, 120}, {40, 120}, //
                          {200, 160}, {160, 160}, {120, 160}, {80, 160}, {40, 160}, //
                          {160, 200}, {120, 200}, {80, 200}};
    QTest::newRow("unify down-up")
            << int(Command::UNIFY_DOWN_UP)
            << Positions {{40, 160},  {40, 120},  {40, 80}, //
                          {80, 200},  {80, 160},  {80, 120},  {80, 80},  {80, 40}, //
                          {120, 200}, {120, 160}, {120, 120}, {120, 80}, {120, 40}, //
                          {160, 200}, {160, 160}, {160, 120}, {160, 80}, {160, 40}, //
                          {200, 160}, {200, 120}, {200, 80}};
}

void TestDrawTracks::circleOrders()
{
    QFETCH(int, direction);
    QFETCH(Positions, expected);

    QPainterPath circle;
    circle.addEllipse(QRectF(20, 20, 200, 200));
    QCOMPARE(walk(direction, circle), expected);
}

void TestDrawTracks::counterClockwiseIsTheClockwiseRingReversed_data()
{
    QTest::addColumn<QPainterPath>("outline");

    QTest::newRow("rectangle 2 x 1") << rect(40, 40, 120, 80);
    // None of its edges lies on a grid line, so the ring must snap positions from the middle of
    // cells, for example the start (13, 27) to (0, 0).
    QTest::newRow("rectangle off the grid") << rect(13, 27, 211, 149);
    QPainterPath circle;
    circle.addEllipse(QRectF(20, 20, 200, 200));
    QTest::newRow("circle") << circle;
    QPainterPath polygon;
    polygon.moveTo(10, 10);
    polygon.lineTo(250, 30);
    polygon.lineTo(130, 190);
    // Ends on its starting point with an ordinary lineTo. The outline has to be closed, because an
    // open one is walked from its end and would begin at a different corner.
    polygon.lineTo(10, 10);
    QTest::newRow("closed polygon") << polygon;
}

// Same corners, same first corner, the rest in reverse order.
void TestDrawTracks::counterClockwiseIsTheClockwiseRingReversed()
{
    QFETCH(QPainterPath, outline);

    const Positions clockwise = walk(Command::CLOCKWISE, outline);
    // Makes sure there is a ring to compare. Two tracks that both returned nothing would otherwise
    // look like a match, and first() below needs an element.
    QVERIFY(clockwise.size() > 4);
    Positions expected {clockwise.first()};
    // Stops before index 0, which is already in the list: clockwise a, b, c, d becomes a, d, c, b.
    for (int i = clockwise.size() - 1; i > 0; --i)
        expected.append(clockwise.at(i));
    QCOMPARE(walk(Command::COUNTER_CLOCKWISE, outline), expected);
}

void TestDrawTracks::pathWalkHandsOutEveryCornerOnce()
{
    // A polygon that passes the same corners twice.
    QPainterPath zigzag;
    zigzag.moveTo(10, 10);
    zigzag.lineTo(210, 10);
    zigzag.lineTo(10, 20);
    zigzag.lineTo(210, 20);
    // All three strokes lie between y = 10 and y = 20, so they stay in the cells of row 0. The
    // first stroke already yields the six corners from 0 to 200, and the two that follow must add
    // none.
    DrawTrackPathCW track(&zigzag);
    const Positions positions = walk(track);
    QCOMPARE(positions, (Positions {{0, 0}, {40, 0}, {80, 0}, {120, 0}, {160, 0}, {200, 0}}));
}

void TestDrawTracks::restartRepeatsTheTrack()
{
    const QPainterPath outline = rect(0, 0, 120, 80);
    DrawTrackScan snake(&outline, DrawTrackScan::Lines::Rows, DrawTrackScan::Start::Forward,
                        DrawTrackScan::Turn::Snake);
    const Positions once = walk(snake);
    // The track has been walked to its end here. Without the rewind the second walk would be
    // empty.
    snake.restart();
    QCOMPARE(walk(snake), once);

    DrawTrackPathCW ring(&outline);
    const Positions ringOnce = walk(ring);
    // Ten corners for a length of 400, which also rules out that two empty walks are compared.
    QCOMPARE(ringOnce.size(), 10);
    ring.restart();
    QCOMPARE(walk(ring), ringOnce);
}

// The outline covers exactly one cell, so a single position is expected. Asking twice more checks
// that a finished track neither starts over nor hands out something new.
void TestDrawTracks::endStaysTheEnd()
{
    const QPainterPath outline = rect(0, 0, 40, 40);
    DrawTrackScan track(&outline, DrawTrackScan::Lines::Columns, DrawTrackScan::Start::Forward,
                        DrawTrackScan::Turn::Unify);
    QCOMPARE(track.next(), std::optional<QPointF>(QPointF(0, 0)));
    QVERIFY(!track.next());
    QVERIFY(!track.next());
    // The far edge at 40 lies on a grid line and the grid rectangle takes in the cell that begins
    // there, so it measures 80 although the outline measures 40. The extra cells yield no
    // positions, since their corners are not inside.
    QCOMPARE(track.gridRect(), QRectF(0, 0, 80, 80));
}

// Only path geometry is used here, which needs no application object.
QTEST_APPLESS_MAIN(TestDrawTracks)
#include "tst_drawtracks.moc"
