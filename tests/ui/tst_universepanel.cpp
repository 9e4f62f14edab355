// The wiring and universe toggles of the tool bar and the docked universe panel, on the real
// documents: what the toggles switch and store, their hints, where the panel sits, and a row
// click under the delete command.

#include "support/mainwindowfixture.h"

#include "edit/command.h"
#include "edit/operate.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "patchmap/universepanelmodel.h"
#include "pixel/pixelbundle.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

// Drives the real main window by clicks, hover and keys, and reads the outcome from the items'
// properties and from the C++ models behind them. QtTest runs init and cleanup around each test
// function and each data row, so they all work on a window of their own at its minimum width. The
// private helpers reach through that fixture: one makes a map in the QML patch area and hands back
// the C++ object, another finds a row of the panel's list. The pointers they return belong to the
// current fixture and must not be kept past cleanup.
class TestUniversePanel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void wiringToggleSwitchesEveryMap();
    void togglesFitBesideTheCommandsAtTheNarrowestWindow();
    void toggleHintsShowWhileHovered_data();
    void toggleHintsShowWhileHovered();
    void panelDocksLeftOfThePatchArea();
    void emptyPatchSaysSo();
    void totalsCountOneAndMany_data();
    void totalsCountOneAndMany();
    void rowClickUnderDeleteKeepsDeleting();

private:
    PatchMapCollection *collection() const;
    UniversePanelModel *model() const;
    PatchMap *createMap(int z);
    QQuickItem *panelRow(const QString &name) const;

    std::unique_ptr<MainWindowFixture> m_fixture;
};

// A failed check here makes QtTest skip the test function, so the tests use m_fixture without
// testing it again.
void TestUniversePanel::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
    // The offscreen screen is narrower than the window's minimum, which a desktop enforces.
    QQuickWindow *window = m_fixture->window();
    window->showNormal();
    window->resize(window->minimumWidth(), 600);
    // The content item follows the window only with the resize event. Tests that measure positions
    // would see the old layout without this wait.
    QTRY_COMPARE(window->contentItem()->width(), qreal(window->minimumWidth()));
}

void TestUniversePanel::cleanup()
{
    m_fixture.reset();
}

PatchMapCollection *TestUniversePanel::collection() const
{
    return qobject_cast<PatchMapCollection *>(m_fixture->collection());
}

// The cast gives null when the property is missing or holds another type, and the callers use the
// result unchecked.
UniversePanelModel *TestUniversePanel::model() const
{
    return m_fixture->centerData()->property("universePanelModel").value<UniversePanelModel *>();
}

// Calls the QML function by name, which is why the arguments go as QVariant. The result of the
// call itself is dropped; the map is then looked up by its z, and the tests check the returned
// pointer before they use it.
PatchMap *TestUniversePanel::createMap(int z)
{
    QMetaObject::invokeMethod(m_fixture->object("n_patchArea"), "createPatchMap",
                              Q_ARG(QVariant, z), Q_ARG(QVariant, 400.0), Q_ARG(QVariant, 200.0),
                              Q_ARG(QVariant, false));
    return collection()->findPatchMap(z);
}

// Row names end in the map's z and the group's number, as in n_universeRow_0_1. A null result
// stands for a row that is not in the list, which the delete test relies on.
QQuickItem *TestUniversePanel::panelRow(const QString &name) const
{
    return m_fixture->listDelegate(QStringLiteral("n_universeListView"), name);
}

// One map is made before the toggle goes on and one after, since switching existing maps and
// setting up a new one are separate things to get right.
void TestUniversePanel::wiringToggleSwitchesEveryMap()
{
    PatchMap *before = createMap(0);
    QVERIFY(before);
    QQuickItem *toggle = m_fixture->item("n_wiringToggle");
    QVERIFY(!before->wiringVisible());

    m_fixture->click(toggle);
    QVERIFY(toggle->property("m_actived").toBool());
    QVERIFY(collection()->wiringVisible());
    QVERIFY(before->wiringVisible());
    // A map made later draws it too.
    PatchMap *after = createMap(1);
    QVERIFY(after && after->wiringVisible());

    m_fixture->click(toggle);
    QVERIFY(!toggle->property("m_actived").toBool());
    QVERIFY(!before->wiringVisible() && !after->wiringVisible());
}

void TestUniversePanel::togglesFitBesideTheCommandsAtTheNarrowestWindow()
{
    QQuickWindow *window = m_fixture->window();
    // The command buttons belong to this mode, so n_cmdDelete is looked up only after the click.
    m_fixture->click(m_fixture->item("n_opModeEditPixel"));
    // Scene coordinates make the edges comparable even when the items have different parents.
    auto left = [](QQuickItem *item) {
        return item->mapToScene(QPointF(0, 0)).x();
    };
    auto right = [](QQuickItem *item) {
        return item->mapToScene(QPointF(item->width(), 0)).x();
    };
    QQuickItem *remove = m_fixture->item("n_cmdDelete");
    QQuickItem *wiring = m_fixture->item("n_wiringToggle");
    QQuickItem *universes = m_fixture->item("n_universePanelToggle");
    QQuickItem *about = m_fixture->item("n_about");
    QVERIFY(remove && wiring && universes && about);
    // The expected order is delete, wiring, universes, about. Edges may touch but not overlap, and
    // the last one must end inside the window.
    QVERIFY(left(wiring) >= right(remove));
    QVERIFY(left(universes) >= right(wiring));
    QVERIFY(left(about) >= right(universes));
    QVERIFY(right(about) <= window->width());

    // Both answer clicks there.
    m_fixture->click(universes);
    QVERIFY(m_fixture->item("n_universePanel")->isVisible());
    m_fixture->click(wiring);
    QVERIFY(collection()->wiringVisible());
}

void TestUniversePanel::toggleHintsShowWhileHovered_data()
{
    QTest::addColumn<QString>("toggle");
    QTest::addColumn<QString>("hint");
    QTest::newRow("wiring") << "n_wiringToggle"
                            << "Show how the data runs through the pixels of every universe";
    QTest::newRow("universes") << "n_universePanelToggle"
                               << "List the universes of every map and check the addresses";
}

void TestUniversePanel::toggleHintsShowWhileHovered()
{
    QFETCH(QString, toggle);
    QFETCH(QString, hint);
    QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "setLang",
                                      Q_ARG(QString, QStringLiteral("en"))));
    QQuickItem *button = m_fixture->item(toggle);
    QVERIFY(button);
    QObject *toolTip = button->findChild<QObject *>("n_toolTip");
    QVERIFY(toolTip);

    // The pointer leaves first, so that the hover below is a real entry into the button wherever
    // the pointer was before.
    m_fixture->hoverAway();
    m_fixture->hover(button);
    // A popup counts as opened once its enter transition is over, while visible stays true until
    // the exit transition ends. Waiting on opened here and on visible below covers both
    // transitions.
    QTRY_VERIFY(toolTip->property("opened").toBool());
    QCOMPARE(toolTip->property("text").toString(), hint);
    m_fixture->hoverAway();
    QTRY_VERIFY(!toolTip->property("visible").toBool());
}

// The parent's width is the measure throughout: the area fills it while the panel is hidden and
// gives up exactly the panel's width while it shows. A panel of 300 in a parent of 1000 would
// leave the area at x 300 with a width of 700. The model is active only while the panel is open.
void TestUniversePanel::panelDocksLeftOfThePatchArea()
{
    QQuickItem *panel = m_fixture->item("n_universePanel");
    QQuickItem *area = m_fixture->item("n_patchArea");
    QVERIFY(panel && area);
    QVERIFY(!panel->isVisible());
    QVERIFY(!model()->isActive());
    const qreal fullWidth = area->parentItem()->width();
    QCOMPARE(area->x(), 0.0);
    QCOMPARE(area->width(), fullWidth);

    m_fixture->click(m_fixture->item("n_universePanelToggle"));
    QVERIFY(panel->isVisible());
    QVERIFY(model()->isActive());
    QCOMPARE(panel->x(), 0.0);
    QCOMPARE(area->x(), panel->width());
    QCOMPARE(area->width(), fullWidth - panel->width());
    // The side panel's strip still lies above the maps at the right edge.
    QQuickItem *side = m_fixture->item("n_settingScreen");
    QVERIFY(side->mapToScene({0, 0}).x() > area->mapToScene({0, 0}).x());

    m_fixture->click(m_fixture->item("n_universePanelToggle"));
    QVERIFY(!panel->isVisible());
    QVERIFY(!model()->isActive());
    QCOMPARE(area->x(), 0.0);
    QCOMPARE(area->width(), fullWidth);
}

void TestUniversePanel::emptyPatchSaysSo()
{
    QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "setLang",
                                      Q_ARG(QString, QStringLiteral("en"))));
    m_fixture->click(m_fixture->item("n_universePanelToggle"));
    // Zero takes the plural form in English.
    QCOMPARE(m_fixture->item("n_universeTotals")->property("text").toString(),
             QStringLiteral("0 pixels, 0 universes, 0 maps"));
    QCOMPARE(m_fixture->object("n_universeListView")->property("count").toInt(), 0);
}

void TestUniversePanel::totalsCountOneAndMany_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<qreal>("width"); // of the rectangle drawn, 40 units a pixel
    QTest::addColumn<int>("channelsPerUniverse");
    QTest::addColumn<QString>("totals");

    QTest::newRow("one of each") << "en" << qreal(40) << 512
                                 << QStringLiteral("1 pixel, 1 universe, 1 map");
    // A width of 160 at 40 units a pixel gives 4 pixels. Six channels hold two pixels, so they
    // fill 2 universes.
    QTest::newRow("many pixels and universes")
            << "en" << qreal(160) << 6 << QStringLiteral("4 pixels, 2 universes, 1 map");
    // A map is a layer (图层), not a patch (布线).
    QTest::newRow("Chinese") << "cn" << qreal(40) << 512
                             << QString::fromUtf8("1 个像素点，1 个空间地址，1 个图层");
}

void TestUniversePanel::totalsCountOneAndMany()
{
    QFETCH(QString, lang);
    QFETCH(qreal, width);
    QFETCH(int, channelsPerUniverse);
    QFETCH(QString, totals);

    // The language is set before anything is drawn, since the expected totals are texts in that
    // language.
    QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "setLang", Q_ARG(QString, lang)));
    PatchMap *map = createMap(0);
    QVERIFY(map);
    DrawSettings settings;
    settings.channelsPerUniverse = channelsPerUniverse;
    QPainterPath outline;
    outline.addRect(QRectF(0, 0, width, 40));
    // The pixels go straight into the bundle, so the test depends on neither the mouse nor the
    // draw command.
    map->pixelBundle()->drawPixels(outline, settings);
    m_fixture->click(m_fixture->item("n_universePanelToggle"));
    QTRY_COMPARE(m_fixture->item("n_universeTotals")->property("text").toString(), totals);
}

// Four pixels at two per universe make groups 0 and 1, each with a row. Clicking the row of group
// 1 and pressing Delete must take away that group's two pixels and leave the other two.
void TestUniversePanel::rowClickUnderDeleteKeepsDeleting()
{
    PatchMap *map = createMap(0);
    QVERIFY(map);
    DrawSettings settings;
    settings.channelsPerUniverse = 6; // two pixels per universe
    QPainterPath outline;
    outline.addRect(QRectF(0, 0, 160, 40));
    map->pixelBundle()->drawPixels(outline, settings);
    m_fixture->click(m_fixture->item("n_opModeEditPixel"));
    m_fixture->click(m_fixture->item("n_cmdDelete"));
    m_fixture->click(m_fixture->item("n_universePanelToggle"));
    QQuickItem *row = nullptr;
    // The assignment is inside the polled expression, so the lookup is repeated until the row
    // exists. The second pair of parentheses marks the assignment as intended.
    QTRY_VERIFY((row = panelRow("n_universeRow_0_1")));

    m_fixture->click(row);
    QCOMPARE(m_fixture->parameter()->property("m_cmd_type").toInt(),
             int(Command::CMD_TYPE_DELETE_PIXEL));
    // The key press below is sent to the window, which passes it to the item with active focus.
    // The row click must therefore leave the focus on the map.
    QVERIFY(map->hasActiveFocus());
    QTest::keyClick(m_fixture->window(), Qt::Key_Delete);
    QCOMPARE(map->pixelBundle()->pixelCount(), 2);
    QVERIFY(map->pixelBundle()->group(1).pixels.isEmpty());
    // The row is looked up again by name, because the old pointer may dangle once the list has
    // dropped its delegate.
    QTRY_VERIFY(!panelRow("n_universeRow_0_1"));
    QVERIFY(panelRow("n_universeRow_0_0"));
}

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
ZORPATCH3D_GUI_TEST_MAIN(TestUniversePanel)
#include "tst_universepanel.moc"
