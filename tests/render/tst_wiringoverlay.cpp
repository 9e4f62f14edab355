// The wiring overlay and the universe panel in the editor's real window on the OpenGL scene
// graph: the tool-bar toggles, the lines read back from the screen as edits change them, a
// click on a panel row selecting its pixels, and both languages.
//
// With ZORPATCH3D_SCREENSHOTS set to a folder, wiredPatchWithThePanelOpen saves its window there
// in English and in Chinese (wiring-panel-en.png, wiring-panel-cn.png): the README's pictures.

#include "core/patchdata.h"
#include "support/mainwindowfixture.h"

#include "edit/command.h"
#include "edit/operate.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "patchmap/universepanelmodel.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "render/wiringlayout.h"
#include "support/drawnframe.h"

#include <QDir>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSettings>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

const QColor MAP_BACKGROUND(5, 0, 0); // the colour of the map at z 0

bool near(const QColor &actual, const QColor &expected, int tolerance = 12)
{
    return qAbs(actual.red() - expected.red()) <= tolerance
            && qAbs(actual.green() - expected.green()) <= tolerance
            && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

QString describeColor(const QColor &color)
{
    return QStringLiteral("(%1, %2, %3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

} // namespace

class TestWiringOverlay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void toggleDrawsLinesBetweenPixelCentres();
    void overlayFollowsMovingDeletingOpeningAndDrawing();
    void overlayFollowsUndoAndRedo();
    void toggleIsRemembered();
    void panelRowClickSelectsTheGroupForMoving();
    void warningRowClickSelectsPixelsOnBothMaps();
    void panelAndToggleSpeakBothLanguages();
    void wiredPatchWithThePanelOpen();

private:
    PatchMapCollection *collection() const;
    PatchMap *createMap(int z, double width, double height);
    // Automatically addressed pixels in the rectangle, drawn left to right in rows.
    void draw(PatchMap *map, const QRectF &area, int channelsPerUniverse = 512);
    QImage frame() const;
    QColor colorAt(const QImage &image, PatchMap *map, const QPointF &local) const;
    bool showsColor(PatchMap *map, const QPointF &local, const QColor &expected,
                    int tolerance = 12) const;
    void toggleWiring();
    void togglePanel();
    QQuickItem *panelRow(const QString &name) const;

    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestWiringOverlay::initTestCase()
{
    MainWindowFixture probe;
    QVERIFY(probe.isReady());
    if (probe.window()->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL)
        QSKIP("needs the OpenGL scene graph (run under an X display with Mesa)");
}

void TestWiringOverlay::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
    // Wide enough for every tool-bar button side by side; no window manager maximises it.
    m_fixture->window()->resize(1400, 860);
    QTRY_COMPARE(m_fixture->window()->width(), 1400);
}

void TestWiringOverlay::cleanup()
{
    m_fixture.reset();
}

PatchMapCollection *TestWiringOverlay::collection() const
{
    return qobject_cast<PatchMapCollection *>(m_fixture->collection());
}

PatchMap *TestWiringOverlay::createMap(int z, double width, double height)
{
    QObject *area = m_fixture->object("n_patchArea");
    if (!area)
        return nullptr;
    QMetaObject::invokeMethod(area, "createPatchMap", Q_ARG(QVariant, z), Q_ARG(QVariant, width),
                              Q_ARG(QVariant, height), Q_ARG(QVariant, false));
    return collection()->findPatchMap(z);
}

void TestWiringOverlay::draw(PatchMap *map, const QRectF &area, int channelsPerUniverse)
{
    DrawSettings settings;
    settings.direction = Draw::UNIFY_LEFT_RIGHT;
    settings.channelsPerUniverse = channelsPerUniverse;
    QPainterPath outline;
    outline.addRect(area);
    map->pixelBundle()->drawPixels(outline, settings);
}

// Pixels of a second map on addresses another map drives: only a manual draw puts them there.
static void drawIntoUniverse(PatchMap *map, const QRectF &area, int universe)
{
    DrawSettings settings;
    settings.direction = Draw::UNIFY_LEFT_RIGHT;
    settings.addressMethod = Draw::ASSIGN_ADDRESS_MANUAL;
    settings.universe = universe;
    settings.channelBegin = 0;
    settings.channelEnd = 512;
    QPainterPath outline;
    outline.addRect(area);
    map->pixelBundle()->drawPixels(outline, settings);
}

QImage TestWiringOverlay::frame() const
{
    return drawnFrame(m_fixture->window());
}

// The screen pixel whose square holds the point.
QColor TestWiringOverlay::colorAt(const QImage &image, PatchMap *map, const QPointF &local) const
{
    const QPointF scene = map->mapToScene(local);
    return image.pixelColor(int(std::floor(scene.x())), int(std::floor(scene.y())));
}

QQuickItem *TestWiringOverlay::panelRow(const QString &name) const
{
    return m_fixture->listDelegate(QStringLiteral("n_universeListView"), name);
}

bool TestWiringOverlay::showsColor(PatchMap *map, const QPointF &local, const QColor &expected,
                                   int tolerance) const
{
    const QColor actual = colorAt(frame(), map, local);
    if (near(actual, expected, tolerance))
        return true;
    qWarning("at (%g, %g) of map %d: %s, not %s", local.x(), local.y(), map->zIndex(),
             qPrintable(describeColor(actual)), qPrintable(describeColor(expected)));
    return false;
}

void TestWiringOverlay::toggleWiring()
{
    m_fixture->click(m_fixture->item("n_wiringToggle"));
}

void TestWiringOverlay::togglePanel()
{
    m_fixture->click(m_fixture->item("n_universePanelToggle"));
}

// Three pixels in a row, channels 0, 3 and 6: the line crosses the one-unit gaps between them
// at the height of their centres, the ring sits on the first and the square on the last.
void TestWiringOverlay::toggleDrawsLinesBetweenPixelCentres()
{
    PatchMap *map = createMap(0, 400, 200);
    QVERIFY(map);
    draw(map, QRectF(0, 0, 120, 40));
    QCOMPARE(map->pixelBundle()->pixelCount(), 3);
    const QColor line = WiringLayout::lineColor(0);
    const QPointF firstGap(39.5, 19.5);
    QVERIFY(showsColor(map, firstGap, MAP_BACKGROUND));
    QVERIFY(!m_fixture->object("n_wiringToggle")->property("m_actived").toBool());

    toggleWiring();
    QVERIFY(m_fixture->object("n_wiringToggle")->property("m_actived").toBool());
    QVERIFY(collection()->wiringVisible());
    const QImage image = frame();
    for (const QPointF &onLine : {firstGap, QPointF(79.5, 19.5), QPointF(30, 19.5)})
        QVERIFY2(near(colorAt(image, map, onLine), line),
                 qPrintable(describeColor(colorAt(image, map, onLine))));
    // The line is narrow: the gap shows the map a few units above and below it.
    QVERIFY(near(colorAt(image, map, {39.5, 30.5}), MAP_BACKGROUND));
    QVERIFY(near(colorAt(image, map, {39.5, 8.5}), MAP_BACKGROUND));
    // The ring above the first centre, the square's top side above the last one; the middle
    // pixel has neither.
    const double ringTop = 19.5 - WiringLayout::RING_RADIUS;
    const double squareTop = 19.5 - WiringLayout::SQUARE_HALF_SIZE;
    QVERIFY(near(colorAt(image, map, {19.5, ringTop}), line));
    QVERIFY(near(colorAt(image, map, {99.5, squareTop}), line));
    QVERIFY(!near(colorAt(image, map, {59.5, ringTop}), line));
    QVERIFY(!near(colorAt(image, map, {59.5 + WiringLayout::SQUARE_HALF_SIZE, 30}), line));
    QVERIFY(near(colorAt(image, map, {99.5 + WiringLayout::SQUARE_HALF_SIZE, 30}), line));

    toggleWiring();
    QVERIFY(!collection()->wiringVisible());
    QVERIFY(showsColor(map, firstGap, MAP_BACKGROUND));
}

void TestWiringOverlay::overlayFollowsMovingDeletingOpeningAndDrawing()
{
    PatchMap *map = createMap(0, 400, 200);
    QVERIFY(map);
    // Switched on over an empty map, which shows frames with nothing to wire first.
    toggleWiring();
    QVERIFY(showsColor(map, {79.5, 19.5}, MAP_BACKGROUND));
    draw(map, QRectF(0, 0, 120, 40));
    const QColor line = WiringLayout::lineColor(0);
    QVERIFY(showsColor(map, {79.5, 19.5}, line));

    // The last pixel two cells down: its segment now runs diagonally.
    Pixel *last = map->pixelBundle()->group(0).pixels.at(2);
    last->setPosition(QPointF(80, 80));
    QVERIFY(showsColor(map, {79.5, 19.5}, MAP_BACKGROUND));
    QVERIFY(showsColor(map, {79.5, 59.5}, line));

    // Deleting the middle pixel renumbers the last one after the first.
    map->pixelBundle()->removePixels({map->pixelBundle()->group(0).pixels.at(1)});
    QCOMPARE(last->address().channel, 3);
    QVERIFY(showsColor(map, {39.5, 19.5}, MAP_BACKGROUND));
    QVERIFY(showsColor(map, {59.5, 59.5}, line));

    // Opening a patch makes new maps, which draw their wiring at once.
    QPointer<PatchMap> before(map);
    PatchData patch = collection()->patchData();
    patch.maps[0].groups[0].pixels[1].position = QPointF(80, 0);
    collection()->loadPatchData(patch);
    PatchMap *opened = collection()->findPatchMap(0);
    QVERIFY(opened && !before);
    QVERIFY(opened->wiringVisible());
    QVERIFY(showsColor(opened, {59.5, 19.5}, line));
    QVERIFY(showsColor(opened, {59.5, 59.5}, MAP_BACKGROUND));

    // Drawing more: the new pixels join universe 0 after the last one, at (80, 0).
    draw(opened, QRectF(0, 120, 80, 40));
    QVERIFY(showsColor(opened, {39.5, 139.5}, line));
    QVERIFY(showsColor(opened, {59.5, 79.5}, line));
}

// A draw and a delete through their commands, so that both are steps of the history.
void TestWiringOverlay::overlayFollowsUndoAndRedo()
{
    PatchMap *map = createMap(0, 400, 200);
    QVERIFY(map);
    auto *command = qobject_cast<Command *>(m_fixture->command());
    QVERIFY(command);
    QVariantMap settings {{"CmdType", "CMD_TYPE_DRAW_PIXEL"},
                          {"OperateShape", "RECT"},
                          {"DrawDirection", "SNAKE_LEFT_RIGHT"},
                          {"DrawAssignAddressMethod", "ASSIGN_ADDRESS_AUTO"},
                          {"ChannelsPerUniverse", "512"}};
    command->setCmdVarMap(settings);
    map->dispatcher()->mousePress({5, 5});
    map->dispatcher()->hoverMove({85, 5});
    map->dispatcher()->mousePress({85, 5});
    QCOMPARE(map->pixelBundle()->pixelCount(), 3);
    toggleWiring();
    const QColor line = WiringLayout::lineColor(0);
    QVERIFY(showsColor(map, {39.5, 19.5}, line));

    // The middle pixel deleted: the line jumps from the first to the last one over its cell.
    settings.insert("CmdType", "CMD_TYPE_DELETE_PIXEL");
    command->setCmdVarMap(settings);
    map->dispatcher()->mousePress({45, 5});
    map->dispatcher()->hoverMove({45, 5});
    map->dispatcher()->mousePress({45, 5});
    QKeyEvent deleteKey(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    map->dispatcher()->keyPress(&deleteKey);
    QCOMPARE(map->pixelBundle()->pixelCount(), 2);
    QVERIFY(showsColor(map, {59.5, 5.5}, MAP_BACKGROUND));
    QVERIFY(showsColor(map, {59.5, 19.5}, line));

    PatchHistory *history = collection()->history();
    history->undo();
    QCOMPARE(map->pixelBundle()->pixelCount(), 3);
    QVERIFY(showsColor(map, {39.5, 19.5}, line));
    history->undo();
    QCOMPARE(map->pixelBundle()->pixelCount(), 0);
    QVERIFY(showsColor(map, {39.5, 19.5}, MAP_BACKGROUND));
    history->redo();
    QVERIFY(showsColor(map, {79.5, 19.5}, line));
}

void TestWiringOverlay::toggleIsRemembered()
{
    toggleWiring();
    togglePanel();
    QVERIFY(m_fixture->item("n_universePanel")->isVisible());
    // The settings store writes when the window goes.
    m_fixture.reset();
    QSettings stored;
    QCOMPARE(stored.value("appWindow/m_wiring").toBool(), true);
    QCOMPARE(stored.value("appWindow/m_universe_panel").toBool(), true);
}

void TestWiringOverlay::panelRowClickSelectsTheGroupForMoving()
{
    PatchMap *map = createMap(0, 400, 200);
    QVERIFY(map);
    // Universe 0 on the first row, universe 1 on the second.
    draw(map, QRectF(0, 0, 120, 40), 9);
    draw(map, QRectF(0, 40, 120, 40), 9);
    QCOMPARE(map->pixelBundle()->groups().size(), 2);
    toggleWiring();
    togglePanel();
    QQuickItem *row = nullptr;
    QTRY_VERIFY((row = panelRow("n_universeRow_0_1")));

    m_fixture->click(row);
    QObject *parameter = m_fixture->parameter();
    QCOMPARE(parameter->property("m_op_mode").toInt(), int(Operate::OP_PIXEL_EDIT));
    QCOMPARE(parameter->property("m_cmd_type").toInt(), int(Command::CMD_TYPE_MOVE_PIXEL));
    for (const UniversePixels &group : map->pixelBundle()->groups()) {
        for (const Pixel *pixel : group.pixels)
            QCOMPARE(pixel->selected(), group.universe == 1);
    }
    // Selected pixels show lighter than the dimmed others.
    const QImage image = frame();
    QVERIFY(colorAt(image, map, {1.5, 41.5}).lightness()
            > colorAt(image, map, {1.5, 1.5}).lightness() + 30);

    // Picked up by a click on the map and carried one cell down: the wiring goes with them.
    QQuickWindow *window = m_fixture->window();
    const QColor line = WiringLayout::lineColor(1);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      map->mapToScene({250, 150}).toPoint());
    // Two steps within the last cell, in case the window drops the first move after a click.
    QTest::mouseMove(window, map->mapToScene({245, 185}).toPoint());
    QTest::mouseMove(window, map->mapToScene({250, 190}).toPoint());
    QVERIFY(showsColor(map, {39.5, 99.5}, line));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      map->mapToScene({250, 190}).toPoint());
    QCOMPARE(map->pixelBundle()->group(1).pixels.first()->position(), QPointF(0, 80));
    QCOMPARE(map->pixelBundle()->group(0).pixels.first()->position(), QPointF(0, 0));
    QVERIFY(showsColor(map, {39.5, 59.5}, MAP_BACKGROUND));
}

void TestWiringOverlay::warningRowClickSelectsPixelsOnBothMaps()
{
    PatchMap *front = createMap(0, 400, 200);
    PatchMap *back = createMap(1, 400, 200);
    QVERIFY(front && back);
    draw(front, QRectF(0, 0, 80, 40));
    drawIntoUniverse(back, QRectF(0, 0, 120, 40), 0);
    togglePanel();
    QQuickItem *row = nullptr;
    QTRY_VERIFY((row = panelRow("n_warningRow_0")));
    QQuickItem *count = row->findChild<QQuickItem *>("n_warningCount");
    QVERIFY(count);
    QCOMPARE(count->property("text").toString(), QStringLiteral("4"));

    m_fixture->click(row);
    QCOMPARE(m_fixture->parameter()->property("m_cmd_type").toInt(),
             int(Command::CMD_TYPE_MOVE_PIXEL));
    const QList<Pixel *> onFront = front->pixelBundle()->group(0).pixels;
    const QList<Pixel *> onBack = back->pixelBundle()->group(0).pixels;
    QVERIFY(onFront.at(0)->selected() && onFront.at(1)->selected());
    QVERIFY(onBack.at(0)->selected() && onBack.at(1)->selected());
    QVERIFY(!onBack.at(2)->selected());
}

void TestWiringOverlay::panelAndToggleSpeakBothLanguages()
{
    PatchMap *front = createMap(0, 400, 200);
    PatchMap *back = createMap(1, 400, 200);
    QVERIFY(front && back);
    draw(front, QRectF(0, 0, 80, 40));
    drawIntoUniverse(back, QRectF(0, 0, 80, 40), 0);
    togglePanel();
    QQuickItem *totals = m_fixture->item("n_universeTotals");
    QQuickItem *row = nullptr;
    QTRY_VERIFY((row = panelRow("n_warningRow_0")));
    auto texts = [&] {
        QStringList all;
        for (QQuickItem *item : row->findChildren<QQuickItem *>()) {
            const QString text = item->property("text").toString();
            if (item->metaObject()->className() == QByteArray("QQuickText") && !text.isEmpty())
                all.append(text);
        }
        all.append(totals->property("text").toString());
        all.append(m_fixture->object("n_wiringToggle")->property("buttonText").toString());
        all.append(m_fixture->object("n_wiringToggle")->property("toolTipString").toString());
        return all;
    };

    // A new home starts in Chinese.
    QTRY_VERIFY(texts().contains(QString::fromUtf8("U0：2 个图层使用相同通道")));
    QVERIFY(texts().contains(QString::fromUtf8("4 个像素点，1 个空间地址，2 个图层")));
    QVERIFY(texts().contains(QString::fromUtf8("接线")));

    QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "setLang",
                                      Q_ARG(QString, QStringLiteral("en"))));
    QTRY_VERIFY(texts().contains(QStringLiteral("U0: same channels on 2 maps")));
    QVERIFY(texts().contains(QStringLiteral("4 pixels, 1 universe, 2 maps")));
    QVERIFY(texts().contains(QStringLiteral("Wiring")));
    QVERIFY(texts().contains(
            QStringLiteral("Show how the data runs through the pixels of every universe")));
}

// A patch of two universes snaking over one map, and a second map reusing universe 0, with
// the wiring on and the panel open.
void TestWiringOverlay::wiredPatchWithThePanelOpen()
{
    PatchMap *map = createMap(0, 520, 320);
    QVERIFY(map);
    DrawSettings settings;
    settings.direction = Draw::SNAKE_LEFT_RIGHT;
    settings.channelsPerUniverse = 60;
    QPainterPath outline;
    outline.addRect(QRectF(40, 40, 440, 240));
    map->pixelBundle()->drawPixels(outline, settings);
    PatchMap *other = createMap(1, 520, 320);
    QVERIFY(other);
    drawIntoUniverse(other, QRectF(0, 0, 120, 40), 0);
    toggleWiring();
    togglePanel();
    collection()->focusPatchMap(0);
    QTRY_VERIFY(panelRow("n_warningRow_0"));

    QQuickItem *title = m_fixture->item("n_universePanelTitle");
    QVERIFY(title);
    const QString folder = qEnvironmentVariable("ZORPATCH3D_SCREENSHOTS");
    for (const QString &lang : {QStringLiteral("en"), QStringLiteral("cn")}) {
        QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "setLang",
                                          Q_ARG(QString, lang)));
        QCOMPARE(title->property("text").toString(),
                 lang == QLatin1String("en") ? QStringLiteral("Universes")
                                             : QString::fromUtf8("空间地址"));
        const QImage image = frame();
        QVERIFY(near(colorAt(image, map, {79.5, 59.5}), WiringLayout::lineColor(0)));
        if (!folder.isEmpty())
            QVERIFY(image.save(QDir(folder).filePath("wiring-panel-" + lang + ".png")));
    }
}

ZORPATCH3D_GUI_TEST_MAIN(TestWiringOverlay)
#include "tst_wiringoverlay.moc"
