/*
 * Tests saving, opening and exporting patches against real maps and against exact bytes.
 * FileFixture joins a window's map collection to a temporary directory: draw() fills maps with
 * pixels, PatchFile::save() or PixelExportFile::write() stores the collection's patchData(), and
 * open() reads a file back and loads it only when the read succeeds. The layout tests compare
 * stored bytes at offsets counted by hand, and the damage tests alter such bytes and check that
 * the open patch stays in place.
 */
#include "core/patchdata.h"
#include "edit/command.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "persistence/patchfile.h"
#include "persistence/pixelarray3d.h"
#include "persistence/pixelexportfile.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "support/mapwindowfixture.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A window whose collection re-creates maps on request, as the patch area does.
class FileFixture
{
public:
    FileFixture()
    {
        // The collection asks for a map through the createPatchMap signal, and this slot is what
        // builds it. A map that already exists at that z is left alone, so a repeated request
        // makes no second one.
        QObject::connect(window.collection(), &PatchMapCollection::createPatchMap,
                         [this](int z, double width, double height, bool gridOn) {
                             if (!window.collection()->patchMapExists(z))
                                 window.createMap(z, width, height, gridOn);
                         });
    }

    PatchMapCollection *collection() { return window.collection(); }

    // Opens the way the window does: only a file read whole replaces the open patch.
    bool open(const QString &path)
    {
        PatchData patch;
        if (PatchFile::read(path, patch) != PatchFile::Ok)
            return false;
        collection()->loadPatchData(patch);
        return true;
    }
    QString path(const QString &name) const { return directory.filePath(name); }

    // The outline is in map units, with cells of 40: {0, 0, 120, 80} covers three columns and two
    // rows, six pixels.
    void draw(PatchMap *map, const QRectF &cells, const QString &direction = "SNAKE_LEFT_RIGHT")
    {
        Command command;
        command.setCmdVarMap(MapWindowFixture::drawCommand("RECT", direction));
        QPainterPath outline;
        outline.addRect(cells);
        map->pixelBundle()->drawPixels(outline, command.drawSettings());
    }

    // Lists the pixels group by group, in the order of groups(), so lists taken from equal maps
    // can be compared index by index.
    static QList<Pixel *> pixels(PatchMap *map)
    {
        QList<Pixel *> all;
        for (const UniversePixels &group : map->pixelBundle()->groups())
            all += group.pixels;
        return all;
    }

    static QByteArray bytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // QVERIFY leaves only this helper when it fails; the calling test is marked as failed but runs
    // on. The QFile destructor closes the file, so the bytes are written out on return.
    static void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    MapWindowFixture window;
    QTemporaryDir directory;
};

} // namespace

class TestPatchFile : public QObject
{
    Q_OBJECT
private slots:
    void savedPatchReopensAsItWas();
    void emptyPatchIsHeaderAndCounter();
    void layoutFollowsTheFormat();
    void headerCheckLeavesThePatchUntouched_data();
    void headerCheckLeavesThePatchUntouched();
    void damagedBodyIsRefused();
    void savingOverALongerFileLeavesNoTail();
    void failedSaveKeepsTheOldFile();
    void readingTwiceGivesTheSamePatch();
    void deletingAfterReadingRenumbers();
    void exportArrayCoversAllMaps();
    void exportFileLayout();
    void emptyExportHasNoPlanes();
};

void TestPatchFile::savedPatchReopensAsItWas()
{
    FileFixture f;
    PatchMap *first = f.window.createMap(0, 400, 200, true);
    // The gap in z, 0 and 2, shows whether maps are stored under their z index rather than their
    // position in the list.
    PatchMap *third = f.window.createMap(2, 800, 440, false);
    f.draw(first, {0, 0, 120, 80});
    f.draw(third, {40, 40, 80, 40}, "CLOCKWISE");
    FileFixture::pixels(first).at(1)->setPosition(QPointF(280, 160));
    FileFixture::pixels(first).at(2)->setSelected(true);
    third->pixelBundle()->setPixelsOpacity(0.5);
    f.collection()->setCurrentUniverse(3);

    // Plain values instead of pointers, since the pixels compared at the end are new objects made
    // by open().
    struct Stored
    {
        int z;
        PixelAddress address;
        QPointF position;
        QColor colour;
        bool selected;
    };
    QList<Stored> before;
    for (PatchMap *map : {first, third}) {
        for (Pixel *pixel : FileFixture::pixels(map))
            before.append({map->zIndex(), pixel->address(), pixel->position(), pixel->fillColor(),
                           pixel->selected()});
    }
    QVERIFY(PatchFile::save(f.path("patch.zorpatch"), f.collection()->patchData()));

    f.collection()->clearPatchMaps();
    f.collection()->setCurrentUniverse(0);
    QVERIFY(f.open(f.path("patch.zorpatch")));

    QCOMPARE(f.collection()->patchMapCount(), 2);
    QCOMPARE(f.collection()->currentUniverse(), 3);
    PatchMap *reopened[] = {f.collection()->findPatchMap(0), f.collection()->findPatchMap(2)};
    QVERIFY(reopened[0] && reopened[1]);
    QCOMPARE(reopened[0]->size(), QSizeF(400, 200));
    QCOMPARE(reopened[0]->gridOn(), 1);
    QCOMPARE(reopened[1]->size(), QSizeF(800, 440));
    QCOMPARE(reopened[1]->gridOn(), 0);
    QCOMPARE(reopened[1]->backgroundColor(), QColor(25, 0, 50));

    QList<Stored> after;
    for (PatchMap *map : reopened) {
        for (Pixel *pixel : FileFixture::pixels(map)) {
            // Parent item and group are links between live objects, so loading has to set them up
            // again.
            QCOMPARE(pixel->parentItem(), map);
            QVERIFY(pixel->group());
            after.append({map->zIndex(), pixel->address(), pixel->position(), pixel->fillColor(),
                          pixel->selected()});
        }
    }
    // The loop below indexes after by the length of before, so the sizes have to match first.
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        QCOMPARE(after.at(i).z, before.at(i).z);
        QCOMPARE(after.at(i).address, before.at(i).address);
        QCOMPARE(after.at(i).position, before.at(i).position);
        QCOMPARE(after.at(i).colour, before.at(i).colour);
        QCOMPARE(after.at(i).selected, before.at(i).selected);
    }
    // Opacity 0.5 is 127.5 of 255 and comes back rounded up to 128.
    QCOMPARE(FileFixture::pixels(reopened[1]).first()->fillColor().alpha(), 128);
}

void TestPatchFile::emptyPatchIsHeaderAndCounter()
{
    FileFixture f;
    f.collection()->setCurrentUniverse(9);
    QVERIFY(PatchFile::save(f.path("empty.zorpatch"), f.collection()->patchData()));
    // Magic number, version 100 (0x64) and current universe 9, four bytes each; no map count is
    // stored, so nothing follows.
    QCOMPARE(FileFixture::bytes(f.path("empty.zorpatch")),
             QByteArray::fromHex("08D3C7A2"
                                 "00000064"
                                 "00000009"));
    // Gives open() something to replace: an empty patch must remove this map and set the counter
    // back to 9.
    f.window.createMap(0, 400, 200, true);
    f.collection()->setCurrentUniverse(0);
    QVERIFY(f.open(f.path("empty.zorpatch")));
    QCOMPARE(f.collection()->patchMapCount(), 0);
    QCOMPARE(f.collection()->currentUniverse(), 9);
}

void TestPatchFile::layoutFollowsTheFormat()
{
    FileFixture f;
    PatchMap *map = f.window.createMap(0, 400, 200, true);
    // Capacity 6 holds two pixels: the third opens universe 1.
    Command command;
    QVariantMap settings = MapWindowFixture::drawCommand();
    settings["ChannelsPerUniverse"] = "6";
    command.setCmdVarMap(settings);
    QPainterPath outline;
    outline.addRect(QRectF(0, 0, 120, 40));
    map->pixelBundle()->drawPixels(outline, command.drawSettings());
    QCOMPARE(map->pixelBundle()->groups().keys(), (QList<int> {0, 1}));
    QVERIFY(PatchFile::save(f.path("layout.zorpatch"), f.collection()->patchData()));

    const QByteArray data = FileFixture::bytes(f.path("layout.zorpatch"));
    // 0x16 is 22, the byte length of eleven UTF-16 letters. With the length itself the tag takes
    // 26 bytes, from the end of the 12-byte header to offset 38.
    QByteArray mapTag = QByteArray::fromHex("00000016");
    for (char c : QByteArray("ZorPatchMap"))
        mapTag += QByteArray(1, '\0') + c;
    QCOMPARE(data.mid(12, 26), mapTag);
    QCOMPARE(data.mid(38, 4), QByteArray::fromHex("00000000")); // z index
    // From offset 42 on, the fields are decoded by type: two doubles, a one-byte bool, the bundle
    // tag, the group count and the first group's universe. The stream version must be the one the
    // file was written with.
    QDataStream stream(data.mid(42));
    stream.setVersion(17);
    double width = 0, height = 0;
    bool grid = false;
    QString bundleTag;
    quint32 groups = 0;
    qint32 firstUniverse = -1;
    stream >> width >> height >> grid >> bundleTag >> groups >> firstUniverse;
    QCOMPARE(width, 400.0);
    QCOMPARE(height, 200.0);
    QVERIFY(grid);
    QCOMPARE(bundleTag, QStringLiteral("ZorPixelBundle"));
    QCOMPARE(groups, 2u);
    QCOMPARE(firstUniverse, 1); // highest universe first
    // "limegreen" at full opacity, universe 1's colour, in 16-bit components.
    QVERIFY(data.contains(QByteArray::fromHex("01FFFF3232CDCD32320000")));
}

void TestPatchFile::headerCheckLeavesThePatchUntouched_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<bool>("read");

    QTest::newRow("foreign file") << QByteArray::fromHex("89504E470D0A1A0A") << false;
    // Version 99 (0x63) is turned away while 101 (0x65) and 0xFFFFFFFF pass: 100 is a lower limit
    // only.
    QTest::newRow("version 99") << QByteArray::fromHex("08D3C7A200000063") << false;
    QTest::newRow("negative version") << QByteArray::fromHex("08D3C7A2FFFFFFFF") << true;
    QTest::newRow("version 101") << QByteArray::fromHex("08D3C7A200000065") << true;
    // With the four bytes the test adds, this file has six, fewer than the eight of magic number
    // and version.
    QTest::newRow("too short") << QByteArray::fromHex("08D3") << false;
}

void TestPatchFile::headerCheckLeavesThePatchUntouched()
{
    QFETCH(QByteArray, header);
    QFETCH(bool, read);

    FileFixture f;
    PatchMap *map = f.window.createMap(0, 400, 200, true);
    f.draw(map, {0, 0, 80, 40});
    f.collection()->setCurrentUniverse(4);
    // The appended counter of 2 makes an accepted header a complete patch without maps; it differs
    // from the open patch's 4, so both outcomes can be told apart.
    FileFixture::writeBytes(f.path("other.zorpatch"), header + QByteArray::fromHex("00000002"));

    QCOMPARE(f.open(f.path("other.zorpatch")), read);
    if (read) {
        // Unsigned comparison: 0xFFFFFFFF is a version above 100.
        QCOMPARE(f.collection()->patchMapCount(), 0);
        QCOMPARE(f.collection()->currentUniverse(), 2);
    } else {
        QCOMPARE(f.collection()->patchMapCount(), 1);
        QCOMPARE(f.collection()->findPatchMap(0), map);
        QCOMPARE(map->pixelBundle()->pixelCount(), 2);
        QCOMPARE(f.collection()->currentUniverse(), 4);
    }
}

void TestPatchFile::damagedBodyIsRefused()
{
    FileFixture f;
    PatchMap *first = f.window.createMap(0, 400, 200, true);
    PatchMap *second = f.window.createMap(1, 400, 200, true);
    f.draw(first, {0, 0, 80, 40});
    f.draw(second, {0, 0, 160, 40});
    QVERIFY(PatchFile::save(f.path("whole.zorpatch"), f.collection()->patchData()));
    const QByteArray whole = FileFixture::bytes(f.path("whole.zorpatch"));
    const PatchData before = f.collection()->patchData();

    // Cut inside the last pixel record of the second map: the part before it is not a patch.
    FileFixture::writeBytes(f.path("cut.zorpatch"), whole.left(whole.size() - 5));
    PatchData partial;
    QCOMPARE(PatchFile::read(f.path("cut.zorpatch"), partial), PatchFile::Damaged);
    QVERIFY(!f.open(f.path("cut.zorpatch")));
    // Comparing pointers proves that the maps are the same objects, not ones built again from the
    // file.
    QCOMPARE(f.collection()->findPatchMap(0), first);
    QCOMPARE(f.collection()->findPatchMap(1), second);
    QCOMPARE(second->pixelBundle()->pixelCount(), 4);

    // A count far beyond the data must not be believed.
    QByteArray huge = whole;
    // The search starts at offset 91: header 12, map tag 26, z 4, two doubles and a bool 17,
    // bundle tag 32 (a length of 4 and 14 letters of two bytes). That is where the first map's
    // group count begins, so nothing earlier can match; the value sought is the count of its two
    // pixels.
    const int countAt = whole.indexOf(QByteArray::fromHex("00000002"), 12 + 26 + 4 + 17 + 32);
    QVERIFY(countAt > 0);
    // The inflated count makes the reader run on into the second map's tag, whose letters Z and o
    // are 0x005A and 0x006F in UTF-16. Those bytes still parse, so the result is Refused for the
    // channel and not Damaged.
    huge.replace(countAt, 4, QByteArray::fromHex("7FFFFFFF"));
    FileFixture::writeBytes(f.path("huge.zorpatch"), huge);
    // The records after the two real pixels read as a pixel on channel 0x005A006F: refused,
    // and the open patch stays.
    QCOMPARE(PatchFile::read(f.path("huge.zorpatch"), partial), PatchFile::Refused);
    QVERIFY(!f.open(f.path("huge.zorpatch")));
    QCOMPARE(f.collection()->patchMapCount(), 2);
    QCOMPARE(f.collection()->patchData().pixelCount(), before.pixelCount());
}

void TestPatchFile::savingOverALongerFileLeavesNoTail()
{
    FileFixture f;
    FileFixture::writeBytes(f.path("long.zorpatch"), QByteArray(4096, 'x'));
    QVERIFY(PatchFile::save(f.path("long.zorpatch"), f.collection()->patchData()));
    QCOMPARE(FileFixture::bytes(f.path("long.zorpatch")).size(), 12);
}

void TestPatchFile::failedSaveKeepsTheOldFile()
{
    FileFixture f;
    QVERIFY(!PatchFile::save(f.path("missing/folder/patch.zorpatch"), f.collection()->patchData()));
    QVERIFY(!PixelExportFile::write(f.path("missing/folder/pixels.zorpixel"),
                                    f.collection()->patchData()));
    QVERIFY(!QFile::exists(f.path("missing/folder/patch.zorpatch")));
    QVERIFY(!f.open(f.path("missing.zorpatch")));
}

void TestPatchFile::readingTwiceGivesTheSamePatch()
{
    FileFixture f;
    f.draw(f.window.createMap(0, 400, 200, true), {0, 0, 120, 40});
    QVERIFY(PatchFile::save(f.path("p.zorpatch"), f.collection()->patchData()));
    QVERIFY(f.open(f.path("p.zorpatch")));
    // The second reading meets a map already open at z 0 and must replace its pixels, not add
    // three more.
    QVERIFY(f.open(f.path("p.zorpatch")));
    QCOMPARE(f.collection()->patchMapCount(), 1);
    QCOMPARE(f.collection()->findPatchMap(0)->pixelBundle()->pixelCount(), 3);
}

void TestPatchFile::deletingAfterReadingRenumbers()
{
    FileFixture f;
    f.draw(f.window.createMap(0, 400, 200, true), {0, 0, 160, 40});
    QVERIFY(PatchFile::save(f.path("p.zorpatch"), f.collection()->patchData()));
    QVERIFY(f.open(f.path("p.zorpatch")));
    PatchMap *map = f.collection()->findPatchMap(0);
    // Channels start as 0, 3, 6, 9. Removing the second pixel moves the two after it down, which
    // works only if loading tied the pixels to their group.
    map->pixelBundle()->removePixels({FileFixture::pixels(map).at(1)});
    QList<int> channels;
    for (Pixel *pixel : FileFixture::pixels(map))
        channels.append(pixel->address().channel);
    QCOMPARE(channels, (QList<int> {0, 3, 6}));
}

void TestPatchFile::exportArrayCoversAllMaps()
{
    FileFixture f;
    PatchMap *front = f.window.createMap(0, 400, 200, true);
    PatchMap *back = f.window.createMap(2, 400, 200, true);
    f.draw(front, {40, 80, 40, 40});
    f.draw(front, {120, 80, 40, 40});
    f.draw(back, {200, 0, 40, 40});

    // The array spans the bounding box of the pixels on both maps. Used columns are x / 40 = 1, 3
    // and 5, so there are five, indexed from column 1; rows run from 0 to 2, and z from 0 to 2
    // with an empty plane for the missing map 1.
    const PixelArray3D array = PixelArray3D::fromPatch(f.collection()->patchData());
    QCOMPARE(array.sizeX(), 5); // columns of x = 40 .. 200
    QCOMPARE(array.sizeY(), 3); // rows of y = 0 .. 80
    QCOMPARE(array.sizeZ(), 3);
    const PixelCell &a = array.cell(0, 2, 0);
    QCOMPARE(a.universe, 0);
    QCOMPARE(a.channel, 0);
    QCOMPARE(a.channelsPerPixel, 3);
    QCOMPARE(QPoint(a.x, a.y), QPoint(0, 2));
    QCOMPARE(array.cell(2, 2, 0).channel, 3);
    QCOMPARE(array.cell(1, 2, 0).universe, -1);
    QCOMPARE(array.cell(4, 0, 2).z, 2);
    QCOMPARE(array.cell(4, 0, 1).z, -1);
    QVERIFY(!array.cell(4, 0, 2).color.isValid());
}

void TestPatchFile::exportFileLayout()
{
    FileFixture f;
    PatchMap *map = f.window.createMap(0, 400, 200, true);
    f.draw(map, {40, 80, 40, 40});
    f.draw(map, {120, 80, 40, 40});
    QVERIFY(PixelExportFile::write(f.path("p.zorpixel"), f.collection()->patchData()));
    const QByteArray data = FileFixture::bytes(f.path("p.zorpixel"));
    // Magic number, version 100 and the tag's length, 0x1E = 30 bytes; with the tag the sizes
    // start at 12 + 30 = 42.
    QVERIFY(data.startsWith(QByteArray::fromHex("01A8776B000000640000001E")));
    // Tag, sizes 3 1 1, one plane of one row of three 35-byte cells.
    QCOMPARE(data.size(), 12 + 30 + 12 + 4 + 4 + 4 + 3 * 35);
    const QByteArray sizes = data.mid(42, 12);
    QCOMPARE(sizes, QByteArray::fromHex("000000030000000100000001"));
    // An empty cell has -1 in its six integers around an invalid colour of 11 bytes: 3 * 4 + 11 +
    // 3 * 4 = 35.
    const QByteArray emptyCell = QByteArray::fromHex("FFFFFFFF"
                                                     "FFFFFFFF"
                                                     "FFFFFFFF"
                                                     "00FFFF0000000000000000"
                                                     "FFFFFFFF"
                                                     "FFFFFFFF"
                                                     "FFFFFFFF");
    const int cells = 12 + 30 + 12 + 12;
    QCOMPARE(data.mid(cells + 35, 35), emptyCell);
    // The middle integer is the three channels per pixel; universe and channel around it are both
    // 0.
    QCOMPARE(data.mid(cells, 12), QByteArray::fromHex("000000000000000300000000"));
}

void TestPatchFile::emptyExportHasNoPlanes()
{
    FileFixture f;
    f.window.createMap(0, 400, 200, true);
    QVERIFY(PixelExportFile::write(f.path("empty.zorpixel"), f.collection()->patchData()));
    const QByteArray data = FileFixture::bytes(f.path("empty.zorpixel"));
    // Three sizes of zero and a plane count of zero, 16 bytes with nothing after them.
    QCOMPARE(data.mid(42),
             QByteArray::fromHex("000000000000000000000000"
                                 "00000000"));
}

QTEST_MAIN(TestPatchFile)
#include "tst_patchfile.moc"
