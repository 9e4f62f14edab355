// Automatic addressing across the layers of one patch: the counter is shared, the groups are
// per layer, and no automatic draw puts a layer on addresses another layer already drives.
// The next universe is the user's to set, as an undoable edit of the patch.

#include "core/patchcheck.h"
#include "core/patchdata.h"
#include "edit/command.h"
#include "edit/pixelmanagedispatch.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "support/mainwindowfixture.h"
#include "support/mapwindowfixture.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A patch of three 8000 x 8000 layers (z 0, 1, 2) written as words: "z:u*n" gives layer z a
// group in universe u holding n pixels from channel 0 (n may be 0: a group emptied by
// deleting). Each group lies in rows of its own, below the place the tests draw in.
PatchData patchOf(const QString &text, int counter)
{
    PatchData patch;
    patch.currentUniverse = counter;
    for (int z = 0; z < 3; ++z) {
        MapData &map = patch.maps[z];
        map.z = z;
        map.width = 8000;
        map.height = 8000;
    }
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        const QStringList parts = word.split(QRegularExpression("[:*]"));
        const int z = parts.at(0).toInt();
        const int universe = parts.at(1).toInt();
        const int count = parts.at(2).toInt();
        GroupData &group = patch.maps[z].groups[universe];
        group.universe = universe;
        for (int i = 0; i < count; ++i) {
            PixelData pixel;
            pixel.universe = universe;
            pixel.channel = 3 * i;
            pixel.position = QPointF(40 * (i % 20), 40 * (10 + universe * 10 + i / 20));
            pixel.color = QColor(Qt::red);
            group.pixels.append(pixel);
        }
    }
    return patch;
}

// The layers in a window, drawn on through their pixel managers as the user draws.
struct LayerFixture
{
    LayerFixture()
    {
        QObject::connect(collection(), &PatchMapCollection::createPatchMap,
                         [this](int z, double width, double height, bool gridOn) {
                             if (!collection()->patchMapExists(z))
                                 window.createMap(z, width, height, gridOn);
                         });
    }

    PatchMapCollection *collection() const { return window.collection(); }
    PatchHistory *history() const { return collection()->history(); }

    // A row of ten cells at the top of the layer.
    void drawRow(int z, const QVariantMap &command)
    {
        window.command()->setCmdVarMap(command);
        PixelManageDispatch *dispatcher = collection()->findPatchMap(z)->dispatcher();
        dispatcher->mousePress({5, 5});
        dispatcher->hoverMove({365, 5});
        dispatcher->mousePress({365, 5});
    }

    MapWindowFixture window;
};

QVariantMap manualCommand(int universe)
{
    QVariantMap command = MapWindowFixture::drawCommand();
    command["DrawAssignAddressMethod"] = "ASSIGN_ADDRESS_MANUAL";
    command["ManualAssignUniverse"] = QString::number(universe);
    return command;
}

// The addresses of the layer's pixels in the top row, left to right, as "U7 C0".
QStringList topRow(PatchMap *map)
{
    QMap<double, QString> byColumn;
    for (const UniversePixels &group : map->pixelBundle()->groups()) {
        for (const Pixel *pixel : group.pixels) {
            if (pixel->y() == 0) {
                byColumn.insert(pixel->x(),
                                pixel->address().universeText() + QLatin1Char(' ')
                                        + pixel->address().channelText());
            }
        }
    }
    return byColumn.values();
}

QStringList addresses(int universe, int firstChannel, int count)
{
    QStringList result;
    for (int i = 0; i < count; ++i)
        result << QStringLiteral("U%1 C%2").arg(universe).arg(firstChannel + 3 * i);
    return result;
}

bool sharesAddresses(const PatchData &patch)
{
    const PatchCheck check(patch);
    for (const AddressWarning &warning : check.warnings()) {
        if (warning.kind == AddressWarning::SharedAddress)
            return true;
    }
    return false;
}

} // namespace

class TestLayerAddressing : public QObject
{
    Q_OBJECT
private slots:
    void autoDrawOpensNoGroupOnAnotherLayersUniverse_data();
    void autoDrawOpensNoGroupOnAnotherLayersUniverse();
    void threeLayersDrawnInTurnNeverShareAnAddress();
    void autoSectionTellsWhereEachLayerGoesOn_data();
    void autoSectionTellsWhereEachLayerGoesOn();
    void nextUniverseIsAnUndoableEdit();
    void nextUniverseOutsideTheRangeIsRefused_data();
    void nextUniverseOutsideTheRangeIsRefused();
};

void TestLayerAddressing::autoDrawOpensNoGroupOnAnotherLayersUniverse_data()
{
    QTest::addColumn<QString>("patch"); // the layers' groups before the draw on layer 0
    QTest::addColumn<bool>("manual"); // into universe 7
    QTest::addColumn<QStringList>("drawn"); // the ten new pixels' addresses
    QTest::addColumn<int>("counterAfter");
    QTest::addColumn<bool>("shared"); // whether the patch then drives an address twice

    QTest::newRow("the counter's universe unused")
            << "1:6*20 2:9*3" << false << addresses(7, 0, 10) << 7 << false;
    QTest::newRow("used on this layer")
            << "0:7*4 1:6*20" << false << addresses(7, 12, 10) << 7 << false;
    QTest::newRow("used on another layer")
            << "1:7*10" << false << addresses(8, 0, 10) << 8 << false;
    QTest::newRow("used on two others, in turn")
            << "1:7*10 2:8*1" << false << addresses(9, 0, 10) << 9 << false;
    QTest::newRow("used on another, the next one free")
            << "1:7*10 2:9*1" << false << addresses(8, 0, 10) << 8 << false;
    QTest::newRow("emptied on this layer, used on another")
            << "0:7*0 1:7*10" << false << addresses(8, 0, 10) << 8 << false;
    QTest::newRow("full on this layer, the next one used on another")
            << "0:7*166 1:8*1" << false << (addresses(7, 498, 4) + addresses(9, 0, 6)) << 9
            << false;
    QTest::newRow("manual into a universe another layer uses")
            << "1:7*10" << true << addresses(7, 0, 10) << 7 << true;
}

void TestLayerAddressing::autoDrawOpensNoGroupOnAnotherLayersUniverse()
{
    QFETCH(QString, patch);
    QFETCH(bool, manual);
    QFETCH(QStringList, drawn);
    QFETCH(int, counterAfter);
    QFETCH(bool, shared);

    LayerFixture f;
    f.collection()->loadPatchData(patchOf(patch, 7));
    const PatchData before = f.collection()->patchData();
    QVERIFY(!sharesAddresses(before));
    QSignalSpy counterMoves(f.collection(), &PatchMapCollection::currentUniverseChanged);

    f.drawRow(0, manual ? manualCommand(7) : MapWindowFixture::drawCommand());
    PatchMap *layer = f.collection()->findPatchMap(0);
    QCOMPARE(topRow(layer), drawn);
    QCOMPARE(f.collection()->currentUniverse(), counterAfter);
    QCOMPARE(counterMoves.isEmpty(), counterAfter == 7);
    const PatchData after = f.collection()->patchData();
    QCOMPARE(after.currentUniverse, counterAfter);
    QCOMPARE(sharesAddresses(after), shared);
    // The other layers' pixels are where they were, with the addresses they had.
    QCOMPARE(after.maps.value(1), before.maps.value(1));
    QCOMPARE(after.maps.value(2), before.maps.value(2));

    // One step takes back the pixels and the counter with them, and makes both again.
    QCOMPARE(f.history()->count(), 1);
    f.history()->undo();
    QCOMPARE(f.collection()->currentUniverse(), 7);
    QCOMPARE(f.collection()->patchData(), before);
    f.history()->redo();
    QCOMPARE(f.collection()->currentUniverse(), counterAfter);
    QCOMPARE(topRow(layer), drawn);
}

// The job that showed the fault: a panel on layer 0, a ring on layer 1, a wave on layer 2,
// then more on layer 0, all automatic at 510 channels per universe.
void TestLayerAddressing::threeLayersDrawnInTurnNeverShareAnAddress()
{
    LayerFixture f;
    f.collection()->loadPatchData(patchOf(QString(), 0));
    QVariantMap command = MapWindowFixture::drawCommand();
    command["ChannelsPerUniverse"] = "510";
    auto draw = [&](int z, const QPointF &from, const QPointF &to) {
        f.window.command()->setCmdVarMap(command);
        PixelManageDispatch *dispatcher = f.collection()->findPatchMap(z)->dispatcher();
        dispatcher->mousePress(from);
        dispatcher->hoverMove(to);
        dispatcher->mousePress(to);
    };
    draw(0, {5, 5}, {2365, 765}); // 60 x 20 cells: universes 0 to 7, 7 holding 17 pixels
    QCOMPARE(f.collection()->currentUniverse(), 7);
    draw(1, {5, 5}, {365, 365}); // 10 x 10
    QCOMPARE(f.collection()->currentUniverse(), 8);
    command["OperateShape"] = "CIRCLE";
    draw(2, {805, 805}, {1205, 1205}); // the disc inside that square
    draw(0, {5, 1205}, {365, 1205});

    const PatchData patch = f.collection()->patchData();
    for (int z = 0; z < 3; ++z)
        QVERIFY(f.collection()->findPatchMap(z)->pixelBundle()->pixelCount() > 0);
    QVERIFY(!PatchCheck(patch).hasConflicts());
    QSet<int> seen;
    for (const MapData &map : patch.maps) {
        for (auto g = map.groups.cbegin(); g != map.groups.cend(); ++g) {
            if (g->pixels.isEmpty())
                continue;
            QVERIFY2(!seen.contains(g.key()), qPrintable(QStringLiteral("U%1").arg(g.key())));
            seen.insert(g.key());
        }
    }
    QVERIFY(patch.maps.value(0).groups.contains(7));
    QVERIFY(patch.maps.value(1).groups.contains(8));
    QVERIFY(!patch.maps.value(1).groups.contains(7));
}

void TestLayerAddressing::autoSectionTellsWhereEachLayerGoesOn_data()
{
    QTest::addColumn<QString>("patch"); // the layers' groups, the counter at universe 7
    QTest::addColumn<int>("continuingLayer");
    QTest::addColumn<int>("otherLayersUniverse");
    QTest::addColumn<int>("emptyLayer"); // one holding no pixels, drawn on after

    QTest::newRow("no layer in the counter's universe") << "1:6*20" << -1 << 7 << 0;
    QTest::newRow("one layer in it") << "0:7*4 1:6*20" << 0 << 8 << 2;
    QTest::newRow("one layer in it, another in the next") << "1:7*10 2:8*1" << 1 << 9 << 0;
    QTest::newRow("two layers in it") << "0:7*2 1:7*3" << -1 << 8 << 2;
}

void TestLayerAddressing::autoSectionTellsWhereEachLayerGoesOn()
{
    QFETCH(QString, patch);
    QFETCH(int, continuingLayer);
    QFETCH(int, otherLayersUniverse);
    QFETCH(int, emptyLayer);

    LayerFixture f;
    f.collection()->loadPatchData(patchOf(patch, 7));
    QCOMPARE(f.collection()->continuingLayer(), continuingLayer);
    QCOMPARE(f.collection()->otherLayersUniverse(), otherLayersUniverse);

    // What the section says is what a draw on a layer that holds nothing then does.
    QSignalSpy changes(f.collection(), &PatchMapCollection::autoStartChanged);
    f.drawRow(emptyLayer, MapWindowFixture::drawCommand());
    QCOMPARE(topRow(f.collection()->findPatchMap(emptyLayer)).value(0),
             QStringLiteral("U%1 C0").arg(otherLayersUniverse));
    QTRY_VERIFY(!changes.isEmpty());
}

void TestLayerAddressing::nextUniverseIsAnUndoableEdit()
{
    LayerFixture f;
    f.collection()->loadPatchData(patchOf("1:6*20", 7));
    f.history()->setClean();
    QSignalSpy counterMoves(f.collection(), &PatchMapCollection::currentUniverseChanged);
    QSignalSpy edited(f.collection(), &PatchMapCollection::patchEdited);

    // The same value again is no edit.
    QVERIFY(f.collection()->setNextUniverse(7));
    QCOMPARE(f.history()->count(), 0);
    QVERIFY(f.history()->isClean());
    QVERIFY(counterMoves.isEmpty());

    QVERIFY(f.collection()->setNextUniverse(16));
    QCOMPARE(f.collection()->currentUniverse(), 16);
    QCOMPARE(f.collection()->patchData().currentUniverse, 16); // what the file keeps
    QCOMPARE(counterMoves.count(), 1);
    QCOMPARE(f.history()->count(), 1);
    QVERIFY(!f.history()->isClean());
    QVERIFY(edited.wait(1000));

    // The next automatic draw starts there.
    f.drawRow(0, MapWindowFixture::drawCommand());
    QCOMPARE(topRow(f.collection()->findPatchMap(0)), addresses(16, 0, 10));

    f.history()->undo();
    QCOMPARE(f.collection()->currentUniverse(), 16);
    f.history()->undo();
    QCOMPARE(f.collection()->currentUniverse(), 7);
    QVERIFY(f.history()->isClean());
    f.history()->redo();
    QCOMPARE(f.collection()->currentUniverse(), 16);

    // Used on another layer, the universe is passed over as any automatic draw passes it.
    QVERIFY(f.collection()->setNextUniverse(6));
    f.drawRow(2, MapWindowFixture::drawCommand());
    QCOMPARE(topRow(f.collection()->findPatchMap(2)), addresses(7, 0, 10));

    // A new patch keeps the counter; opening one takes the file's.
    f.collection()->clearPatchMaps();
    QCOMPARE(f.collection()->currentUniverse(), 7);
    counterMoves.clear();
    f.collection()->loadPatchData(patchOf(QString(), 15));
    QCOMPARE(f.collection()->currentUniverse(), 15);
    QCOMPARE(counterMoves.count(), 1);
}

void TestLayerAddressing::nextUniverseOutsideTheRangeIsRefused_data()
{
    QTest::addColumn<int>("universe");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("0") << 0 << true;
    QTest::newRow("32767, the largest Art-Net carries") << 32767 << true;
    QTest::newRow("32768") << 32768 << false;
    QTest::newRow("-1") << -1 << false;
    QTest::newRow("INT_MIN") << int(INT_MIN) << false;
}

void TestLayerAddressing::nextUniverseOutsideTheRangeIsRefused()
{
    QFETCH(int, universe);
    QFETCH(bool, accepted);
    LayerFixture f;
    f.collection()->loadPatchData(patchOf(QString(), 5));
    QCOMPARE(f.collection()->setNextUniverse(universe), accepted);
    QCOMPARE(f.collection()->currentUniverse(), accepted ? universe : 5);
    QCOMPARE(f.history()->count(), accepted ? 1 : 0);
}

ZORPATCH3D_GUI_TEST_MAIN(TestLayerAddressing)
#include "tst_layeraddressing.moc"
