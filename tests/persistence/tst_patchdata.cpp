#include "core/patchdata.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "persistence/patchfile.h"
#include "persistence/pixelarray3d.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"

#include <QTemporaryDir>
#include <QtTest>

// Patch files without any interface: no QML engine and no window exist in this test.
class TestPatchData : public QObject
{
    Q_OBJECT
private slots:
    void fileRoundTripKeepsEveryValue();
    void colourOfEverySpecSurvives_data();
    void colourOfEverySpecSurvives();
    void mapStoredTwiceIsMerged();
    void collectionWithoutInterfaceBuildsItsOwnMaps();
    void exportReadsThePlainPatch();

private:
    static PatchData samplePatch();
    static QByteArray fileBytes(const QString &path);
};

PatchData TestPatchData::samplePatch()
{
    PatchData patch;
    patch.currentUniverse = 3;
    for (int z : {0, 2}) {
        MapData &map = patch.maps[z];
        map.z = z;
        map.width = 400 + z;
        map.height = 200;
        map.gridOn = z == 0;
        for (int universe : {1, 5}) {
            GroupData &group = map.groups[universe];
            group.universe = universe;
            group.channelsPerUniverse = universe == 1 ? 510 : 512;
            group.reservedFlag = universe == 5;
            for (int i = 0; i < 3; ++i) {
                PixelData pixel;
                pixel.position = QPointF(40 * i, 40 * z);
                pixel.color = QColor(10 * i, universe, z, 255);
                pixel.universe = universe;
                pixel.channel = 3 * i;
                pixel.selected = i == 1;
                group.pixels.append(pixel);
            }
        }
    }
    return patch;
}

QByteArray TestPatchData::fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestPatchData::fileRoundTripKeepsEveryValue()
{
    QTemporaryDir directory;
    const QString path = directory.filePath("p.zorpatch");
    const PatchData patch = samplePatch();
    QVERIFY(PatchFile::save(path, patch));
    PatchData read;
    QCOMPARE(PatchFile::read(path, read), PatchFile::Ok);
    QVERIFY(read == patch);
}

void TestPatchData::colourOfEverySpecSurvives_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::newRow("rgb") << QColor(12, 34, 56);
    QTest::newRow("rgb, translucent") << QColor(200, 100, 50, 128);
    QTest::newRow("rgb, 16 bits") << QColor::fromRgba64(1, 2000, 65535, 30000);
    QTest::newRow("hsv") << QColor::fromHsv(300, 40, 200, 90);
    QTest::newRow("cmyk") << QColor::fromCmyk(10, 20, 30, 40);
    QTest::newRow("hsl") << QColor::fromHsl(120, 255, 60);
    QTest::newRow("extended rgb") << QColor::fromRgbF(0.25, 0.5, 0.75).toExtendedRgb();
    QTest::newRow("invalid") << QColor();
}

// The pixel records are decoded from the bytes, not through the stream: every colour spec
// must come back as it was written, beside the other values of its record.
void TestPatchData::colourOfEverySpecSurvives()
{
    QFETCH(QColor, colour);
    PatchData patch = samplePatch();
    QVector<PixelData> &pixels = patch.maps[2].groups[5].pixels;
    pixels[1].color = colour;
    pixels[1].channelsPerPixel = 4;
    pixels[1].position = QPointF(-12.5, 1e9);
    QTemporaryDir directory;
    const QString path = directory.filePath("p.zorpatch");
    QVERIFY(PatchFile::save(path, patch));
    PatchData read;
    QCOMPARE(PatchFile::read(path, read), PatchFile::Ok);
    const PixelData &back = read.maps[2].groups[5].pixels.at(1);
    QCOMPARE(back.color, colour);
    QCOMPARE(back.color.spec(), colour.spec());
    QCOMPARE(back.channelsPerPixel, 4);
    QCOMPARE(back.position, QPointF(-12.5, 1e9));
    QVERIFY(read == patch);
}

void TestPatchData::mapStoredTwiceIsMerged()
{
    QTemporaryDir directory;
    PatchData patch = samplePatch();
    QVERIFY(PatchFile::save(directory.filePath("a.zorpatch"), patch));
    QByteArray bytes = fileBytes(directory.filePath("a.zorpatch"));
    // The body after the counter holds the two map records; appending the body again stores
    // each map a second time.
    const QByteArray body = bytes.mid(8 + 4);
    QFile twice(directory.filePath("twice.zorpatch"));
    QVERIFY(twice.open(QIODevice::WriteOnly));
    twice.write(bytes + body);
    twice.close();

    PatchData read;
    QCOMPARE(PatchFile::read(directory.filePath("twice.zorpatch"), read), PatchFile::Ok);
    QCOMPARE(read.maps.size(), 2);
    QCOMPARE(read.maps[0].groups[1].pixels.size(), 6);
    QCOMPARE(read.maps[0].groups[1].pixels.mid(3), patch.maps[0].groups[1].pixels);
}

// Loading with nobody answering createPatchMap, as on a build server: the maps are made in
// C++, hold every pixel, and read back to the same values and the same file bytes.
void TestPatchData::collectionWithoutInterfaceBuildsItsOwnMaps()
{
    QTemporaryDir directory;
    const PatchData patch = samplePatch();
    PatchMapCollection collection;
    collection.loadPatchData(patch);
    QCOMPARE(collection.patchMapCount(), 2);
    QCOMPARE(collection.currentUniverse(), 3);
    PatchMap *map = collection.findPatchMap(2);
    QVERIFY(map);
    QCOMPARE(map->width(), 402.0);
    QCOMPARE(map->pixelBundle()->pixelCount(), 6);
    QCOMPARE(map->pixelBundle()->groups()[5].pixels.at(1)->address(), PixelAddress(5, 3));
    QVERIFY(collection.patchData() == patch);

    QVERIFY(PatchFile::save(directory.filePath("a.zorpatch"), patch));
    QVERIFY(PatchFile::save(directory.filePath("b.zorpatch"), collection.patchData()));
    QCOMPARE(fileBytes(directory.filePath("b.zorpatch")),
             fileBytes(directory.filePath("a.zorpatch")));

    // Deleting a layer works on maps made here too.
    QVERIFY(collection.removePatchMap(0));
    QCOMPARE(collection.patchMapCount(), 1);
}

void TestPatchData::exportReadsThePlainPatch()
{
    const PixelArray3D array = PixelArray3D::fromPatch(samplePatch());
    // Three columns, rows 0 to 2 (pixels at y 0 and 80) and planes 0 to 2.
    QCOMPARE(array.sizeX(), 3);
    QCOMPARE(array.sizeY(), 3);
    QCOMPARE(array.sizeZ(), 3);
    // Universe 5 is read after universe 1 and so replaces it on the shared cells.
    QCOMPARE(array.cell(1, 2, 2).universe, 5);
    QCOMPARE(array.cell(1, 2, 2).channel, 3);
    QCOMPARE(array.cell(0, 1, 0).universe, -1);
}

QTEST_MAIN(TestPatchData)
#include "tst_patchdata.moc"
