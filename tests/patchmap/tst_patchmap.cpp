/*
 * Drives single maps through a real window and checks their grid, wheel zoom, key actions, context
 * menu and dragging. Most tests build a window fixture, create maps in it, turn map coordinates
 * into window points and send mouse or key events there, then read the state back from the map or
 * its pixel bundle. The drag logic is also tested alone on a bare item. A map without a command
 * ends its process, so that case runs this same executable again as a child, which main recognises
 * by an argument before it creates an application.
 */
#include "app/qmlregistration.h"
#include "edit/command.h"
#include "edit/movemap.h"
#include "patchmap/patchmap.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "support/mapwindowfixture.h"

#include <QProcess>
#include <QQmlApplicationEngine>
#include <QtTest>

#include <cstring>

namespace {

// Press, one move by the offset, release, with the same button.
void drag(QQuickWindow *window, Qt::MouseButton button, const QPoint &from, const QPoint &by)
{
    QTest::mousePress(window, button, Qt::NoModifier, from);
    QTest::mouseMove(window, from + by);
    QTest::mouseRelease(window, button, Qt::NoModifier, from + by);
}

} // namespace

class TestPatchMap : public QObject
{
    Q_OBJECT
private slots:
    void gridFollowsSizeAtCompletion_data();
    void gridFollowsSizeAtCompletion();
    void gridOnReadsBackAsFlagAndIsOnlyBuiltAtCompletion();
    void wheelZoomsWithinBounds_data();
    void wheelZoomsWithinBounds();
    void actionKeysReachTheShapeOnce_data();
    void actionKeysReachTheShapeOnce();
    void interfaceActionsReachEveryMap();
    void middleButtonDragsTheMap();
    void rightClickOpensTheMapMenuOffPixelsAndOnSelectedOnes();
    void leftDragMovesNoMap();
    void moveMapFollowsPointerDisplacement();
    void mapWithoutCommandEndsTheProcess();
};

void TestPatchMap::gridFollowsSizeAtCompletion_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("gridOn");
    QTest::addColumn<int>("verticalLines");
    QTest::addColumn<int>("horizontalLines");
    QTest::addColumn<double>("lastX");
    QTest::addColumn<double>("lastY");

    QTest::newRow("400 x 200") << 400.0 << 200.0 << true << 10 << 5 << 400.0 << 200.0;
    // Lines stand at 40, 80 and so on until the edge is covered: 410 / 40 rounds up to 11 lines,
    // the last at 440. A height of 200 divides evenly, so its fifth line lies on the edge.
    QTest::newRow("410 wide ends past the edge")
            << 410.0 << 200.0 << true << 11 << 5 << 440.0 << 200.0;
    // 7999 / 40 rounds up to 200 lines, the last at 8000, one unit past the edge.
    QTest::newRow("7999 square still has a grid")
            << 7999.0 << 7999.0 << true << 200 << 200 << 8000.0 << 8000.0;
    // The size limit is exclusive, and one side reaching it is enough: the 100-unit height loses
    // its lines too.
    QTest::newRow("8000 wide has none") << 8000.0 << 100.0 << true << 0 << 0 << 0.0 << 0.0;
    QTest::newRow("grid off") << 400.0 << 200.0 << false << 0 << 0 << 0.0 << 0.0;
}

void TestPatchMap::gridFollowsSizeAtCompletion()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, gridOn);
    QFETCH(int, verticalLines);
    QFETCH(int, horizontalLines);
    QFETCH(double, lastX);
    QFETCH(double, lastY);

    MapWindowFixture fixture;
    PatchMap *map = fixture.createMap(0, width, height, gridOn);

    QList<QLineF> vertical;
    QList<QLineF> horizontal;
    for (const QLineF &line : map->gridLines())
        (line.x1() == line.x2() ? vertical : horizontal).append(line);
    QCOMPARE(vertical.size(), verticalLines);
    QCOMPARE(horizontal.size(), horizontalLines);
    if (verticalLines > 0) {
        // The first line is one cell in, so the left edge itself carries none.
        QCOMPARE(vertical.first().x1(), 40.0);
        QCOMPARE(vertical.last().x1(), lastX);
        // Lines are as long as the map, not as the rounded grid: on the 410-wide map the
        // horizontal ones end at 410 although the last vertical one stands at 440.
        QCOMPARE(vertical.last().y2(), height);
    }
    if (horizontalLines > 0) {
        QCOMPARE(horizontal.first().y1(), 40.0);
        QCOMPARE(horizontal.last().y1(), lastY);
        QCOMPARE(horizontal.last().x2(), width);
    }
}

void TestPatchMap::gridOnReadsBackAsFlagAndIsOnlyBuiltAtCompletion()
{
    MapWindowFixture fixture;
    PatchMap *map = fixture.createMap(0, 400, 200, false);
    // The map was completed with its grid off. Any non-zero value reads back as 1, but switching
    // the flag on now builds no lines.
    QVERIFY(map->setProperty("gridOn", 5));
    QCOMPARE(map->property("gridOn").toInt(), 1);
    QVERIFY(map->gridLines().isEmpty());
    QVERIFY(map->setProperty("gridOn", 0));
    QCOMPARE(map->property("gridOn").toInt(), 0);
}

void TestPatchMap::wheelZoomsWithinBounds_data()
{
    QTest::addColumn<double>("startScale");
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("expectedScale");

    // A forward notch multiplies the scale by 1.05, and the bound is tested before the step, not
    // after: 1.78 is still below it, so the result 1.869 may overshoot. From 1.869 the next notch
    // is ignored.
    QTest::newRow("forward below the bound steps past it") << 1.78 << 120 << 1.869;
    QTest::newRow("forward past the bound does nothing") << 1.869 << 120 << 1.869;
    QTest::newRow("backward") << 1.0 << -120 << 0.95;
    // A backward notch multiplies by 0.95 under the same rule: 0.105 may still step to 0.09975,
    // while 0.1 stays where it is.
    QTest::newRow("backward just above the bound") << 0.105 << -120 << 0.09975;
    QTest::newRow("backward at the bound does nothing") << 0.1 << -120 << 0.1;
    QTest::newRow("no rotation") << 1.0 << 0 << 1.0;
}

void TestPatchMap::wheelZoomsWithinBounds()
{
    QFETCH(double, startScale);
    QFETCH(int, delta);
    QFETCH(double, expectedScale);

    MapWindowFixture fixture;
    PatchMap *map = fixture.createMap(0, 400, 200, true);
    map->setScale(startScale);
    const QPointF local(20, 20);
    // This event goes straight to the map and not through the window, so the position is in the
    // map's own coordinates.
    QWheelEvent event(local, map->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(map, &event);
    // The scale comes from a floating-point product, so it is compared with a tolerance.
    QVERIFY(qAbs(map->scale() - expectedScale) < 1e-9);
}

void TestPatchMap::actionKeysReachTheShapeOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("pixelsAfterKey");
    QTest::addColumn<bool>("stillDrawing");

    // The rectangle from (45, 85) to (130, 90) covers three cells in one row.
    QTest::newRow("keypad Enter finishes")
            << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 3 << false;
    QTest::newRow("Return finishes as keypad Enter does")
            << int(Qt::Key_Return) << int(Qt::NoModifier) << 3 << false;
    QTest::newRow("Escape abandons") << int(Qt::Key_Escape) << int(Qt::NoModifier) << 0 << false;
    QTest::newRow("Backspace abandons a rectangle")
            << int(Qt::Key_Backspace) << int(Qt::NoModifier) << 0 << false;
    // The rectangle survives this key, so the count stays 0 until the second click completes it
    // with 3 pixels.
    QTest::newRow("Delete is no action") << int(Qt::Key_Delete) << int(Qt::NoModifier) << 0 << true;
}

void TestPatchMap::actionKeysReachTheShapeOnce()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, pixelsAfterKey);
    QFETCH(bool, stillDrawing);

    MapWindowFixture fixture;
    fixture.command()->setCmdVarMap(MapWindowFixture::drawCommand());
    PatchMap *map = fixture.createMap(0, 800, 400, true);
    QQuickWindow *window = fixture.window();

    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      MapWindowFixture::windowPoint(map, QPointF(45, 85)));
    // Hover events are accepted while a shape is being drawn, so this confirms that the first
    // click started one.
    QVERIFY(map->acceptHoverEvents());
    QTest::mouseMove(window, MapWindowFixture::windowPoint(map, QPointF(130, 90)));
    // Keys go to the item with active focus, so the key must wait until the map has it.
    QTRY_VERIFY(map->hasActiveFocus());

    QTest::keyClick(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(map->pixelBundle()->pixelCount(), pixelsAfterKey);

    // A second click either finishes a rectangle still being drawn or starts a new one.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      MapWindowFixture::windowPoint(map, QPointF(130, 90)));
    // This tells an ended rectangle from a live one. After Enter the click starts a new shape and
    // the count stays 3; after Escape it stays 0; after Delete the click finishes the old shape
    // and the count rises from 0 to 3.
    QCOMPARE(map->pixelBundle()->pixelCount(), stillDrawing ? 3 : pixelsAfterKey);
}

// The menu is the map's, not its pixels': a right click on a pixel opens none, neither on its
// map nor on a map below it; one on a free spot of the map opens the map's, and so does one on
// a selected pixel, where the menu copies or cuts the selection.
void TestPatchMap::rightClickOpensTheMapMenuOffPixelsAndOnSelectedOnes()
{
    MapWindowFixture fixture;
    PatchMap *above = fixture.createMap(0, 400, 200, true); // the lower z index lies on top
    PatchMap *below = fixture.createMap(1, 400, 200, true);
    QPainterPath cell;
    // Exactly one grid cell, from 40 to 80 both ways, so that one pixel is drawn.
    cell.addRect(QRectF(40, 40, 40, 40));
    DrawSettings settings;
    settings.addressMethod = Draw::ASSIGN_ADDRESS_MANUAL;
    settings.universe = 1;
    settings.channelEnd = 511;
    above->pixelBundle()->drawPixels(cell, settings);
    QCOMPARE(above->pixelBundle()->pixelCount(), 1);
    QSignalSpy aboveMenu(above, &PatchMap::contextMenuRequested);
    QSignalSpy belowMenu(below, &PatchMap::contextMenuRequested);
    QQuickWindow *window = fixture.window();

    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier,
                      MapWindowFixture::windowPoint(above, QPointF(60, 60)));
    QCOMPARE(aboveMenu.count(), 0);
    // Both maps have the same size, so this spy would notice a click that fell through the pixel
    // to the map underneath.
    QCOMPARE(belowMenu.count(), 0);

    // x = 80 is where the pixel's rectangle ends. The right edge no longer belongs to the pixel,
    // so the click lands on free map.
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier,
                      MapWindowFixture::windowPoint(above, QPointF(80, 60))); // past its edge
    QCOMPARE(aboveMenu.count(), 1);
    QCOMPARE(aboveMenu.at(0).at(0).toPointF(), QPointF(80, 60));
    QCOMPARE(belowMenu.count(), 0);

    // The same point that opened nothing before now has to open the menu, so the selection alone
    // makes the difference.
    above->pixelBundle()->groups().first().pixels.first()->setSelected(true);
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier,
                      MapWindowFixture::windowPoint(above, QPointF(60, 60)));
    QCOMPARE(aboveMenu.count(), 2);
    QCOMPARE(aboveMenu.at(1).at(0).toPointF(), QPointF(60, 60));
    QCOMPARE(belowMenu.count(), 0);
}

void TestPatchMap::interfaceActionsReachEveryMap()
{
    MapWindowFixture fixture;
    QVariantMap move {{"CmdType", "CMD_TYPE_MOVE_PIXEL"}, {"OperateShape", "RECT"}};
    fixture.command()->setCmdVarMap(move);
    PatchMap *first = fixture.createMap(0, 400, 400, true);
    PatchMap *second = fixture.createMap(1, 400, 400, true);
    QQuickWindow *window = fixture.window();

    // Both maps start a move outline; the interface's Cancel must end both.
    for (PatchMap *map : {first, second}) {
        // The maps overlap, so one at a time is shown to let the click reach it. After the loop
        // the first map is hidden, which means that Cancel has to reach hidden maps too.
        first->setVisible(map == first);
        second->setVisible(map == second);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          MapWindowFixture::windowPoint(map, QPointF(10, 10)));
        QVERIFY(map->acceptHoverEvents());
    }
    // Raised by name on the parameter object, addressed to no particular map.
    QMetaObject::invokeMethod(fixture.parameter(), "cmdAction",
                              Q_ARG(int, int(Command::CMD_ACTION_CANCEL)));
    QVERIFY(!first->acceptHoverEvents());
    QVERIFY(!second->acceptHoverEvents());
}

void TestPatchMap::middleButtonDragsTheMap()
{
    MapWindowFixture fixture;
    PatchMap *map = fixture.createMap(0, 400, 400, true);
    map->setPosition(QPointF(50, 50));
    QQuickWindow *window = fixture.window();

    drag(window, Qt::MiddleButton, MapWindowFixture::windowPoint(map, QPointF(100, 100)),
         QPoint(20, -10));
    // (50, 50) moved by (20, -10). The map is at scale 1, so window pixels and map units are the
    // same here.
    QCOMPARE(map->position(), QPointF(70, 40));

    // The next drag starts from wherever the first one left the map.
    drag(window, Qt::MiddleButton, MapWindowFixture::windowPoint(map, QPointF(10, 10)),
         QPoint(5, 5));
    // (70, 40) plus (5, 5). Had the start position of the first drag been kept, the result would
    // be (55, 55).
    QCOMPARE(map->position(), QPointF(75, 45));
}

void TestPatchMap::leftDragMovesNoMap()
{
    MapWindowFixture fixture;
    PatchMap *map = fixture.createMap(0, 400, 400, true);
    map->setPosition(QPointF(50, 50));
    QQuickWindow *window = fixture.window();

    drag(window, Qt::LeftButton, MapWindowFixture::windowPoint(map, QPointF(100, 100)),
         QPoint(30, 30));
    QCOMPARE(map->position(), QPointF(50, 50));
}

void TestPatchMap::moveMapFollowsPointerDisplacement()
{
    QQuickItem target;
    target.setPosition(QPointF(50, 50));
    MoveMap mover;
    // Without a target and a started move this call must be harmless.
    mover.moveTo(QPointF(900, 900));
    QCOMPARE(target.position(), QPointF(50, 50));

    mover.setTarget(&target);
    // Records the pointer and the target position together. Later moves apply the difference
    // between pointers: (520, 290) minus (500, 300) is (20, -10), which takes (50, 50) to (70,
    // 40).
    mover.startMove(QPointF(500, 300), target.position());
    mover.moveTo(QPointF(520, 290));
    QCOMPARE(target.position(), QPointF(70, 40));
    mover.stopMove();
    // Ignored after stopMove. Were the move still live, the target would jump to (-450, -250).
    mover.moveTo(QPointF(0, 0));
    QCOMPARE(target.position(), QPointF(70, 40));
}

void TestPatchMap::mapWithoutCommandEndsTheProcess()
{
    QProcess child;
    // The child is this same test program. Ending the process inside the test itself would take
    // the whole run and its report down.
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QStringLiteral("--map-without-command")});
    // The process ends on the spot with everything still allocated: in a sanitizer build
    // that is no leak to report.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Appended to the present value, so options set by whoever runs the test stay in force.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS"))
                               + QStringLiteral(":detect_leaks=0"));
    child.setProcessEnvironment(environment);
    child.start();
    QVERIFY(child.waitForFinished(60000));
    // A crash would also end the child, so the exit status is checked apart from the code.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 255); // exit(-1) as the system reports it
    // The child prints this text after loading its scene, so its absence shows that the process
    // ended while the map was being created.
    QVERIFY(!child.readAllStandardOutput().contains("still running"));
}

namespace {

// The child process of mapWithoutCommandEndsTheProcess: a window with a map and no command.
int runMapWithoutCommand(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Has to come before loadData, because the scene imports the module that holds PatchMap.
    registerQmlTypes();
    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick 2.9
import QtQuick.Window 2.2
import ZorLight3D.PatchMap 1.0
Window { visible: true; width: 200; height: 200; PatchMap { width: 100; height: 100 } }
)");
    // Reached only if the map let the process live; the parent then finds both this text and exit
    // code 0, and fails.
    printf("still running\n");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Looks for the argument before creating the application, since the child path makes its own
    // and Qt allows one per process. This is why the file has its own main and not QTEST_MAIN.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--map-without-command") == 0)
            return runMapWithoutCommand(argc, argv);
    }
    QGuiApplication app(argc, argv);
    TestPatchMap test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_patchmap.moc"
