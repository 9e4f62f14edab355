// Zoom to fit in the main window: Ctrl+0 and the tool-bar button bring the focused layer, or
// the fanned-out deck of layers, whole and centred into the part of the patch area that the
// side panel leaves free, whatever the layer's size and however it was zoomed and dragged.

#include "support/mainwindowfixture.h"
#include "support/mapwindowfixture.h"

#include "edit/command.h"
#include "edit/operate.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

namespace {

// Where the fitted picture must stay clear of the area's edges, and how close it may come.
constexpr double MARGIN = 20.0;
constexpr double TOLERANCE = 0.5;

} // namespace

class TestZoomToFit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ctrlZeroFitsTheFocusedLayer_data();
    void ctrlZeroFitsTheFocusedLayer();
    void buttonFitsTheFannedOutLayers();
    void fitLeavesWhatTheOpenPanelCoversFree();
    void wheelZoomsOnAfterAFit();

private:
    PatchMap *addMap(int z, double width, double height);
    QQuickItem *area() const { return m_fixture->item("n_patchArea"); }
    // Where the map shows, in the patch area's coordinates.
    QRectF shown(const PatchMap *map) const;
    void pressCtrlZero() const;

    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestZoomToFit::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
    // Wide enough for every tool-bar button to lie apart.
    m_fixture->window()->showNormal();
    m_fixture->window()->resize(1280, 800);
    // The window takes its new width at once, its content with the resize event after.
    QTRY_COMPARE(m_fixture->window()->contentItem()->width(), 1280.0);
    m_fixture->window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_fixture->window()));
}

void TestZoomToFit::cleanup()
{
    m_fixture.reset();
}

PatchMap *TestZoomToFit::addMap(int z, double width, double height)
{
    m_fixture->evaluate(
            area(),
            QStringLiteral("createPatchMap(%1, %2, %3, true)").arg(z).arg(width).arg(height));
    auto *collection = qobject_cast<PatchMapCollection *>(m_fixture->collection());
    return collection ? collection->findPatchMap(z) : nullptr;
}

QRectF TestZoomToFit::shown(const PatchMap *map) const
{
    return map->mapRectToItem(area(), QRectF(0, 0, map->width(), map->height()));
}

void TestZoomToFit::pressCtrlZero() const
{
    QTest::keyClick(m_fixture->window(), Qt::Key_0, Qt::ControlModifier);
}

void TestZoomToFit::ctrlZeroFitsTheFocusedLayer_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("scaleBefore");
    QTest::addColumn<QPointF>("positionBefore");
    // Whether the layer grows until it meets the area's edges; a small one stops at the
    // wheel's largest zoom.
    QTest::addColumn<bool>("fills");

    QTest::newRow("larger than the area") << QSizeF(4000, 2400) << 1.0 << QPointF(0, 0) << true;
    QTest::newRow("larger, zoomed in and dragged away")
            << QSizeF(4000, 2400) << 1.6 << QPointF(-3000, 900) << true;
    QTest::newRow("long and low") << QSizeF(12000, 80) << 0.5 << QPointF(200, 300) << true;
    QTest::newRow("tall and narrow") << QSizeF(120, 6000) << 1.0 << QPointF(0, 0) << true;
    QTest::newRow("a little smaller than the area")
            << QSizeF(800, 500) << 1.0 << QPointF(0, 0) << true;
    QTest::newRow("a little smaller, zoomed far out")
            << QSizeF(800, 500) << 0.2 << QPointF(-100, -100) << true;
    QTest::newRow("much smaller than the area")
            << QSizeF(80, 40) << 1.0 << QPointF(600, 400) << false;
}

void TestZoomToFit::ctrlZeroFitsTheFocusedLayer()
{
    QFETCH(QSizeF, size);
    QFETCH(double, scaleBefore);
    QFETCH(QPointF, positionBefore);
    QFETCH(bool, fills);

    PatchMap *other = addMap(0, 400, 200);
    PatchMap *map = addMap(1, size.width(), size.height());
    QVERIFY(other && map);
    auto *collection = qobject_cast<PatchMapCollection *>(m_fixture->collection());
    collection->focusPatchMap(1);
    map->setScale(scaleBefore);
    map->setPosition(positionBefore);
    const QPointF otherPosition = other->position();

    pressCtrlZero();
    // The side panel's collapsed strip lies over the area's right edge.
    const double panel = m_fixture->item("n_settingScreen")->width();
    const QRectF free(0, 0, area()->width() - panel, area()->height());
    const QRectF room = free.adjusted(MARGIN, MARGIN, -MARGIN, -MARGIN);
    const QRectF fitted = shown(map);
    QVERIFY2(room.adjusted(-TOLERANCE, -TOLERANCE, TOLERANCE, TOLERANCE).contains(fitted),
             qPrintable(QStringLiteral("fitted %1,%2 %3x%4 in %5x%6")
                                .arg(fitted.x())
                                .arg(fitted.y())
                                .arg(fitted.width())
                                .arg(fitted.height())
                                .arg(room.width())
                                .arg(room.height())));
    QVERIFY(qAbs(fitted.center().x() - room.center().x()) < 1.0);
    QVERIFY(qAbs(fitted.center().y() - room.center().y()) < 1.0);
    // Its proportions stay: one zoom for both directions.
    QVERIFY(qAbs(fitted.width() / fitted.height() - size.width() / size.height())
            < 0.001 * size.width() / size.height());
    const bool meetsEdges = qAbs(fitted.width() - room.width()) < 1.0
            || qAbs(fitted.height() - room.height()) < 1.0;
    QCOMPARE(meetsEdges, fills);
    if (!fills)
        QVERIFY(qAbs(map->scale() - 1.8) < 1e-9);
    // The hidden layer is left as it was.
    QCOMPARE(other->position(), otherPosition);
    QCOMPARE(other->scale(), 1.0);

    // A second fit changes nothing.
    pressCtrlZero();
    QVERIFY(qAbs(shown(map).x() - fitted.x()) < 1e-6);
    QVERIFY(qAbs(shown(map).width() - fitted.width()) < 1e-6);
}

void TestZoomToFit::buttonFitsTheFannedOutLayers()
{
    PatchMap *front = addMap(0, 3200, 1600);
    PatchMap *middle = addMap(1, 800, 400);
    PatchMap *back = addMap(2, 1600, 2400);
    QVERIFY(front && middle && back);
    const QList<PatchMap *> maps {front, middle, back};

    m_fixture->setModeAndCommand(Operate::OP_Z_AXIS_EDIT, Command::CMD_TYPE_NONE);
    QVERIFY(m_fixture->openSettingPanel());
    m_fixture->click(m_fixture->item("n_multiButton"));
    QTRY_VERIFY(front->isVisible() && middle->isVisible() && back->isVisible());
    // The deck as fanned out, before the fit: each layer's place relative to the front one.
    const QPointF middleFromFront = shown(middle).topLeft() - shown(front).topLeft();
    const QPointF backFromFront = shown(back).topLeft() - shown(front).topLeft();

    m_fixture->click(m_fixture->item("n_zoomToFit"));
    const double panel = m_fixture->item("n_settingScreen")->width();
    const QRectF room = QRectF(0, 0, area()->width() - panel, area()->height())
                                .adjusted(MARGIN, MARGIN, -MARGIN, -MARGIN);
    QRectF deck;
    for (const PatchMap *map : maps)
        deck = deck.united(shown(map));
    QVERIFY(room.adjusted(-TOLERANCE, -TOLERANCE, TOLERANCE, TOLERANCE).contains(deck));
    QVERIFY(qAbs(deck.width() - room.width()) < 1.0 || qAbs(deck.height() - room.height()) < 1.0);
    // One zoom for the whole deck, which keeps its fan.
    const double zoom = front->scale();
    QVERIFY(zoom < 1.0);
    QCOMPARE(middle->scale(), zoom);
    QCOMPARE(back->scale(), zoom);
    const QPointF middleNow = shown(middle).topLeft() - shown(front).topLeft();
    const QPointF backNow = shown(back).topLeft() - shown(front).topLeft();
    QVERIFY(QLineF(middleNow, middleFromFront * zoom).length() < 0.01);
    QVERIFY(QLineF(backNow, backFromFront * zoom).length() < 0.01);
}

void TestZoomToFit::fitLeavesWhatTheOpenPanelCoversFree()
{
    PatchMap *map = addMap(0, 4000, 1000);
    QVERIFY(map);
    m_fixture->setModeAndCommand(Operate::OP_Z_AXIS_EDIT, Command::CMD_TYPE_NONE);
    QVERIFY(m_fixture->openSettingPanel());
    QQuickItem *panel = m_fixture->item("n_settingScreen");
    QCOMPARE(panel->width(), panel->property("expandWidth").toDouble());

    pressCtrlZero();
    const QRectF panelInArea = panel->mapRectToItem(area(), QRectF(0, 0, panel->width(), 1));
    QVERIFY(shown(map).right() <= panelInArea.left() - MARGIN + TOLERANCE);
    QVERIFY(qAbs(shown(map).width() - (panelInArea.left() - 2 * MARGIN)) < 1.0);
}

void TestZoomToFit::wheelZoomsOnAfterAFit()
{
    PatchMap *map = addMap(0, 4000, 2400);
    QVERIFY(map);
    pressCtrlZero();
    const double fitted = map->scale();
    QVERIFY(fitted < 0.5);
    const QPoint over = MapWindowFixture::windowPoint(map, {2000, 1200});
    QWheelEvent forward(over, m_fixture->window()->mapToGlobal(over), QPoint(), QPoint(0, 120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m_fixture->window(), &forward);
    QVERIFY(qAbs(map->scale() - fitted * 1.05) < 1e-9);
}

ZORPATCH3D_GUI_TEST_MAIN(TestZoomToFit)
#include "tst_zoomtofit.moc"
