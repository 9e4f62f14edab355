/*
 * Checks moving selected pixels to new universes, channels, pixel types and wiring orders, and
 * that pixel types hold through drawing, loading and undo. Data rows name a selection and the
 * outcome; the fixture loads one small two-layer patch, selects in it and calls the re-addresser,
 * and describe() turns the resulting layer into a line of text to compare. Saved bytes taken
 * before and after an edit show whether undo and redo restore the patch exactly. The base that
 * universes are counted from is shared by the whole process, so it is reset before each test.
 */
#include "core/patchdata.h"
#include "core/universenumbering.h"
#include "edit/command.h"
#include "edit/pixelmanagedispatch.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "patchmap/selectionreaddress.h"
#include "persistence/patchfile.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "pixel/pixeledits.h"
#include "support/gridpatch.h"
#include "support/mapwindowfixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

PixelData pixelAt(int column, int row, int universe, int channel, int channels = 3)
{
    PixelData pixel = cellPixel(column, row, universe, channel, channels);
    pixel.color = PixelAddress(universe, channel).universeColor();
    return pixel;
}

GroupData groupOf(int universe, const QVector<PixelData> &pixels, int capacity = 512)
{
    GroupData group;
    // The universe is held here as well as in the map's key and in each pixel, so the three must
    // be given the same number. describe() marks a pixel that disagrees with the key.
    group.universe = universe;
    group.channelsPerUniverse = capacity;
    group.pixels = pixels;
    return group;
}

// Layer 0: U0 a string of five along row 0; U1 one pixel, in a group of 60 channels; U2 a
// 2 x 2 block in rows 3 and 4, wired row by row. Layer 1: U8 two pixels at C0 and C3.
PatchData smallPatch()
{
    // The numbers serve the rows further down. U1's 60 channels end at C59, which gives a limit
    // below 512 to run into, and U8 lies on the other layer, so that a clash across layers can be
    // provoked.
    PatchData patch;
    patch.currentUniverse = 9;
    MapData &map = patch.maps[0];
    map.z = 0;
    map.width = 400;
    map.height = 400;
    map.gridOn = true;
    QVector<PixelData> string;
    for (int i = 0; i < 5; ++i)
        string.append(pixelAt(i, 0, 0, i * 3));
    map.groups.insert(0, groupOf(0, string));
    map.groups.insert(1, groupOf(1, {pixelAt(0, 1, 1, 0)}, 60));
    map.groups.insert(2,
                      groupOf(2,
                              {pixelAt(0, 3, 2, 0), pixelAt(1, 3, 2, 3), pixelAt(0, 4, 2, 6),
                               pixelAt(1, 4, 2, 9)}));
    MapData &other = patch.maps[1];
    other.z = 1;
    other.width = 400;
    other.height = 400;
    other.groups.insert(8, groupOf(8, {pixelAt(0, 0, 8, 0), pixelAt(1, 0, 8, 3)}));
    return patch;
}

// A map's groups in one line: "U0: 0,0@0 1,0@3; U5/GRB: …", cells as column,row and each
// pixel's channel, in the group's order; the type is named where it is not RGB.
QString describe(const MapData &map)
{
    QStringList groups;
    // The expected texts list groups by ascending universe, so they depend on the map handing out
    // its groups in that order.
    for (auto g = map.groups.cbegin(); g != map.groups.cend(); ++g) {
        QString head = QStringLiteral("U%1").arg(g.key());
        const PixelType type {g->channelsPerPixel, g->colourOrder, g->whiteFirst};
        if (type != PixelType())
            head += QLatin1Char('/') + type.text();
        QStringList pixels;
        for (const PixelData &p : g->pixels) {
            const QPoint cell = gridIndex(p.position);
            pixels << QStringLiteral("%1,%2@%3").arg(cell.x()).arg(cell.y()).arg(p.channel);
            // An exclamation mark stands behind a pixel whose universe or channel count differs
            // from its group's. No expected text contains one, so such a mismatch fails a
            // comparison of the whole line even when cells and channels are right.
            if (p.universe != g.key() || p.channelsPerPixel != g->channelsPerPixel)
                pixels.last() += QStringLiteral("!");
        }
        groups << head + QStringLiteral(": ") + pixels.join(QLatin1Char(' '));
    }
    return groups.join(QStringLiteral("; "));
}

class ReaddressFixture
{
public:
    ReaddressFixture() : readdress(window.collection())
    {
        // Must be connected before loadPatchData below, because loading asks for its maps through
        // this signal. The test for an existing layer keeps a request from creating the same map
        // twice.
        QObject::connect(collection(), &PatchMapCollection::createPatchMap,
                         [this](int z, double width, double height, bool gridOn) {
                             if (!collection()->patchMapExists(z))
                                 window.createMap(z, width, height, gridOn);
                         });
        collection()->loadPatchData(smallPatch());
        window.command()->setCmdVarMap(
                {{"CmdType", "CMD_TYPE_MOVE_PIXEL"}, {"OperateShape", "RECT"}});
    }

    PatchMapCollection *collection() const { return window.collection(); }
    PatchHistory *history() const { return collection()->history(); }

    // Selects, as a row of the universe panel does: "U0", "U0 1-2" (columns 1 to 2 of U0's
    // row), "U0 1,3", "U2", "U0+U1", "U0+U2" on layer 0; "layers" U0 on layer 0 and U8 on
    // layer 1; "none" nothing.
    void select(const QString &name)
    {
        // Pixels are gathered per layer, since each map's dispatcher adopts its own. A name that
        // matches no branch, such as "none", leaves both lists empty, and then no dispatcher is
        // called.
        QList<Pixel *> onFirst;
        QList<Pixel *> onSecond;
        PixelBundle *bundle = collection()->findPatchMap(0)->pixelBundle();
        // An empty column list takes the whole group. Columns are compared without the row, which
        // suffices for U0 because its pixels lie in a single row; in U2, column 1 would match two
        // pixels.
        const auto take = [&](int universe, const QVector<int> &columns) {
            for (Pixel *p : bundle->groups()[universe].pixels) {
                if (columns.isEmpty() || columns.contains(gridIndex(p->position()).x()))
                    onFirst.append(p);
            }
        };
        if (name == "U0")
            take(0, {});
        else if (name == "U0 1-2")
            take(0, {1, 2});
        else if (name == "U0 1,3")
            take(0, {1, 3});
        else if (name == "U2")
            take(2, {});
        else if (name == "U0+U1")
            take(0, {}), take(1, {});
        else if (name == "U0+U2")
            take(0, {}), take(2, {});
        else if (name == "layers") {
            take(0, {});
            onSecond = collection()->findPatchMap(1)->pixelBundle()->groups()[8].pixels;
        }
        // QVERIFY returns from select() alone: a selection that is not adopted is recorded as a
        // failure, but the calling test runs on.
        if (!onFirst.isEmpty())
            QVERIFY(collection()->findPatchMap(0)->dispatcher()->adoptSelection(onFirst));
        if (!onSecond.isEmpty())
            QVERIFY(collection()->findPatchMap(1)->dispatcher()->adoptSelection(onSecond));
    }

    // The patch as the file holds it.
    QByteArray bytes()
    {
        // Each call writes to the same path, so tests keep the returned bytes, not the file.
        // Failures come back as marker texts because QVERIFY returns without a value and cannot be
        // used in a function that returns one.
        const QString path = directory.filePath(QStringLiteral("state.zorpatch"));
        if (!PatchFile::save(path, collection()->patchData()))
            return QByteArray("unsaved");
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
    }

    QString layer0() const { return describe(collection()->patchData(0)); }

    // The order of these members matters: readdress is constructed from window's collection, so
    // window must be declared before it. Destruction runs the other way round, and readdress goes
    // first.
    MapWindowFixture window;
    QTemporaryDir directory;
    SelectionReaddress readdress;
};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name without that ending, so the two must be renamed together.
class TestReaddress : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and every data row, so a test that sets the base to 1 and then fails
    // early does not change how the next one counts. cleanupTestCase covers the last test.
    void init() { UniverseNumbering::setBase(0); }
    void cleanupTestCase() { UniverseNumbering::setBase(0); }

    void readdressRenumbersTheSelection_data();
    void readdressRenumbersTheSelection();
    void reverseTurnsTheWiringAround_data();
    void reverseTurnsTheWiringAround();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
    void startCountsUniversesAsTheUserDoes();
    void drawnPixelsTakeThePageType();
    void manualUniverseIsTypedAsTheUserCounts();
    void typesSurviveLoadingRemovingAndRestoringALayer();
};

void TestReaddress::readdressRenumbersTheSelection_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("expected");

    // The groups that stay put when U0 is moved. The text ends in a separator because the target
    // group usually follows; a row in which nothing follows has to cut it off.
    const QString rest = QStringLiteral("U1: 0,1@0; U2: 0,3@0 1,3@3 0,4@6 1,4@9; ");
    const QString string = QStringLiteral("U0: 0,0@0 1,0@3 2,0@6 3,0@9 4,0@12; ")
            + QStringLiteral("U1: 0,1@0; ");
    QTest::newRow("empty universe") << "U0" << 5 << 0 << "RGB"
                                    << "WIRING" << rest + "U5: 0,0@0 1,0@3 2,0@6 3,0@9 4,0@12";
    // Three channels from 506 take 506 to 508, the next pixel 509 to 511. The third would start at
    // 512, so it goes on at C0 of U6.
    QTest::newRow("spills into the next universe")
            << "U0" << 5 << 506 << "RGB"
            << "WIRING" << rest + "U5: 0,0@506 1,0@509; U6: 2,0@0 3,0@3 4,0@6";
    // U1 already uses C0 to C2, so the string starts at C3 and ends at C17, well within the 60
    // channels. The moved pixels are listed after the one that was there.
    QTest::newRow("within a group's capacity")
            << "U0" << 1 << 3 << "RGB"
            << "WIRING"
            << "U1: 0,1@0 0,0@3 1,0@6 2,0@9 3,0@12 4,0@15; U2: 0,3@0 1,3@3 0,4@6 1,4@9";
    // Layer 1 uses U8 C0 to C5, so C6 is the first free channel. Layer 0 gets a U8 group of its
    // own, and the one on layer 1 stays as it is.
    QTest::newRow("beside another layer's pixels")
            << "U0" << 8 << 6 << "RGB"
            << "WIRING" << rest + "U8: 0,0@6 1,0@9 2,0@12 3,0@15 4,0@18";
    QTest::newRow("four channels") << "U0" << 5 << 0 << "RGBW"
                                   << "WIRING" << rest + "U5/RGBW: 0,0@0 1,0@4 2,0@8 3,0@12 4,0@16";
    QTest::newRow("white first") << "U0" << 5 << 0 << "WGRB"
                                 << "WIRING" << rest + "U5/WGRB: 0,0@0 1,0@4 2,0@8 3,0@12 4,0@16";
    QTest::newRow("colour order") << "U0" << 5 << 10 << "GRB"
                                  << "WIRING"
                                  << rest + "U5/GRB: 0,0@10 1,0@13 2,0@16 3,0@19 4,0@22";
    QTest::newRow("single colour")
            << "U0" << 5 << 0 << "1"
            << "WIRING" << rest + "U5/single colour: 0,0@0 1,0@1 2,0@2 3,0@3 4,0@4";
    // Taking columns 1 and 2 out frees C3 to C8. The pixels left behind close the gap: column 3
    // goes from C9 to C3, and column 4 from C12 to C6.
    QTest::newRow("the rest renumbered as a deletion does")
            << "U0 1-2" << 5 << 0 << "RGB"
            << "WIRING"
            << "U0: 0,0@0 3,0@3 4,0@6; " + rest + "U5: 1,0@0 2,0@3";
    // C9 belongs to column 3 before the move and is free only once the rest has been renumbered to
    // C0, C3 and C6. This row therefore fails if the target is checked against the old channels.
    QTest::newRow("back into its own group, after the rest")
            << "U0 1-2" << 0 << 9 << "RGB"
            << "REVERSED"
            << "U0: 0,0@0 3,0@3 4,0@6 2,0@9 1,0@12; " + rest.mid(0, rest.size() - 2);
    // Both groups are emptied and vanish from the layer. U0's five pixels come first and end at
    // C14, so U1's pixel follows at C15.
    QTest::newRow("two groups in wiring order")
            << "U0+U1" << 5 << 0 << "RGB"
            << "WIRING"
            << "U2: 0,3@0 1,3@3 0,4@6 1,4@9; U5: 0,0@0 1,0@3 2,0@6 3,0@9 4,0@12 0,1@15";
    QTest::newRow("reversed") << "U0" << 5 << 0 << "RGB"
                              << "REVERSED" << rest + "U5: 4,0@0 3,0@3 2,0@6 1,0@9 0,0@12";

    // The block: columns 0 and 1 of rows 3 and 4.
    const QStringList tracks {"SNAKE_LEFT_RIGHT", "SNAKE_RIGHT_LEFT", "SNAKE_UP_DOWN",
                              "SNAKE_DOWN_UP",    "UNIFY_LEFT_RIGHT", "UNIFY_RIGHT_LEFT",
                              "UNIFY_UP_DOWN",    "UNIFY_DOWN_UP"};
    // Entry t lists the cells in the order that track t visits them. A snake turns round at the
    // end of each row or column, while a unify track starts each one from the same side.
    // SNAKE_LEFT_RIGHT thus gives 0,3@0 1,3@3 1,4@6 0,4@9.
    const QStringList cells {"0,3 1,3 1,4 0,4", "1,3 0,3 0,4 1,4", "0,3 0,4 1,4 1,3",
                             "0,4 0,3 1,3 1,4", "0,3 1,3 0,4 1,4", "1,3 0,3 1,4 0,4",
                             "0,3 0,4 1,3 1,4", "0,4 0,3 1,4 1,3"};
    for (int t = 0; t < tracks.size(); ++t) {
        const QStringList order = cells.at(t).split(' ');
        QStringList placed;
        for (int i = 0; i < order.size(); ++i)
            placed << order.at(i) + "@" + QString::number(i * 3);
        QTest::newRow(qPrintable("track " + tracks.at(t)))
                << "U2" << 5 << 0 << "RGB" << tracks.at(t) << string + "U5: " + placed.join(' ');
    }
}

void TestReaddress::readdressRenumbersTheSelection()
{
    QFETCH(QString, selection);
    QFETCH(int, universe);
    QFETCH(int, channel);
    QFETCH(QString, type);
    QFETCH(QString, order);
    QFETCH(QString, expected);

    ReaddressFixture f;
    // Taken before anything is selected, so that the comparisons after undo also show that no
    // trace of the selection reaches the saved patch.
    const QByteArray before = f.bytes();
    const QString layer1 = describe(f.collection()->patchData(1));
    f.select(selection);
    QSignalSpy reported(&f.readdress, &SelectionReaddress::reported);
    QVERIFY2(f.readdress.readdress(universe, channel, type, order),
             qPrintable(f.readdress.message()));
    QCOMPARE(f.layer0(), expected);
    QCOMPARE(describe(f.collection()->patchData(1)), layer1);
    QCOMPARE(reported.count(), 1);
    QVERIFY2(f.readdress.message().startsWith("Re-addressed"), qPrintable(f.readdress.message()));
    // The map is left at rest: nothing selected, nothing dimmed.
    for (const UniversePixels &g : f.collection()->findPatchMap(0)->pixelBundle()->groups()) {
        for (const Pixel *p : g.pixels) {
            QVERIFY(!p->selected());
            QCOMPARE(p->fillColor().alpha(), 255);
            // Compares addresses, so g has to be a reference to the bundle's own entry; a copy
            // would never match. It catches pixels still pointing at the group they were moved out
            // of.
            QCOMPARE(p->group(), &g);
        }
    }

    const QByteArray after = f.bytes();
    QVERIFY(after != before);
    // Taking pixels out, renumbering the rest and filling the new groups must be one step
    // together, so that a single undo reverts it. The fixture's loading adds no step to the count.
    QCOMPARE(f.history()->count(), 1);
    f.history()->undo();
    QCOMPARE(f.bytes(), before);
    f.history()->redo();
    QCOMPARE(f.bytes(), after);
    QCOMPARE(f.layer0(), expected);
    // The second undo shows that redo leaves the step in a state that can be undone again.
    f.history()->undo();
    QCOMPARE(f.bytes(), before);
}

void TestReaddress::reverseTurnsTheWiringAround_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("expected");

    const QString rest = QStringLiteral("U1: 0,1@0; U2: 0,3@0 1,3@3 0,4@6 1,4@9");
    QTest::newRow("a whole string") << "U0"
                                    << "U0: 4,0@0 3,0@3 2,0@6 1,0@9 0,0@12; " + rest;
    // The selected pixels trade channels among themselves: column 1 goes from C3 to C9 and column
    // 3 from C9 to C3, while columns 0, 2 and 4 keep theirs. The group's order follows the
    // channels.
    QTest::newRow("some pixels of it keep the others' channels")
            << "U0 1,3"
            << "U0: 0,0@0 3,0@3 2,0@6 1,0@9 4,0@12; " + rest;
    // U0 and U2 are each turned round over their own channels, so no pixel changes universe. U1
    // lies between them but is not selected and stays unchanged.
    QTest::newRow("each group within itself")
            << "U0+U2"
            << "U0: 4,0@0 3,0@3 2,0@6 1,0@9 0,0@12; U1: 0,1@0; U2: 1,4@0 0,4@3 1,3@6 0,3@9";
}

void TestReaddress::reverseTurnsTheWiringAround()
{
    QFETCH(QString, selection);
    QFETCH(QString, expected);

    ReaddressFixture f;
    const QByteArray before = f.bytes();
    f.select(selection);
    QVERIFY2(f.readdress.reverseWiring(), qPrintable(f.readdress.message()));
    QCOMPARE(f.layer0(), expected);
    QVERIFY2(f.readdress.message().startsWith("Reversed"), qPrintable(f.readdress.message()));
    const QByteArray after = f.bytes();
    f.history()->undo();
    QCOMPARE(f.bytes(), before);
    f.history()->redo();
    QCOMPARE(f.bytes(), after);
}

void TestReaddress::refusalsChangeNothing_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("reason");

    QTest::newRow("another layer's channels")
            << "U0" << 8 << 3 << "RGB"
            << "U8 C3 is already used on layer 1 (column 1, row 0).";
    // A pixel at C4 would take C4 to C6, and the one on layer 1 that starts at C3 reaches to C5.
    // The message names the first wanted channel that is taken, C4, not the start of the pixel
    // holding it.
    QTest::newRow("the channel a pixel shares at its end")
            << "U0" << 8 << 4 << "RGB"
            << "U8 C4 is already used on layer 1 (column 1, row 0).";
    // Channels of the pixels being moved count as free, those of the pixels left behind do not:
    // column 0 keeps C0 to C2.
    QTest::newRow("what stays of its own group")
            << "U0 1-2" << 0 << 0 << "RGB"
            << "U0 C0 is already used on layer 0 (column 0, row 0).";
    // With 60 channels, U1 holds two more pixels at C54 and C57. The third spills over to U2 C0,
    // which is in use, so the whole move is refused, including the two that would fit.
    QTest::newRow("a spill into a universe in use")
            << "U0" << 1 << 54 << "RGB"
            << "U2 C0 is already used on layer 0 (column 0, row 3).";
    // Unlike a later pixel, the first one does not spill over: at C510 it would need C512, and the
    // start the user asked for is refused instead of being moved to the next universe.
    QTest::newRow("past channel 511") << "U0" << 5 << 510 << "RGB"
                                      << "U5 C510 runs past channel 511.";
    QTest::newRow("past the capacity") << "U0" << 1 << 58 << "RGB"
                                       << "U1 C58 runs past the capacity of U1 (C0 to C59).";
    // C3 of U1 is free, so it is the channel count alone that is refused: a group has one count
    // for its pixels, and U1 keeps its own pixel.
    QTest::newRow("a group of another width")
            << "U0 1-2" << 1 << 3 << "RGBW"
            << "U1 on layer 0 holds 3-channel pixels, not 4-channel ones.";
    QTest::newRow("pixels on two layers")
            << "layers" << 5 << 0 << "RGB"
            << "the selection lies on more than one layer (2); re-address one layer at a time.";
    QTest::newRow("nothing selected") << "none" << 5 << 0 << "RGB"
                                      << "select the pixels to re-address first.";
    QTest::newRow("no pixel type") << "U0" << 5 << 0 << "RGBX"
                                   << "RGBX is no pixel type.";
    QTest::newRow("a universe past the last") << "U0" << 32768 << 0 << "RGB"
                                              << "The universe must lie between 0 and 32767.";
}

void TestReaddress::refusalsChangeNothing()
{
    QFETCH(QString, selection);
    QFETCH(int, universe);
    QFETCH(int, channel);
    QFETCH(QString, type);
    QFETCH(QString, reason);

    ReaddressFixture f;
    const QByteArray before = f.bytes();
    f.select(selection);
    QSignalSpy reported(&f.readdress, &SelectionReaddress::reported);
    QVERIFY(!f.readdress.readdress(universe, channel, type, "WIRING"));
    QCOMPARE(f.readdress.message(), "Not re-addressed: " + reason);
    // A refusal is reported once, just like a success, and leaves no step in the history.
    QCOMPARE(reported.count(), 1);
    QCOMPARE(f.history()->count(), 0);
    // The selection stays for another try; the patch is as it was, byte for byte.
    if (selection == "U0")
        QCOMPARE(f.collection()
                         ->findPatchMap(0)
                         ->pixelBundle()
                         ->groups()[0]
                         .pixels.first()
                         ->selected(),
                 true);
    // The bytes to compare with were saved with nothing selected, so the selection is given up on
    // both layers before the patch is saved again.
    f.collection()->findPatchMap(0)->dispatcher()->abandonAll();
    if (f.collection()->findPatchMap(1))
        f.collection()->findPatchMap(1)->dispatcher()->abandonAll();
    PixelEdits::settle(*f.collection()->findPatchMap(0)->pixelBundle());
    PixelEdits::settle(*f.collection()->findPatchMap(1)->pixelBundle());
    QCOMPARE(f.bytes(), before);
}

// The dialog's universe is the one the user reads: counted from 1, U9 is the stored U8.
void TestReaddress::startCountsUniversesAsTheUserDoes()
{
    ReaddressFixture f;
    // Set after loading: the base changes how numbers are read and shown, not the stored ones.
    // select() and layer0() go on using stored universes.
    UniverseNumbering::setBase(1);
    f.select("U0");
    QVERIFY(!f.readdress.readdress(9, 3, "RGB", "WIRING"));
    QCOMPARE(f.readdress.message(),
             QString("Not re-addressed: U9 C3 is already used on layer 1 (column 1, row 0)."));
    // Needs no new select(), because the refusal above kept the selection. The typed 6 is stored
    // as U5, while the message says U6 again; its C12 is the first channel of the last pixel, not
    // the last channel used.
    QVERIFY(f.readdress.readdress(6, 0, "RGB", "WIRING"));
    QVERIFY2(f.layer0().endsWith("U5: 0,0@0 1,0@3 2,0@6 3,0@9 4,0@12"), qPrintable(f.layer0()));
    QCOMPARE(f.readdress.message(), QString("Re-addressed 5 pixels: U6 C0 to U6 C12."));
    f.select("U2");
    const QVariantMap info = f.readdress.selectionInfo();
    QCOMPARE(info.value("pixels").toInt(), 4);
    QCOMPARE(info.value("universe").toInt(), 3);
    QCOMPARE(info.value("channel").toInt(), 0);
    QCOMPARE(info.value("pixelType").toString(), QString("RGB"));
}

// New pixels are of the draw page's type: their channels and their group's colour order.
void TestReaddress::drawnPixelsTakeThePageType()
{
    ReaddressFixture f;
    QVariantMap command = MapWindowFixture::drawCommand();
    command["DrawAssignAddressMethod"] = "ASSIGN_ADDRESS_MANUAL";
    command["ManualAssignUniverse"] = "20";
    command["ManualChannelsBeginFrom"] = "0";
    command["ManualChannelsEndTo"] = "511";
    command["PixelType"] = "GRBW";
    f.window.command()->setCmdVarMap(command);
    PixelManageDispatch *d = f.collection()->findPatchMap(0)->dispatcher();
    // Press, hover and press again draw one shape. A cell is 40 units wide, so y 200 is row 5, and
    // with four channels to a GRBW pixel the addresses go up in steps of 4.
    d->mousePress(QPointF(0, 200));
    d->hoverMove(QPointF(120, 200));
    d->mousePress(QPointF(120, 200));
    QVERIFY2(f.layer0().contains("U20/GRBW: 0,5@0 1,5@4 2,5@8"), qPrintable(f.layer0()));
    const QByteArray after = f.bytes();
    f.history()->undo();
    QVERIFY(!f.layer0().contains("U20"));
    f.history()->redo();
    QCOMPARE(f.bytes(), after);
}

// Counted from 1, the draw page's universe 21 is the stored 20, and its range starts at 1.
void TestReaddress::manualUniverseIsTypedAsTheUserCounts()
{
    ReaddressFixture f;
    UniverseNumbering::setBase(1);
    QVariantMap command = MapWindowFixture::drawCommand();
    command["DrawAssignAddressMethod"] = "ASSIGN_ADDRESS_MANUAL";
    command["ManualAssignUniverse"] = "21";
    command["ManualChannelsBeginFrom"] = "0";
    command["ManualChannelsEndTo"] = "511";
    f.window.command()->setCmdVarMap(command);
    QCOMPARE(f.window.command()->drawSettings().universe, 20);
    // An empty text means that the value is accepted. Counted from 1 the range is 1 to 32768,
    // counted from 0 it is 0 to 32767, so both ends change their answer when the base is switched
    // below.
    QVERIFY(!f.window.command()->addressFieldProblem("ManualAssignUniverse", "0").isEmpty());
    QVERIFY(f.window.command()->addressFieldProblem("ManualAssignUniverse", "32768").isEmpty());
    UniverseNumbering::setBase(0);
    QVERIFY(f.window.command()->addressFieldProblem("ManualAssignUniverse", "0").isEmpty());
    QVERIFY(!f.window.command()->addressFieldProblem("ManualAssignUniverse", "32768").isEmpty());
}

// The live layers keep each group's type: as loaded, after a removal and its undo.
void TestReaddress::typesSurviveLoadingRemovingAndRestoringALayer()
{
    ReaddressFixture f;
    PatchData patch = smallPatch();
    GroupData &grb = patch.maps[0].groups[0];
    grb.colourOrder = ColourOrder::GRB;
    GroupData &wrgb = patch.maps[0].groups[2];
    // The channel count stands in the group and in each pixel and has to be changed in both. The
    // channels are respaced as well: at the old spacing of 3, a pixel at C0 would reach C3, where
    // the next one starts.
    wrgb.channelsPerPixel = 4;
    wrgb.whiteFirst = true;
    for (int i = 0; i < wrgb.pixels.size(); ++i) {
        wrgb.pixels[i].channelsPerPixel = 4;
        wrgb.pixels[i].channel = 4 * i;
    }
    // Replaces the patch that the fixture loaded. The comparison takes in the whole layer, so a
    // colour order or white position lost on loading shows here, before the removal is tried.
    f.collection()->loadPatchData(patch);
    QCOMPARE(f.collection()->patchData().maps.value(0), patch.maps.value(0));
    QVERIFY(f.collection()->removePatchMap(0));
    QVERIFY(!f.collection()->findPatchMap(0));
    f.history()->undo();
    // The layer is looked up anew after the undo, since the removal took the earlier map out of
    // the collection.
    QVERIFY(f.collection()->findPatchMap(0));
    QCOMPARE(f.collection()->patchData().maps.value(0), patch.maps.value(0));
}

// The class with Q_OBJECT is defined in a source file, not a header, so its moc output has to be
// included at the end, after the class.
QTEST_MAIN(TestReaddress)
#include "tst_readdress.moc"
