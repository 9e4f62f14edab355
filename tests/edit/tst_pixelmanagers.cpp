/*
 * Drives the draw, move and delete commands of one map with clicks, hovers, keys and menu actions,
 * and checks the pixels' positions, channels, selection and opacity after each step. A
 * ManagerFixture passes the pointer input to the map's dispatcher, which works by the command set
 * last. A first press starts an outline and turns hover events on, and a second press finishes it.
 * Move and delete use that outline to select pixels, then wait for a grab or a Delete key. Tests
 * therefore have to call use() before any input and leave no outline open by accident. Later tests
 * work on the pixel bundle directly.
 */
#include "core/gridhelpers.h"
#include "edit/command.h"
#include "edit/pixelmanagedispatch.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "support/mapwindowfixture.h"

#include <QKeyEvent>
#include <QPointer>
#include <QtTest>

#include <cmath>

namespace {

// One registered map in a window, with input sent straight to its dispatcher in map units.
class ManagerFixture
{
public:
    ManagerFixture() : map(window.createMap(0, 800, 800, true)) { }

    void use(const QVariantMap &command) { window.command()->setCmdVarMap(command); }
    void press(const QPointF &pos) { map->dispatcher()->mousePress(pos); }
    void hover(const QPointF &pos) { map->dispatcher()->hoverMove(pos); }
    // The event is delivered synchronously, so the effects of the key can be checked right after
    // the call.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Through the map's own key handling, which turns the action keys into actions.
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(map, &event);
    }
    // An action as the context menu sends it.
    void action(int action)
    {
        // The slot is looked up by name at run time and the result is dropped. Renaming it still
        // compiles, and the tests that use action() then fail because nothing happens.
        QMetaObject::invokeMethod(window.parameter(), "cmdAction", Q_ARG(int, action));
    }
    // A finished rectangle outline from the cell of a to the cell of b.
    void rectangle(const QPointF &a, const QPointF &b)
    {
        // What the outline does depends on the current command: it creates pixels for Draw and
        // selects them for Move and Delete.
        press(a);
        hover(b);
        press(b);
    }
    QList<Pixel *> selected() const
    {
        QList<Pixel *> chosen;
        for (Pixel *pixel : pixels()) {
            if (pixel->selected())
                chosen.append(pixel);
        }
        return chosen;
    }
    // Walks the groups one after another, so indices follow the addresses, not the positions on
    // the map. They shift when pixels are deleted, so tests that need a fixed pixel keep the list
    // from before.
    QList<Pixel *> pixels() const
    {
        QList<Pixel *> all;
        for (const UniversePixels &group : map->pixelBundle()->groups())
            all += group.pixels;
        return all;
    }
    static QVariantMap command(const QString &type, const QString &shape = "RECT")
    {
        return {{"CmdType", type}, {"OperateShape", shape}};
    }

    // Has to be declared before map, which the constructor obtains from it.
    MapWindowFixture window;
    PatchMap *map;
};

// The fill colour keeps 16-bit components, so 0.5 comes back as 32768 / 65535.
double alphaOf(Pixel *pixel)
{
    // Rounds to two decimals so that exact comparison works: 0.5000076 becomes 50 and then 0.5.
    return std::round(pixel->fillColor().alphaF() * 100) / 100;
}

} // namespace

class TestPixelManagers : public QObject
{
    Q_OBJECT
private slots:
    void drawTurnsHoverOnThenCreatesPixels();
    void finishingAnIdleOutlineDrawsNothingTwice();
    void backspaceTakesBackOnlyThePolygonsLastCorner();
    void noCommandRoutesNothing();
    void cancelGivesUpTheOutline_data();
    void cancelGivesUpTheOutline();
    void switchingCommandsAbandonsWorkInProgress();
    void overlappingDrawsSkipHeldCells_data();
    void overlappingDrawsSkipHeldCells();
    void dropOntoOtherPixelsIsRefused_data();
    void dropOntoOtherPixelsIsRefused();
    void actionKeysWhileSelected_data();
    void actionKeysWhileSelected();
    void deleteThenSelectAgain();
    void moveCarriesTheSelectionCellByCell();
    void moveOutlineAroundNothingRestoresOpacity();
    void moveIgnoresPointerWhileSelected();
    void deleteRemovesTheSelectionAndRenumbers();
    void deleteIgnoresOtherKeysAndEmptySelections();
    void pixelsDeletedElsewhereAreNotCarried();
    void emptiedManualGroupRefillsFromItsBegin();
    void groupRefusesAnotherPixelWidth();
};

void TestPixelManagers::drawTurnsHoverOnThenCreatesPixels()
{
    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.press({45, 85});
    QVERIFY(f.map->acceptHoverEvents());
    QVERIFY(f.pixels().isEmpty());
    f.hover({130, 90});
    // While the outline is open its trace is visible; finishing it must clear both the trace and
    // the hover events.
    QVERIFY(!f.map->dispatcher()->visibleTrace().isEmpty());
    f.press({130, 90});
    QVERIFY(!f.map->acceptHoverEvents());
    QVERIFY(f.map->dispatcher()->visibleTrace().isEmpty());

    const QList<Pixel *> pixels = f.pixels();
    // The clicks fall into the cells at x = 40 and x = 120, and both end cells count, which gives
    // 40, 80 and 120. At three channels each, the last pixel starts at channel 6.
    QCOMPARE(pixels.size(), 3);
    QCOMPARE(pixels.at(0)->position(), QPointF(40, 80));
    QCOMPARE(pixels.at(2)->position(), QPointF(120, 80));
    QCOMPARE(pixels.at(2)->address().channel, 6);
}

void TestPixelManagers::finishingAnIdleOutlineDrawsNothingTwice()
{
    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.rectangle({0, 0}, {50, 10});
    QCOMPARE(f.pixels().size(), 2);
    // No outline is open any more, so Enter must not finish the previous rectangle a second time.
    f.key(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(f.pixels().size(), 2);

    f.use(ManagerFixture::command("CMD_TYPE_MOVE_PIXEL"));
    f.rectangle({0, 0}, {10, 10});
    // Done mid-carry drops the pixels where they are; it must not select the idle outline's
    // pixels again and carry on.
    f.press({10, 10});
    // The grab was in the cell at x = 0 and the pointer is now in the one at x = 80, so the pixel
    // is carried 80 units.
    f.hover({90, 10});
    f.action(Command::CMD_ACTION_DONE);
    QCOMPARE(f.pixels().at(0)->position(), QPointF(80, 0));
    QVERIFY(f.selected().isEmpty());
    // After the drop the pixel no longer follows the pointer.
    f.hover({170, 10});
    QCOMPARE(f.pixels().at(0)->position(), QPointF(80, 0));
}

void TestPixelManagers::backspaceTakesBackOnlyThePolygonsLastCorner()
{
    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand("POLYGON"));
    f.press({0, 0});
    f.press({200, 0});
    f.press({200, 200});
    f.key(Qt::Key_Backspace);
    // Hover is still on, so Backspace removed one corner and did not give up the whole outline.
    QVERIFY(f.map->acceptHoverEvents());
    // Back to two corners; finishing on a new third corner fills that triangle only.
    f.press({0, 200});
    f.key(Qt::Key_Enter, Qt::KeypadModifier);
    const QList<Pixel *> pixels = f.pixels();
    QVERIFY(!pixels.isEmpty());
    // The corners left are (0, 0), (200, 0) and (0, 200), so the slanted edge is x + y = 200. Had
    // the corner (200, 200) survived, pixels such as (160, 160) would fail here.
    for (Pixel *pixel : pixels)
        QVERIFY2(pixel->x() <= 200 - pixel->y(), "a pixel of the taken-back corner's triangle");
}

void TestPixelManagers::noCommandRoutesNothing()
{
    ManagerFixture f;
    f.use({{"CmdType", "CMD_TYPE_NONE"}, {"OperateShape", "RECT"}});
    f.rectangle({0, 0}, {100, 100});
    f.key(Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!f.map->acceptHoverEvents());
    QVERIFY(f.pixels().isEmpty());
}

void TestPixelManagers::cancelGivesUpTheOutline_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<bool>("throughMenu");

    // Each shape is cancelled both ways, because the key and the menu take different routes: the
    // menu also changes the command type.
    for (const char *shape : {"RECT", "CIRCLE", "LINE", "POLYGON", "PAINTED"}) {
        QTest::addRow("%s, Escape", shape) << QString(shape) << false;
        QTest::addRow("%s, menu", shape) << QString(shape) << true;
    }
}

// After Cancel the next click starts a new outline: nothing of the old one is finished.
void TestPixelManagers::cancelGivesUpTheOutline()
{
    QFETCH(QString, shape);
    QFETCH(bool, throughMenu);

    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand(shape));
    f.press({45, 45});
    // Several hovers along a path give every shape, including the painted one, something to show
    // as a trace before the cancel.
    f.hover({200, 50});
    f.hover({205, 205});
    f.hover({50, 200});
    QVERIFY(!f.map->dispatcher()->visibleTrace().isEmpty());
    if (throughMenu) {
        // The menu's Cancel: the action, then the command type reset, then Draw again.
        f.action(Command::CMD_ACTION_CANCEL);
        f.use({{"CmdType", "CMD_TYPE_NONE"}});
        f.use(MapWindowFixture::drawCommand(shape));
    } else {
        f.key(Qt::Key_Escape);
    }
    QVERIFY(f.map->dispatcher()->visibleTrace().isEmpty());
    QVERIFY(!f.map->acceptHoverEvents());
    f.press({300, 300});
    // For a rectangle, a surviving outline would be finished by this press and leave pixels. No
    // pixels with hover on again means that the press was a first one.
    QVERIFY(f.pixels().isEmpty());
    QVERIFY(f.map->acceptHoverEvents());
}

void TestPixelManagers::switchingCommandsAbandonsWorkInProgress()
{
    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.press({0, 0});
    f.hover({90, 10});
    f.use(ManagerFixture::command("CMD_TYPE_MOVE_PIXEL"));
    QVERIFY(!f.map->acceptHoverEvents());
    f.use(MapWindowFixture::drawCommand());
    f.press({90, 10}); // starts a new rectangle instead of finishing the old one
    QVERIFY(f.pixels().isEmpty());
    // Gives up the outline just started; otherwise the first press of the next rectangle would
    // finish it.
    f.key(Qt::Key_Escape);

    f.rectangle({0, 0}, {90, 10});
    QCOMPARE(f.pixels().size(), 3);
    // A delete selection is given up when Draw is chosen.
    f.use(ManagerFixture::command("CMD_TYPE_DELETE_PIXEL"));
    f.rectangle({0, 0}, {50, 10});
    QCOMPARE(f.selected().size(), 2);
    f.use(MapWindowFixture::drawCommand());
    // Leaving Delete must clear the selection and also restore the full opacity, which is lowered
    // while pixels are being selected.
    QVERIFY(f.selected().isEmpty());
    for (Pixel *pixel : f.pixels())
        QCOMPARE(alphaOf(pixel), 1.0);

    // Pixels carried when the command changes go back where they were picked up.
    f.use(ManagerFixture::command("CMD_TYPE_MOVE_PIXEL"));
    f.rectangle({0, 0}, {10, 10});
    f.press({5, 5});
    f.hover({205, 205});
    // The offset is the difference between the cells of grab and pointer: from (0, 0) to (200,
    // 200).
    QCOMPARE(f.pixels().at(0)->position(), QPointF(200, 200));
    f.use(ManagerFixture::command("CMD_TYPE_DELETE_PIXEL"));
    // Changing the command undoes an unfinished carry instead of dropping the pixels where they
    // happen to be.
    QCOMPARE(f.pixels().at(0)->position(), QPointF(0, 0));
    QVERIFY(f.selected().isEmpty());
}

void TestPixelManagers::overlappingDrawsSkipHeldCells_data()
{
    QTest::addColumn<QRectF>("first");
    QTest::addColumn<QRectF>("second");
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("count");
    // Channels of the second outline's new pixels, in track order.
    QTest::addColumn<QList<int>>("newChannels");

    // Cells as rectangles from the first cell to the last one clicked.
    QTest::newRow("overlap, automatic") << QRectF(0, 0, 80, 0) << QRectF(40, 0, 80, 0)
                                        << "ASSIGN_ADDRESS_AUTO" << 4 << QList<int> {9};
    QTest::newRow("same cells twice") << QRectF(0, 0, 80, 40) << QRectF(0, 0, 80, 40)
                                      << "ASSIGN_ADDRESS_AUTO" << 6 << QList<int> {};
    // An empty rectangle stands for a single cell. The held block has channel 0, and the eight
    // cells around it take 3 to 24 without a gap for the skipped one.
    QTest::newRow("around a held block, automatic")
            << QRectF(40, 40, 0, 0) << QRectF(0, 0, 80, 80) << "ASSIGN_ADDRESS_AUTO" << 9
            << QList<int> {3, 6, 9, 12, 15, 18, 21, 24};
    // Manual numbering starts at 100, so the first three pixels take 100, 103 and 106 and the
    // single new one 109.
    QTest::newRow("overlap, manual") << QRectF(0, 0, 80, 0) << QRectF(0, 0, 120, 0)
                                     << "ASSIGN_ADDRESS_MANUAL" << 4 << QList<int> {109};
}

void TestPixelManagers::overlappingDrawsSkipHeldCells()
{
    QFETCH(QRectF, first);
    QFETCH(QRectF, second);
    QFETCH(QString, method);
    QFETCH(int, count);
    QFETCH(QList<int>, newChannels);

    ManagerFixture f;
    QVariantMap command = MapWindowFixture::drawCommand();
    command["DrawAssignAddressMethod"] = method;
    // Fixes the track order, on which the expected channel lists depend.
    command["DrawDirection"] = "UNIFY_LEFT_RIGHT";
    command["ManualAssignUniverse"] = "2";
    command["ManualChannelsBeginFrom"] = "100";
    command["ManualChannelsEndTo"] = "511";
    f.use(command);
    // Moves the clicks off the cell edges, so each one clearly belongs to the cell that the data
    // row names.
    const QPointF inCell(5, 5);
    f.rectangle(first.topLeft() + inCell, first.bottomRight() + inCell);
    // Kept to tell old from new: addresses alone would not show which outline created a pixel.
    QList<Pixel *> before = f.pixels();
    f.rectangle(second.topLeft() + inCell, second.bottomRight() + inCell);

    const QList<Pixel *> pixels = f.pixels();
    QCOMPARE(pixels.size(), count);
    QSet<QPoint> cells;
    for (Pixel *pixel : pixels)
        cells.insert(pixel->position().toPoint());
    // A skipped cell must not receive a second pixel on top of the one it holds.
    QCOMPARE(cells.size(), pixels.size());
    QList<int> channels;
    for (Pixel *pixel : pixels) {
        if (!before.contains(pixel))
            channels.append(pixel->address().channel);
    }
    QCOMPARE(channels, newChannels);
}

void TestPixelManagers::dropOntoOtherPixelsIsRefused_data()
{
    QTest::addColumn<QPointF>("dropAt");
    QTest::addColumn<bool>("refused");

    // Two selected pixels at (0, 0) and (40, 0), grabbed at (0, 0); one other at (200, 0).
    QTest::newRow("first pixel onto the other") << QPointF(205, 5) << true;
    // Carried by 160, the first pixel lands on a free cell, but the second goes from 40 to 200.
    // Each selected pixel has to be checked, not just the grabbed one.
    QTest::newRow("second pixel onto the other") << QPointF(165, 5) << true;
    // The first pixel lands where the second one stood. Cells that the selection itself leaves do
    // not block it.
    QTest::newRow("onto its own cells, shifted by one") << QPointF(45, 5) << false;
    QTest::newRow("onto free cells") << QPointF(85, 85) << false;
    QTest::newRow("just past the other") << QPointF(245, 5) << false;
}

void TestPixelManagers::dropOntoOtherPixelsIsRefused()
{
    QFETCH(QPointF, dropAt);
    QFETCH(bool, refused);

    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.rectangle({0, 0}, {50, 10});
    f.rectangle({200, 0}, {210, 10});
    const QList<Pixel *> pixels = f.pixels();
    f.use(ManagerFixture::command("CMD_TYPE_MOVE_PIXEL"));
    f.rectangle({0, 0}, {50, 10});
    f.press({5, 5});
    f.hover(dropAt);
    // Grab cell and first pixel are both at (0, 0), so the snapped drop point is at once the
    // offset and the pixel's new position.
    const QPointF offset = snapDown(dropAt);
    QCOMPARE(pixels.at(0)->position(), offset);
    // The cells in the way are outlined while the pixels are carried over them.
    QCOMPARE(f.map->dispatcher()->visibleTrace().isEmpty(), !refused);
    f.press(dropAt);

    if (refused) {
        // A refused drop changes nothing: the pixels stay selected and go on following the
        // pointer, so the user can choose another place.
        QVERIFY(pixels.at(0)->selected());
        f.hover(dropAt + QPointF(0, 80)); // still carried
        QCOMPARE(pixels.at(0)->position(), offset + QPointF(0, 80));
        // The outline of blocked cells follows the current position and goes away once the way is
        // free.
        QVERIFY(f.map->dispatcher()->visibleTrace().isEmpty());
        f.key(Qt::Key_Escape); // back where they were picked up
        QCOMPARE(pixels.at(0)->position(), QPointF(0, 0));
        QCOMPARE(pixels.at(1)->position(), QPointF(40, 0));
    } else {
        QVERIFY(!pixels.at(0)->selected());
        QCOMPARE(pixels.at(1)->position(), offset + QPointF(40, 0));
    }
    QCOMPARE(pixels.at(2)->position(), QPointF(200, 0));
    // Never two pixels on one cell.
    QSet<QPoint> cells;
    for (Pixel *pixel : f.pixels())
        cells.insert(pixel->position().toPoint());
    QCOMPARE(cells.size(), 3);
}

void TestPixelManagers::actionKeysWhileSelected_data()
{
    // With carried set, the selection has been picked up and moved before the key is pressed;
    // otherwise the key meets pixels that are merely selected.
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("carried");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("stillSelected");

    QTest::newRow("delete, Escape")
            << "CMD_TYPE_DELETE_PIXEL" << false << int(Qt::Key_Escape) << false;
    QTest::newRow("delete, Backspace")
            << "CMD_TYPE_DELETE_PIXEL" << false << int(Qt::Key_Backspace) << false;
    // Return neither deletes nor gives up the selection; deleting needs the Delete key.
    QTest::newRow("delete, Return")
            << "CMD_TYPE_DELETE_PIXEL" << false << int(Qt::Key_Return) << true;
    QTest::newRow("move selected, Escape")
            << "CMD_TYPE_MOVE_PIXEL" << false << int(Qt::Key_Escape) << false;
    QTest::newRow("move selected, Backspace")
            << "CMD_TYPE_MOVE_PIXEL" << false << int(Qt::Key_Backspace) << false;
    QTest::newRow("move carried, Escape")
            << "CMD_TYPE_MOVE_PIXEL" << true << int(Qt::Key_Escape) << false;
    // One step back: the pixels return and stay selected for another pick-up.
    QTest::newRow("move carried, Backspace")
            << "CMD_TYPE_MOVE_PIXEL" << true << int(Qt::Key_Backspace) << true;
}

void TestPixelManagers::actionKeysWhileSelected()
{
    QFETCH(QString, command);
    QFETCH(bool, carried);
    QFETCH(int, key);
    QFETCH(bool, stillSelected);

    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.rectangle({0, 0}, {90, 10});
    f.use(ManagerFixture::command(command));
    f.rectangle({0, 0}, {50, 10});
    QCOMPARE(f.selected().size(), 2);
    if (carried) {
        f.press({5, 5});
        f.hover({205, 85});
    }
    f.key(key);

    QCOMPARE(f.pixels().size(), 3);
    QCOMPARE(f.selected().size(), stillSelected ? 2 : 0);
    // For the carried rows this proves the return from an offset of (200, 80); in the others the
    // pixels never moved.
    QCOMPARE(f.pixels().at(0)->position(), QPointF(0, 0));
    QCOMPARE(f.pixels().at(1)->position(), QPointF(40, 0));
    // All three pixels are checked, including the one outside the selection: opacity belongs to
    // the selecting state of the map and not to the single pixel.
    for (Pixel *pixel : f.pixels())
        QCOMPARE(alphaOf(pixel), stillSelected ? 0.5 : 1.0);
    if (stillSelected)
        return;
    // Abandoned: the next outline selects afresh.
    QVERIFY(!f.map->acceptHoverEvents());
    f.rectangle({80, 0}, {90, 10});
    // Had the old selection survived, its two pixels would be in this list as well.
    QCOMPARE(f.selected(), QList<Pixel *> {f.pixels().at(2)});
}

void TestPixelManagers::deleteThenSelectAgain()
{
    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.rectangle({0, 0}, {210, 10}); // six pixels
    f.use(ManagerFixture::command("CMD_TYPE_DELETE_PIXEL"));
    f.rectangle({0, 0}, {50, 10});
    f.key(Qt::Key_Delete);
    QCOMPARE(f.pixels().size(), 4);
    QVERIFY(!f.map->acceptHoverEvents());

    f.press({85, 5});
    // After a deletion the same command starts over with a new outline; it need not be chosen
    // again.
    QVERIFY(f.map->acceptHoverEvents());
    f.hover({125, 5});
    QVERIFY(!f.map->dispatcher()->visibleTrace().isEmpty());
    f.press({125, 5});
    QCOMPARE(f.selected().size(), 2);
    f.key(Qt::Key_Delete);
    QCOMPARE(f.pixels().size(), 2);
    // The first deletion took x = 0 and 40, the second 80 and 120. Of the two left, the later one
    // is renumbered to channel 3.
    QCOMPARE(f.pixels().at(0)->position(), QPointF(160, 0));
    QCOMPARE(f.pixels().at(1)->address().channel, 3);
}

void TestPixelManagers::moveCarriesTheSelectionCellByCell()
{
    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.rectangle({0, 0}, {50, 10}); // (0, 0) and (40, 0)
    f.rectangle({400, 400}, {410, 410}); // stays put
    f.use(ManagerFixture::command("CMD_TYPE_MOVE_PIXEL"));

    // An outline may start outside the map's corner, and opacity drops as soon as it starts,
    // before anything is selected.
    f.press({-5, -5});
    QVERIFY(f.map->acceptHoverEvents());
    for (Pixel *pixel : f.pixels())
        QCOMPARE(alphaOf(pixel), 0.5);
    f.hover({85, 30});
    f.press({85, 30});
    const QList<Pixel *> pixels = f.pixels();
    QVERIFY(pixels.at(0)->selected());
    QVERIFY(pixels.at(1)->selected());
    QVERIFY(!pixels.at(2)->selected());

    // The grab point lies on neither selected pixel: once a selection exists, a press anywhere
    // picks it up.
    f.press({45, 85}); // grab point (40, 80)
    f.hover({70, 110}); // still the same cell
    QCOMPARE(pixels.at(0)->position(), QPointF(0, 0));
    // The offset is taken between cells, (120, 160) - (40, 80) = (80, 80), so pixels stay on the
    // grid whatever the pointer's place within a cell.
    f.hover({130, 170}); // (120, 160)
    QCOMPARE(pixels.at(0)->position(), QPointF(80, 80));
    QCOMPARE(pixels.at(1)->position(), QPointF(120, 80));
    QCOMPARE(pixels.at(2)->position(), QPointF(400, 400));
    // Moving changes the position but leaves the address alone.
    QCOMPARE(pixels.at(0)->address().channel, 0);

    f.press({130, 170}); // drop
    QVERIFY(!f.map->acceptHoverEvents());
    for (Pixel *pixel : pixels) {
        QVERIFY(!pixel->selected());
        QCOMPARE(alphaOf(pixel), 1.0);
    }
}

void TestPixelManagers::moveOutlineAroundNothingRestoresOpacity()
{
    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.rectangle({0, 0}, {10, 10});
    f.use(ManagerFixture::command("CMD_TYPE_MOVE_PIXEL"));
    // Nothing lies inside this outline, so there is no selection to grab and the command falls
    // back to its start.
    f.rectangle({300, 300}, {350, 350});
    QCOMPARE(alphaOf(f.pixels().at(0)), 1.0);
    // Still selecting: the next click starts a new outline instead of grabbing.
    f.press({0, 0});
    QVERIFY(f.map->acceptHoverEvents());
    QCOMPARE(alphaOf(f.pixels().at(0)), 0.5);
}

void TestPixelManagers::moveIgnoresPointerWhileSelected()
{
    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.rectangle({0, 0}, {10, 10});
    f.use(ManagerFixture::command("CMD_TYPE_MOVE_PIXEL"));
    f.rectangle({0, 0}, {10, 10});
    // Between selecting and grabbing, the pointer is free to move. Without that, the pixels would
    // jump before the user picked them up.
    f.hover({200, 200});
    f.hover({400, 400});
    QCOMPARE(f.pixels().at(0)->position(), QPointF(0, 0));
    QVERIFY(f.map->acceptHoverEvents());
}

void TestPixelManagers::deleteRemovesTheSelectionAndRenumbers()
{
    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.rectangle({0, 0}, {210, 10}); // six pixels, channels 0 .. 15
    f.use(ManagerFixture::command("CMD_TYPE_DELETE_PIXEL"));
    f.rectangle({40, 0}, {130, 10}); // the 2nd, 3rd and 4th
    // A QPointer becomes null when its pixel is destroyed, so the check below shows that deleting
    // frees the pixels at once instead of just taking them out of the bundle.
    QList<QPointer<Pixel>> before;
    for (Pixel *pixel : f.pixels())
        before.append(pixel);

    f.press({500, 500}); // ignored while a deletion is pending
    f.key(Qt::Key_Delete);
    QVERIFY(before.at(1).isNull() && before.at(2).isNull() && before.at(3).isNull());
    const QList<Pixel *> rest = f.pixels();
    QCOMPARE(rest.size(), 3);
    QCOMPARE(rest.at(0)->address().channel, 0);
    // The gap left by the deleted pixels is closed: this pixel had channel 12 before and now
    // follows directly on the first.
    QCOMPARE(rest.at(1)->address().channel, 3);
    QCOMPARE(rest.at(2)->address().channel, 6);
    QCOMPARE(rest.at(1)->position(), QPointF(160, 0));
    for (Pixel *pixel : rest)
        QCOMPARE(alphaOf(pixel), 1.0);

    // The selection is used up, so a repeated Delete must not touch the remaining pixels.
    f.key(Qt::Key_Delete);
    QCOMPARE(f.pixels().size(), 3);
}

void TestPixelManagers::deleteIgnoresOtherKeysAndEmptySelections()
{
    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.rectangle({0, 0}, {90, 10});
    f.use(ManagerFixture::command("CMD_TYPE_DELETE_PIXEL"));
    // Nothing is selected yet, and Delete must not take that to mean everything.
    f.key(Qt::Key_Delete);
    QCOMPARE(f.pixels().size(), 3);
    f.rectangle({0, 0}, {10, 10});
    f.key(Qt::Key_Return);
    f.key(Qt::Key_A);
    QCOMPARE(f.pixels().size(), 3);
    QVERIFY(f.pixels().at(0)->selected());
}

// A selection whose pixels go by other means (a layer's pixels cleared, a file read) must not
// carry dangling pixels.
void TestPixelManagers::pixelsDeletedElsewhereAreNotCarried()
{
    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.rectangle({0, 0}, {50, 10});
    f.use(ManagerFixture::command("CMD_TYPE_MOVE_PIXEL"));
    f.rectangle({0, 0}, {50, 10}); // both selected for moving
    // Removes a selected pixel behind the move command's back, in the state between selecting and
    // grabbing.
    f.map->pixelBundle()->removePixels({f.pixels().at(0)});

    f.press({0, 0});
    f.hover({80, 0});
    const QList<Pixel *> rest = f.pixels();
    QCOMPARE(rest.size(), 1);
    // The survivor stood at x = 40 and is carried by 80. Its stored start must still be its own
    // after the removal, as the return to 40 on Escape confirms.
    QCOMPARE(rest.at(0)->position(), QPointF(120, 0));
    f.key(Qt::Key_Escape);
    QCOMPARE(rest.at(0)->position(), QPointF(40, 0));
}

// Deleting every pixel of a manual group lets the next draw start again at its first channel.
void TestPixelManagers::emptiedManualGroupRefillsFromItsBegin()
{
    ManagerFixture f;
    QVariantMap command = MapWindowFixture::drawCommand();
    command["DrawAssignAddressMethod"] = "ASSIGN_ADDRESS_MANUAL";
    command["ManualAssignUniverse"] = "5";
    command["ManualChannelsBeginFrom"] = "30";
    command["ManualChannelsEndTo"] = "511";
    f.use(command);
    f.rectangle({0, 0}, {90, 10});
    // Three pixels from channel 30 on take 30, 33 and 36.
    QCOMPARE(f.pixels().at(2)->address(), PixelAddress(5, 36));
    f.use(ManagerFixture::command("CMD_TYPE_DELETE_PIXEL"));
    f.rectangle({0, 0}, {90, 10});
    f.key(Qt::Key_Delete);
    QVERIFY(f.pixels().isEmpty());

    f.use(command);
    f.rectangle({0, 80}, {50, 90});
    QCOMPARE(f.pixels().size(), 2);
    // An emptied group must not go on counting from its former end, which would give 39 here.
    QCOMPARE(f.pixels().at(0)->address(), PixelAddress(5, 30));
    QCOMPARE(f.pixels().at(1)->address(), PixelAddress(5, 33));
}

// Channels are counted by index within a group, so a pixel of another width cannot join it.
void TestPixelManagers::groupRefusesAnotherPixelWidth()
{
    ManagerFixture f;
    PixelBundle *bundle = f.map->pixelBundle();
    // Created without a parent, so the test owns it until it is handed to the map below.
    auto *wide = new Pixel(QPointF(0, 0), nullptr, 4);
    QVERIFY(bundle->addPixelManual(wide, 1, 0, 511));
    // Owned by the map as the bundle's own pixels are, so that the map deletes it.
    wide->setParent(f.map);
    wide->setParentItem(f.map);
    auto *narrow = new Pixel(QPointF(40, 0), nullptr, 3);
    QVERIFY(!bundle->addPixelManual(narrow, 1, 0, 511));
    // A refused pixel stays without a group and can be offered to another universe, as happens
    // next.
    QVERIFY(!narrow->group());
    QCOMPARE(bundle->group(1).pixels.size(), 1);
    // Another universe takes it.
    QVERIFY(bundle->addPixelManual(narrow, 2, 0, 511));
    QCOMPARE(narrow->address(), PixelAddress(2, 0));
    narrow->setParent(f.map);
    narrow->setParentItem(f.map);

    // Automatic assignment refuses it too.
    auto *other = new Pixel(QPointF(80, 0), nullptr, 3);
    // Automatic assignment starts in the collection's current universe, so a four-channel pixel is
    // placed there first to provoke the clash.
    const int universe = f.window.collection()->currentUniverse();
    QVERIFY(bundle->addPixelManual(new Pixel(QPointF(120, 0), f.map, 4), universe, 0, 511));
    // The group has plenty of room left, so the width alone is the reason for the refusal.
    QVERIFY(!bundle->addPixelAuto(other, 512));
    // The bundle did not take this pixel and it has no parent, so the test has to delete it.
    delete other;
}

QTEST_MAIN(TestPixelManagers)
#include "tst_pixelmanagers.moc"
