/*
 * Plays scripted clicks, moves and edit actions into the drawing shapes and checks which outlines
 * they emit and what state they are left in. A table row describes an input as a list of Steps;
 * Run feeds it to a shape made by makeShape or built in the test, and collects the emitted paths
 * and the results of the presses. The tests then look at these records and at the shape's drawing
 * state, and in some cases its path or visible trace. Tests that concern single calls or a shape
 * used repeatedly drive it directly and count emissions with a QSignalSpy.
 */
#include "edit/command.h"
#include "shape/operateshapecircle.h"
#include "shape/operateshapeline.h"
#include "shape/operateshapepainted.h"
#include "shape/operateshapepolygon.h"
#include "shape/operateshaperectangle.h"

#include <QtTest>

#include <memory>

// One input to a shape: a press, a pointer move, the second click of a double-click (its press,
// then the double-click event) or an edit action.
struct Step
{
    enum Kind { Press, Move, DoubleClick, Done, Oops, Cancel };
    Kind kind;
    // Used by the pointer steps only. Done, Oops and Cancel carry an empty point that Run ignores.
    QPointF point;
};
using Steps = QVector<Step>;
// Lets QtTest store a step list in a table column and fetch it back. The macro has to stand at
// global scope, which is why Step and Steps are declared outside the unnamed namespace.
Q_DECLARE_METATYPE(Steps)

namespace {

Step press(double x, double y)
{
    return {Step::Press, QPointF(x, y)};
}
Step move(double x, double y)
{
    return {Step::Move, QPointF(x, y)};
}
// Follows a press at the same point: the two make a double-click.
Step secondClick(double x, double y)
{
    return {Step::DoubleClick, QPointF(x, y)};
}
// Constants, not functions, as these actions have no position. They appear in the step lists
// without parentheses.
const Step done {Step::Done, {}};
const Step oops {Step::Oops, {}};
const Step cancel {Step::Cancel, {}};

// Keeps the corners in the order given. With the first one to the right of the second, the
// rectangle has a negative width and the path starts at that right-hand corner, which matters
// because paths are compared element by element.
QPainterPath rectPath(const QPointF &topLeft, const QPointF &bottomRight)
{
    QPainterPath path;
    path.addRect(QRectF(topLeft, bottomRight));
    return path;
}

// The result stays open: a closing edge appears only if the caller repeats the first point. An
// empty list gives a path without elements, equal to a default QPainterPath.
QPainterPath polyline(const QVector<QPointF> &points)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    for (int i = 1; i < points.size(); ++i)
        path.lineTo(points.at(i));
    return path;
}

// Feeds the steps to the shape and records what it emitted and what the presses returned.
struct Run
{
    QList<QPainterPath> emitted;
    QVector<bool> pressResults;

    Run(OperateShape &shape, const Steps &steps)
    {
        // The connection has no receiver object, so it lasts as long as the shape and keeps
        // referring to this Run. The Run must therefore stay alive and in place while the shape
        // can still emit, and it also records emissions caused after its constructor has finished.
        QObject::connect(&shape, &OperateShape::signalShapeReady,
                         [this](const QPainterPath &path) { emitted.append(path); });
        for (const Step &step : steps) {
            switch (step.kind) {
            case Step::Press:
                pressResults.append(shape.mousePress(step.point));
                break;
            case Step::Move:
                shape.mouseMove(step.point);
                break;
            case Step::DoubleClick:
                // The press belonging to the second click reaches the shape before the
                // double-click event does, so a shape sees two presses at the same point. Its
                // result is not recorded; pressResults holds those of plain Press steps only.
                shape.mousePress(step.point);
                shape.mouseDoubleClick(step.point);
                break;
            case Step::Done:
                shape.done();
                break;
            case Step::Oops:
                shape.oops();
                break;
            case Step::Cancel:
                shape.cancel();
                break;
            }
        }
    }
};

// Command::RECT has no case of its own and is served by the default branch, as is any other value
// not listed.
std::unique_ptr<OperateShape> makeShape(int kind)
{
    switch (kind) {
    case Command::CIRCLE:
        return std::make_unique<OperateShapeCircle>();
    case Command::LINE:
        return std::make_unique<OperateShapeLine>();
    case Command::POLYGON:
        return std::make_unique<OperateShapePolygon>();
    case Command::PAINTED:
        return std::make_unique<OperateShapePainted>();
    default:
        return std::make_unique<OperateShapeRectangle>();
    }
}

} // namespace

class TestOperateShapes : public QObject
{
    Q_OBJECT
private slots:
    void twoClickShapes_data();
    void twoClickShapes();
    void polygon_data();
    void polygon();
    void painted_data();
    void painted();
    void traceOnlyWhileDrawing_data();
    void traceOnlyWhileDrawing();
    void cmdAction_data();
    void cmdAction();
    void doneWhileIdleEmitsTheLastOutline();
    void polygonOopsMovesTheRubberBand();
    void startResetsTheShape();
};

void TestOperateShapes::twoClickShapes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("emissions");
    QTest::addColumn<QPainterPath>("outline");
    QTest::addColumn<bool>("drawingAfter");

    // The start goes down to its cell corner and the end to the far side of its cell: 45 becomes
    // 40 and 85 becomes 80, while 130 becomes 120 + 40 = 160 and 90 becomes 80 + 40 = 120.
    QTest::newRow("rectangle snaps to the cells") // three cells in one row
            << int(Command::RECT) << Steps {press(45, 85), move(130, 90), press(130, 90)} << 1
            << rectPath({40, 80}, {160, 120}) << false;
    QTest::newRow("rectangle in one cell")
            << int(Command::RECT) << Steps {press(45, 85), move(70, 110), press(70, 110)} << 1
            << rectPath({40, 80}, {80, 120}) << false;
    // A point on a grid line belongs to the cell that begins there, so an end at (120, 40) takes
    // in that cell and the outline reaches (160, 80).
    QTest::newRow("rectangle ending on a grid line")
            << int(Command::RECT) << Steps {press(0, 0), move(120, 40), press(120, 40)} << 1
            << rectPath({0, 0}, {160, 80}) << false;
    // Snapping treats start and end the same way whatever the drag direction: the start 130
    // becomes 120 and the end 45 becomes 40 + 40 = 80. The width is therefore -40, and the corners
    // are not swapped to make it positive.
    QTest::newRow("rectangle dragged backwards keeps its corners")
            << int(Command::RECT) << Steps {press(130, 90), move(45, 85), press(45, 85)} << 1
            << rectPath({120, 80}, {80, 120}) << false;
    // The outline comes from the last move. The second press only finishes, so its position at
    // (500, 500) leaves no trace in the result.
    QTest::newRow("rectangle: the finishing click does not move it")
            << int(Command::RECT) << Steps {press(45, 85), move(130, 90), press(500, 500)} << 1
            << rectPath({40, 80}, {160, 120}) << false;
    // The second press still emits, but since only moves set the outline there is nothing in it.
    QTest::newRow("rectangle without a move is empty")
            << int(Command::RECT) << Steps {press(45, 85), press(130, 90)} << 1 << QPainterPath()
            << false;
    // Ending without emitting leaves nothing to compare, so the empty path in this column is a
    // filler here and in the other rows with 0 emissions.
    QTest::newRow("rectangle: backspace ends without emitting")
            << int(Command::RECT) << Steps {press(45, 85), move(130, 90), oops} << 0
            << QPainterPath() << false;
    QTest::newRow("rectangle: escape ends without emitting")
            << int(Command::RECT) << Steps {press(45, 85), move(130, 90), cancel} << 0
            << QPainterPath() << false;
    QTest::newRow("rectangle: done from the keyboard")
            << int(Command::RECT) << Steps {press(45, 85), move(130, 90), done} << 1
            << rectPath({40, 80}, {160, 120}) << false;
    // The move comes before any press and must not start or shape anything. The single press then
    // leaves the shape drawing.
    QTest::newRow("rectangle: moves while idle are ignored")
            << int(Command::RECT) << Steps {move(500, 500), press(45, 85)} << 0 << QPainterPath()
            << true;

    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(0, 0, 80, 40));
    // Press and pointer are opposite corners of the ellipse's bounding box, taken as they are. The
    // first move to (50, 50) is replaced by the second one, so only (80, 40) counts.
    QTest::newRow("circle is not snapped")
            << int(Command::CIRCLE)
            << Steps {press(0, 0), move(50, 50), move(80, 40), press(80, 40)} << 1 << ellipse
            << false;
    QPainterPath offGrid;
    offGrid.addEllipse(QRectF(QPointF(5, 7), QPointF(83, 41)));
    // The box runs from (5, 7) to (83, 41) and is 78 by 34. Snapping to the grid would show up at
    // once in these numbers.
    QTest::newRow("circle off the grid")
            << int(Command::CIRCLE) << Steps {press(5, 7), move(83, 41), press(83, 41)} << 1
            << offGrid << false;
    QTest::newRow("circle without a move is empty")
            << int(Command::CIRCLE) << Steps {press(5, 7), press(83, 41)} << 1 << QPainterPath()
            << false;

    // Each move replaces the end point, so the intermediate position (60, 10) must not appear as a
    // corner.
    QTest::newRow("line is one open segment")
            << int(Command::LINE)
            << Steps {press(5, 5), move(60, 10), move(100, 50), press(100, 50)} << 1
            << polyline({{5, 5}, {100, 50}}) << false;
    QTest::newRow("line without a move is empty")
            << int(Command::LINE) << Steps {press(5, 5), press(100, 50)} << 1 << QPainterPath()
            << false;
}

void TestOperateShapes::twoClickShapes()
{
    QFETCH(int, kind);
    QFETCH(Steps, steps);
    QFETCH(int, emissions);
    QFETCH(QPainterPath, outline);
    QFETCH(bool, drawingAfter);

    const std::unique_ptr<OperateShape> shape = makeShape(kind);
    const Run run(*shape, steps);
    QCOMPARE(run.emitted.size(), emissions);
    // The outline is checked only when something was emitted; for the other rows the number of
    // emissions and the drawing state decide.
    if (emissions > 0)
        QCOMPARE(run.emitted.last(), outline);
    QCOMPARE(shape->isDrawing(), drawingAfter);
    // The first click starts, the second finishes.
    QVERIFY(!run.pressResults.isEmpty());
    // A press returns whether the shape is still being drawn after it, so the first one gives true
    // and a finishing one false.
    QCOMPARE(run.pressResults.first(), true);
    if (run.pressResults.size() > 1)
        QCOMPARE(run.pressResults.at(1), false);
}

void TestOperateShapes::polygon_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("emissions");
    QTest::addColumn<QPainterPath>("outline"); // the emitted one, or the shape path if none
    QTest::addColumn<bool>("closing");
    QTest::addColumn<bool>("drawingAfter");

    const QPointF a(100, 100), b(200, 100);
    // The closing click adds no corner and the emitted path does not return to A; it just ends at
    // B. The closing flag stays set after the finish, which the fourth column checks.
    QTest::newRow("a move 14 from the first corner closes; the click emits A-B")
            << Steps {press(100, 100), press(200, 100), move(100, 114), press(100, 114)} << 1
            << polyline({a, b}) << true << false;
    // Without a move the shape is not yet closing when the click arrives, so the click still adds
    // a corner. That corner is pulled from (100, 114) onto A and sets the flag, and the next click
    // finishes wherever it lands, here at (300, 300).
    QTest::newRow("a click 14 away without a move appends A; the next click emits A-B-A")
            << Steps {press(100, 100), press(200, 100), press(100, 114), press(300, 300)} << 1
            << polyline({a, b, a}) << true << false;
    QTest::newRow("a click 14 away without a move does not finish yet")
            << Steps {press(100, 100), press(200, 100), press(100, 114)} << 0 << polyline({a, b, a})
            << true << true;
    // The limit itself is outside: 14 closes, 15 does not, and the click becomes an ordinary
    // corner at its own position.
    QTest::newRow("exactly 15 away does not close")
            << Steps {press(100, 100), press(200, 100), move(100, 115), press(100, 115)} << 0
            << polyline({a, b, {100, 115}}) << false << true;
    // The pointer is only 1 away from the first corner, but a single corner has nothing to close,
    // so the click is added as a second one without being pulled onto A.
    QTest::newRow("one corner never closes")
            << Steps {press(100, 100), move(100, 101), press(100, 101)} << 0
            << polyline({a, {100, 101}}) << false << true;
    // The flag is worked out again on each move. At (100, 110) the pointer is 10 away and closes;
    // at (150, 150) it is about 71 away, which clears the flag, so the click adds a corner.
    QTest::newRow("leaving the closing circle opens again")
            << Steps {press(100, 100), press(200, 100), move(100, 110), move(150, 150),
                      press(150, 150)}
            << 0 << polyline({a, b, {150, 150}}) << false << true;
    QTest::newRow("done from the keyboard emits the open polyline")
            << Steps {press(100, 100), press(200, 100), press(200, 200), done} << 1
            << polyline({a, b, {200, 200}}) << false << false;
    QTest::newRow("backspace removes the last corner and keeps drawing")
            << Steps {press(100, 100), press(200, 100), press(200, 200), oops} << 0
            << polyline({a, b}) << false << true;
    // The second step back finds no corner left and must do no harm. Unlike the rectangle, the
    // polygon goes on drawing even when it is empty.
    QTest::newRow("backspace down to no corner at all")
            << Steps {press(100, 100), oops, oops} << 0 << QPainterPath() << false << true;
    QTest::newRow("escape empties and ends") << Steps {press(100, 100), press(200, 100), cancel}
                                             << 0 << QPainterPath() << false << false;
    // The shape receives two presses at (200, 200) and then the double-click. The corner must
    // still appear just once in the emitted outline.
    QTest::newRow("a double-click places the last corner once and finishes")
            << Steps {press(100, 100), press(200, 100), press(200, 200), secondClick(200, 200)} << 1
            << polyline({a, b, {200, 200}}) << false << false;
    // The first click has already finished and emitted the outline, so the press of the second
    // click meets an idle shape. Whatever it begins has to be dropped without a second emission,
    // and the closing flag must end up cleared.
    QTest::newRow("a double-click whose first click closed emits once and starts nothing")
            << Steps {press(100, 100), press(200, 100), move(100, 114), press(100, 114),
                      secondClick(100, 114)}
            << 1 << polyline({a, b}) << false << false;
    // One corner is no outline, so nothing is emitted, and the path is emptied instead of being
    // kept for later.
    QTest::newRow("a double-click on one corner gives the outline up")
            << Steps {press(100, 100), secondClick(100, 100)} << 0 << QPainterPath() << false
            << false;
}

void TestOperateShapes::polygon()
{
    QFETCH(Steps, steps);
    QFETCH(int, emissions);
    QFETCH(QPainterPath, outline);
    QFETCH(bool, closing);
    QFETCH(bool, drawingAfter);

    OperateShapePolygon shape;
    const Run run(shape, steps);
    QCOMPARE(run.emitted.size(), emissions);
    // The outline column has two meanings: the last emitted path if there was one, otherwise the
    // path the shape holds after the steps. The second case makes corners visible while drawing is
    // still going on.
    QCOMPARE(emissions > 0 ? run.emitted.last() : shape.shapePath(), outline);
    QCOMPARE(shape.isClosing(), closing);
    QCOMPARE(shape.isDrawing(), drawingAfter);
}

void TestOperateShapes::painted_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("emissions");
    QTest::addColumn<QPainterPath>("outline");
    QTest::addColumn<bool>("drawingAfter");

    const QPointF s(100, 100);
    // Each move adds a point to the stroke. (110, 105) is about 11 from the start, close enough
    // for the start itself to be recorded in its place, which closes the stroke, and the press
    // then finishes it.
    QTest::newRow("coming back to the start closes; the click finishes")
            << Steps {press(100, 100), move(150, 100), move(200, 150), move(110, 105),
                      press(110, 105)}
            << 1 << polyline({s, {150, 100}, {200, 150}, s}) << false;
    // The first move is kept as (105, 100). The second one, to (103, 100), finds a stroke with two
    // points and is replaced by the start, so the emitted path has three points.
    QTest::newRow("from the second move on, a move near the start records the start")
            << Steps {press(100, 100), move(105, 100), move(103, 100), press(103, 100)} << 1
            << polyline({s, {105, 100}, s}) << false;
    // The first move is recorded as it is (one vertex only), but the trace's second test,
    // with two vertices by then, already closes.
    QTest::newRow("the first move near the start records itself and closes")
            << Steps {press(100, 100), move(105, 100), press(105, 100)} << 1
            << polyline({s, {105, 100}}) << false;
    // A press while drawing finishes only a closed stroke. This one at (300, 300) is neither
    // recorded nor does it end the drawing.
    QTest::newRow("clicks away from the start change nothing")
            << Steps {press(100, 100), move(150, 100), move(200, 200), press(300, 300)} << 0
            << polyline({s, {150, 100}, {200, 200}}) << true;
    QTest::newRow("done from the keyboard finishes anywhere")
            << Steps {press(100, 100), move(150, 100), move(200, 200), done} << 1
            << polyline({s, {150, 100}, {200, 200}}) << false;
    QTest::newRow("backspace removes the last recorded point")
            << Steps {press(100, 100), move(150, 100), move(200, 200), oops} << 0
            << polyline({s, {150, 100}}) << true;
    QTest::newRow("escape empties and ends")
            << Steps {press(100, 100), move(150, 100), cancel} << 0 << QPainterPath() << false;
    // The first press at (200, 200) is far from the start and does nothing; it is the double-click
    // event that ends the stroke. Neither press may add a further point.
    QTest::newRow("a double-click finishes the stroke anywhere")
            << Steps {press(100, 100), move(150, 100), move(200, 200), press(200, 200),
                      secondClick(200, 200)}
            << 1 << polyline({s, {150, 100}, {200, 200}}) << false;
    // The press at (110, 105) already emits the closed stroke. The second click must not emit it
    // again or leave a new stroke open.
    QTest::newRow("a double-click whose first click closed the stroke emits it once")
            << Steps {press(100, 100), move(150, 100),  move(200, 150),
                      move(110, 105),  press(110, 105), secondClick(110, 105)}
            << 1 << polyline({s, {150, 100}, {200, 150}, s}) << false;
    // Only the start point exists, so there is nothing to emit and the path is emptied.
    QTest::newRow("a double-click without a stroke draws nothing")
            << Steps {press(100, 100), secondClick(100, 100)} << 0 << QPainterPath() << false;
}

void TestOperateShapes::painted()
{
    QFETCH(Steps, steps);
    QFETCH(int, emissions);
    QFETCH(QPainterPath, outline);
    QFETCH(bool, drawingAfter);

    OperateShapePainted shape;
    const Run run(shape, steps);
    QCOMPARE(run.emitted.size(), emissions);
    // As with the polygon, the outline is the last emission or, without one, the path held by the
    // shape.
    QCOMPARE(emissions > 0 ? run.emitted.last() : shape.shapePath(), outline);
    QCOMPARE(shape.isDrawing(), drawingAfter);
}

// The visible trace is what a view may show while the outline is in progress. It has to vanish
// once drawing ends, whether by finishing, stepping back or cancelling, even if the shape still
// remembers its last outline.
void TestOperateShapes::traceOnlyWhileDrawing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QPainterPath>("trace"); // expected visible trace after the steps

    QTest::newRow("rectangle while drawing")
            << int(Command::RECT) << Steps {press(45, 85), move(130, 90)}
            << rectPath({40, 80}, {160, 120});
    QTest::newRow("rectangle finished")
            << int(Command::RECT) << Steps {press(45, 85), move(130, 90), press(130, 90)}
            << QPainterPath();
    QTest::newRow("rectangle after backspace")
            << int(Command::RECT) << Steps {press(45, 85), move(130, 90), oops} << QPainterPath();
    QTest::newRow("never started") << int(Command::LINE) << Steps {move(10, 10)} << QPainterPath();
    // The trace is the placed corners plus the pointer position; the last point is not a corner
    // until it is clicked.
    QTest::newRow("polygon rubber band")
            << int(Command::POLYGON) << Steps {press(100, 100), press(200, 100), move(200, 200)}
            << polyline({{100, 100}, {200, 100}, {200, 200}});
    // (105, 105) is about 7 from the first corner, so the loose end jumps onto (100, 100) and the
    // trace shows the closed outline before the click.
    QTest::newRow("polygon rubber band snapped onto the first corner")
            << int(Command::POLYGON) << Steps {press(100, 100), press(200, 100), move(105, 105)}
            << polyline({{100, 100}, {200, 100}, {100, 100}});
    QTest::newRow("polygon after escape")
            << int(Command::POLYGON)
            << Steps {press(100, 100), press(200, 100), move(200, 200), cancel} << QPainterPath();
    QTest::newRow("painted stroke")
            << int(Command::PAINTED) << Steps {press(100, 100), move(150, 100), move(200, 200)}
            << polyline({{100, 100}, {150, 100}, {200, 200}});
}

void TestOperateShapes::traceOnlyWhileDrawing()
{
    QFETCH(int, kind);
    QFETCH(Steps, steps);
    QFETCH(QPainterPath, trace);

    const std::unique_ptr<OperateShape> shape = makeShape(kind);
    const Run run(*shape, steps);
    QCOMPARE(shape->visibleTrace(), trace);
}

void TestOperateShapes::cmdAction_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("emissions");
    QTest::addColumn<bool>("drawingAfter");

    QTest::newRow("standby") << int(Command::CMD_ACTION_STANDBY) << 0 << true;
    QTest::newRow("done") << int(Command::CMD_ACTION_DONE) << 1 << false;
    QTest::newRow("oops") << int(Command::CMD_ACTION_OOPS) << 0 << false;
    QTest::newRow("cancel") << int(Command::CMD_ACTION_CANCEL) << 0 << false;
    // A value that is not one of the actions is ignored in the same way as standby: nothing is
    // emitted and the drawing goes on.
    QTest::newRow("unknown") << 7 << 0 << true;
}

void TestOperateShapes::cmdAction()
{
    QFETCH(int, action);
    QFETCH(int, emissions);
    QFETCH(bool, drawingAfter);

    OperateShapeRectangle shape;
    QSignalSpy spy(&shape, &OperateShape::signalShapeReady);
    // Puts the rectangle in mid-drawing, with an outline ready, so that done, oops and cancel each
    // have something to act on and can be told apart by emission and state.
    shape.mousePress(QPointF(45, 85));
    shape.mouseMove(QPointF(130, 90));
    shape.cmdAction(action);
    QCOMPARE(spy.count(), emissions);
    QCOMPARE(shape.isDrawing(), drawingAfter);
}

void TestOperateShapes::doneWhileIdleEmitsTheLastOutline()
{
    OperateShapeRectangle shape;
    QSignalSpy spy(&shape, &OperateShape::signalShapeReady);
    // Finishing is not tied to a drawing in progress: on a fresh shape it emits the empty path it
    // holds.
    shape.done();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().at(0).value<QPainterPath>(), QPainterPath());

    const Run run(shape, {press(45, 85), move(130, 90), press(130, 90)});
    shape.done();
    // The spy has been connected from the start and sees three emissions: the empty one, the
    // finishing press inside Run, and this last done(), which repeats the finished rectangle.
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.last().at(0).value<QPainterPath>(), rectPath({40, 80}, {160, 120}));
    QVERIFY(!shape.isDrawing());
}

void TestOperateShapes::polygonOopsMovesTheRubberBand()
{
    OperateShapePolygon shape;
    // Stepping back removes (200, 200), so the loose end must hang from (200, 100) again. The
    // following move shows whether the trace is rebuilt from the remaining corners.
    const Run run(shape, {press(100, 100), press(200, 100), press(200, 200), oops, move(300, 300)});
    QCOMPARE(shape.vertices(), (QVector<QPointF> {{100, 100}, {200, 100}}));
    QCOMPARE(shape.visibleTrace(), polyline({{100, 100}, {200, 100}, {300, 300}}));
}

// A shape is reused for every outline: a new start forgets the previous one.
void TestOperateShapes::startResetsTheShape()
{
    OperateShapePolygon polygon;
    const Run first(polygon, {press(100, 100), press(200, 100), press(200, 200), done});
    // Both Runs stay connected to the same polygon, but this one joined after the first outline
    // was emitted, so it records just the second. Corners left over from the first outline would
    // appear in its path.
    const Run second(polygon, {press(0, 0), press(40, 0), done});
    QCOMPARE(second.emitted.size(), 1);
    QCOMPARE(second.emitted.last(), polyline({{0, 0}, {40, 0}}));
    QVERIFY(!polygon.isClosing());

    OperateShapeRectangle rectangle;
    const Run one(rectangle, {press(45, 85), move(130, 90), press(130, 90)});
    // Created after the first rectangle is finished, so its count covers the second drawing alone.
    QSignalSpy spy(&rectangle, &OperateShape::signalShapeReady);
    rectangle.mousePress(QPointF(0, 0));
    QCOMPARE(rectangle.points(), QVector<QPointF> {QPointF(0, 0)});
    // Finishes without a move in between. The emitted path must be empty, because the outline of
    // the previous rectangle was dropped by the new start.
    rectangle.mousePress(QPointF(10, 10));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().at(0).value<QPainterPath>(), QPainterPath());
}

// The shapes are driven by direct calls and their signals arrive at once, so no application object
// or event loop is needed.
QTEST_APPLESS_MAIN(TestOperateShapes)
#include "tst_operateshapes.moc"
