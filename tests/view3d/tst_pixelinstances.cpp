/*
 * Checks how patch data becomes coloured squares in world space, and how a live view keeps up with
 * edits. The first four tests hand a fixed two-layer patch to PixelInstances::build() and compare
 * positions, colours, outlines and picks with values worked out by hand. The last two go through a
 * PixelCloud attached to a map window's collection: the patch is changed, the event loop runs
 * until the rebuild has come through, and then the instances are read.
 */
#include "core/patchdata.h"
#include "core/pixeladdress.h"
#include "edit/command.h"
#include "edit/pixelmanagedispatch.h"
#include "output/dmxframes.h"
#include "output/dmxoutput.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "support/mapwindowfixture.h"
#include "view3d/pixelcloud.h"
#include "view3d/pixelinstances.h"
#include "view3d/viewcamera.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Cells are 40 units wide, so cell (2, 1) gives position (80, 40). That is the cell's corner; the
// half cell to its centre is expected from build().
PixelData pixel(int column, int row, int universe, int channel)
{
    PixelData p;
    p.position = QPointF(column * 40, row * 40);
    p.universe = universe;
    p.channel = channel;
    return p;
}

// Two layers: z 0 with universe 1 at cells (2, 1) and (3, 1), z 2 with universe 4 at (2, 1).
PatchData twoLayers()
{
    PatchData patch;
    MapData front;
    front.z = 0;
    front.width = 400;
    front.height = 200;
    GroupData one;
    one.universe = 1;
    // A pixel takes three channels, so the second one starts at 3 and uses bytes 3 to 5 of its
    // universe's frame.
    one.pixels = {pixel(2, 1, 1, 0), pixel(3, 1, 1, 3)};
    front.groups.insert(1, one);
    MapData back;
    back.z = 2;
    back.width = 200;
    back.height = 120;
    GroupData four;
    four.universe = 4;
    four.pixels = {pixel(2, 1, 4, 0)};
    back.groups.insert(4, four);
    // The map keys repeat each layer's own z, as the group keys repeat the universe; keep them
    // equal when adding a layer.
    patch.maps.insert(0, front);
    patch.maps.insert(2, back);
    return patch;
}

// Keeps instance order, so comparing two results checks the order as well as the places.
QVector<QVector3D> positionsOf(const PixelInstances &instances)
{
    QVector<QVector3D> positions;
    for (int i = 0; i < instances.count(); ++i)
        positions.append(instances.positionAt(i));
    return positions;
}

} // namespace

// Qt Test runs the slots in declaration order, but each builds its own objects, so none relies on
// what an earlier one left.
class TestPixelInstances : public QObject
{
    Q_OBJECT

private slots:
    void pixelsSitAtTheirCellAndLayerDepth();
    void framesColourThePixels();
    void outlinesFrameEveryLayer();
    void pickFindsTheNearestSquareUnderThePoint();
    void followsDrawDeleteAndUndo();
    void followsOpenAndNew();
};

void TestPixelInstances::pixelsSitAtTheirCellAndLayerDepth()
{
    PixelInstances instances;
    // Spacing 5 puts the z 2 layer at depth -2 * 5 = -10. World y falls from 0 down the map, so
    // cell (2, 1) is centred on (2.5, -1.5).
    instances.build(twoLayers(), 5);
    QCOMPARE(instances.count(), 3);
    QCOMPARE(instances.positions().size(), 3 * 3 * int(sizeof(float)));
    QCOMPARE(positionsOf(instances),
             (QVector<QVector3D> {{2.5f, -1.5f, 0}, {3.5f, -1.5f, 0}, {2.5f, -1.5f, -10}}));
    QCOMPARE(instances.layers().size(), 2);
    // Each layer is a run of consecutive instances: the front one takes 0 and 1, so the back one
    // starts at 2.
    QCOMPARE(instances.layers().at(0).first, 0);
    QCOMPARE(instances.layers().at(0).count, 2);
    QCOMPARE(instances.layers().at(1).first, 2);
    QCOMPARE(instances.layers().at(1).count, 1);
    QCOMPARE(instances.colorAt(0), PixelAddress(1, 0).universeColor());
    QCOMPARE(instances.colorAt(2), PixelAddress(4, 0).universeColor());
    // The box takes in the outlines too: the front map is 10 by 5 cells.
    QCOMPARE(instances.boundsMin(), QVector3D(0, -5, -10));
    QCOMPARE(instances.boundsMax(), QVector3D(10, 0, 0));

    // A pixel off the map's left edge still gets the export's cell, truncated towards zero.
    PatchData odd = twoLayers();
    // -50 / 40 = -1.25 truncates to column -1, centre -0.5; rounding down would give column -2,
    // centre -1.5. 90 / 40 = 2.25 gives row 2, centre -2.5.
    odd.maps[0].groups[1].pixels[0].position = QPointF(-50, 90);
    instances.build(odd, 5);
    QCOMPARE(instances.positionAt(0), QVector3D(-0.5f, -2.5f, 0));

    // An empty patch gives no instances, yet its box must not collapse to a point, or a camera
    // fitted to it would have no size to work from.
    instances.build(PatchData(), 4);
    QCOMPARE(instances.count(), 0);
    QVERIFY(instances.boundsMin() != instances.boundsMax());
}

void TestPixelInstances::framesColourThePixels()
{
    const PatchData patch = twoLayers();
    PixelInstances instances;
    instances.build(patch, 4);

    DmxFrameSettings chase;
    chase.pattern = DmxPattern::CHASE;
    chase.chaseStep = 1;
    instances.applyFrames(buildDmxFrames(patch, chase));
    // The chase lights the second pixel of universe 1 and the only one of universe 4.
    QCOMPARE(instances.colorAt(0), QColor(Qt::black));
    QCOMPARE(instances.colorAt(1), QColor(Qt::white));
    QCOMPARE(instances.colorAt(2), QColor(Qt::white));

    // Raw channel values, a universe missing from the frames, a pixel past the frame's end.
    QMap<int, QByteArray> frames;
    QByteArray frame(512, '\0');
    frame[3] = char(10);
    // Where char is signed this is stored as -56, so the bytes have to be read as unsigned to give
    // 200.
    frame[4] = char(200);
    frame[5] = char(255);
    frames.insert(1, frame);
    instances.applyFrames(frames);
    QCOMPARE(instances.colorAt(1).rgb(), qRgb(10, 200, 255));
    QCOMPARE(instances.colorAt(2), QColor(Qt::black));
    // Four bytes reach channel 3 and no further: red is 255, while green and blue at 4 and 5 count
    // as 0.
    frames[1] = QByteArray(4, char(255));
    instances.applyFrames(frames);
    QCOMPARE(instances.colorAt(1).rgb(), qRgb(255, 0, 0));

    // Instance 2 was black just above, so this shows the universe colours return without another
    // build().
    instances.applyUniverseColors();
    QCOMPARE(instances.colorAt(2), PixelAddress(4, 0).universeColor());
}

void TestPixelInstances::outlinesFrameEveryLayer()
{
    PixelInstances instances;
    instances.build(twoLayers(), 3);
    const QByteArray bytes = instances.outlineVertices();
    // Four sides with two ends each make 8 vertices a layer, 16 for both.
    QCOMPARE(instances.outlineVertexCount(), 16);
    QCOMPARE(bytes.size(), 16 * 3 * int(sizeof(float)));
    // Points into the storage of bytes, which must stay alive and unchanged while v is read.
    const float *v = reinterpret_cast<const float *>(bytes.constData());
    // Each layer's four sides close on themselves, at the layer's depth.
    for (int layer = 0; layer < 2; ++layer) {
        const float depth = layer == 0 ? 0 : -6;
        // Every corner ends two sides, so the set folds 8 vertices into 4 corners. Which vertices
        // are paired into a side is not checked.
        QSet<QPair<float, float>> corners;
        for (int i = 0; i < 8; ++i) {
            const float *p = v + (layer * 8 + i) * 3;
            QCOMPARE(p[2], depth);
            corners.insert({p[0], p[1]});
        }
        const float right = layer == 0 ? 10 : 5, bottom = layer == 0 ? -5 : -3;
        QCOMPARE(corners,
                 (QSet<QPair<float, float>> {{0, 0}, {right, 0}, {right, bottom}, {0, bottom}}));
    }
}

void TestPixelInstances::pickFindsTheNearestSquareUnderThePoint()
{
    PixelInstances instances;
    instances.build(twoLayers(), 4);
    ViewCamera camera;
    camera.setViewport(QSizeF(600, 400));
    camera.setBounds(instances.boundsMin(), instances.boundsMax());
    camera.showFront();
    // Cell (2, 1) holds a pixel on both layers: the front one wins.
    const QPointF shared = camera.project(instances.cellCentre(2, 1, 0));
    QCOMPARE(instances.pick(camera, shared), 0);
    QCOMPARE(instances.pick(camera, camera.project(instances.cellCentre(3, 1, 0))), 1);
    // Between two squares, and on an empty cell, nothing.
    const QPointF gap = (shared + camera.project(instances.cellCentre(3, 1, 0))) / 2;
    // The midpoint lies on the edge the two cells share; a miss there means the pickable squares
    // are smaller than their cells.
    QCOMPARE(instances.pick(camera, gap), -1);
    // Cell (6, 3) is inside the 10 by 5 front map, so lying within the outline is not enough for a
    // hit.
    QCOMPARE(instances.pick(camera, camera.project(instances.cellCentre(6, 3, 0))), -1);
    // From above, the back layer's pixel stands apart and can be picked.
    camera.showTop();
    // The last argument of cellCentre() is the layer's z, whereas the expected 2 is an instance
    // index; they are equal by coincidence.
    QCOMPARE(instances.pick(camera, camera.project(instances.cellCentre(2, 1, 2))), 2);
}

void TestPixelInstances::followsDrawDeleteAndUndo()
{
    MapWindowFixture window;
    PatchMap *map = window.createMap(0, 400, 400, true);
    QVERIFY(map);
    PixelCloud cloud;
    cloud.setCollection(window.collection());
    cloud.setActive(true);
    // Created after setActive() and still expected to catch the first rebuild, which must
    // therefore come later, from the event loop. A signal sent inside setActive() would be missed
    // and wait() would time out.
    QSignalSpy rebuilt(&cloud, &PixelCloud::rebuilt);
    QVERIFY(rebuilt.wait());
    QCOMPARE(cloud.pixelCount(), 0);

    // Two presses mark opposite corners with a hover between them; no release is sent. The command
    // set beforehand decides what the rectangle does.
    const auto rectangle = [map](const QPointF &a, const QPointF &b) {
        map->dispatcher()->mousePress(a);
        map->dispatcher()->hoverMove(b);
        map->dispatcher()->mousePress(b);
    };
    window.command()->setCmdVarMap(MapWindowFixture::drawCommand());
    // 45 / 40 and 165 / 40 truncate to columns 1 and 4, 45 / 40 and 85 / 40 to rows 1 and 2: 4 * 2
    // = 8 pixels.
    rectangle(QPointF(45, 45), QPointF(165, 85));
    QVERIFY(rebuilt.wait());
    const QVector<QVector3D> drawn = positionsOf(cloud.instances());
    QCOMPARE(drawn.size(), 8);
    for (int column = 1; column <= 4; ++column)
        for (int row = 1; row <= 2; ++row)
            QVERIFY(drawn.contains(cloud.instances().cellCentre(column, row, 0)));

    window.command()->setCmdVarMap(
            {{"CmdType", "CMD_TYPE_DELETE_PIXEL"}, {"OperateShape", "RECT"}});
    // Covers columns 0 to 2 and rows 0 to 3, so drawn columns 1 and 2 go and columns 3 and 4 stay.
    rectangle(QPointF(5, 5), QPointF(85, 125));
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    map->dispatcher()->keyPress(&del);
    QVERIFY(rebuilt.wait());
    const QVector<QVector3D> left = positionsOf(cloud.instances());
    QCOMPARE(left.size(), 4);
    for (int column = 1; column <= 4; ++column)
        for (int row = 1; row <= 2; ++row)
            QCOMPARE(left.contains(cloud.instances().cellCentre(column, row, 0)), column > 2);
    // The rest of the universe is renumbered, and the colours follow the addresses.
    for (int i = 0; i < cloud.instances().count(); ++i)
        QCOMPARE(cloud.instances().colorAt(i),
                 PixelAddress(cloud.instances().instance(i).universe, 0).universeColor());

    window.collection()->history()->undo();
    QVERIFY(rebuilt.wait());
    // The order after an undo is left open, so both lists are sorted by x, then y. With a single
    // layer that pair is unique to each pixel.
    QVector<QVector3D> restored = positionsOf(cloud.instances());
    std::sort(restored.begin(), restored.end(), [](const QVector3D &a, const QVector3D &b) {
        return std::make_pair(a.x(), a.y()) < std::make_pair(b.x(), b.y());
    });
    QVector<QVector3D> expected = drawn;
    std::sort(expected.begin(), expected.end(), [](const QVector3D &a, const QVector3D &b) {
        return std::make_pair(a.x(), a.y()) < std::make_pair(b.x(), b.y());
    });
    QCOMPARE(restored, expected);

    // A closed view builds nothing until it opens again.
    cloud.setActive(false);
    window.command()->setCmdVarMap(MapWindowFixture::drawCommand());
    rectangle(QPointF(245, 245), QPointF(285, 285));
    // A signal that should not come cannot be waited for, so the event queue is drained to give a
    // pending rebuild its chance to run.
    rebuilt.clear();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(rebuilt.count(), 0);
    QCOMPARE(cloud.pixelCount(), 8);
    cloud.setActive(true);
    // Reopening takes up the four pixels drawn meanwhile in columns and rows 6 and 7: 8 + 4 = 12.
    QVERIFY(rebuilt.wait());
    QCOMPARE(cloud.pixelCount(), 12);
}

void TestPixelInstances::followsOpenAndNew()
{
    MapWindowFixture window;
    // Makes the map for each layer the collection asks for while loading. The check keeps a second
    // request for the same z from creating another.
    QObject::connect(window.collection(), &PatchMapCollection::createPatchMap,
                     [&window](int z, double width, double height, bool gridOn) {
                         if (!window.collection()->patchMapExists(z))
                             window.createMap(z, width, height, gridOn);
                     });
    PixelCloud cloud;
    cloud.setCollection(window.collection());
    cloud.setActive(true);
    QSignalSpy rebuilt(&cloud, &PixelCloud::rebuilt);
    QVERIFY(rebuilt.wait());

    window.collection()->loadPatchData(twoLayers());
    // Polls the count instead of waiting for one signal, so it does not matter how many rebuilds
    // the load sets off.
    QTRY_COMPARE(cloud.pixelCount(), 3);
    PixelInstances expected;
    // Depth depends on the spacing, so the reference has to be built with the cloud's own value.
    expected.build(twoLayers(), cloud.layerSpacing());
    QCOMPARE(positionsOf(cloud.instances()), positionsOf(expected));
    QCOMPARE(cloud.instances().layers().size(), 2);

    window.collection()->clearPatchMaps();
    QTRY_COMPARE(cloud.pixelCount(), 0);
    QCOMPARE(cloud.instances().layers().size(), 0);
}

// Provides the application object and event loop that the map window and the deferred rebuilds
// need.
QTEST_MAIN(TestPixelInstances)
#include "tst_pixelinstances.moc"
