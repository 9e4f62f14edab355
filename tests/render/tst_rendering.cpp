/*
 * Draws maps through the real window and checks single dots of the grabbed image against expected
 * colours. A rendering test makes its own fixture and map, places the map, fills it where pixels
 * are needed, then takes a frame and looks up map points in it. Points are converted with the
 * map's current position, so the map must be placed before the frame is taken and stay put while
 * that image is read. An image is a snapshot: after a change to pixels, selection or outline, a
 * new frame has to be taken before checking again.
 */
#include "edit/command.h"
#include "patchmap/patchmap.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "support/drawnframe.h"
#include "support/mapwindowfixture.h"

#include <QtTest>

// What the user sees of a map, read back from the real OpenGL scene graph: background, dashed
// grid, pixels with their labels and selection, and the white trace of an outline.
class TestRendering : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void backgroundAndDashedGridShow();
    void gridIsClippedAtTheMapEdge();
    void pixelsShowTheirUniverseColourAndLabels();
    void selectedAndDimmedPixelsChangeTheirLook();
    void pixelChangesShowAtTheNextFrame();
    void traceOfTheOutlineIsWhite();
    void largestMapStillRenders();

private:
    static QImage frame(QQuickWindow *window);
    static QPoint at(PatchMap *map, const QPointF &local);
    static bool near(const QColor &actual, const QColor &expected, int tolerance = 6);
    // Fills the grid cells of the rectangle with automatically addressed pixels.
    static void drawRectangle(PatchMap *map, const QRectF &cells);
};

void TestRendering::initTestCase()
{
    // A throwaway window is enough to learn which graphics API the scene graph runs on. QSKIP in
    // initTestCase skips all the test functions, so none of them has to ask again.
    MapWindowFixture probe;
    const auto api = probe.window()->rendererInterface()->graphicsApi();
    if (api != QSGRendererInterface::OpenGL)
        QSKIP("needs the OpenGL scene graph (run under an X display with Mesa)");
}

QImage TestRendering::frame(QQuickWindow *window)
{
    return drawnFrame(window);
}

QPoint TestRendering::at(PatchMap *map, const QPointF &local)
{
    // The scene point serves directly as an image position, so one scene unit must be one image
    // dot. toPoint() rounds halves up here: with the map at (100, 100), local (1.5, 20.5) reads
    // dot (102, 121).
    return map->mapToScene(local).toPoint();
}

// Each channel is held to the tolerance by itself: with the default 6, (11, 6, 6) still passes for
// (5, 0, 0), but (5, 7, 0) does not.
bool TestRendering::near(const QColor &actual, const QColor &expected, int tolerance)
{
    return qAbs(actual.red() - expected.red()) <= tolerance
            && qAbs(actual.green() - expected.green()) <= tolerance
            && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

void TestRendering::drawRectangle(PatchMap *map, const QRectF &cells)
{
    // A local command supplies the draw settings, so the bundle is filled directly, without mouse
    // events and without touching the fixture's own command.
    Command command;
    command.setCmdVarMap(MapWindowFixture::drawCommand());
    QPainterPath outline;
    outline.addRect(cells);
    map->pixelBundle()->drawPixels(outline, command.drawSettings());
}

void TestRendering::backgroundAndDashedGridShow()
{
    MapWindowFixture fixture;
    PatchMap *map = fixture.createMap(0, 400, 200, true);
    map->setPosition(QPointF(100, 100));
    const QImage image = frame(fixture.window());
    const QColor background(5, 0, 0);
    const QColor gray(128, 128, 128);

    QVERIFY(near(image.pixelColor(at(map, {20, 20})), background));
    // The vertical line at x = 40: dashes of 4 from the top, gaps of 4.
    auto lineColumn = [&](int y) {
        // A line centred on x = 40 may land in either dot column beside it: 139.5 rounds to 140,
        // and one less gives 139. Either may be grey. Along y, lineColumn(2) reads row 103, the
        // last of the first dash, and lineColumn(6) reads row 107, the last of the gap.
        const QColor left = image.pixelColor(at(map, {39.5, y + 0.5}) - QPoint(1, 0));
        const QColor right = image.pixelColor(at(map, {39.5, y + 0.5}));
        return near(left, gray, 40) || near(right, gray, 40);
    };
    QVERIFY(lineColumn(1));
    QVERIFY(lineColumn(2));
    QVERIFY(!lineColumn(5));
    QVERIFY(!lineColumn(6));
    QVERIFY(lineColumn(9));
    // Horizontal line at y = 40, same pattern along x.
    auto lineRow = [&](int x) {
        const QColor above = image.pixelColor(at(map, {x + 0.5, 39.5}) - QPoint(0, 1));
        const QColor below = image.pixelColor(at(map, {x + 0.5, 39.5}));
        return near(above, gray, 40) || near(below, gray, 40);
    };
    QVERIFY(lineRow(41));
    QVERIFY(!lineRow(45));
    // Nothing is drawn outside the map.
    QVERIFY(!near(image.pixelColor(at(map, {-5, 20})), background));
}

void TestRendering::gridIsClippedAtTheMapEdge()
{
    MapWindowFixture fixture;
    // Its last vertical line lies at x = 440, past the edge.
    PatchMap *map = fixture.createMap(0, 410, 200, true);
    map->setPosition(QPointF(100, 100));
    const QImage image = frame(fixture.window());
    const QColor underneath = image.pixelColor(at(map, {-20, 1}));
    // Local y = 1.5 falls in the first dash, so an unclipped line at x = 440 would show in this
    // scan.
    for (int x = 412; x < 445; ++x)
        QVERIFY2(near(image.pixelColor(at(map, {x + 0.5, 1.5})), underneath),
                 qPrintable(QStringLiteral("drawn past the edge at x = %1").arg(x)));
}

void TestRendering::pixelsShowTheirUniverseColourAndLabels()
{
    MapWindowFixture fixture;
    PatchMap *map = fixture.createMap(0, 400, 200, false);
    map->setPosition(QPointF(100, 100));
    drawRectangle(map, QRectF(0, 0, 120, 80));
    // 120 by 80 units cover three columns and two rows of 40-unit cells.
    QCOMPARE(map->pixelBundle()->pixelCount(), 6);

    const QImage image = frame(fixture.window());
    const QColor midnightBlue(QStringLiteral("midnightblue"));
    // Left edge of the first square, clear of its centred labels.
    QVERIFY(near(image.pixelColor(at(map, {1.5, 20.5})), midnightBlue));
    // The one-unit gap between neighbours shows the map.
    QVERIFY(near(image.pixelColor(at(map, {39.0, 20.0})), QColor(5, 0, 0)));
    // White label glyphs in both halves of the square.
    auto whiteIn = [&](const QRectF &rect) {
        int count = 0;
        for (int y = int(rect.top()); y < int(rect.bottom()); ++y)
            for (int x = int(rect.left()); x < int(rect.right()); ++x)
                count += image.pixelColor(at(map, {x + 0.5, y + 0.5})).lightness() > 140;
        return count;
    };
    // The int() casts cut 19.5 to 19: the upper half counts rows 0 to 18, the lower one 19 to 38,
    // so no row serves both.
    QVERIFY(whiteIn({0, 0, 39, 19.5}) > 10);
    QVERIFY(whiteIn({0, 19.5, 39, 19.5}) > 10);
    // Above the squares' right neighbour row: nothing white on the bare map.
    QCOMPARE(whiteIn({130, 0, 39, 39}), 0);
}

void TestRendering::selectedAndDimmedPixelsChangeTheirLook()
{
    MapWindowFixture fixture;
    PatchMap *map = fixture.createMap(0, 400, 200, false);
    map->setPosition(QPointF(100, 100));
    drawRectangle(map, QRectF(0, 0, 80, 40));
    QPainterPath firstCell;
    firstCell.addRect(QRectF(0, 0, 40, 40));
    // This query is also what selects the first square: nothing else here does, yet the next frame
    // must show it highlighted and its neighbour plain.
    QCOMPARE(map->pixelBundle()->pixelsInPath(firstCell).size(), 1);

    QImage image = frame(fixture.window());
    const QColor midnightBlue(QStringLiteral("midnightblue"));
    // The selected look is 30 percent white over the fill: midnight blue (25, 25, 112) becomes
    // about (94, 94, 154).
    const QColor selected(int(25 * 0.7 + 255 * 0.3), int(25 * 0.7 + 255 * 0.3),
                          int(112 * 0.7 + 255 * 0.3));
    QVERIFY(near(image.pixelColor(at(map, {1.5, 20.5})), selected, 10));
    QVERIFY(near(image.pixelColor(at(map, {41.5, 20.5})), midnightBlue));

    map->pixelBundle()->clearSelection();
    map->pixelBundle()->setPixelsOpacity(0.5);
    image = frame(fixture.window());
    // Half fill, half map background, which gives (15, 12, 56). The dot lies in the second square,
    // which was never selected, so opacity alone accounts for its change.
    const QColor half((25 + 5) / 2, (25 + 0) / 2, (112 + 0) / 2);
    QVERIFY(near(image.pixelColor(at(map, {41.5, 20.5})), half, 8));
}

void TestRendering::pixelChangesShowAtTheNextFrame()
{
    MapWindowFixture fixture;
    PatchMap *map = fixture.createMap(0, 400, 200, false);
    map->setPosition(QPointF(100, 100));
    drawRectangle(map, QRectF(0, 0, 40, 40));
    QImage image = frame(fixture.window());
    QVERIFY(near(image.pixelColor(at(map, {1.5, 20.5})), QColor("midnightblue")));

    Pixel *pixel = map->pixelBundle()->groups().first().pixels.first();
    // The pixel is moved after a frame has already shown it, and the test requests no repaint of
    // the map itself. The old place must turn back to background and the same spot of the square
    // appear at (160, 80).
    pixel->setPosition(QPointF(160, 80));
    image = frame(fixture.window());
    QVERIFY(near(image.pixelColor(at(map, {1.5, 20.5})), QColor(5, 0, 0)));
    QVERIFY(near(image.pixelColor(at(map, {161.5, 100.5})), QColor("midnightblue")));

    map->pixelBundle()->removePixels({pixel});
    image = frame(fixture.window());
    QVERIFY(near(image.pixelColor(at(map, {161.5, 100.5})), QColor(5, 0, 0)));
}

void TestRendering::traceOfTheOutlineIsWhite()
{
    MapWindowFixture fixture;
    // Real mouse events start this outline, so the settings go into the fixture's command.
    fixture.command()->setCmdVarMap(MapWindowFixture::drawCommand());
    PatchMap *map = fixture.createMap(0, 400, 200, false);
    map->setPosition(QPointF(100, 100));
    QQuickWindow *window = fixture.window();
    // Shown before the outline starts, as in the editor: the trace must still appear later.
    frame(window);

    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at(map, {45, 45}));
    QTest::mouseMove(window, at(map, {130, 90}));
    const QImage image = frame(window);
    // The grid-snapped rectangle runs from (40, 40) to (160, 120).
    int white = 0;
    // The top edge, clear of the corners: 100 columns, three rows each, as the line may fall
    // beside y = 40. One solid white row gives 100, so 90 allows for a few weaker dots.
    for (int x = 50; x < 150; ++x) {
        for (int dy = -1; dy <= 1; ++dy)
            white += image.pixelColor(at(map, {x + 0.5, 40 + dy + 0.5})).lightness() > 220;
    }
    QVERIFY2(white >= 90, qPrintable(QString::number(white)));
    // The middle stays background: the trace is an outline without fill, and no pixels are placed
    // yet.
    QVERIFY(near(image.pixelColor(at(map, {100.5, 80.5})), QColor(5, 0, 0)));

    // Escape takes the trace away.
    QTest::keyClick(window, Qt::Key_Escape);
    const QImage after = frame(window);
    white = 0;
    for (int x = 50; x < 150; ++x)
        white += after.pixelColor(at(map, {x + 0.5, 40.5})).lightness() > 220;
    QCOMPARE(white, 0);
}

void TestRendering::largestMapStillRenders()
{
    MapWindowFixture fixture;
    // 1000 x 1000 cells, the dialog's largest map: too large for a framebuffer.
    PatchMap *map = fixture.createMap(1, 40000, 40000, true);
    // Brings local (20000, 20000) to the origin, so the cell drawn at 20120 appears 120 dots in.
    // It starts on a grid line, as 20120 is 503 times 40.
    map->setPosition(QPointF(-20000, -20000));
    drawRectangle(map, QRectF(20120, 20120, 40, 40));
    const QImage image = frame(fixture.window());
    QVERIFY(near(image.pixelColor(at(map, {20050, 20050})), QColor(15, 0, 25)));
    QVERIFY(near(image.pixelColor(at(map, {20121.5, 20140.5})), QColor("midnightblue")));
}

QTEST_MAIN(TestRendering)
#include "tst_rendering.moc"
