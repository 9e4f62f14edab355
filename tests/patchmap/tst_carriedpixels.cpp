// Pixels picked up under Move and carried with the pointer are not placed until they are
// dropped: the patch as written to a file (save, autosave, exports) holds them where they
// were picked up, whatever cells they are carried over.

#include "core/gridhelpers.h"
#include "core/patchdata.h"
#include "edit/command.h"
#include "edit/pixelmanagedispatch.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "persistence/patchfile.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "support/mapwindowfixture.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QList<QPointF> positionsIn(const PatchData &patch)
{
    QList<QPointF> positions;
    for (const MapData &map : patch.maps)
        for (const GroupData &group : map.groups)
            for (const PixelData &pixel : group.pixels)
                positions << pixel.position;
    std::sort(positions.begin(), positions.end(), [](const QPointF &a, const QPointF &b) {
        return std::make_pair(a.y(), a.x()) < std::make_pair(b.y(), b.x());
    });
    return positions;
}

} // namespace

class TestCarriedPixels : public QObject
{
    Q_OBJECT
private slots:
    void savedPatchHoldsCarriedPixelsWherePickedUp_data();
    void savedPatchHoldsCarriedPixelsWherePickedUp();
};

void TestCarriedPixels::savedPatchHoldsCarriedPixelsWherePickedUp_data()
{
    QTest::addColumn<QPointF>("carryTo");
    QTest::addColumn<bool>("dropRefused");
    // Two pixels at (0, 0) and (40, 0), grabbed at (0, 0); a third at (200, 0).
    QTest::newRow("over free cells") << QPointF(85, 85) << false;
    QTest::newRow("onto the other pixel, drop refused") << QPointF(165, 5) << true;
}

void TestCarriedPixels::savedPatchHoldsCarriedPixelsWherePickedUp()
{
    QFETCH(QPointF, carryTo);
    QFETCH(bool, dropRefused);
    MapWindowFixture window;
    PatchMap *map = window.createMap(0, 800, 800, true);
    PixelManageDispatch *input = map->dispatcher();
    const auto rectangle = [input](const QPointF &a, const QPointF &b) {
        input->mousePress(a);
        input->hoverMove(b);
        input->mousePress(b);
    };
    window.command()->setCmdVarMap(MapWindowFixture::drawCommand());
    rectangle({0, 0}, {50, 10});
    rectangle({200, 0}, {210, 10});
    const QList<QPointF> placed = positionsIn(window.collection()->patchData());
    QCOMPARE(placed, QList<QPointF>({{0, 0}, {40, 0}, {200, 0}}));

    window.command()->setCmdVarMap({{"CmdType", "CMD_TYPE_MOVE_PIXEL"}, {"OperateShape", "RECT"}});
    rectangle({0, 0}, {50, 10});
    input->mousePress({5, 5});
    input->hoverMove(carryTo);
    if (dropRefused) {
        input->mousePress(carryTo);
        QVERIFY(!input->visibleTrace().isEmpty()); // still carried, the cell in the way shown
    }
    // On screen the pixels follow the pointer; in the patch they stay put.
    QCOMPARE(map->pixelBundle()->groups().first().pixels.first()->position(), snapDown(carryTo));
    QCOMPARE(positionsIn(window.collection()->patchData()), placed);

    QTemporaryDir dir;
    const QString path = dir.filePath("carried.zorpatch");
    QVERIFY(PatchFile::save(path, window.collection()->patchData()));
    PatchData saved;
    QCOMPARE(PatchFile::read(path, saved), PatchFile::Ok);
    QCOMPARE(positionsIn(saved), placed);

    // Dropped on free cells, the move is the patch's.
    const QPointF dropAt = dropRefused ? carryTo + QPointF(0, 80) : carryTo;
    input->hoverMove(dropAt);
    input->mousePress(dropAt);
    QVERIFY(input->visibleTrace().isEmpty());
    const QPointF offset = snapDown(dropAt);
    QList<QPointF> moved {offset, offset + QPointF(40, 0), {200, 0}};
    std::sort(moved.begin(), moved.end(), [](const QPointF &a, const QPointF &b) {
        return std::make_pair(a.y(), a.x()) < std::make_pair(b.y(), b.x());
    });
    QCOMPARE(positionsIn(window.collection()->patchData()), moved);
}

QTEST_MAIN(TestCarriedPixels)
#include "tst_carriedpixels.moc"
