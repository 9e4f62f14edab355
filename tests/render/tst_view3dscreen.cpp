/*
 * Opens patches in the 3-D view of a live editor window and compares the colours drawn there with
 * the patch data. A test builds a PatchData, hands it to openView, which loads it and waits for
 * the PixelCloud, and then sets the camera and grabs a frame. windowPoint projects a cell through
 * that same camera and colorAt reads the frame there, so the camera must be settled before the
 * grab and stay put until the reading is done. The fixture and the cloud pointer are shared by the
 * helpers and renewed for each test.
 */
#include "core/patchdata.h"
#include "core/pixeladdress.h"
#include "output/dmxoutput.h"
#include "patchmap/patchmapcollection.h"
#include "support/drawnframe.h"
#include "support/mainwindowfixture.h"
#include "view3d/pixelcloud.h"
#include "view3d/viewcamera.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// A pixel's place in the test patches. The lists below fill it by position, so the field order
// matters: {1, 10, 5, 2} is layer 1, column 10, row 5, universe 2.
struct Cell
{
    int z;
    int column;
    int row;
    int universe;
};

// Cells are 40 map units wide and high, so column 6, row 3 gives the position (240, 120).
PixelData pixel(int column, int row, int universe, int channel)
{
    PixelData p;
    p.position = QPointF(column * 40, row * 40);
    p.universe = universe;
    p.channel = channel;
    return p;
}

// Three layers of 14 by 7 cells. Cell (6, 3), near the middle where the front view looks
// almost straight along z, holds a pixel on the first two layers: the first hides the second.
const QVector<Cell> CELLS
        = {{0, 6, 3, 0}, {0, 2, 1, 1}, {1, 6, 3, 2}, {1, 10, 5, 2}, {2, 12, 1, 3}};

// Inserts all three layers at full size before any pixel, so the second loop only adds groups to
// maps that already have their z, width and height.
PatchData threeLayers()
{
    PatchData patch;
    for (int z = 0; z < 3; ++z) {
        MapData map;
        map.z = z;
        map.width = 14 * 40;
        map.height = 7 * 40;
        patch.maps.insert(z, map);
    }
    for (const Cell &cell : CELLS) {
        // The first access to a universe creates its group, which is why the universe is written
        // on the next line. Both universe 2 cells of layer 1 end up in one group.
        GroupData &group = patch.maps[cell.z].groups[cell.universe];
        group.universe = cell.universe;
        // The channel comes from the group's size before the append: universe 2 gets channel 0 for
        // cell (6, 3) and channel 3 for cell (10, 5), the C3 that the click test looks for.
        group.pixels.append(pixel(cell.column, cell.row, cell.universe, group.pixels.size() * 3));
    }
    return patch;
}

// Compares channel by channel, limit included: at the default 40, a red of 215 still matches 255
// and 214 does not. In a negated check a smaller tolerance demands less, since one channel beyond
// it is enough to differ.
bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
            && std::abs(a.blue() - b.blue()) <= tolerance;
}

QString describe(const QColor &c)
{
    return QString("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

} // namespace

// Each test starts from a new window with no cloud. Since a failed check inside a helper returns
// from that helper alone, the tests verify m_cloud after openView before going on.
class TestView3DScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void frontViewShowsEachPixelAtItsProjectedPoint();
    void topViewPutsTheLayersInZOrder();
    void clickSelectsExactlyThePixel();
    void chaseMovesAlongChannelOrderWithSendingOff();
    void orbitedPatchWithAPatternPlaying();

private:
    PatchMapCollection *collection() const;
    DmxOutput *output() const;
    // Opens the view on the patch through its tool-bar button; the cloud once it shows it.
    void openView(const PatchData &patch);
    // Where a cell's centre on a layer lands in the window, projected here through the view's
    // camera matrices.
    QPointF windowPoint(const Cell &cell) const;
    QColor colorAt(const QImage &image, const QPointF &point) const;
    void showView(const QString &button);

    std::unique_ptr<MainWindowFixture> m_fixture;
    // Not owned: it belongs to the view in the fixture's window. Null until openView has passed
    // all its waits.
    PixelCloud *m_cloud = nullptr;
};

void TestView3DScreen::initTestCase()
{
    // The graphics API can be asked only of a live window, so a short-lived one is opened here. A
    // skip in this function skips every test of the class.
    MainWindowFixture probe;
    QVERIFY(probe.isReady());
    if (probe.window()->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL)
        QSKIP("needs the OpenGL scene graph (run under an X display with Mesa)");
}

void TestView3DScreen::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
    m_fixture->window()->resize(1400, 860);
    // A resize may take effect later, and projected points depend on the window's size, so wait
    // for it.
    QTRY_COMPARE(m_fixture->window()->width(), 1400);
}

void TestView3DScreen::cleanup()
{
    // Cleared before the window goes, so that the pointer never outlives the view it came from.
    m_cloud = nullptr;
    m_fixture.reset();
}

PatchMapCollection *TestView3DScreen::collection() const
{
    return qobject_cast<PatchMapCollection *>(m_fixture->collection());
}

DmxOutput *TestView3DScreen::output() const
{
    return m_fixture->centerData()->property("output").value<DmxOutput *>();
}

// Every wait must pass before m_cloud is set, so a null m_cloud tells the caller that some step
// failed.
void TestView3DScreen::openView(const PatchData &patch)
{
    m_cloud = nullptr;
    collection()->loadPatchData(patch);
    QQuickItem *toggle = m_fixture->item(QStringLiteral("n_view3dToggle"));
    QVERIFY(toggle);
    m_fixture->click(toggle);
    QQuickItem *view = m_fixture->item(QStringLiteral("n_view3d"));
    QVERIFY(view);
    // Reads the property afresh at each try, as the view may set its cloud some time after the
    // click.
    const auto cloudOf = [view] {
        return view->property("m_cloud").value<PixelCloud *>();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(cloudOf(),
                              qPrintable(m_fixture->item(QStringLiteral("n_view3dScene"))
                                                 ->property("status")
                                                 .toString()),
                              10000);
    PixelCloud *cloud = cloudOf();
    // Guards against a cloud that exists but does not yet hold the whole patch.
    QTRY_COMPARE_WITH_TIMEOUT(cloud->pixelCount(), patch.pixelCount(), 10000);
    // The right number of pixels says nothing of their colours, so wait for at least one frame of
    // those too.
    QTRY_VERIFY(cloud->colorFrames() > 0);
    m_cloud = cloud;
}

QPointF TestView3DScreen::windowPoint(const Cell &cell) const
{
    const ViewCamera *camera = m_cloud->viewCamera();
    const QVector3D world = m_cloud->instances().cellCentre(cell.column, cell.row, cell.z);
    // Mapping a QVector3D also divides by w, so x and y come out between -1 and 1 for points
    // within the view.
    const QVector3D ndc = (camera->projectionMatrix() * camera->viewMatrix()).map(world);
    const QSizeF size = camera->viewport();
    const QQuickItem *scene = m_fixture->item(QStringLiteral("n_view3dScene3D"));
    // Scales to the viewport and turns y over, because it grows upwards here and downwards in the
    // item. With a viewport 1000 by 600, (0, 0.5) becomes (500, 150), which is then moved from the
    // scene item into window coordinates.
    return scene->mapToScene(
            QPointF((ndc.x() + 1) / 2 * size.width(), (1 - ndc.y()) / 2 * size.height()));
}

QColor TestView3DScreen::colorAt(const QImage &image, const QPointF &point) const
{
    // The grabbed image is in device pixels and the point in logical ones: at a ratio of 2, x
    // 100.4 reads image column 200.
    const qreal ratio = m_fixture->window()->devicePixelRatio();
    return image.pixelColor(int(std::floor(point.x() * ratio)), int(std::floor(point.y() * ratio)));
}

void TestView3DScreen::showView(const QString &button)
{
    QQuickItem *item = m_fixture->item(button);
    QVERIFY(item);
    m_fixture->click(item);
}

void TestView3DScreen::frontViewShowsEachPixelAtItsProjectedPoint()
{
    openView(threeLayers());
    QVERIFY(m_cloud);
    QVERIFY(!m_fixture->item(QStringLiteral("n_patchArea"))->isVisible());
    showView(QStringLiteral("n_view3dFront"));
    // windowPoint uses the camera as it stands, so the frame is taken only once the front view has
    // been reached.
    QTRY_COMPARE(m_cloud->viewCamera()->pitch(), 0.0f);
    const QImage image = drawnFrame(m_fixture->window());
    QVERIFY(!image.isNull());
    for (const Cell &cell : CELLS) {
        if (cell.z == 1 && cell.column == 6)
            continue; // hidden behind the first layer's pixel
        const QColor expected = PixelAddress(cell.universe, 0).universeColor();
        const QColor shown = colorAt(image, windowPoint(cell));
        QVERIFY2(near(shown, expected),
                 qPrintable(QString("layer %1 cell %2, %3 shows %4, not %5")
                                    .arg(cell.z)
                                    .arg(cell.column)
                                    .arg(cell.row)
                                    .arg(describe(shown), describe(expected))));
    }
    // The nearer layer's pixel hides the farther one at the same column and row.
    const QColor shared = colorAt(image, windowPoint(CELLS.at(2)));
    QVERIFY2(near(shared, PixelAddress(0, 0).universeColor()), qPrintable(describe(shared)));
    // Rules out a pass that would come merely from the colours of universes 0 and 2 lying close
    // together.
    QVERIFY(!near(shared, PixelAddress(2, 0).universeColor()));
    // Between pixels, the background.
    const QColor between = colorAt(image, windowPoint({0, 4, 2, 0}));
    // Cell (4, 2) is empty on all layers, so its colour must differ from that of every universe in
    // the patch.
    for (const Cell &cell : CELLS)
        QVERIFY(!near(between, PixelAddress(cell.universe, 0).universeColor(), 20));
    image.save(QStringLiteral("view3d-front.png"));
}

void TestView3DScreen::topViewPutsTheLayersInZOrder()
{
    openView(threeLayers());
    QVERIFY(m_cloud);
    showView(QStringLiteral("n_view3dTop"));
    QTRY_COMPARE(m_cloud->viewCamera()->pitch(), ViewCamera::MAX_PITCH);
    const QImage image = drawnFrame(m_fixture->window());
    QVERIFY(!image.isNull());
    // Seen from above, the rows collapse and each layer is a line: the first nearest the
    // bottom, each next one above it. Both pixels of cell (6, 3) now show.
    qreal lastY = 1e9;
    for (int z = 0; z < 3; ++z) {
        for (const Cell &cell : CELLS) {
            if (cell.z != z)
                continue;
            const QPointF point = windowPoint(cell);
            // Compares with the previous layer only, as lastY changes after the inner loop. Two
            // cells of one layer may share a height, but each must lie more than 5 units above the
            // layer before.
            QVERIFY2(point.y() < lastY - 5, qPrintable(QString::number(point.y())));
            // The layer's outline, seen edge on, runs through the squares' middles.
            const QColor shown = colorAt(image, point + QPointF(0, 3));
            QVERIFY2(near(shown, PixelAddress(cell.universe, 0).universeColor()),
                     qPrintable(QString("layer %1: %2").arg(z).arg(describe(shown))));
        }
        lastY = windowPoint({z, 0, 0, 0}).y();
    }
}

void TestView3DScreen::clickSelectsExactlyThePixel()
{
    openView(threeLayers());
    QVERIFY(m_cloud);
    showView(QStringLiteral("n_view3dFront"));
    QTRY_COMPARE(m_cloud->viewCamera()->pitch(), 0.0f);
    QVERIFY(!drawnFrame(m_fixture->window()).isNull());
    const Cell target = CELLS.at(3);
    const auto statusText = [this] {
        return m_fixture->item(QStringLiteral("n_statusPointer"))->property("text").toString();
    };
    const auto selectedCount = [this] {
        int count = 0;
        for (const MapData &map : collection()->patchData().maps)
            for (const GroupData &group : map.groups)
                for (const PixelData &p : group.pixels)
                    count += p.selected ? 1 : 0;
        return count;
    };
    // Hovering names the pixel and selects nothing.
    QTest::mouseMove(m_fixture->window(), windowPoint(target).toPoint());
    QTRY_VERIFY2(statusText().contains(QStringLiteral("10, 5")), qPrintable(statusText()));
    QCOMPARE(selectedCount(), 0);
    // Moves off to an empty cell, so the status text found after the click cannot be left over
    // from this first hover.
    QTest::mouseMove(m_fixture->window(), windowPoint({0, 4, 5, 0}).toPoint());
    QTRY_VERIFY2(!statusText().contains(QStringLiteral("10, 5")), qPrintable(statusText()));

    QQuickItem *window = m_fixture->window()->contentItem();
    // Clicks relative to the content item, whose coordinates are the window's own, as windowPoint
    // returns them.
    m_fixture->clickAt(window, windowPoint(target));
    // The target is the second cell added to universe 2 on layer 1, hence index 1.
    QTRY_VERIFY(collection()->patchData().maps[1].groups[2].pixels[1].selected);
    const PatchData patch = collection()->patchData();
    int selected = 0;
    for (const MapData &map : patch.maps)
        for (const GroupData &group : map.groups)
            for (const PixelData &p : group.pixels)
                selected += p.selected ? 1 : 0;
    QCOMPARE(selected, 1);
    const QString status
            = m_fixture->item(QStringLiteral("n_statusPointer"))->property("text").toString();
    // In the language in force: the layer, the cell, the universe and the channel.
    QVERIFY2(status.contains(QStringLiteral(" 1")) && status.contains(QStringLiteral("10, 5"))
                     && status.contains(QStringLiteral("U2"))
                     && status.contains(QStringLiteral("C3")),
             qPrintable(status));
}

// The pixels stand in columns 1, 3, 5 and 7 on channels 0, 3, 6 and 9, so a step along the
// channels is also a step to the right.
void TestView3DScreen::chaseMovesAlongChannelOrderWithSendingOff()
{
    // One universe of four pixels along a row, channels in column order.
    PatchData patch;
    MapData map;
    map.width = 8 * 40;
    map.height = 3 * 40;
    GroupData group;
    group.universe = 0;
    QVector<Cell> cells;
    for (int i = 0; i < 4; ++i) {
        group.pixels.append(pixel(1 + 2 * i, 1, 0, 3 * i));
        cells.append({0, 1 + 2 * i, 1, 0});
    }
    map.groups.insert(0, group);
    patch.maps.insert(0, map);
    output()->setChaseSpeed(2);
    output()->setPattern(DmxOutput::PATTERN_CHASE);
    QVERIFY(!output()->enabled());
    openView(patch);
    QVERIFY(m_cloud);
    showView(QStringLiteral("n_view3dFront"));
    QTRY_COMPARE(m_cloud->viewCamera()->pitch(), 0.0f);

    // Gives the index of the one white pixel, or a negative code: -1 for none lit, -2 for two lit,
    // -3 for a colour neither white nor black. The codes appear in the failure message.
    const auto litPixel = [&]() {
        const QImage image = drawnFrame(m_fixture->window());
        int lit = -1;
        for (int i = 0; i < cells.size(); ++i) {
            const QColor shown = colorAt(image, windowPoint(cells.at(i)));
            if (near(shown, Qt::white)) {
                if (lit >= 0)
                    return -2; // two lit at once
                lit = i;
            } else if (!near(shown, Qt::black)) {
                return -3;
            }
        }
        return lit;
    };
    const int first = litPixel();
    QVERIFY2(first >= 0, qPrintable(QString::number(first)));
    int next = first;
    // The assignment keeps the reading for the next check. Any change ends the wait, including a
    // negative code, which then fails that check.
    QTRY_VERIFY_WITH_TIMEOUT((next = litPixel()) != first, 5000);
    // The remainder lets the chase wrap: after pixel 3 comes pixel 0.
    QVERIFY2(next == (first + 1) % 4, qPrintable(QString("%1 then %2").arg(first).arg(next)));
    QVERIFY(!output()->enabled());
}

// Three full layers, a universe to each row, the chase playing, seen from an orbit: one pixel
// of each universe white, the others dark. With ZORPATCH3D_SCREENSHOTS set to a folder, the
// window is saved there as view3d.png (the README's picture).
void TestView3DScreen::orbitedPatchWithAPatternPlaying()
{
    PatchData patch;
    for (int z = 0; z < 3; ++z) {
        MapData map;
        map.z = z;
        map.width = 12 * 40;
        map.height = 6 * 40;
        for (int row = 0; row < 6; ++row) {
            GroupData group;
            // Numbers run on through the layers, 0 to 17, so no two rows share a universe: layer
            // 2, row 3 has 15.
            group.universe = z * 6 + row;
            for (int column = 0; column < 12; ++column)
                group.pixels.append(pixel(column, row, group.universe, 3 * column));
            map.groups.insert(group.universe, group);
        }
        patch.maps.insert(z, map);
    }
    output()->setChaseSpeed(10);
    output()->setPattern(DmxOutput::PATTERN_CHASE);
    openView(patch);
    QVERIFY(m_cloud);
    // Starts from the front view, so the orbit and zoom do not depend on how the view opened.
    m_cloud->viewCamera()->showFront();
    m_cloud->viewCamera()->orbit(-70, 40);
    m_cloud->viewCamera()->zoom(120);
    const QImage image = drawnFrame(m_fixture->window());
    QVERIFY(!image.isNull());
    // The chase lights one pixel of each universe white and leaves the rest dark, on the
    // grey of the view.
    int white = 0, dark = 0;
    // Every second column and row is enough for a ratio, and reads a quarter of the image.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 240 && c.green() > 240 && c.blue() > 240)
                ++white;
            else if (c.red() < 8 && c.green() < 8 && c.blue() < 8)
                ++dark;
        }
    QVERIFY2(white > 0, "no pixel lit by the chase");
    // With one pixel of twelve lit, about 11 dark samples are expected to each white one. The
    // limit of 8 leaves room for pixels that hide one another or differ in size with distance.
    QVERIFY2(dark > white * 8, qPrintable(QString("%1 dark, %2 white").arg(dark).arg(white)));
    const QString folder = qEnvironmentVariable("ZORPATCH3D_SCREENSHOTS");
    if (!folder.isEmpty())
        QVERIFY(image.save(QDir(folder).filePath(QStringLiteral("view3d.png"))));
}

ZORPATCH3D_GUI_TEST_MAIN(TestView3DScreen)
#include "tst_view3dscreen.moc"
