// The status line at the foot of the main window, read from its texts while the window is
// driven with real pointer and key events: how to finish or give up the tool's work at every
// stage, the size of the outline being drawn, the cell and pixel under the pointer, the
// patch's pixel and selection counts and the layer in focus.

#include "support/mainwindowfixture.h"
#include "support/mapwindowfixture.h"

#include "app/centerdata.h"
#include "edit/command.h"
#include "edit/operate.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixelbundle.h"

#include <QLocale>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

// Drives the main window with synthetic mouse and key events and compares the texts of its status
// line items, found by object name, with the wording expected. init() builds a fresh window in
// English before each test or data row; addMap() then puts a layer into it, drawBlock() or a few
// clicks bring a tool to the wanted stage, and shown() reads the text that results. Window and
// texts catch up only as events and frames are processed, so the helpers wait for a frame after
// moving the pointer and the tests poll with QTRY_COMPARE before reading related texts at once.
// Click points are in the map's own units, 40 to a cell. The metatype declared here lets a list of
// clicks travel as a test data column.
Q_DECLARE_METATYPE(QVector<QPointF>)

namespace {

// Gives the drawing's location as a file URL in text form, the form in which supplyDxfFile is
// handed it. The folder macro must expand to a string literal, since it is joined to the slash at
// compile time.
QString drawingUrl(const QString &name)
{
    return QUrl::fromLocalFile(QStringLiteral(ZORPATCH3D_TEST_DRAWINGS "/") + name).toString();
}

// Marks a data row that leaves the pointer where its last click put it. The rows' real points all
// have positive coordinates, so none can be mistaken for it.
const QPointF NO_POINT(-1, -1);

} // namespace

// The private slots are run by Qt Test: initTestCase() once, then init() and cleanup() around each
// test and each row of a _data() table. Helpers that return bool are wrapped in QVERIFY by their
// callers, because a QVERIFY inside a helper would leave just the helper and not the test.
class TestStatusLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hintFollowsTheToolAndItsStage_data();
    void hintFollowsTheToolAndItsStage();
    void hintAsksForALayerWhenThereIsNone();
    void dxfPreviewTellsHowToPlaceIt();
    void rectangleSizeShowsWhileItIsDrawn();
    void cellAndPixelUnderThePointer();
    void pixelCountsFollowTheSelection();
    void layerInFocusFollowsTheZAxisPage();
    void textsFollowTheLanguage();
    void fileOutcomeShowsWholeOrInItsTip_data();
    void fileOutcomeShowsWholeOrInItsTip();
    void textsKeepTheirRoomAtEveryWidth_data();
    void textsKeepTheirRoomAtEveryWidth();

private:
    // The default size gives 12 by 8 cells, room for the block of drawBlock() and for the points
    // of the hint rows.
    PatchMap *addMap(int z, double width = 480, double height = 320);
    QString shown(const char *name) const;
    // Shows the window normal at that width, content laid out.
    bool resizeWindow(int width) const;
    // Has a frame drawn, so that the layouts have placed what changed.
    bool settle() const;
    // Closes the error dialog of a failed file command, which keeps input from the window.
    bool dismissFileError() const;
    void moveOver(PatchMap *map, const QPointF &point) const;
    void clickOn(PatchMap *map, const QPointF &point) const;
    // Draws the cells (0, 0) to (3, 1), eight pixels, with the rectangle.
    void drawBlock(PatchMap *map) const;

    // Owns the window under test. It is empty between tests, so item and map pointers taken from
    // it must not outlive the test that fetched them.
    std::unique_ptr<MainWindowFixture> m_fixture;
};

// Runs before the first window exists, so that a number formatted through the default locale would
// come out as 1,200. rectangleSizeShowsWhileItIsDrawn() expects a space in that place and would
// then fail. The default holds for the whole process.
void TestStatusLine::initTestCase()
{
    // The counts group their digits as the file messages beside them do, whatever the locale
    // would have: one that groups with commas is set to show it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestStatusLine::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
    // The expected texts are English, so the language is set here and does not depend on what the
    // window starts with. Tests of other languages switch after this.
    QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "setLang", Q_ARG(QString, "en")));
}

void TestStatusLine::cleanup()
{
    m_fixture.reset();
}

// Creates the layer through the patch area's own QML function and then looks it up by z, so a null
// result means that no such layer came about; callers check for it. The fixed position gives the
// window points derived from the map a known start, and tests that zoom may move the map
// afterwards.
PatchMap *TestStatusLine::addMap(int z, double width, double height)
{
    m_fixture->evaluate(
            m_fixture->item("n_patchArea"),
            QStringLiteral("createPatchMap(%1, %2, %3, true)").arg(z).arg(width).arg(height));
    auto *collection = qobject_cast<PatchMapCollection *>(m_fixture->collection());
    PatchMap *map = collection ? collection->findPatchMap(z) : nullptr;
    if (map)
        map->setPosition(QPointF(40, 40));
    return map;
}

// A missing item yields a marker with its name instead of an empty string. Several tests expect an
// empty text, and they would otherwise pass when the item is not there at all.
QString TestStatusLine::shown(const char *name) const
{
    QQuickItem *text = m_fixture->item(QString::fromLatin1(name));
    return text ? text->property("text").toString() : QStringLiteral("<no %1>").arg(name);
}

bool TestStatusLine::resizeWindow(int width) const
{
    QQuickWindow *window = m_fixture->window();
    // A maximised window keeps the screen's size, so it is made normal before the new width is
    // asked for.
    window->showNormal();
    window->resize(width, 800);
    // The window takes its new width at once, its content with the resize event after.
    return QTest::qWaitFor([&] { return window->contentItem()->width() == width; });
}

// Waits for the end of a frame, where moveOver() waits for its animation step: widths and
// truncation are read after this, and they are settled once the frame has been rendered. The spy
// is set up before the update is requested so that the signal cannot slip past it. False means
// that no frame came within five seconds.
bool TestStatusLine::settle() const
{
    QQuickWindow *window = m_fixture->window();
    QSignalSpy frames(window, &QQuickWindow::afterRendering);
    window->update();
    return frames.wait(5000);
}

bool TestStatusLine::dismissFileError() const
{
    QObject *dialog = m_fixture->object(QStringLiteral("n_fileErrorDialog"));
    // The dialog may open a moment after the command has failed. Closing it before it is visible
    // would achieve nothing and leave it to open later, over the rest of the test.
    if (!dialog || !QTest::qWaitFor([dialog] { return dialog->property("visible").toBool(); }))
        return false;
    QMetaObject::invokeMethod(dialog, "close");
    // The dialog took the activation with it. Key events and hovering that follow need the main
    // window active again.
    m_fixture->window()->requestActivate();
    return QTest::qWaitForWindowActive(m_fixture->window());
}

// The point is in the map's coordinates and is converted with the map's current position and
// scale, so the same point names the same cell at any zoom.
void TestStatusLine::moveOver(PatchMap *map, const QPointF &point) const
{
    // The window hands hover moves to the items with its next frame: one is asked for and
    // waited for, so that the map has seen the pointer before anything else happens.
    QQuickWindow *window = m_fixture->window();
    QSignalSpy frames(window, &QQuickWindow::afterAnimating);
    QTest::mouseMove(window, MapWindowFixture::windowPoint(map, point));
    window->update();
    QVERIFY(frames.wait(5000));
}

void TestStatusLine::clickOn(PatchMap *map, const QPointF &point) const
{
    // The move comes first so that the map has already taken the pointer's place as hovered when
    // the press arrives, as it would with a real mouse.
    moveOver(map, point);
    QTest::mouseClick(m_fixture->window(), Qt::LeftButton, Qt::NoModifier,
                      MapWindowFixture::windowPoint(map, point));
}

// With 40 units to a cell, (5, 5) lies in cell (0, 0) and (150, 70) in cell (3, 1), as 150 / 40 is
// 3.75 and 70 / 40 is 1.75: 4 by 2 cells. The draw tool and the rectangle stay selected
// afterwards, which later steps of some tests build on.
void TestStatusLine::drawBlock(PatchMap *map) const
{
    m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
    m_fixture->parameter()->setProperty("m_operate_shape", int(Command::RECT));
    clickOn(map, {5, 5});
    moveOver(map, {150, 70});
    clickOn(map, {150, 70});
}

// A row names the tool, the shape, whether the block is drawn first, the clicks that lead to a
// stage and where the pointer rests then. The hint is compared whole, so a change of wording in
// the window has to be repeated here.
void TestStatusLine::hintFollowsTheToolAndItsStage_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("withPixels");
    QTest::addColumn<QVector<QPointF>>("clicks");
    QTest::addColumn<QPointF>("pointerAfter");
    QTest::addColumn<QString>("hint");

    const int draw = Command::CMD_TYPE_DRAW_PIXEL;
    const int move = Command::CMD_TYPE_MOVE_PIXEL;
    const int remove = Command::CMD_TYPE_DELETE_PIXEL;
    // Ends the hints of stages where Escape abandons an unfinished outline. Rows in which Escape
    // drops a selection or a move spell out their own ending.
    const QString givesUp = QStringLiteral(" · Esc gives up");
    using Points = QVector<QPointF>;

    QTest::newRow("rectangle, nothing begun") << draw << int(Command::RECT) << false << Points {}
                                              << NO_POINT << "Click to place the first corner";
    QTest::newRow("rectangle, first corner placed")
            << draw << int(Command::RECT) << false << Points {{10, 10}} << QPointF(90, 60)
            << "Click to place the second corner" + givesUp;
    QTest::newRow("circle, nothing begun")
            << draw << int(Command::CIRCLE) << false << Points {} << NO_POINT
            << "Click to place a corner of the circle's frame";
    QTest::newRow("circle, first corner placed")
            << draw << int(Command::CIRCLE) << false << Points {{10, 10}} << QPointF(90, 60)
            << "Click to place the opposite corner" + givesUp;
    QTest::newRow("line, nothing begun") << draw << int(Command::LINE) << false << Points {}
                                         << NO_POINT << "Click to place the start of the line";
    QTest::newRow("line, start placed")
            << draw << int(Command::LINE) << false << Points {{10, 10}} << QPointF(90, 60)
            << "Click to place the end of the line" + givesUp;
    QTest::newRow("polygon, nothing begun")
            << draw << int(Command::POLYGON) << false << Points {} << NO_POINT
            << "Click to place the first corner of the polygon";
    QTest::newRow("polygon, two corners placed")
            << draw << int(Command::POLYGON) << false << Points {{10, 10}, {200, 10}}
            << QPointF(200, 150)
            << "Click to add a corner · Enter or double-click finishes · Backspace takes back a "
               "corner"
                    + givesUp;
    // The pointer rests 4 units right of and 2 below the first corner, close enough to count as on
    // it, so that a click closes the polygon where it would otherwise add a fourth corner.
    QTest::newRow("polygon, pointer back on the first corner")
            << draw << int(Command::POLYGON) << false << Points {{10, 10}, {200, 10}, {200, 150}}
            << QPointF(14, 12) << "Click to close the polygon" + givesUp;
    QTest::newRow("stroke, nothing begun") << draw << int(Command::PAINTED) << false << Points {}
                                           << NO_POINT << "Click to start the stroke";
    QTest::newRow("stroke, being drawn")
            << draw << int(Command::PAINTED) << false << Points {{10, 10}} << QPointF(120, 90)
            << "Enter or double-click finishes the stroke" + givesUp;
    QTest::newRow("DXF, nothing begun") << draw << int(Command::DXF) << false << Points {}
                                        << NO_POINT << "Click on the layer to choose a DXF drawing";
    QTest::newRow("move, nothing begun")
            << move << int(Command::RECT) << true << Points {} << NO_POINT
            << "Click to start an outline around the pixels to move";
    QTest::newRow("move, outline begun")
            << move << int(Command::POLYGON) << true << Points {{2, 2}} << QPointF(100, 60)
            << "Click to add a corner · Enter or double-click finishes · Backspace takes back a "
               "corner"
                    + givesUp;
    // The outline from (2, 2) to (90, 50) takes in columns 0 to 2 of rows 0 and 1, six of the
    // block's eight pixels. The fourth column stays unselected, and the carrying rows below need
    // it as an obstacle.
    QTest::newRow("move, pixels selected")
            << move << int(Command::RECT) << true << Points {{2, 2}, {90, 50}} << NO_POINT
            << "Click to pick the selected pixels up · Esc drops the selection";
    // Two cells down the carried pixels lie on free cells; one cell right they would cover
    // the unselected pixels of the fourth column.
    QTest::newRow("move, pixels carried")
            << move << int(Command::RECT) << true << Points {{2, 2}, {90, 50}, {10, 10}}
            << QPointF(10, 90)
            << "Click to put the pixels down · Backspace puts them back · Esc gives up the move";
    QTest::newRow("move, carried onto other pixels")
            << move << int(Command::RECT) << true << Points {{2, 2}, {90, 50}, {10, 10}}
            << QPointF(50, 10)
            << "The outlined cells hold other pixels: move on to put down · Esc gives up the "
               "move";
    QTest::newRow("delete, nothing begun")
            << remove << int(Command::CIRCLE) << true << Points {} << NO_POINT
            << "Click to start an outline around the pixels to delete";
    QTest::newRow("delete, pixels selected")
            << remove << int(Command::RECT) << true << Points {{2, 2}, {90, 50}} << NO_POINT
            << "Delete removes the selected pixels · Esc drops the selection";
    // With no command there is nothing to finish or give up, so the hint is empty. The Escape
    // check is skipped for this row.
    QTest::newRow("no command") << int(Command::CMD_TYPE_NONE) << int(Command::RECT) << false
                                << Points {} << NO_POINT << QString();
}

void TestStatusLine::hintFollowsTheToolAndItsStage()
{
    QFETCH(int, command);
    QFETCH(int, shape);
    QFETCH(bool, withPixels);
    QFETCH(QVector<QPointF>, clicks);
    QFETCH(QPointF, pointerAfter);
    QFETCH(QString, hint);

    PatchMap *map = addMap(0);
    QVERIFY(map);
    if (withPixels) {
        // The block is drawn before the tool under test is chosen, because drawBlock() selects the
        // draw tool and the rectangle itself.
        drawBlock(map);
        QCOMPARE(map->pixelBundle()->pixelCount(), 8);
    }
    m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, command);
    m_fixture->parameter()->setProperty("m_operate_shape", shape);
    for (const QPointF &point : qAsConst(clicks))
        clickOn(map, point);
    if (pointerAfter != NO_POINT)
        moveOver(map, pointerAfter);
    QTRY_COMPARE(shown("n_statusHint"), hint);

    // Escape gives every stage up: the tool is back where it started.
    if (!clicks.isEmpty() && command != Command::CMD_TYPE_NONE) {
        // A single Escape has to be enough from any stage reached by clicks, even with pixels
        // carried. An empty hint would also be free of "Esc", which is why the text must begin
        // with "Click" as well.
        QTest::keyClick(m_fixture->window(), Qt::Key_Escape);
        QTRY_VERIFY(!shown("n_statusHint").contains(QStringLiteral("Esc")));
        QVERIFY(shown("n_statusHint").startsWith(QStringLiteral("Click")));
    }
}

// The same tool is chosen throughout: adding a layer alone has to change the hint, with no further
// click or change of mode.
void TestStatusLine::hintAsksForALayerWhenThereIsNone()
{
    m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
    QTRY_COMPARE(shown("n_statusHint"),
                 QStringLiteral("Add a layer on the Z Axis page to work on"));
    QCOMPARE(shown("n_statusLayer"), QStringLiteral("No layer"));
    QVERIFY(addMap(0));
    QTRY_COMPARE(shown("n_statusHint"), QStringLiteral("Click to place the first corner"));
    QCOMPARE(shown("n_statusLayer"), QStringLiteral("Layer 0"));
}

void TestStatusLine::dxfPreviewTellsHowToPlaceIt()
{
    PatchMap *map = addMap(0, 800, 400);
    QVERIFY(map);
    m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
    m_fixture->parameter()->setProperty("m_operate_shape", int(Command::DXF));
    // This click tells where the drawing goes and opens the file dialog. The dialog is then closed
    // and the path handed to the command directly, so the test does not have to operate a file
    // dialog.
    clickOn(map, {85, 45});
    QTRY_COMPARE(shown("n_statusHint"), QStringLiteral("Choose the drawing in the file dialog"));
    QObject *dialog = m_fixture->object("n_dxfFileDialog");
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->property("visible").toBool());
    QVERIFY(QMetaObject::invokeMethod(dialog, "close"));
    QVERIFY(QMetaObject::invokeMethod(m_fixture->command(), "supplyDxfFile",
                                      Q_ARG(QString, drawingUrl("lwpolyline.dxf"))));
    // Read on a thread of its own: the drawing shows, and its size with it, once read.
    QTRY_VERIFY(!m_fixture->command()->property("dxfReading").toBool());
    // The file dialog had the activation. Without getting it back, the window would not receive
    // the Enter key below.
    m_fixture->window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_fixture->window()));
    moveOver(map, {100, 60});
    QTRY_COMPARE(
            shown("n_statusHint"),
            QStringLiteral("Click moves the drawing · Enter places the drawing · Esc gives up"));
    // The drawing is 4 by 2 units at one unit a cell.
    QCOMPARE(shown("n_statusShape"), QStringLiteral("4 × 2 cells"));

    // Enter puts the previewed drawing on the layer as pixels and ends the preview, so the tool is
    // back at its first hint and the size is gone.
    QTest::keyClick(m_fixture->window(), Qt::Key_Enter);
    QTRY_COMPARE(shown("n_statusHint"),
                 QStringLiteral("Click on the layer to choose a DXF drawing"));
    QVERIFY(map->pixelBundle()->pixelCount() > 0);
    QCOMPARE(shown("n_statusShape"), QString());
}

// The map is 60 by 22 cells. The first rectangle fills 20 rows and leaves two free, which the
// second one needs to tell cells covered from pixels that would be added.
void TestStatusLine::rectangleSizeShowsWhileItIsDrawn()
{
    // 60 by 20 cells fit on the map; the status line counts as the draw then does.
    PatchMap *map = addMap(0, 2400, 880);
    QVERIFY(map);
    map->setScale(0.25);
    // Scaling about the item's centre, Qt's default, keeps that centre at (-860 + 1200, -240 +
    // 440) = (340, 200). At a quarter of its size the map is 600 by 220, so its top left corner
    // shows at (40, 90) and the whole map is within reach of the pointer.
    map->setPosition(QPointF(-860, -240));
    m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
    m_fixture->parameter()->setProperty("m_operate_shape", int(Command::RECT));
    QCOMPARE(shown("n_statusShape"), QString());

    clickOn(map, {5, 5});
    moveOver(map, {2395, 795});
    // 2395 / 40 is 59.9 and 795 / 40 is 19.9, so the far corner is in cell (59, 19) and the
    // outline covers 60 by 20 cells.
    QTRY_COMPARE(shown("n_statusShape"), QStringLiteral("60 × 20 cells, 1 200 pixels"));
    moveOver(map, {75, 35});
    QTRY_COMPARE(shown("n_statusShape"), QStringLiteral("2 × 1 cells, 2 pixels"));
    moveOver(map, {30, 30});
    QTRY_COMPARE(shown("n_statusShape"), QStringLiteral("1 × 1 cells, 1 pixel"));
    // The outline is widened again after shrinking to one cell, so the size must follow the
    // pointer both ways and not keep its smallest or largest value.
    moveOver(map, {2395, 795});
    QTRY_COMPARE(shown("n_statusShape"), QStringLiteral("60 × 20 cells, 1 200 pixels"));
    clickOn(map, {2395, 795});
    QCOMPARE(map->pixelBundle()->pixelCount(), 1200);
    QTRY_COMPARE(shown("n_statusShape"), QString());

    // Cells already holding pixels are not drawn again, and not counted.
    clickOn(map, {5, 5});
    moveOver(map, {395, 195});
    QTRY_COMPARE(shown("n_statusShape"), QStringLiteral("10 × 5 cells, 0 pixels"));
    moveOver(map, {395, 875});
    // The outline reaches row 21, so it covers 10 by 22 = 220 cells. 200 of them were filled by
    // the first rectangle, and 20 are left to draw, which brings the total to 1220 below.
    QTRY_COMPARE(shown("n_statusShape"), QStringLiteral("10 × 22 cells, 20 pixels"));
    clickOn(map, {395, 875});
    QCOMPARE(map->pixelBundle()->pixelCount(), 1220);
}

void TestStatusLine::cellAndPixelUnderThePointer()
{
    PatchMap *map = addMap(0);
    QVERIFY(map);
    drawBlock(map);
    QCOMPARE(map->pixelBundle()->pixelCount(), 8);
    // The general mode has no drawing under way, which shows that the pointer text does not depend
    // on an edit tool.
    m_fixture->setModeAndCommand(Operate::OP_GENERAL, Command::CMD_TYPE_NONE);

    // The snake runs left to right along the first row and back along the second: the
    // fourth cell of the second row holds the fifth pixel, at channel 12.
    moveOver(map, {125, 45});
    QTRY_COMPARE(shown("n_statusPointer"), QStringLiteral("Column 3, row 1 · pixel U0 C12"));
    moveOver(map, {20, 20});
    QTRY_COMPARE(shown("n_statusPointer"), QStringLiteral("Column 0, row 0 · pixel U0 C0"));
    moveOver(map, {300, 250});
    // 300 / 40 is 7.5 and 250 / 40 is 6.25: cell (7, 6), outside the block. With no pixel there,
    // the text stops after the cell.
    QTRY_COMPARE(shown("n_statusPointer"), QStringLiteral("Column 7, row 6"));
    // Zoomed, the pointer still finds the cell it is over.
    map->setScale(1.5);
    moveOver(map, {125, 45});
    QTRY_COMPARE(shown("n_statusPointer"), QStringLiteral("Column 3, row 1 · pixel U0 C12"));
    // Off the map, over the patch area's background and over the tool bar.
    QTest::mouseMove(m_fixture->window(), MapWindowFixture::windowPoint(map, {-30, 100}));
    QTRY_COMPARE(shown("n_statusPointer"), QString());
    // Channels go up by three a pixel and the second row runs backwards from column 3 at channel
    // 12, so column 2 has 15. The earlier text was cleared first, so this one must come from the
    // pointer's return.
    moveOver(map, {85, 45});
    QTRY_COMPARE(shown("n_statusPointer"), QStringLiteral("Column 2, row 1 · pixel U0 C15"));
    QTest::mouseMove(m_fixture->window(),
                     MapWindowFixture::windowPoint(m_fixture->item("n_toolBar"), {300, 10}));
    QTRY_COMPARE(shown("n_statusPointer"), QString());
    // Zoomed in far enough to point into the unit-wide gap right of a drawn square: the pointer
    // is still in that pixel's cell.
    map->setTransformOrigin(QQuickItem::TopLeft);
    // With the top left corner as origin, x = 119.5 shows at 40 + 4 × 119.5 = 518 in the patch
    // area. About the centre it would be at -202, out of the pointer's reach. The zoom is also
    // what makes the two points below distinct: they are four window pixels apart, while mouse
    // events are sent at whole pixels.
    map->setScale(4);
    moveOver(map, {119.5, 45});
    QTRY_COMPARE(shown("n_statusPointer"), QStringLiteral("Column 2, row 1 · pixel U0 C15"));
    // Cells meet at 3 × 40 = 120, so one unit further right is already the next column.
    moveOver(map, {120.5, 45});
    QTRY_COMPARE(shown("n_statusPointer"), QStringLiteral("Column 3, row 1 · pixel U0 C12"));
}

// Follows one patch through drawing, selecting, deleting, giving up a selection and undoing. The
// selected part of the text must vanish whenever nothing is selected.
void TestStatusLine::pixelCountsFollowTheSelection()
{
    QTRY_COMPARE(shown("n_statusPixels"), QStringLiteral("0 pixels"));
    PatchMap *map = addMap(0);
    QVERIFY(map);
    drawBlock(map);
    QTRY_COMPARE(shown("n_statusPixels"), QStringLiteral("8 pixels"));

    m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DELETE_PIXEL);
    m_fixture->parameter()->setProperty("m_operate_shape", int(Command::RECT));
    clickOn(map, {2, 2});
    clickOn(map, {90, 50});
    QTRY_COMPARE(shown("n_statusPixels"), QStringLiteral("8 pixels · 6 selected"));
    QTest::keyClick(m_fixture->window(), Qt::Key_Delete);
    QTRY_COMPARE(shown("n_statusPixels"), QStringLiteral("2 pixels"));

    // Six pixels are gone and just (3, 0) and (3, 1) remain. The outline to (170, 90) spans
    // columns 0 to 4 and rows 0 to 2, so it holds both.
    clickOn(map, {2, 2});
    clickOn(map, {170, 90});
    QTRY_COMPARE(shown("n_statusPixels"), QStringLiteral("2 pixels · 2 selected"));
    QTest::keyClick(m_fixture->window(), Qt::Key_Escape);
    QTRY_COMPARE(shown("n_statusPixels"), QStringLiteral("2 pixels"));

    // Undo is no pointer or key event on a map: the count follows the patch.
    QVERIFY(QMetaObject::invokeMethod(
            qobject_cast<CenterData *>(m_fixture->centerData())->history(), "undo"));
    // One undo brings back the six deleted pixels. The selection given up in between left no step
    // of its own in the history, or this undo would have been spent on it.
    QTRY_COMPARE(shown("n_statusPixels"), QStringLiteral("8 pixels"));
}

void TestStatusLine::layerInFocusFollowsTheZAxisPage()
{
    QVERIFY(addMap(0));
    QVERIFY(addMap(1));
    QVERIFY(addMap(2));
    m_fixture->setModeAndCommand(Operate::OP_Z_AXIS_EDIT, Command::CMD_TYPE_NONE);
    QVERIFY(m_fixture->openSettingPanel());
    QQuickItem *row = nullptr;
    // The list may not have made its row items yet, so the lookup is repeated until one is found.
    // The inner parentheses mark the assignment as intended.
    QTRY_VERIFY((row = m_fixture->listDelegate("n_patchMapListView", "n_patchMapRow_1")));
    m_fixture->click(row);
    QTRY_COMPARE(shown("n_statusLayer"), QStringLiteral("Layer 1"));
    QTRY_VERIFY((row = m_fixture->listDelegate("n_patchMapListView", "n_patchMapRow_2")));
    m_fixture->click(row);
    QTRY_COMPARE(shown("n_statusLayer"), QStringLiteral("Layer 2"));
}

// The language changes with an outline half drawn: the texts must be rewritten where they stand,
// without the tool losing its stage or the pointer its cell. From (10, 10) to (90, 50) there are 3
// by 2 cells, and the pointer's cell is counted from zero in both languages.
void TestStatusLine::textsFollowTheLanguage()
{
    PatchMap *map = addMap(0);
    QVERIFY(map);
    m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
    m_fixture->parameter()->setProperty("m_operate_shape", int(Command::RECT));
    clickOn(map, {10, 10});
    moveOver(map, {90, 50});
    QTRY_COMPARE(shown("n_statusHint"),
                 QStringLiteral("Click to place the second corner · Esc gives up"));

    QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "setLang", Q_ARG(QString, "cn")));
    QTRY_COMPARE(shown("n_statusHint"), QStringLiteral("单击放置第二个角 · Esc 放弃"));
    QCOMPARE(shown("n_statusShape"), QStringLiteral("3 × 2 格，6 个像素"));
    QCOMPARE(shown("n_statusLayer"), QStringLiteral("图层 0"));
    QCOMPARE(shown("n_statusPointer"), QStringLiteral("第 2 列，第 1 行"));

    QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "setLang", Q_ARG(QString, "en")));
    QTRY_COMPARE(shown("n_statusHint"),
                 QStringLiteral("Click to place the second corner · Esc gives up"));
}

// Names without an ending get the one belonging to the action, and the message shows the completed
// name without its folder. One pixel and eight are both exported to cover the singular and the
// plural.
void TestStatusLine::fileOutcomeShowsWholeOrInItsTip_data()
{
    QTest::addColumn<QString>("action"); // "export", "table", "save" or "open"
    QTest::addColumn<QString>("file"); // in a fresh folder
    QTest::addColumn<int>("pixels"); // drawn before: 8, or 1
    QTest::addColumn<QString>("message");

    QTest::newRow("export") << "export"
                            << "facade" << 8 << "Exported 8 pixels to facade.zorpixel";
    QTest::newRow("address table") << "table"
                                   << "facade.csv" << 8 << "Exported 8 pixels to facade.csv";
    QTest::newRow("export, one pixel") << "export"
                                       << "facade" << 1 << "Exported 1 pixel to facade.zorpixel";
    QTest::newRow("address table, one pixel")
            << "table"
            << "facade.csv" << 1 << "Exported 1 pixel to facade.csv";
    QTest::newRow("save") << "save"
                          << "facade" << 8 << "Saved facade.zorpatch";
    // Too long for the room beside the hint: cut short, whole in the tip.
    QTest::newRow("save into a missing folder")
            << "save"
            << "nowhere/facade.zorpatch" << 8
            << "Save Failed - facade.zorpatch: The file cannot be written. The folder may be "
               "read-only or missing. The file was left as it was.";
    QTest::newRow("open a missing file")
            << "open"
            << "missing.zorpatch" << 8
            << "Open Failed - missing.zorpatch: The file cannot be read. It may be missing, a "
               "folder, or not readable for you.";
}

void TestStatusLine::fileOutcomeShowsWholeOrInItsTip()
{
    QFETCH(QString, action);
    QFETCH(QString, file);
    QFETCH(int, pixels);
    QFETCH(QString, message);

    // The width is fixed because it decides whether a message fits beside the hint.
    QVERIFY(resizeWindow(1280));
    PatchMap *map = addMap(0);
    QVERIFY(map);
    if (pixels == 8) {
        drawBlock(map);
    } else {
        m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
        m_fixture->parameter()->setProperty("m_operate_shape", int(Command::RECT));
        // Both corners lie in cell (0, 0), which makes a rectangle of one pixel.
        clickOn(map, {5, 5});
        clickOn(map, {30, 30});
    }
    QCOMPARE(map->pixelBundle()->pixelCount(), pixels);
    QCOMPARE(shown("n_statusFileMessage"), QString());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString url = QUrl::fromLocalFile(dir.filePath(file)).toString();
    if (action == "table") {
        QObject *paperwork = m_fixture->centerData()->property("paperwork").value<QObject *>();
        QVERIFY(paperwork);
        // invokeMethod() tells whether the call was made, not how the export went, so the method's
        // own result is checked apart from it.
        bool written = false;
        QVERIFY(QMetaObject::invokeMethod(paperwork, "exportAddressTable",
                                          Q_RETURN_ARG(bool, written), Q_ARG(QString, url),
                                          Q_ARG(QString, QString())));
        QVERIFY(written);
    } else {
        const char *slot = action == "export" ? "slotExportPixelsFile"
                : action == "save"            ? "slotSavePatchFile"
                                              : "slotOpenPatchFile";
        QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), slot, Q_ARG(QString, url)));
    }
    QTRY_COMPARE(shown("n_statusFileMessage"), message);
    // A failure also opens a dialog, which would keep the hover below from reaching the window.
    // The dialog is expected exactly when the message speaks of failing.
    if (message.contains(QStringLiteral("Failed")))
        QVERIFY(dismissFileError());
    QVERIFY(settle());

    // The drawing's hint keeps its room beside the outcome.
    QCOMPARE(shown("n_statusHint"), QStringLiteral("Click to place the first corner"));
    QQuickItem *hint = m_fixture->item("n_statusHint");
    QQuickItem *outcome = m_fixture->item("n_statusFileMessage");
    QVERIFY(!hint->property("truncated").toBool());
    QVERIFY(outcome->width() >= 100);
    QObject *tip = outcome->findChild<QObject *>(QStringLiteral("n_toolTip"));
    QVERIFY(tip);
    // The tip holds the whole message even when the line has room for it; what differs is whether
    // hovering brings the tip up.
    QCOMPARE(tip->property("text").toString(), message);
    // Whether a message is cut depends on the fonts in use, so it is asked of the text item and
    // not fixed by the row. Comparing with the wanted width makes sure that the answer can be
    // relied on before it selects the branch below.
    const bool cutShort = outcome->property("truncated").toBool();
    QCOMPARE(cutShort, outcome->property("implicitWidth").toReal() > outcome->width());
    m_fixture->hover(outcome);
    if (cutShort) {
        QTRY_VERIFY(tip->property("visible").toBool());
    } else {
        // Longer than the tip's delay: an outcome shown whole needs no tip.
        QTest::qWait(800);
        QVERIFY(!tip->property("visible").toBool());
    }
}

void TestStatusLine::textsKeepTheirRoomAtEveryWidth_data()
{
    QTest::addColumn<int>("width"); // 0: the window's narrowest
    QTest::addColumn<QString>("lang");
    // True demands the hint uncut. False merely allows it to be cut, since no row requires that.
    QTest::addColumn<bool>("hintWhole");

    QTest::newRow("1920, English") << 1920 << "en" << true;
    QTest::newRow("1280, English") << 1280 << "en" << true;
    QTest::newRow("1280, Chinese") << 1280 << "cn" << true;
    QTest::newRow("narrowest, English") << 0 << "en" << false;
    QTest::newRow("narrowest, Chinese") << 0 << "cn" << false;
}

void TestStatusLine::textsKeepTheirRoomAtEveryWidth()
{
    QFETCH(int, width);
    QFETCH(QString, lang);
    QFETCH(bool, hintWhole);

    // A width of 0 stands for the window's own minimum, so the row keeps up if that minimum
    // changes.
    QVERIFY(resizeWindow(width > 0 ? width : m_fixture->window()->minimumWidth()));
    QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "setLang", Q_ARG(QString, lang)));
    PatchMap *map = addMap(0, 480, 480);
    QVERIFY(map);
    drawBlock(map);
    // The longest texts at once: a failed save beside a polygon's hint, the pointer over a
    // pixel and the polygon's size.
    m_fixture->parameter()->setProperty("m_operate_shape", int(Command::POLYGON));
    // Row 6 lies below the block, so both corners are on free cells. Two corners and the pointer
    // span a triangle, which gives the size text something to show. The clicks come before the
    // save because its error dialog blocks input.
    clickOn(map, {10, 250});
    clickOn(map, {450, 250});
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QMetaObject::invokeMethod(
            m_fixture->centerData(), "slotSavePatchFile",
            Q_ARG(QString, QUrl::fromLocalFile(dir.filePath("nowhere/facade")).toString())));
    QVERIFY(dismissFileError());
    // The pointer is placed after the dialog has gone, as a move made earlier might not count any
    // more. The checks below confirm that all the texts are filled before their places are
    // measured.
    moveOver(map, {125, 45});
    QTRY_VERIFY(shown("n_statusHint").contains(QStringLiteral("Backspace")));
    QVERIFY(shown("n_statusPointer").contains(QStringLiteral("C12")));
    QVERIFY(!shown("n_statusShape").isEmpty());
    QVERIFY(!shown("n_statusFileMessage").isEmpty());
    QVERIFY(settle());

    QQuickItem *line = m_fixture->item("n_statusLine");
    QVERIFY(line);
    QCOMPARE(line->width(), m_fixture->window()->contentItem()->width());
    // The right edge of the text before, in the line's coordinates. The names are listed from left
    // to right, so a text beginning short of this edge overlaps its neighbour or is out of order.
    qreal reached = 0;
    for (const char *name : {"n_statusPixels", "n_statusLayer", "n_statusPointer", "n_statusShape",
                             "n_statusHint", "n_statusFileMessage"}) {
        QQuickItem *text = m_fixture->item(QString::fromLatin1(name));
        QVERIFY(text);
        const QRectF box = text->mapRectToItem(line, QRectF(0, 0, text->width(), text->height()));
        const QString where = QStringLiteral("%1 at %2..%3 of %4, %5 wanted, after %6")
                                      .arg(QLatin1String(name))
                                      .arg(box.left())
                                      .arg(box.right())
                                      .arg(line->width())
                                      .arg(text->property("implicitWidth").toReal())
                                      .arg(reached);
        // In order, apart, and inside the line.
        QVERIFY2(box.left() >= reached && box.right() <= line->width(), qPrintable(where));
        reached = box.right();
        // The pixel, layer, pointer and size texts must be whole at any width. The hint has to be
        // whole where the row says so, and the file message may be cut at all widths, being
        // readable in its tip.
        const bool counts
                = qstrcmp(name, "n_statusHint") != 0 && qstrcmp(name, "n_statusFileMessage") != 0;
        if (counts || (hintWhole && qstrcmp(name, "n_statusHint") == 0))
            QVERIFY2(!text->property("truncated").toBool(), qPrintable(where));
        // Whatever is cut short still shows its start, and says so with an ellipsis.
        QVERIFY2(box.width() >= 40, qPrintable(where));
    }
    // The outcome keeps to the line's end.
    QVERIFY(line->width() - reached <= 8.5);
}

ZORPATCH3D_GUI_TEST_MAIN(TestStatusLine)
#include "tst_statusline.moc"
