#include "shape/painterpathmetatype.h"
#include "support/editorsession.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(QVector<QPointF>)

#include <functional>

// The built editor on the virtual X display, driven by real pointer and key events (xdotool)
// and read back from the screen: the white trace of every outline tool while it is drawn and of
// the move and delete selections, Cancel through the context menu and through Escape, and
// selections given up. A failing step leaves its screenshot under artefacts/editorwindow/ in the
// build tree.
//
// The window opens maximised to the virtual screen, so the tool bar buttons sit at fixed places
// from the left and the side panel's at fixed places from the right edge. The map is found on
// the screen by its background colour.

namespace {

// Tool bar, from the left (the buttons are 70 wide at y 4 .. 46).
const QPoint EDIT_PIXEL_BUTTON(402, 24);
const QPoint Z_AXIS_BUTTON(473, 24);
const QPoint MOVE_BUTTON(623, 24);
const QPoint DELETE_BUTTON(696, 24);
// Side panel, from the window's right edge: its strip, the new-map button of the Z axis page
// and the shape buttons of the draw page. The strip is at the edge while the panel is closed,
// 300 from it while open, the page's background right of it.
constexpr int PANEL_STRIP_FROM_RIGHT = 6;
constexpr int OPEN_PANEL_STRIP_FROM_RIGHT = 294;
constexpr int PANEL_FIELDS_Y = 500;
const QColor PANEL_STRIP(54, 54, 54);
const QColor PANEL_PAGE(102, 102, 102);
const QPoint NEW_MAP_FROM_RIGHT(241, 64);
const QPoint RECTANGLE_FROM_RIGHT(238, 112);
const QPoint CIRCLE_FROM_RIGHT(170, 112);
const QPoint LINE_FROM_RIGHT(102, 112);
const QPoint POLYGON_FROM_RIGHT(34, 112);
const QPoint PAINTED_FROM_RIGHT(238, 161);
// New-map dialog, from its top-left corner.
const QPoint DIALOG_WIDTH_FIELD(235, 77);
const QPoint DIALOG_HEIGHT_FIELD(235, 119);
const QPoint DIALOG_OK(449, 237);
// Context menu entries from the point clicked, with a command in force and without one.
const QPoint MENU_CANCEL(40, 61);
const QPoint MENU_DRAW_WITHOUT_COMMAND(40, 14);

const QColor MAP_BACKGROUND(5, 0, 0);
const QColor MIDNIGHT_BLUE(25, 25, 112);
constexpr int MAP_COLUMNS = 10;
constexpr int MAP_ROWS = 8;

bool near(const QColor &actual, const QColor &expected, int tolerance = 8)
{
    return qAbs(actual.red() - expected.red()) <= tolerance
            && qAbs(actual.green() - expected.green()) <= tolerance
            && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

bool isWhite(const QColor &c)
{
    return c.red() > 215 && c.green() > 215 && c.blue() > 215;
}

// Points every few units along an outline in map coordinates.
QVector<QPointF> samplesAlong(const QPainterPath &outline)
{
    QVector<QPointF> samples;
    const QList<QPolygonF> polygons = outline.toSubpathPolygons();
    for (const QPolygonF &polygon : polygons) {
        for (int i = 1; i < polygon.size(); ++i) {
            const QLineF segment(polygon.at(i - 1), polygon.at(i));
            const int steps = qMax(1, int(segment.length() / 4));
            for (int s = 0; s < steps; ++s)
                samples.append(segment.pointAt(double(s) / steps));
        }
    }
    return samples;
}

QPainterPath rectangle(const QRectF &rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

QPainterPath polyline(const QVector<QPointF> &points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    return path;
}

} // namespace

class TestEditorWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void outlineOfEveryShapeShowsWhileDrawing_data();
    void outlineOfEveryShapeShowsWhileDrawing();
    void cancelThroughTheMenuGivesTheRectangleUp();
    void moveSelectionShowsAndCanBeGivenUp();
    void deleteSelectionShowsCanBeGivenUpAndSelectsAgain();
    void undoAndRedoTakeEditsBackAndMakeThemAgain();
    void panningIsNoEditAndCtrlZUndoesTheDrawBeforeIt();

private:
    QPoint fromRight(const QPoint &offset) const;
    QPoint onMap(const QPointF &local) const;
    // Fails the step, keeping the screenshot, when the condition does not hold within 10 s.
    bool waitFor(const QString &step, const std::function<bool(const QImage &)> &condition);
    // The share of samples along the outline with a white screen pixel within one pixel.
    double whiteShareAlong(const QImage &image, const QPainterPath &outline) const;
    // White screen pixels of the map farther than 3 pixels from the outline.
    int whiteOffOutline(const QImage &image, const QPainterPath &outline) const;
    int whiteOnMap(const QImage &image) const;
    QColor colourAt(const QImage &image, const QPointF &local) const;

    void startEditor();
    void stopEditor();
    void createMap();
    void chooseShape(const QPoint &fromRightEdge);
    void drawPixels(const QRectF &cells);
    bool traceFollows(const QString &step, const QPainterPath &outline, bool alone);
    bool mapClearOfTrace(const QString &step);

    QTemporaryDir m_home;
    EditorSession m_session {QStringLiteral("editorwindow")};
    int m_windowWidth = 0;
    QPoint m_mapOrigin;
};

void TestEditorWindow::initTestCase()
{
    if (!EditorSession::unavailableReason().isEmpty())
        QSKIP(qPrintable(EditorSession::unavailableReason()));
    QVERIFY2(m_session.isBuilt(), qPrintable(EditorSession::editorPath() + " is not built"));
    QVERIFY(m_session.clearArtefacts());
}

void TestEditorWindow::cleanupTestCase() { }

void TestEditorWindow::init()
{
    startEditor();
    createMap();
}

void TestEditorWindow::cleanup()
{
    stopEditor();
}

void TestEditorWindow::stopEditor()
{
    m_session.stop();
}

QPoint TestEditorWindow::fromRight(const QPoint &offset) const
{
    return QPoint(m_windowWidth - offset.x(), offset.y());
}

QPoint TestEditorWindow::onMap(const QPointF &local) const
{
    return m_mapOrigin + local.toPoint();
}

bool TestEditorWindow::waitFor(const QString &step,
                               const std::function<bool(const QImage &)> &condition)
{
    return m_session.waitFor(EditorSession::rowStep(step), condition);
}

double TestEditorWindow::whiteShareAlong(const QImage &image, const QPainterPath &outline) const
{
    const QVector<QPointF> samples = samplesAlong(outline);
    if (samples.isEmpty())
        return 0;
    int white = 0;
    for (const QPointF &sample : samples) {
        const QPoint at = onMap(sample);
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
            for (int dx = -1; dx <= 1 && !found; ++dx)
                found = isWhite(image.pixelColor(at + QPoint(dx, dy)));
        white += found;
    }
    return double(white) / samples.size();
}

int TestEditorWindow::whiteOffOutline(const QImage &image, const QPainterPath &outline) const
{
    QPainterPathStroker stroker;
    stroker.setWidth(7);
    const QPainterPath band = stroker.createStroke(outline);
    int count = 0;
    for (int y = 0; y < MAP_ROWS * 40; ++y) {
        for (int x = 0; x < MAP_COLUMNS * 40; ++x) {
            if (isWhite(image.pixelColor(onMap({x + 0.5, y + 0.5})))
                && !band.contains(QPointF(x + 0.5, y + 0.5)))
                ++count;
        }
    }
    return count;
}

int TestEditorWindow::whiteOnMap(const QImage &image) const
{
    return whiteOffOutline(image, QPainterPath());
}

QColor TestEditorWindow::colourAt(const QImage &image, const QPointF &local) const
{
    return image.pixelColor(onMap(local));
}

void TestEditorWindow::startEditor()
{
    // QtTest skips cleanup() after a failed init(), which would leave the last row's editor up.
    stopEditor();
    QVERIFY(m_home.isValid());
    // A fresh home per start: no settings of an earlier start.
    QDir(m_home.path()).removeRecursively();
    QVERIFY(QDir().mkpath(m_home.path()));
    QVERIFY2(m_session.start(m_home.path(), QStringList()),
             qPrintable(m_session.editor().errorString()));

    // The main window is the one whose title ends in the program's name, behind the patch's
    // file name. It must come up maximised to the screen's free area, also without
    // a window manager.
    const int available = QGuiApplication::primaryScreen()->availableGeometry().width();
    const bool maximised = QTest::qWaitFor(
            [&] {
                m_windowWidth = m_session.windowNamed("ZorPatch3D$").rect.width();
                return m_windowWidth == available;
            },
            20000);
    QVERIFY2(maximised,
             qPrintable(QStringLiteral("window %1 wide, the screen %2")
                                .arg(m_windowWidth)
                                .arg(available)));
    // Sized is not yet drawn: the closed panel's strip shows once the first frame is up.
    QVERIFY(waitFor("drawn", [&](const QImage &image) {
        return near(image.pixelColor(m_windowWidth - PANEL_STRIP_FROM_RIGHT, PANEL_FIELDS_Y),
                    PANEL_STRIP);
    }));
}

// Z axis page, new map of 10 x 8 cells with its grid, then Edit Pixel, where Draw is chosen.
void TestEditorWindow::createMap()
{
    m_session.click(Z_AXIS_BUTTON);
    m_session.moveTo(QPoint(m_windowWidth - PANEL_STRIP_FROM_RIGHT, PANEL_FIELDS_Y));
    // The pointer on the strip opens the side panel; a click before it is open, with the new-map
    // button's white plus drawn, falls on the map.
    QVERIFY(waitFor("panel-open", [&](const QImage &image) {
        return near(image.pixelColor(m_windowWidth - OPEN_PANEL_STRIP_FROM_RIGHT, PANEL_FIELDS_Y),
                    PANEL_STRIP)
                && near(image.pixelColor(m_windowWidth - PANEL_STRIP_FROM_RIGHT, PANEL_FIELDS_Y),
                        PANEL_PAGE)
                && image.pixelColor(fromRight(NEW_MAP_FROM_RIGHT)).lightness() > 200;
    }));
    m_session.click(fromRight(NEW_MAP_FROM_RIGHT));

    const EditorSession::Window dialog = m_session.waitForWindowSized(QSize(500, 262));
    QVERIFY2(!dialog.id.isEmpty(), "the new-map dialog did not open");
    const QPoint dialogOrigin = dialog.rect.topLeft();
    m_session.click(dialogOrigin + DIALOG_WIDTH_FIELD);
    EditorSession::run({"type", QString::number(MAP_COLUMNS)});
    m_session.click(dialogOrigin + DIALOG_HEIGHT_FIELD);
    EditorSession::run({"type", QString::number(MAP_ROWS)});
    m_session.click(dialogOrigin + DIALOG_OK);

    // The map's top-left corner: the first pixel of its background below the tool bar.
    bool found = false;
    QVERIFY2(waitFor("map-created",
                     [&](const QImage &image) {
                         for (int y = 50; y < 200 && !found; ++y) {
                             for (int x = 0; x < 200 && !found; ++x) {
                                 if (near(image.pixelColor(x, y), MAP_BACKGROUND, 3)
                                     && near(image.pixelColor(x + 20, y + 20), MAP_BACKGROUND, 3)) {
                                     m_mapOrigin = QPoint(x, y);
                                     found = true;
                                 }
                             }
                         }
                         return found;
                     }),
             "no map appeared");
    m_session.click(EDIT_PIXEL_BUTTON);
    m_session.moveTo(onMap({200, 200}));
}

void TestEditorWindow::chooseShape(const QPoint &fromRightEdge)
{
    m_session.click(fromRight(fromRightEdge));
    m_session.moveTo(onMap({200, 200}));
}

void TestEditorWindow::drawPixels(const QRectF &cells)
{
    chooseShape(RECTANGLE_FROM_RIGHT);
    m_session.click(onMap(cells.topLeft() + QPointF(5, 5)));
    m_session.moveTo(onMap(cells.bottomRight() - QPointF(5, 5)));
    m_session.click(onMap(cells.bottomRight() - QPointF(5, 5)));
}

bool TestEditorWindow::traceFollows(const QString &step, const QPainterPath &outline, bool alone)
{
    double share = 0;
    int stray = 0;
    const bool held = waitFor(step, [&](const QImage &image) {
        share = whiteShareAlong(image, outline);
        stray = alone ? whiteOffOutline(image, outline) : 0;
        return share >= 0.95 && stray == 0;
    });
    if (!held)
        qWarning("%s: %.0f%% of the outline white, %d white pixels off it", qPrintable(step),
                 share * 100, stray);
    return held;
}

bool TestEditorWindow::mapClearOfTrace(const QString &step)
{
    return waitFor(step, [&](const QImage &image) { return whiteOnMap(image) == 0; });
}

void TestEditorWindow::outlineOfEveryShapeShowsWhileDrawing_data()
{
    QTest::addColumn<QPoint>("button");
    QTest::addColumn<QVector<QPointF>>("clicks");
    QTest::addColumn<QVector<QPointF>>("moves");
    QTest::addColumn<QPainterPath>("outline");

    // The rectangle snaps to the cells under its corners.
    QTest::newRow("rectangle") << RECTANGLE_FROM_RIGHT << QVector<QPointF> {{45, 45}}
                               << QVector<QPointF> {{90, 70}, {130, 90}, {250, 170}}
                               << rectangle(QRectF(QPointF(40, 40), QPointF(280, 200)));
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(QPointF(60, 60), QPointF(300, 260)));
    QTest::newRow("circle") << CIRCLE_FROM_RIGHT << QVector<QPointF> {{60, 60}}
                            << QVector<QPointF> {{120, 100}, {250, 200}, {300, 260}} << ellipse;
    QTest::newRow("line") << LINE_FROM_RIGHT << QVector<QPointF> {{50, 50}}
                          << QVector<QPointF> {{100, 100}, {330, 250}}
                          << polyline({{50, 50}, {330, 250}});
    // Two corners placed, the rubber band to the pointer.
    QTest::newRow("polygon") << POLYGON_FROM_RIGHT << QVector<QPointF> {{50, 50}, {330, 70}}
                             << QVector<QPointF> {{250, 200}, {200, 280}}
                             << polyline({{50, 50}, {330, 70}, {200, 280}});
    const QVector<QPointF> stroke {{80, 60},   {120, 70},  {160, 90},  {200, 120}, {240, 160},
                                   {260, 200}, {250, 240}, {210, 270}, {160, 280}};
    QTest::newRow("free-hand") << PAINTED_FROM_RIGHT << QVector<QPointF> {{50, 50}} << stroke
                               << polyline(QVector<QPointF> {{50, 50}} + stroke);
}

// While drawing, the trace lies on the outline and nowhere else; Escape takes it away and
// draws nothing.
void TestEditorWindow::outlineOfEveryShapeShowsWhileDrawing()
{
    QFETCH(QPoint, button);
    QFETCH(QVector<QPointF>, clicks);
    QFETCH(QVector<QPointF>, moves);
    QFETCH(QPainterPath, outline);

    chooseShape(button);
    QVERIFY(mapClearOfTrace("before"));
    for (const QPointF &point : clicks)
        m_session.click(onMap(point));
    // A free-hand stroke keeps every point the editor reads, and X merges the moves it has not
    // read yet: each move waits until the trace has reached it.
    const bool everyPointCounts = button == PAINTED_FROM_RIGHT;
    QVector<QPointF> strokeSoFar = clicks;
    for (const QPointF &point : moves) {
        m_session.moveTo(onMap(point));
        if (everyPointCounts) {
            strokeSoFar.append(point);
            QVERIFY(traceFollows(QStringLiteral("stroke-reached"), polyline(strokeSoFar), true));
        }
    }
    QVERIFY(traceFollows("drawing", outline, true));
    if (QTest::currentDataTag() == QLatin1String("circle")) {
        // The picture of an outline being drawn that the README shows.
        m_session.keep(
                QStringLiteral("outline-while-drawing"),
                m_session.screen().copy(QRect(m_mapOrigin - QPoint(0, 50), QSize(560, 420))));
    }

    m_session.key(QStringLiteral("Escape"));
    QVERIFY(mapClearOfTrace("after-escape"));
    // The next click starts a new outline: the old one is not finished into pixels.
    m_session.click(onMap({370, 290}));
    m_session.moveTo(onMap({380, 300}));
    QVERIFY(waitFor("no-pixels", [&](const QImage &image) {
        return near(colourAt(image, {100.5, 100.5}), MAP_BACKGROUND, 3)
                && near(colourAt(image, {60.5, 140.5}), MAP_BACKGROUND, 3);
    }));
    m_session.key(QStringLiteral("Escape"));
}

// Cancel in the context menu ends the outline; Draw Pixel from the menu then starts afresh.
void TestEditorWindow::cancelThroughTheMenuGivesTheRectangleUp()
{
    chooseShape(RECTANGLE_FROM_RIGHT);
    m_session.click(onMap({45, 45}));
    m_session.moveTo(onMap({170, 130}));
    QVERIFY(traceFollows("drawing", rectangle(QRectF(40, 40, 160, 120)), true));

    const QPoint menuAt = onMap({300, 150});
    m_session.click(menuAt, 3);
    QVERIFY2(!m_session.waitForPopupOver(menuAt + MENU_CANCEL).id.isEmpty(),
             "the context menu did not open");
    m_session.click(menuAt + MENU_CANCEL);
    QVERIFY(mapClearOfTrace("after-cancel"));

    const QPoint secondMenuAt = onMap({300, 200});
    m_session.click(secondMenuAt, 3);
    QVERIFY2(!m_session.waitForPopupOver(secondMenuAt + MENU_DRAW_WITHOUT_COMMAND).id.isEmpty(),
             "the context menu did not open");
    m_session.click(secondMenuAt + MENU_DRAW_WITHOUT_COMMAND);
    // This click starts a new rectangle; with the old one alive it would have made pixels.
    m_session.click(onMap({245, 245}));
    m_session.moveTo(onMap({330, 290}));
    QVERIFY(traceFollows("new-outline", rectangle(QRectF(240, 240, 120, 80)), true));
    QVERIFY(waitFor("no-pixels", [&](const QImage &image) {
        return near(colourAt(image, {100.5, 100.5}), MAP_BACKGROUND, 3);
    }));
    m_session.key(QStringLiteral("Escape"));
    QVERIFY(mapClearOfTrace("after-escape"));
}

void TestEditorWindow::moveSelectionShowsAndCanBeGivenUp()
{
    drawPixels(QRectF(0, 0, 240, 160)); // 6 x 4 pixels
    QVERIFY(waitFor("pixels-drawn", [&](const QImage &image) {
        return near(colourAt(image, {201.5, 140.5}), MIDNIGHT_BLUE);
    }));

    // The rectangle, chosen for the pixels, stays the shape on the move page.
    m_session.click(MOVE_BUTTON);
    m_session.moveTo(onMap({200, 200}));
    m_session.click(onMap({45, 45}));
    m_session.moveTo(onMap({150, 110}));
    m_session.moveTo(onMap({155, 115}));
    // Over the dimmed pixels, along the cell lines from (40, 40) to (160, 120).
    QVERIFY(traceFollows("selecting", rectangle(QRectF(40, 40, 120, 80)), false));
    m_session.click(onMap({155, 115}));
    // Every pixel dimmed to half over the map, the selected ones under a light overlay.
    const QColor dimmed((25 + 5) / 2, 25 / 2, 112 / 2);
    const QColor selected(int(dimmed.red() * 0.7 + 255 * 0.3),
                          int(dimmed.green() * 0.7 + 255 * 0.3),
                          int(dimmed.blue() * 0.7 + 255 * 0.3));
    QVERIFY(waitFor("selected", [&](const QImage &image) {
        return near(colourAt(image, {41.5, 60.5}), selected)
                && near(colourAt(image, {1.5, 20.5}), dimmed);
    }));

    // Escape gives the selection up: every pixel back in its own colour.
    m_session.key(QStringLiteral("Escape"));
    QVERIFY(waitFor("selection-given-up", [&](const QImage &image) {
        return near(colourAt(image, {41.5, 60.5}), MIDNIGHT_BLUE)
                && near(colourAt(image, {1.5, 20.5}), MIDNIGHT_BLUE);
    }));

    // Selected again, picked up and carried two cells down; Escape puts the pixels back.
    m_session.click(onMap({45, 45}));
    m_session.moveTo(onMap({150, 110}));
    m_session.click(onMap({150, 110}));
    m_session.click(onMap({45, 45}));
    m_session.moveTo(onMap({45, 125}));
    QVERIFY(waitFor("carried", [&](const QImage &image) {
        return near(colourAt(image, {41.5, 180.5}), selected)
                && near(colourAt(image, {41.5, 60.5}), MAP_BACKGROUND, 3);
    }));
    m_session.key(QStringLiteral("Escape"));
    QVERIFY(waitFor("carry-given-up", [&](const QImage &image) {
        return near(colourAt(image, {41.5, 60.5}), MIDNIGHT_BLUE)
                && near(colourAt(image, {41.5, 180.5}), MAP_BACKGROUND, 3);
    }));
}

void TestEditorWindow::deleteSelectionShowsCanBeGivenUpAndSelectsAgain()
{
    drawPixels(QRectF(0, 0, 240, 160));
    QVERIFY(waitFor("pixels-drawn", [&](const QImage &image) {
        return near(colourAt(image, {201.5, 140.5}), MIDNIGHT_BLUE);
    }));

    m_session.click(DELETE_BUTTON);
    m_session.moveTo(onMap({200, 200}));
    m_session.click(onMap({45, 45}));
    m_session.moveTo(onMap({110, 110}));
    m_session.moveTo(onMap({115, 115}));
    QVERIFY(traceFollows("selecting", rectangle(QRectF(40, 40, 80, 80)), false));
    m_session.click(onMap({115, 115}));
    // Escape gives the pending deletion up.
    m_session.key(QStringLiteral("Escape"));
    QVERIFY(waitFor("selection-given-up", [&](const QImage &image) {
        return near(colourAt(image, {1.5, 20.5}), MIDNIGHT_BLUE)
                && near(colourAt(image, {201.5, 20.5}), MIDNIGHT_BLUE);
    }));

    // Selected again and deleted.
    m_session.click(onMap({45, 45}));
    m_session.moveTo(onMap({115, 115}));
    m_session.click(onMap({115, 115}));
    m_session.key(QStringLiteral("Delete"));
    QVERIFY(waitFor("deleted", [&](const QImage &image) {
        return near(colourAt(image, {41.5, 60.5}), MAP_BACKGROUND, 3)
                && near(colourAt(image, {81.5, 100.5}), MAP_BACKGROUND, 3)
                && near(colourAt(image, {1.5, 20.5}), MIDNIGHT_BLUE)
                && near(colourAt(image, {121.5, 100.5}), MIDNIGHT_BLUE);
    }));

    // And a new selection after the deletion shows its trace.
    m_session.click(onMap({125, 85}));
    m_session.moveTo(onMap({230, 150}));
    m_session.moveTo(onMap({235, 155}));
    QVERIFY(traceFollows("selecting-after-delete", rectangle(QRectF(120, 80, 120, 80)), false));
    m_session.click(onMap({235, 155}));
    m_session.key(QStringLiteral("Delete"));
    QVERIFY(waitFor("deleted-again", [&](const QImage &image) {
        return near(colourAt(image, {121.5, 100.5}), MAP_BACKGROUND, 3)
                && near(colourAt(image, {1.5, 20.5}), MIDNIGHT_BLUE);
    }));
}

// A deletion and the draw before it undone with Ctrl+Z, one step at a time, then made again
// with Ctrl+Shift+Z and Ctrl+Y.
void TestEditorWindow::undoAndRedoTakeEditsBackAndMakeThemAgain()
{
    drawPixels(QRectF(0, 0, 240, 160));
    QVERIFY(waitFor("drawn", [&](const QImage &image) {
        return near(colourAt(image, {41.5, 60.5}), MIDNIGHT_BLUE);
    }));
    m_session.click(DELETE_BUTTON);
    m_session.moveTo(onMap({200, 200}));
    m_session.click(onMap({45, 45}));
    m_session.moveTo(onMap({115, 115}));
    m_session.click(onMap({115, 115}));
    m_session.key(QStringLiteral("Delete"));
    const auto deleted = [&](const QImage &image) {
        return near(colourAt(image, {41.5, 60.5}), MAP_BACKGROUND, 3)
                && near(colourAt(image, {1.5, 20.5}), MIDNIGHT_BLUE);
    };
    const auto whole = [&](const QImage &image) {
        return near(colourAt(image, {41.5, 60.5}), MIDNIGHT_BLUE)
                && near(colourAt(image, {201.5, 140.5}), MIDNIGHT_BLUE);
    };
    const auto empty = [&](const QImage &image) {
        return near(colourAt(image, {1.5, 20.5}), MAP_BACKGROUND, 3)
                && near(colourAt(image, {201.5, 140.5}), MAP_BACKGROUND, 3);
    };
    QVERIFY(waitFor("deleted", deleted));

    m_session.key(QStringLiteral("ctrl+z"));
    QVERIFY(waitFor("deletion-undone", whole));
    m_session.key(QStringLiteral("ctrl+z"));
    QVERIFY(waitFor("draw-undone", empty));
    m_session.key(QStringLiteral("ctrl+shift+z"));
    QVERIFY(waitFor("draw-redone", whole));
    m_session.key(QStringLiteral("ctrl+y"));
    QVERIFY(waitFor("deletion-redone", deleted));
}

// A middle-button drag moves the layer and is no edit: the title shows no new change, and
// Ctrl+Z after it takes back the draw made before it, leaving the layer where the drag put it.
void TestEditorWindow::panningIsNoEditAndCtrlZUndoesTheDrawBeforeIt()
{
    drawPixels(QRectF(0, 0, 240, 160));
    QVERIFY(waitFor("drawn", [&](const QImage &image) {
        return near(colourAt(image, {41.5, 60.5}), MIDNIGHT_BLUE);
    }));
    // The title is the patch's name, "*" while it holds unsaved changes, then " — ".
    const auto marked = [](const QString &title) {
        return title.section(QString::fromUtf8(" — "), 0, 0).endsWith(QLatin1Char('*'));
    };
    const QString titleBefore = m_session.mainWindowTitle();
    QVERIFY2(marked(titleBefore), qPrintable(titleBefore));

    const QPoint by(120, 80);
    m_session.moveTo(onMap({300, 250}));
    EditorSession::run({"mousedown", "2"});
    m_session.moveTo(onMap(QPointF(300, 250) + QPointF(by) / 2));
    m_session.moveTo(onMap(QPointF(300, 250) + QPointF(by)));
    EditorSession::run({"mouseup", "2"});
    m_mapOrigin += by;
    QVERIFY(waitFor("panned", [&](const QImage &image) {
        return near(colourAt(image, {41.5, 60.5}), MIDNIGHT_BLUE)
                && near(colourAt(image, {300.5, 60.5}), MAP_BACKGROUND, 3)
                && !near(image.pixelColor(m_mapOrigin - by + QPoint(41, 60)), MIDNIGHT_BLUE);
    }));
    QCOMPARE(m_session.mainWindowTitle(), titleBefore);

    m_session.key(QStringLiteral("ctrl+z"));
    QVERIFY(waitFor("draw-undone-in-place", [&](const QImage &image) {
        return near(colourAt(image, {41.5, 60.5}), MAP_BACKGROUND, 3)
                && near(colourAt(image, {201.5, 140.5}), MAP_BACKGROUND, 3);
    }));
    // Undoing the layer itself leaves the patch as it started: the title loses its mark, which
    // a pan left on the stack would keep.
    m_session.key(QStringLiteral("ctrl+z"));
    QVERIFY2(QTest::qWaitFor([&] { return !marked(m_session.mainWindowTitle()); }, 10000),
             qPrintable(m_session.mainWindowTitle()));
}

QTEST_MAIN(TestEditorWindow)
#include "tst_editorwindow.moc"
