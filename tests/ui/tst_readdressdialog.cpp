// Re-addressing on the real documents: a universe-panel row selects a string, the Move page's
// button opens the dialog, OK renumbers it as one undo step or keeps the dialog open with the
// reason; the General page's numbering from 1 reaches the panel, the labels, the status line
// and the output offset.

#include "support/mainwindowfixture.h"

#include "app/centerdata.h"
#include "core/universenumbering.h"
#include "edit/command.h"
#include "edit/operate.h"
#include "output/dmxoutput.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

// The texts of every text item below the item, in child order.
QStringList textsBelow(QQuickItem *item)
{
    // Depth first: a child's own text comes before those of its descendants. A null item gives an
    // empty list, so a row that is missing while the list rebuilds just fails one try of a waiting
    // check.
    QStringList texts;
    if (!item)
        return texts;
    for (QQuickItem *child : item->childItems()) {
        if (child->inherits("QQuickText"))
            texts << child->property("text").toString();
        texts += textsBelow(child);
    }
    return texts;
}

// "U1: 0,0@0 1,0@3; U8: …", each group's cells as column,row and their channels.
QString describe(PatchMap *map)
{
    QStringList groups;
    // A QMap runs through its keys in ascending order, so the groups come out in the same order
    // each time. The number shown is the bare key, untouched by the numbering base.
    const QMap<int, UniversePixels> &all = map->pixelBundle()->groups();
    for (auto g = all.cbegin(); g != all.cend(); ++g) {
        // A universe without pixels is left out, so a group emptied by an edit does not show.
        if (g->pixels.isEmpty())
            continue;
        QStringList pixels;
        // Positions are in units of 40 to a cell: x 120 and y 0 read as 3,0.
        for (const Pixel *p : g->pixels)
            pixels << QStringLiteral("%1,%2@%3")
                              .arg(int(p->x() / 40))
                              .arg(int(p->y() / 40))
                              .arg(p->address().channel);
        groups << QStringLiteral("U%1: ").arg(g.key()) + pixels.join(' ');
    }
    return groups.join("; ");
}

} // namespace

// Each case draws the same four pixels with drawTwoUniverses(), edits or renumbers them through
// the interface, and checks the outcome with describe() or in the texts on screen. The numbering
// base is held outside the window, in UniverseNumbering, so it outlives the fixture and has to be
// reset by hand.
class TestReaddressDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void panelRowReaddressedThroughTheDialog();
    void clashKeepsTheDialogOpenWithItsReason();
    void reverseWiringButtonTurnsTheRowAround();
    void numberingFromOneReachesWhatTheUserReads();

private:
    PatchMapCollection *collection() const;
    // Layer 0 with four pixels in row 0, two to a universe: U0 at columns 0 and 1, U1 at 2, 3.
    PatchMap *drawTwoUniverses();
    // Selects the row's pixels from the universe panel under the move command and opens the
    // side panel on the Move page.
    void selectRowForMoving(const QString &row);
    QQuickItem *panelRow(const QString &name) const;

    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestReaddressDialog::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
    QQuickWindow *window = m_fixture->window();
    // A maximized window may not take the size asked for. The wait lets the contents follow, as
    // clicks need items at their final places.
    window->showNormal();
    window->resize(1400, 900);
    QTRY_COMPARE(window->contentItem()->width(), qreal(1400));
    // The messages are compared in English; the editor starts in Chinese.
    QMetaObject::invokeMethod(m_fixture->centerData(), "setLang", Q_ARG(QString, "en"));
}

void TestReaddressDialog::cleanup()
{
    m_fixture.reset();
    // The base outlives the window; a case that leaves it at 1 would make the next one read U2
    // where it expects U1.
    UniverseNumbering::setBase(0);
}

PatchMapCollection *TestReaddressDialog::collection() const
{
    return qobject_cast<PatchMapCollection *>(m_fixture->collection());
}

PatchMap *TestReaddressDialog::drawTwoUniverses()
{
    QMetaObject::invokeMethod(m_fixture->object("n_patchArea"), "createPatchMap",
                              Q_ARG(QVariant, 0), Q_ARG(QVariant, 400.0), Q_ARG(QVariant, 200.0),
                              Q_ARG(QVariant, true));
    PatchMap *map = collection()->findPatchMap(0);
    if (!map)
        return nullptr;
    DrawSettings settings;
    // Three channels a pixel, so six hold two pixels: channels 0 and 3, then the next universe.
    settings.channelsPerUniverse = 6;
    QPainterPath outline;
    // 160 by 40 covers four cells in row 0 of a layer that is ten by five.
    outline.addRect(QRectF(0, 0, 160, 40));
    map->pixelBundle()->drawPixels(outline, settings);
    return map;
}

QQuickItem *TestReaddressDialog::panelRow(const QString &name) const
{
    // Row names carry the layer, then the universe counted from 0: n_universeRow_0_1 is universe 1
    // on layer 0, whatever number it shows.
    return m_fixture->listDelegate(QStringLiteral("n_universeListView"), name);
}

void TestReaddressDialog::selectRowForMoving(const QString &row)
{
    m_fixture->click(m_fixture->item("n_opModeEditPixel"));
    m_fixture->click(m_fixture->item("n_cmdMove"));
    m_fixture->click(m_fixture->item("n_universePanelToggle"));
    QQuickItem *rowItem = nullptr;
    QTRY_VERIFY((rowItem = panelRow(row)));
    m_fixture->click(rowItem);
    QVERIFY(m_fixture->openSettingPanel());
    // The enabled button is the sign that the row's pixels are selected; the callers click right
    // after this.
    QTRY_VERIFY(m_fixture->item("n_readdressButton")
                && m_fixture->item("n_readdressButton")->isEnabled());
}

void TestReaddressDialog::panelRowReaddressedThroughTheDialog()
{
    PatchMap *map = drawTwoUniverses();
    QVERIFY(map);
    const QString before = describe(map);
    QCOMPARE(before, QString("U0: 0,0@0 1,0@3; U1: 2,0@0 3,0@3"));
    selectRowForMoving("n_universeRow_0_1");

    m_fixture->click(m_fixture->item("n_readdressButton"));
    QObject *dialog = m_fixture->object("n_readdressDialog");
    // opened turns true only after the opening transition, when the fields have their place.
    QTRY_VERIFY(dialog->property("opened").toBool());
    // The dialog starts from the row's first pixel.
    QQuickItem *universe = m_fixture->item("n_readdressUniverse");
    QCOMPARE(universe->property("value").toInt(), 1);
    m_fixture->typeInto(universe->property("contentItem").value<QQuickItem *>(), "8");
    m_fixture->typeInto(
            m_fixture->item("n_readdressChannel")->property("contentItem").value<QQuickItem *>(),
            "30");
    m_fixture->click(m_fixture->item("n_readdressOk"));
    QTRY_VERIFY(!dialog->property("visible").toBool());

    // The string keeps its spacing: the first pixel goes to channel 30 and the second three
    // further, to 33. Universe 0 stays as it was.
    QCOMPARE(describe(map), QString("U0: 0,0@0 1,0@3; U8: 2,0@30 3,0@33"));
    QTRY_VERIFY(panelRow("n_universeRow_0_8"));
    QTRY_VERIFY(!panelRow("n_universeRow_0_1"));
    QCOMPARE(m_fixture->centerData()->property("lastFileMessage").toString(),
             QString("Re-addressed 2 pixels: U8 C30 to U8 C33."));

    // A single undo puts both pixels back, which shows the change was recorded as one step.
    QTest::keyClick(m_fixture->window(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(describe(map), before);
    QTRY_VERIFY(panelRow("n_universeRow_0_1"));
}

void TestReaddressDialog::clashKeepsTheDialogOpenWithItsReason()
{
    PatchMap *map = drawTwoUniverses();
    QVERIFY(map);
    const QString before = describe(map);
    selectRowForMoving("n_universeRow_0_1");
    // Taken before the dialog opens, so that a refused change which still added an undo step would
    // show.
    const int steps = collection()->history()->count();
    m_fixture->click(m_fixture->item("n_readdressButton"));
    QObject *dialog = m_fixture->object("n_readdressDialog");
    QTRY_VERIFY(dialog->property("opened").toBool());
    m_fixture->typeInto(
            m_fixture->item("n_readdressUniverse")->property("contentItem").value<QQuickItem *>(),
            "0");
    // Channel 3 of universe 0 belongs to the pixel at column 1, the one the reason names.
    m_fixture->typeInto(
            m_fixture->item("n_readdressChannel")->property("contentItem").value<QQuickItem *>(),
            "3");
    m_fixture->click(m_fixture->item("n_readdressOk"));
    const QString reason = "U0 C3 is already used on layer 0 (column 1, row 0).";
    QTRY_COMPARE(m_fixture->item("n_readdressMessage")->property("text").toString(),
                 "Not re-addressed: " + reason);
    QVERIFY(dialog->property("visible").toBool());
    QCOMPARE(m_fixture->centerData()->property("lastFileMessage").toString(),
             "Not re-addressed: " + reason);
    // A refusal is all or nothing: no pixel has moved and no step was added.
    QCOMPARE(describe(map), before);
    QCOMPARE(collection()->history()->count(), steps);
    m_fixture->click(m_fixture->item("n_readdressCancel"));
    QTRY_VERIFY(!dialog->property("visible").toBool());
}

void TestReaddressDialog::reverseWiringButtonTurnsTheRowAround()
{
    PatchMap *map = drawTwoUniverses();
    QVERIFY(map);
    selectRowForMoving("n_universeRow_0_1");
    m_fixture->click(m_fixture->item("n_reverseWiringButton"));
    // The channels 0 and 3 stay in use and change hands: column 3 is now first.
    QCOMPARE(describe(map), QString("U0: 0,0@0 1,0@3; U1: 3,0@0 2,0@3"));
    QCOMPARE(m_fixture->centerData()->property("lastFileMessage").toString(),
             QString("Reversed the wiring of 2 pixels."));
    // The selection went with the edit: nothing is left to reverse again.
    QTRY_VERIFY(!m_fixture->item("n_reverseWiringButton")->isEnabled());
}

void TestReaddressDialog::numberingFromOneReachesWhatTheUserReads()
{
    PatchMap *map = drawTwoUniverses();
    QVERIFY(map);
    auto *centerData = qobject_cast<CenterData *>(m_fixture->centerData());
    QVERIFY(centerData);
    m_fixture->click(m_fixture->item("n_universePanelToggle"));
    QQuickItem *row = nullptr;
    QTRY_VERIFY((row = panelRow("n_universeRow_0_1")));
    QVERIFY2(textsBelow(row).contains("U1"), qPrintable(textsBelow(row).join('|')));

    m_fixture->click(m_fixture->item("n_opModeGeneral"));
    QVERIFY(m_fixture->openSettingPanel());
    QQuickItem *fromOne = nullptr;
    QTRY_VERIFY((fromOne = m_fixture->item("n_universesFromOne")) && fromOne->isVisible());
    QCOMPARE(centerData->output()->universeOffset(), 0);
    m_fixture->click(fromOne);
    QCOMPARE(centerData->universeBase(), 1);
    // The output sends what the user reads: the offset followed.
    QCOMPARE(centerData->output()->universeOffset(), 1);

    // The row keeps its object name, which counts from 0, and only its text goes from U1 to U2.
    QTRY_VERIFY2(textsBelow(panelRow("n_universeRow_0_1")).contains("U2"),
                 qPrintable(textsBelow(panelRow("n_universeRow_0_1")).join('|')));
    QStringList labels;
    // The sprites carry the number as displayed, so universes 0 and 1 give 1,1,2,2, while the
    // group keys stay 0 and 1.
    for (const PixelSprite &sprite : map->pixelBundle()->sprites())
        labels << QString::number(sprite.universe);
    QCOMPARE(labels.join(','), QString("1,1,2,2"));
    QCOMPARE(map->pixelBundle()->groups()[1].pixels.first()->address().universeText(),
             QString("U2"));

    // Remembered: a restart counts from 1 too.
    m_fixture.reset();
    // Without this the 1 from before would still be set in the process, and the checks below could
    // pass even if nothing had been stored.
    UniverseNumbering::setBase(0);
    m_fixture = std::make_unique<MainWindowFixture>(MainWindowFixture::KeptSettings);
    QVERIFY(m_fixture->isReady());
    QCOMPARE(m_fixture->centerData()->property("universeBase").toInt(), 1);
    QCOMPARE(UniverseNumbering::text(0), QString("U1"));
}

ZORPATCH3D_GUI_TEST_MAIN(TestReaddressDialog)
#include "tst_readdressdialog.moc"
