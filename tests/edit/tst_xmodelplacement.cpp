/*
 * Drives the import of xLights custom model files the way a user would and compares the resulting
 * pixels with expected cells and channels. A click picks the cell and asks for a file, the file's
 * path is handed over, a preview trace appears, and Enter turns it into pixels. The fixture
 * bundles the window, a map, temporary files and signal spies, while two helpers turn a layer's
 * pixels into sortable text or cells. The tests cover numbering, refusals, models with depth,
 * pixel types and a round trip through the exporter.
 */
#include "edit/command.h"
#include "edit/pixelmanagedispatch.h"
#include "paperwork/xlightsmodels.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "support/mapwindowfixture.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A layer's pixels by universe and channel: "U0 C3 (4,1)", cells in grid units.
QStringList describe(const PixelBundle &bundle)
{
    QStringList lines;
    for (const UniversePixels &group : bundle.groups()) {
        QVector<const Pixel *> pixels(group.pixels.cbegin(), group.pixels.cend());
        // The bundle's own storage order is not relied on: sorting by channel makes the text
        // comparable with a fixed list. The sort is stable, so two pixels on one channel would
        // both show up, in stored order.
        std::stable_sort(pixels.begin(), pixels.end(), [](const Pixel *a, const Pixel *b) {
            return a->address().channel < b->address().channel;
        });
        for (const Pixel *p : pixels)
            lines.append(QStringLiteral("U%1 C%2 (%3,%4)")
                                 .arg(p->address().universe)
                                 .arg(p->address().channel)
                                 .arg(int(p->position().x()) / 40)
                                 .arg(int(p->position().y()) / 40));
    }
    return lines;
}

// The cells of the layer's pixels in channel order, universe by universe.
QVector<QPoint> cellsInChannelOrder(const PixelBundle &bundle, int universe)
{
    QVector<QPoint> cells;
    const UniversePixels *group = nullptr;
    // Walks with iterators because the universe is the key of the container, not something read
    // from the group itself. An unknown universe leaves the pointer null and gives an empty list.
    for (auto g = bundle.groups().cbegin(); g != bundle.groups().cend(); ++g) {
        if (g.key() == universe)
            group = &g.value();
    }
    if (!group)
        return cells;
    QVector<const Pixel *> pixels(group->pixels.cbegin(), group->pixels.cend());
    std::stable_sort(pixels.begin(), pixels.end(), [](const Pixel *a, const Pixel *b) {
        return a->address().channel < b->address().channel;
    });
    for (const Pixel *p : pixels)
        cells.append(QPoint(int(p->position().x()) / 40, int(p->position().y()) / 40));
    return cells;
}

// A map of 20 by 20 cells drawing with the xLights model shape.
struct PlacementFixture
{
    // Members are initialised in the order they are declared, so the window must stay above the
    // map and the spies, which are built from it. The spies already listen when the body selects
    // the shape.
    PlacementFixture() : map(window.createMap(0, 800, 800, true))
    {
        window.command()->setCmdVarMap(MapWindowFixture::drawCommand(QStringLiteral("XMODEL")));
    }
    void key(int key)
    {
        // Key_Enter is the keypad's key, hence the modifier. sendEvent delivers before it returns,
        // so the event can live on the stack and a test can check the result on the next line.
        QKeyEvent event(QEvent::KeyPress, key, Qt::KeypadModifier);
        QCoreApplication::sendEvent(map, &event);
    }
    QString file(const QByteArray &xml)
    {
        // The counter gives every call a new name, so one fixture can hold several models. The
        // file is closed when the function returns, which flushes the data before the caller
        // passes the path on.
        const QString path = dir.filePath(QStringLiteral("model%1.xmodel").arg(++files));
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(xml);
        return path;
    }
    // A click at the point, and the file handed over as the dialog does.
    void place(const QPointF &at, const QString &path)
    {
        // The press has to come first: it sets the cell and makes the command ask for the file
        // that the next call supplies.
        map->dispatcher()->mousePress(at);
        window.command()->supplyXmodelFile(QUrl::fromLocalFile(path).toString());
    }
    QStringList pixels() const { return describe(*map->pixelBundle()); }

    QTemporaryDir dir;
    int files = 0;
    MapWindowFixture window;
    PatchMap *map;
    QSignalSpy wanted {window.command(), &Command::xmodelFileWanted};
    QSignalSpy failed {window.command(), &Command::xmodelImportFailed};
};

// Semicolons end rows and commas separate columns, an empty entry being a cell without a node.
// Node 1 is at (2,0), node 2 at (0,1), node 4 at (1,1) and node 3 at (2,1), so node order differs
// from reading order and a mix-up shows in the channels.
const QByteArray fourNodes = "<custommodel name=\"m\" CustomWidth=\"3\" CustomHeight=\"2\" "
                             "CustomModel=\",,1;2,4,3\"/>";

} // namespace

// Every slot builds its own fixture, so no map, history or file carries over from one test or data
// row to the next.
class TestXmodelPlacement : public QObject
{
    Q_OBJECT
private slots:
    void clickPreviewsAndDoneDrawsInNodeOrder();
    void refusedModelsDrawNothing_data();
    void refusedModelsDrawNothing();
    void deeperSlicesGoOnNewLayersInOneUndo();
    void nodesTakeTheChosenPixelType();
    void exportedModelsComeBackCellForCell();
};

void TestXmodelPlacement::clickPreviewsAndDoneDrawsInNodeOrder()
{
    PlacementFixture f;
    f.place({95, 50}, f.file(fourNodes));
    QCOMPARE(f.wanted.count(), 1);
    QCOMPARE(f.failed.count(), 0);
    QVERIFY(f.pixels().isEmpty());
    // The model's cells with their top-left at the clicked cell (2, 1).
    QCOMPARE(f.map->dispatcher()->visibleTrace().boundingRect(), QRectF(80, 40, 120, 80));
    // A further click moves it; asking for no file.
    f.map->dispatcher()->mousePress({45, 125});
    // The point (45,125) is in cell (1,3), so the 3 by 2 cell preview starts at (40,120).
    QCOMPARE(f.map->dispatcher()->visibleTrace().boundingRect(), QRectF(40, 120, 120, 80));
    QCOMPARE(f.wanted.count(), 1);

    // Taken after the preview is up, so the difference counts only what Enter adds.
    const int steps = f.window.collection()->history()->count();
    f.key(Qt::Key_Enter);
    QCOMPARE(f.failed.count(), 0);
    QVERIFY(f.map->dispatcher()->visibleTrace().isEmpty());
    // Offset by cell (1,3), node 1 at (2,0) lands on (3,3) and node 2 at (0,1) on (1,4). Channels
    // follow the node number in steps of three: 0, 3, 6, 9.
    QCOMPARE(f.pixels(), QStringList({"U0 C0 (3,3)", "U0 C3 (1,4)", "U0 C6 (3,4)", "U0 C9 (2,4)"}));
    QCOMPARE(f.window.collection()->history()->count(), steps + 1);
    f.window.collection()->history()->undo();
    QVERIFY(f.pixels().isEmpty());

    // Placed, the shape asks for a file again at the next click.
    f.map->dispatcher()->mousePress({95, 50});
    QCOMPARE(f.wanted.count(), 2);
}

void TestXmodelPlacement::refusedModelsDrawNothing_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("refusedAtRead"); // or when Done places it

    QTest::newRow("damaged") << QByteArray("<custommodel CustomWidth=\"2\" CustomHeight=\"1\" "
                                           "CustomModel=\"1,two\"/>")
                             << QPointF(95, 50) << "is damaged" << true;
    QTest::newRow("not xml") << QByteArray("GIF89a") << QPointF(95, 50)
                             << "is no xLights custom model" << true;
    QTest::newRow("wider than the layer")
            << QByteArray("<custommodel CustomWidth=\"21\" CustomHeight=\"1\" CustomModel=\"1\"/>")
            << QPointF(0, 0) << "21 by 1 cells, larger than the layer (20 by 20 cells)" << true;
    // The point x 780 is in column 19, the last of 20, while the model needs columns 19 to 21. The
    // file itself is fine, so the preview appears and the refusal comes only with Enter.
    QTest::newRow("past the edge")
            << fourNodes << QPointF(780, 50) << "past the layer's edge" << false;
    // (2, 1) already holds a pixel; the model's node 1 lands there when placed at (0, 1).
    QTest::newRow("on a pixel") << fourNodes << QPointF(10, 50)
                                << "one of the model's cells already holds a pixel" << false;
}

// Both kinds of refusal must end with exactly one failure message, the layer's pixels unchanged
// and no layer added.
void TestXmodelPlacement::refusedModelsDrawNothing()
{
    QFETCH(QByteArray, xml);
    QFETCH(QPointF, at);
    QFETCH(QString, message);
    QFETCH(bool, refusedAtRead);

    PlacementFixture f;
    // The fixture starts on the model shape, so the test switches to a rectangle to put one pixel
    // in cell (2,1), then switches back before placing.
    QVariantMap rect = MapWindowFixture::drawCommand(QStringLiteral("RECT"));
    f.window.command()->setCmdVarMap(rect);
    QPainterPath cell;
    cell.addRect(QRectF(80, 40, 40, 40));
    f.map->pixelBundle()->drawPixels(cell, f.window.command()->drawSettings());
    const QStringList before = f.pixels();
    QCOMPARE(before.size(), 1);
    f.window.command()->setCmdVarMap(MapWindowFixture::drawCommand(QStringLiteral("XMODEL")));

    f.place(at, f.file(xml));
    if (refusedAtRead) {
        QCOMPARE(f.failed.count(), 1);
        QVERIFY(f.map->dispatcher()->visibleTrace().isEmpty());
    } else {
        QCOMPARE(f.failed.count(), 0);
        QVERIFY(!f.map->dispatcher()->visibleTrace().isEmpty());
    }
    f.key(Qt::Key_Enter);
    // A file refused at reading left nothing to place, so Enter adds no second message. A model
    // refused at placing gets its first message here.
    QCOMPARE(f.failed.count(), 1);
    const QString said = f.failed.first().first().toString();
    QVERIFY2(said.contains(message), qPrintable(said));
    // Placement is all or nothing: in the occupied cell row, the three nodes whose cells are free
    // are not drawn either.
    QCOMPARE(f.pixels(), before);
    QCOMPARE(f.window.collection()->patchMapCount(), 1);
    if (!refusedAtRead) {
        // The preview stays, to be placed where the model fits.
        f.map->dispatcher()->mousePress({400, 400});
        f.key(Qt::Key_Enter);
        QCOMPARE(f.failed.count(), 1);
        // The one pixel from before plus the model's four nodes, now at cell (10,10) where there
        // is room.
        QCOMPARE(f.pixels().size(), 5);
    }
}

void TestXmodelPlacement::deeperSlicesGoOnNewLayersInOneUndo()
{
    PlacementFixture f;
    // z 1 is taken: the new layers go to the free z values 2 and 3.
    f.window.createMap(1, 400, 400, true);
    // A bar starts the next slice. The first holds nodes 1 and 2 in its top row, the second nodes
    // 3 and 4 in its bottom row, and the third node 5 alone, its left out cells counting as empty.
    const QByteArray deep = "<custommodel CustomWidth=\"2\" CustomHeight=\"2\" Depth=\"3\" "
                            "CustomModel=\"1,2;,|,;3,4|5\"/>";
    f.place({0, 0}, f.file(deep));
    const int steps = f.window.collection()->history()->count();
    f.key(Qt::Key_Enter);
    QCOMPARE(f.failed.count(), 0);
    // Two layers existed and the first slice goes on the clicked one, so three slices add two
    // layers.
    QCOMPARE(f.window.collection()->patchMapCount(), 4);
    QCOMPARE(f.pixels(), QStringList({"U0 C0 (0,0)", "U0 C3 (1,0)"}));
    PatchMap *second = f.window.collection()->findPatchMap(2);
    PatchMap *third = f.window.collection()->findPatchMap(3);
    QVERIFY(second && third);
    // New layers take the size of the clicked layer, 800 by 800, not that of the 400 by 400 layer
    // at z 1.
    QCOMPARE(second->size(), f.map->size());
    // Automatic addressing gives every layer a universe of its own, node after node.
    QCOMPARE(describe(*second->pixelBundle()), QStringList({"U1 C0 (0,1)", "U1 C3 (1,1)"}));
    QCOMPARE(describe(*third->pixelBundle()), QStringList({"U2 C0 (0,0)"}));

    QCOMPARE(f.window.collection()->history()->count(), steps + 1);
    f.window.collection()->history()->undo();
    QVERIFY(f.pixels().isEmpty());
    // The one undo step removes the added layers as well as the pixels, leaving the two the test
    // created.
    QCOMPARE(f.window.collection()->patchMapCount(), 2);
    f.window.collection()->history()->redo();
    QCOMPARE(f.window.collection()->patchMapCount(), 4);
    // Looked up afresh, because the earlier pointer dates from before undo took that layer out of
    // the collection.
    QCOMPARE(describe(*f.window.collection()->findPatchMap(3)->pixelBundle()),
             QStringList({"U2 C0 (0,0)"}));
}

// The draw page's pixel type holds for a model as for any shape: four channels a node here.
void TestXmodelPlacement::nodesTakeTheChosenPixelType()
{
    PlacementFixture f;
    QVariantMap command = MapWindowFixture::drawCommand(QStringLiteral("XMODEL"));
    command.insert(QStringLiteral("PixelType"), QStringLiteral("GRBW"));
    f.window.command()->setCmdVarMap(command);
    f.place({0, 0}, f.file(fourNodes));
    f.key(Qt::Key_Enter);
    QCOMPARE(f.pixels(),
             QStringList({"U0 C0 (2,0)", "U0 C4 (0,1)", "U0 C8 (2,1)", "U0 C12 (1,1)"}));
    const PatchData patch = f.window.collection()->patchData();
    const GroupData &group = patch.maps.first().groups.first();
    // The four-letter type is stored in parts: a channel count of four, the order of the three
    // colours, and a flag for whether white comes before them.
    QCOMPARE(group.channelsPerPixel, 4);
    QCOMPARE(group.colourOrder, ColourOrder::GRB);
    QVERIFY(!group.whiteFirst);
}

// A patch drawn in the window, exported, and each model placed into an empty patch at its
// layer's top-left: the same cells, in the same channel order.
void TestXmodelPlacement::exportedModelsComeBackCellForCell()
{
    PatchData patch;
    // Keyed by layer z and universe, the same pair each exported file carries. It holds plain
    // cells rather than pixels, so it outlives the window of the inner block.
    QMap<QPair<int, int>, QVector<QPoint>> drawn;
    {
        MapWindowFixture window;
        QVariantMap command = MapWindowFixture::drawCommand(QStringLiteral("RECT"),
                                                            QStringLiteral("SNAKE_UP_DOWN"));
        command.insert(QStringLiteral("ChannelsPerUniverse"), QStringLiteral("30"));
        window.command()->setCmdVarMap(command);
        PatchMap *front = window.createMap(0, 400, 320, true);
        PatchMap *back = window.createMap(1, 200, 200, true);
        QPainterPath block;
        block.addRect(QRectF(40, 40, 160, 120)); // 4 by 3 cells: 12 pixels, 10 a universe
        front->pixelBundle()->drawPixels(block, window.command()->drawSettings());
        QPainterPath line;
        line.addRect(QRectF(0, 120, 200, 40));
        back->pixelBundle()->drawPixels(line, window.command()->drawSettings());
        patch = window.collection()->patchData();
        for (PatchMap *map : {front, back})
            for (int universe : map->pixelBundle()->groups().keys())
                drawn.insert({map->zIndex(), universe},
                             cellsInChannelOrder(*map->pixelBundle(), universe));
    }
    const QVector<XmodelFile> files = XlightsModels::models(patch);
    // At 30 channels a universe and three a pixel, the 12 pixel block splits into 10 and 2, and
    // the line of 5 fits in one universe: three models.
    QCOMPARE(files.size(), 3);
    for (const XmodelFile &file : files) {
        PlacementFixture f;
        const MapData &layer = patch.maps.value(file.z);
        // With the layer at its source's size, placing at the top-left cell restores the original
        // cells only if the model keeps its blank margin, such as the empty first row and column
        // around the block.
        f.map->setSize(QSizeF(layer.width, layer.height));
        f.place({0, 0}, f.file(file.xml));
        f.key(Qt::Key_Enter);
        // value(0) yields an empty default when there was no failure, where first() on an empty
        // list would be invalid; the message may be evaluated even if the check passes.
        QVERIFY2(f.failed.isEmpty(), qPrintable(f.failed.value(0).value(0).toString()));
        // The fresh patch numbers from universe 0 whatever universe the model came from, so
        // universe 0 here is compared with the file's own universe in the drawing.
        QCOMPARE(cellsInChannelOrder(*f.map->pixelBundle(), 0),
                 drawn.value({file.z, file.universe}));
    }
}

QTEST_MAIN(TestXmodelPlacement)
#include "tst_xmodelplacement.moc"
