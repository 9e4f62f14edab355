/*
 * Checks the order in which draw tracks hand out grid corners for an outline, both for fills of
 * its inside and for walks along the path itself. Most cases create a track from a direction
 * number and collect next() until it returns nothing; the rest build a concrete track to reach
 * restart(), visited() or gridRect(). The expected lists hold top-left corners of cells 40 units
 * wide, and their order counts as much as their content.
 */
#include "edit/command.h"
#include "pixel/drawtrackinterface.h"
#include "pixel/drawtrackpathcw.h"
#include "pixel/drawtracksnakelr.h"
#include "pixel/drawtrackunifyud.h"

#include <QtTest>

using Positions = QVector<QPointF>;

namespace {

// Far more than any outline here yields: a track that never ends fails instead of hanging.
constexpr int SAFETY_LIMIT = 100000;

// Drains the track from wherever it stands, so a second walk over the same track needs restart()
// first. An endless track gives a list of SAFETY_LIMIT corners, far longer than the expected ones.
Positions walk(DrawTrackInterface &track)
{
    Positions positions;
    for (std::optional<QPointF> p = track.next(); p && positions.size() < SAFETY_LIMIT;
         p = track.next())
        positions.append(*p);
    return positions;
}

// The track is given only the outline's address, so the outline has to live until the inner walk
// returns. The caller's argument does, even when it is a temporary.
Positions walk(int direction, const QPainterPath &outline)
{
    const std::unique_ptr<DrawTrackInterface> track
            = DrawTrackInterface::create(direction, &outline);
    return walk(*track);
}

// Takes two opposite corners, not a size: rect(80, 40, 200, 120) is 120 wide and 80 high. addRect
// starts at the top left, runs along the top edge and closes with the left one, which the path
// walks depend on.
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

// QtTest runs a slot ending in _data first, then its namesake once per row of the table. The other
// slots build their own outlines and tracks, so no slot relies on another's state.
class TestDrawTracks : public QObject
{
    Q_OBJECT
private slots:
    void positions_data();
    void positions();
    void trackClasses_data();
    void trackClasses();
    void counterClockwiseStartsOnTheClosingEdge();
    void snakeOverCircleKeepsItsRows();
    void pathWalkHandsOutEveryCornerOnce();
    void restartRepeatsTheTrack();
    void endStaysTheEnd();
};

void TestDrawTracks::positions_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QPainterPath>("outline");
    QTest::addColumn<Positions>("expected");

    // Three columns by two rows. The corners at x = 120 and y = 80 belong to cells beyond the
    // outline, so fills leave them out, while the clockwise walk of the same outline hands them
    // out.
    const QPainterPath cells3x2 = rect(0, 0, 120, 80);
    const Positions snakeLR {{0, 0}, {40, 0}, {80, 0}, {80, 40}, {40, 40}, {0, 40}};
    QTest::newRow("snake left-right") << int(Command::SNAKE_LEFT_RIGHT) << cells3x2 << snakeLR;
    QTest::newRow("snake right-left")
            << int(Command::SNAKE_RIGHT_LEFT) << cells3x2
            << Positions {{80, 0}, {40, 0}, {0, 0}, {0, 40}, {40, 40}, {80, 40}};
    // Columns alternate as rows do above: x = 0 runs down, x = 40 up, x = 80 down again.
    QTest::newRow("snake up-down")
            << int(Command::SNAKE_UP_DOWN) << cells3x2
            << Positions {{0, 0}, {0, 40}, {40, 40}, {40, 0}, {80, 0}, {80, 40}};
    QTest::newRow("snake down-up")
            << int(Command::SNAKE_DOWN_UP) << cells3x2
            << Positions {{0, 40}, {0, 0}, {40, 0}, {40, 40}, {80, 40}, {80, 0}};
    // Unlike in a snake, each row restarts at the left: (80, 0) is followed by (0, 40), not (80,
    // 40).
    QTest::newRow("unify left-right")
            << int(Command::UNIFY_LEFT_RIGHT) << cells3x2
            << Positions {{0, 0}, {40, 0}, {80, 0}, {0, 40}, {40, 40}, {80, 40}};
    QTest::newRow("unify up-down")
            << int(Command::UNIFY_UP_DOWN) << cells3x2
            << Positions {{0, 0}, {0, 40}, {40, 0}, {40, 40}, {80, 0}, {80, 40}};
    QTest::newRow("unify right-left is the left-right snake")
            << int(Command::UNIFY_RIGHT_LEFT) << cells3x2 << snakeLR;
    QTest::newRow("unify down-up is the left-right snake")
            << int(Command::UNIFY_DOWN_UP) << cells3x2 << snakeLR;
    QTest::newRow("unknown direction is the left-right snake") << 42 << cells3x2 << snakeLR;

    // An outline away from the origin: gridRect starts at its snapped top-left corner.
    QTest::newRow("snake left-right off the origin")
            << int(Command::SNAKE_LEFT_RIGHT) << rect(80, 40, 200, 120)
            << Positions {{80, 40}, {120, 40}, {160, 40}, {160, 80}, {120, 80}, {80, 80}};

    QTest::newRow("clockwise ring")
            << int(Command::CLOCKWISE) << rect(40, 40, 120, 80)
            << Positions {{40, 40}, {80, 40}, {120, 40}, {120, 80}, {80, 80}, {40, 80}};
    // Walks the closing left edge downwards first, and reaches the corners at the right or
    // lower end of an edge only when a sample falls exactly on them.
    QTest::newRow("counter-clockwise ring")
            << int(Command::COUNTER_CLOCKWISE) << rect(40, 40, 120, 80)
            << Positions {{40, 40}, {40, 80}, {80, 80}, {120, 40}, {80, 40}};
    QTest::newRow("clockwise ring from the origin")
            << int(Command::CLOCKWISE) << cells3x2
            << Positions {{0, 0},    {40, 0},  {80, 0},  {120, 0}, {120, 40},
                          {120, 80}, {80, 80}, {40, 80}, {0, 80},  {0, 40}};

    // A sample at (119.6, 80): rounded to (120, 80) going forwards, snapped to (80, 80) going
    // backwards.
    const QPainterPath nearCorner = line({80.6, 80}, {120.4, 80});
    QTest::newRow("clockwise rounds onto the next corner")
            << int(Command::CLOCKWISE) << nearCorner << Positions {{80, 80}, {120, 80}};
    QTest::newRow("counter-clockwise does not round")
            << int(Command::COUNTER_CLOCKWISE) << nearCorner << Positions {{80, 80}};
    // The first sample lies one unit from the start, in the neighbouring cell.
    QTest::newRow("clockwise line heading left skips its start corner")
            << int(Command::CLOCKWISE) << line({80, 40}, {0, 40}) << Positions {{40, 40}, {0, 40}};
    // From y = 80 the first sample is at y = 79, which snaps to 40, so (40, 80) is missing.
    QTest::newRow("clockwise line heading up skips its start corner")
            << int(Command::CLOCKWISE) << line({40, 80}, {40, 0}) << Positions {{40, 40}, {40, 0}};

    // Counting through the enum needs consecutive values for these directions.
    for (int direction = Command::SNAKE_LEFT_RIGHT; direction <= Command::COUNTER_CLOCKWISE;
         ++direction) {
        QTest::addRow("empty outline, direction %d", direction)
                << direction << QPainterPath() << Positions();
    }
    // Stops before the two path directions, which do follow a bare line. The diagonal's bounding
    // box is 200 by 200, so the empty result can't come from an empty extent.
    for (int direction = Command::SNAKE_LEFT_RIGHT; direction <= Command::UNIFY_DOWN_UP;
         ++direction) {
        QTest::addRow("a line has no inside, direction %d", direction)
                << direction << line({0, 0}, {200, 200}) << Positions();
    }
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

void TestDrawTracks::trackClasses_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("className");

    // Indexed by the direction's number, so the order has to follow the enum. Entries 5 and 7 are
    // the directions that fall back to the left-right snake.
    const char *names[]
            = {"DrawTrackSnakeLR", "DrawTrackSnakeRL", "DrawTrackSnakeUD", "DrawTrackSnakeDU",
               "DrawTrackUnifyLR", "DrawTrackSnakeLR", "DrawTrackUnifyUD", "DrawTrackSnakeLR",
               "DrawTrackPathCW",  "DrawTrackPathCCW"};
    for (int direction = 0; direction < 10; ++direction)
        QTest::addRow("direction %d", direction) << direction << QString(names[direction]);
    QTest::newRow("negative") << -1 << QStringLiteral("DrawTrackSnakeLR");
}

// The exact class matters where two tracks give the same order over a simple outline.
void TestDrawTracks::trackClasses()
{
    QFETCH(int, direction);
    QFETCH(QString, className);

    const QPainterPath outline = rect(0, 0, 120, 80);
    const std::unique_ptr<DrawTrackInterface> track
            = DrawTrackInterface::create(direction, &outline);
    QVERIFY(track);
    // Dereferencing gives typeid the dynamic class. The text of name() depends on the compiler,
    // hence contains(); no class name in the table is part of another, so CW can't pass for CCW.
    QVERIFY2(QString(typeid(*track).name()).contains(className), typeid(*track).name());
}

void TestDrawTracks::counterClockwiseStartsOnTheClosingEdge()
{
    const Positions positions = walk(Command::COUNTER_CLOCKWISE, rect(0, 0, 120, 80));
    const Positions start {{0, 0}, {0, 40}, {0, 80}, {40, 80}, {80, 80}};
    QCOMPARE(positions.mid(0, start.size()), start);
    // Each corner once.
    QSet<QPair<double, double>> distinct;
    for (const QPointF &p : positions)
        distinct.insert(qMakePair(p.x(), p.y()));
    QCOMPARE(distinct.size(), positions.size());
}

// Rows are the grid's: a row that starts at another column, or is shorter than the one above,
// still runs in its own direction.
void TestDrawTracks::snakeOverCircleKeepsItsRows()
{
    // The grid starts at (20, 20) snapped to (0, 0). Row 0 holds no corner inside but still
    // counts, so the row at y = 40 is the second and runs leftwards. It lies 80 above the centre,
    // where the circle reaches 60 to each side, from x = 60 to 180: corners 80, 120 and 160.
    QPainterPath circle;
    circle.addEllipse(QRectF(20, 20, 200, 200)); // centre (120, 120), radius 100
    const Positions expected {{160, 40},  {120, 40},  {80, 40}, // <-
                              {40, 80},   {80, 80},   {120, 80},  {160, 80},  {200, 80}, // ->
                              {200, 120}, {160, 120}, {120, 120}, {80, 120},  {40, 120}, // <-
                              {40, 160},  {80, 160},  {120, 160}, {160, 160}, {200, 160}, // ->
                              {160, 200}, {120, 200}, {80, 200}}; // <-
    QCOMPARE(walk(Command::SNAKE_LEFT_RIGHT, circle), expected);
}

void TestDrawTracks::pathWalkHandsOutEveryCornerOnce()
{
    // A polygon that passes the same corners twice.
    QPainterPath zigzag;
    // All three legs stay between y = 10 and 20, in the row of cells at y = 0, so the second and
    // third legs meet only corners the first has already handed out.
    zigzag.moveTo(10, 10);
    zigzag.lineTo(210, 10);
    zigzag.lineTo(10, 20);
    zigzag.lineTo(210, 20);
    DrawTrackPathCW track(&zigzag);
    const Positions positions = walk(track);
    QCOMPARE(positions, (Positions {{0, 0}, {40, 0}, {80, 0}, {120, 0}, {160, 0}, {200, 0}}));
    QCOMPARE(track.visited(), positions);
}

void TestDrawTracks::restartRepeatsTheTrack()
{
    const QPainterPath outline = rect(0, 0, 120, 80);
    DrawTrackSnakeLR snake(&outline);
    const Positions once = walk(snake);
    snake.restart();
    QCOMPARE(walk(snake), once);

    DrawTrackPathCW ring(&outline);
    const Positions ringOnce = walk(ring);
    // The perimeter of 400 units at 40 per cell; the fixed count also keeps two empty walks from
    // passing as equal.
    QCOMPARE(ringOnce.size(), 10);
    // Restarting has to forget the visited corners too, or the second walk would skip them all.
    ring.restart();
    QCOMPARE(walk(ring), ringOnce);
}

void TestDrawTracks::endStaysTheEnd()
{
    const QPainterPath outline = rect(0, 0, 40, 40);
    DrawTrackUnifyUD track(&outline);
    // The outline covers one cell, so this call already uses the track up. The second call past
    // the end makes sure that it doesn't start over.
    QCOMPARE(track.next(), std::optional<QPointF>(QPointF(0, 0)));
    QVERIFY(!track.next());
    QVERIFY(!track.next());
    QCOMPARE(track.gridRect(), QRectF(0, 0, 80, 80));
}

QTEST_APPLESS_MAIN(TestDrawTracks)
#include "tst_drawtracks.moc"
