// Patch files and patches an attacker or a careless user could hand the editor: stored values
// the editor cannot use, paths that are not plain files, files far too large, and exports far
// too large for the target disk.

#include "core/patchdata.h"
#include "core/patchlimits.h"
#include "persistence/patchfile.h"
#include "persistence/pixelarray3d.h"
#include "persistence/pixelexportfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <limits>

// Builds patches in memory, most with one value out of range or far too large, and checks that
// reading or exporting them fails with a telling message and without side effects. The reading
// tests go through a real file: patchWith makes the patch, PatchFile::save writes it, and
// PatchFile::read must refuse it, so save has to accept values that read does not. The export
// tests take the expected size from PixelExportFile::fileBytes and compare it with the refusal or
// with the file written. The tests share one temporary root, in which init opens a new numbered
// folder before each run.
Q_DECLARE_METATYPE(PatchData)
Q_DECLARE_METATYPE(QVector<PixelData>)

namespace {

// channelsPerPixel keeps the default of PixelData; a test that needs another span sets it
// afterwards. Universe 0 matches the one group that patchWith creates, so the two helpers belong
// together.
PixelData pixelAt(double x, double y, int channel = 0)
{
    PixelData pixel;
    pixel.position = QPointF(x, y);
    pixel.color = QColor(Qt::red);
    pixel.universe = 0;
    pixel.channel = channel;
    return pixel;
}

// One map at z holding the pixels in universe 0.
PatchData patchWith(const QVector<PixelData> &pixels, int z = 0, double width = 400,
                    double height = 200)
{
    PatchData patch;
    // The layer is stored twice, as key of maps and in map.z, and both get the same value here.
    // The same goes for group 0 and its universe below.
    MapData &map = patch.maps[z];
    map.z = z;
    map.width = width;
    map.height = height;
    GroupData &group = map.groups[0];
    group.universe = 0;
    group.pixels = pixels;
    return patch;
}

// A file that cannot be opened gives the same empty array as an empty file, so callers have to
// notice emptiness through their own checks.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Compares the counter, map and group keys, map sizes, capacities, and the position and channel of
// the pixels in order. Colour, selection and channelsPerPixel are not looked at, so a true result
// says nothing about them. Sizes are compared exactly, positions with the tolerant comparison of
// QPointF.
bool samePatch(const PatchData &a, const PatchData &b)
{
    if (a.currentUniverse != b.currentUniverse || a.maps.keys() != b.maps.keys())
        return false;
    for (auto it = a.maps.cbegin(); it != a.maps.cend(); ++it) {
        // value() would give a default map for an unknown key, but the key lists were found equal
        // above, so the map exists. The returned temporary lives as long as the reference.
        const MapData &m = b.maps.value(it.key());
        if (m.width != it->width || m.height != it->height || m.groups.keys() != it->groups.keys())
            return false;
        for (auto g = it->groups.cbegin(); g != it->groups.cend(); ++g) {
            const GroupData &h = m.groups.value(g.key());
            // The pixel counts must be compared before the loop, which indexes both vectors with
            // the same i.
            if (h.pixels.size() != g->pixels.size()
                || h.channelsPerUniverse != g->channelsPerUniverse)
                return false;
            for (int i = 0; i < h.pixels.size(); ++i) {
                if (h.pixels[i].position != g->pixels[i].position
                    || h.pixels[i].channel != g->pixels[i].channel)
                    return false;
            }
        }
    }
    return true;
}

} // namespace

class TestHostileFiles : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void unusableValuesAreRefused_data();
    void unusableValuesAreRefused();
    void unknownColourSpecIsRefused_data();
    void unknownColourSpecIsRefused();
    void typedCapacityAbove512ReadsAs512();
    void valuesAtTheLimitsAreRead();
    void nonPlainFilesAreRefusedWithoutBlocking_data();
    void nonPlainFilesAreRefusedWithoutBlocking();
    void fileTooLargeForAnyPatchIsRefused();
    void pixelsAboveTheCapAreRefusedWithinTheByteLimit_data();
    void pixelsAboveTheCapAreRefusedWithinTheByteLimit();
    void everyStatusHasAMessage();

    void exportOfAHugeExtentIsRefusedWithItsSize_data();
    void exportOfAHugeExtentIsRefusedWithItsSize();
    void exportLargerThanTheFreeSpaceIsRefused();
    void exportOntoADiskThatFillsUpLeavesNoFile();
    void exportSizeIsKnownBeforeWriting_data();
    void exportSizeIsKnownBeforeWriting();
    void pixelsOffTheGridLinesAreNotDropped();
    void nonFinitePositionsExportWithoutUndefinedConversion();

private:
    // Each test works in a folder of its own; the data functions run before it exists.
    QString path(const QString &name) const { return QDir(m_work).filePath(name); }
    // Removed with everything in it when the test object is destroyed, so the tests need no
    // cleanup of their own.
    QTemporaryDir m_root;
    QString m_work;
    // Counts calls of init, not test functions: a function with three data rows uses up three
    // numbers.
    int m_tests = 0;
};

// Qt Test calls this before each data row as well as before each plain test. The counter rises
// before it is used, so the first folder is "1", and no run finds files of an earlier one. If a
// check fails here, the test itself is not run.
void TestHostileFiles::init()
{
    QVERIFY(m_root.isValid());
    m_work = m_root.filePath(QString::number(++m_tests));
    QVERIFY(QDir().mkpath(m_work));
}

// Each row carries the bytes of a file, not its path, because all rows are written to the same
// crafted.zorpatch and overwrite one another. Apart from the value named in the row, the patch is
// meant to be acceptable, so that the refusal can be put down to that value.
void TestHostileFiles::unusableValuesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // QVERIFY returns without a value and so cannot be used in a lambda that returns bytes; qFatal
    // ends the program instead of passing on an empty row, which would be refused for the wrong
    // reason.
    const auto file = [this](const PatchData &patch) {
        // path() would point to the folder of an earlier test, or nowhere, since init has not yet
        // run for this one.
        const QString p = m_root.filePath("crafted.zorpatch");
        if (!PatchFile::save(p, patch))
            qFatal("cannot write the crafted file");
        return bytesOf(p);
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();

    QTest::newRow("pixel at NaN") << file(patchWith({pixelAt(nan, 0)}));
    QTest::newRow("pixel at +inf") << file(patchWith({pixelAt(0, inf)}));
    QTest::newRow("pixel at -inf") << file(patchWith({pixelAt(-inf, 0)}));
    QTest::newRow("pixel at 1e308") << file(patchWith({pixelAt(1e308, 0)}));
    QTest::newRow("pixel at -1e308") << file(patchWith({pixelAt(0, -1e308)}));
    // The bad pixel comes second, after a good one: the reader must refuse the file even when part
    // of it has already proved usable.
    QTest::newRow("pixel at x = 2e9") << file(patchWith({pixelAt(0, 0), pixelAt(2e9, 0, 3)}));
    QTest::newRow("pixel at x = -2e9") << file(patchWith({pixelAt(-2e9, 0)}));
    // 2^30 is 1073741824, and a double holds the extra half exactly, so this value really lies
    // beyond it and is not rounded back.
    QTest::newRow("pixel just beyond 2^30") << file(patchWith({pixelAt(1073741824.5, 0)}));
    QTest::newRow("map at z = INT_MAX") << file(patchWith({pixelAt(0, 0)}, INT_MAX));
    QTest::newRow("map at z = INT_MIN") << file(patchWith({pixelAt(0, 0)}, INT_MIN));
    QTest::newRow("map at z = 100") << file(patchWith({pixelAt(0, 0)}, 100));
    QTest::newRow("map at z = -1") << file(patchWith({pixelAt(0, 0)}, -1));
    // The maps in these three rows have no pixels, which leaves the width or height as the only
    // ground for refusal.
    QTest::newRow("map width NaN") << file(patchWith({}, 0, nan, 200));
    QTest::newRow("map height -40") << file(patchWith({}, 0, 400, -40));
    QTest::newRow("map width 1e300") << file(patchWith({}, 0, 1e300, 200));
    {
        PatchData patch = patchWith({pixelAt(0, 0)});
        patch.maps[0].groups[0].channelsPerUniverse = INT_MIN;
        QTest::newRow("capacity INT_MIN") << file(patch);
        // Changing the patch again is harmless to the row above, which already holds its own
        // bytes.
        patch.maps[0].groups[0].channelsPerUniverse = -1;
        QTest::newRow("capacity -1") << file(patch);
    }
    // Channels run from 0 to 511, so 512 is the first one past the end.
    QTest::newRow("channel 512") << file(patchWith({pixelAt(0, 0, 512)}));
    QTest::newRow("channel -1") << file(patchWith({pixelAt(0, 0, -1)}));
    QTest::newRow("channel INT_MAX") << file(patchWith({pixelAt(0, 0, INT_MAX)}));
    {
        PatchData patch = patchWith({pixelAt(0, 0)});
        patch.maps[0].groups[0].pixels[0].channelsPerPixel = INT_MAX;
        QTest::newRow("pixel of INT_MAX channels") << file(patch);
        patch.maps[0].groups[0].pixels[0].channelsPerPixel = 0;
        QTest::newRow("pixel of no channels") << file(patch);
    }
    {
        PatchData patch = patchWith({pixelAt(0, 0)});
        patch.currentUniverse = INT_MAX;
        QTest::newRow("counter INT_MAX") << file(patch);
        patch.currentUniverse = -1;
        QTest::newRow("counter -1") << file(patch);
    }
}

void TestHostileFiles::unusableValuesAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFile out(path("hostile.zorpatch"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    // What the reader is handed is kept as it was.
    PatchData current = patchWith({pixelAt(40, 40), pixelAt(80, 40, 3)}, 2);
    current.currentUniverse = 7;
    const PatchData before = current;
    QString reason;
    // The target already holds a patch on layer 2 and a counter of 7. A reader that filled it
    // while parsing would leave traces that samePatch finds in the next step.
    QCOMPARE(PatchFile::read(path("hostile.zorpatch"), current, &reason), PatchFile::Refused);
    QVERIFY(samePatch(current, before));
    QVERIFY2(reason.startsWith(PatchFile::statusText(PatchFile::Refused)), qPrintable(reason));
    // The reason has to go on for more than ten characters after the general text, so that the
    // user learns what was wrong and not just that the file was refused.
    QVERIFY2(reason.size() > PatchFile::statusText(PatchFile::Refused).size() + 10,
             qPrintable(reason));
}

void TestHostileFiles::unknownColourSpecIsRefused_data()
{
    QTest::addColumn<int>("spec");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("invalid colour") << 0 << true;
    QTest::newRow("extended RGB, the last kind") << 5 << true;
    QTest::newRow("spec 6") << 6 << false;
    QTest::newRow("spec 9") << 9 << false;
    QTest::newRow("spec -1") << -1 << false;
}

void TestHostileFiles::unknownColourSpecIsRefused()
{
    QFETCH(int, spec);
    QFETCH(bool, accepted);
    QVERIFY(PatchFile::save(path("c.zorpatch"), patchWith({pixelAt(0, 0)})));
    QByteArray bytes = bytesOf(path("c.zorpatch"));
    // Red at full opacity: spec 1 (RGB), alpha, red, green, blue, padding.
    const QByteArray red = QByteArray::fromHex("01FFFFFFFF000000000000");
    // indexOf gives -1 when the pattern is absent, for instance because the file could not be
    // read. 0 is ruled out as well, as a colour record cannot open the file.
    const int at = bytes.indexOf(red);
    QVERIFY(at > 0);
    // Only the spec byte changes and the file keeps its length, so nothing but the spec can cause
    // a refusal. The cast to qint8 turns -1 into the byte FF.
    bytes[at] = char(qint8(spec));
    QFile out(path("c.zorpatch"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    PatchData patch;
    const PatchFile::Status status = PatchFile::read(path("c.zorpatch"), patch);
    QCOMPARE(status, accepted ? PatchFile::Ok : PatchFile::Refused);
    // The patch starts out empty, so a count of 0 shows that a refused file left no pixel in it.
    QCOMPARE(patch.pixelCount(), accepted ? 1 : 0);
    if (accepted) {
        // What was read is saved back byte for byte.
        QVERIFY(PatchFile::save(path("again.zorpatch"), patch));
        QCOMPARE(bytesOf(path("again.zorpatch")), bytes);
    }
}

// A capacity that is too large is lowered to 512 and the pixels are kept, unlike a negative one,
// which makes the whole file refused. INT_MAX is tried too, as the largest value the field can
// hold.
void TestHostileFiles::typedCapacityAbove512ReadsAs512()
{
    PatchData patch = patchWith({pixelAt(0, 0)});
    patch.maps[0].groups[0].channelsPerUniverse = 600;
    QVERIFY(PatchFile::save(path("600.zorpatch"), patch));
    PatchData read;
    QCOMPARE(PatchFile::read(path("600.zorpatch"), read), PatchFile::Ok);
    QCOMPARE(read.maps[0].groups[0].channelsPerUniverse, 512);
    QCOMPARE(read.pixelCount(), 1);

    patch.maps[0].groups[0].channelsPerUniverse = INT_MAX;
    QVERIFY(PatchFile::save(path("max.zorpatch"), patch));
    QCOMPARE(PatchFile::read(path("max.zorpatch"), read), PatchFile::Ok);
    QCOMPARE(read.maps[0].groups[0].channelsPerUniverse, 512);
}

// The counterpart of the refused values: the limits themselves must pass. A change that turns an
// inclusive comparison into an exclusive one fails here.
void TestHostileFiles::valuesAtTheLimitsAreRead()
{
    const double edge = PatchLimits::MAX_COORDINATE;
    PatchData patch = patchWith({pixelAt(-edge, edge, 0), pixelAt(edge, -edge, 509)},
                                PatchLimits::MAX_Z, edge, edge);
    patch.maps[0] = patchWith({pixelAt(0, 0, 511)}, 0).maps[0];
    // A pixel on channel 511 has room for one channel only, as 511 + 1 = 512 fills the universe.
    patch.maps[0].groups[0].pixels[0].channelsPerPixel = 1;
    // Zero is the lowest capacity accepted; -1 is among the refused values.
    patch.maps[0].groups[0].channelsPerUniverse = 0;
    patch.currentUniverse = PatchLimits::MAX_UNIVERSE_COUNTER;
    QVERIFY(PatchFile::save(path("edge.zorpatch"), patch));
    PatchData read;
    // Starts non-empty, so that the check for an empty reason proves that the reader cleared it.
    QString reason = "unset";
    QCOMPARE(PatchFile::read(path("edge.zorpatch"), read, &reason), PatchFile::Ok);
    QVERIFY(reason.isEmpty());
    QVERIFY(samePatch(read, patch));
}

void TestHostileFiles::nonPlainFilesAreRefusedWithoutBlocking_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << "fifo";
    QTest::newRow("folder") << "dir";
    QTest::newRow("character device") << "device";
}

void TestHostileFiles::nonPlainFilesAreRefusedWithoutBlocking()
{
    QFETCH(QString, kind);
    QString target = path("x.zorpatch");
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    else if (kind == "dir")
        QVERIFY(QDir().mkdir(target));
    else
        target = "/dev/zero";

    // A pipe opened for reading would wait here for a writer that never comes.
    PatchData current = patchWith({pixelAt(0, 0)});
    QString reason;
    // The kind of file must be found out before any content is read: /dev/zero delivers bytes
    // without end, so reading until the end of the file would never finish.
    QCOMPARE(PatchFile::read(target, current, &reason), PatchFile::NotRegularFile);
    QCOMPARE(current.pixelCount(), 1);
    // Here the reason is the bare status text, whereas a refused value adds its details to it.
    QCOMPARE(reason, PatchFile::statusText(PatchFile::NotRegularFile));
}

void TestHostileFiles::fileTooLargeForAnyPatchIsRefused()
{
    // A sparse file: its size is all that is read.
    QFile big(path("big.zorpatch"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(PatchFile::MAX_FILE_BYTES + 1));
    big.close();
    PatchData current = patchWith({pixelAt(0, 0)});
    QString reason;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(PatchFile::read(path("big.zorpatch"), current, &reason), PatchFile::TooLarge);
    QCOMPARE(current.pixelCount(), 1);
    // The message gives the actual size, grouped in digits as the locale does it, so the test
    // formats the number in the same way.
    QVERIFY2(reason.contains(QLocale().toString(PatchFile::MAX_FILE_BYTES + 1)),
             qPrintable(reason));

    // Exactly at the limit the file is read (and found not to be a patch file).
    QVERIFY(big.resize(PatchFile::MAX_FILE_BYTES));
    // The limit is inclusive: one byte more gives TooLarge, while this size gets as far as the
    // content, which is all zeros.
    QCOMPARE(PatchFile::read(path("big.zorpatch"), current), PatchFile::NotPatchFile);
}

void TestHostileFiles::pixelsAboveTheCapAreRefusedWithinTheByteLimit_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("accepted");
    // The rows with two maps rely on an even cap, because cap / 2 drops a remainder. With a cap of
    // 10 they hold 5 + 6 = 11 and 5 + 5 = 10 pixels; with 11 the first would hold 5 + 6 = 11 and
    // no longer be above the cap.
    const int cap = PatchLimits::MAX_PIXELS;
    QTest::newRow("one map, one above the cap") << cap + 1 << 0 << false;
    // The cap is for the whole patch: neither map passes it alone.
    QTest::newRow("two maps, one above together") << cap / 2 << cap / 2 + 1 << false;
    QTest::newRow("two maps, at the cap together") << cap / 2 << cap / 2 << true;
}

void TestHostileFiles::pixelsAboveTheCapAreRefusedWithinTheByteLimit()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, accepted);
    // One pixel shared by every copy: the vectors hold millions of pixels in little memory.
    const QVector<PixelData> firstPixels(first, pixelAt(40, 40, 3));
    const QVector<PixelData> secondPixels(second, pixelAt(80, 40, 6));
    PatchData big = patchWith(firstPixels, 0);
    if (second > 0)
        big.maps[1] = patchWith(secondPixels, 1).maps[1];
    QVERIFY(PatchFile::save(path("many.zorpatch"), big));
    // Releases the patch that was written before the reader builds its own, so that two large
    // patches are not held at once.
    big = PatchData();
    // The byte limit leaves room for more pixels than the cap: it is the count that refuses.
    QVERIFY(QFileInfo(path("many.zorpatch")).size() <= PatchFile::MAX_FILE_BYTES);

    PatchData current = patchWith({pixelAt(0, 0)});
    QString reason;
    const PatchFile::Status status = PatchFile::read(path("many.zorpatch"), current, &reason);
    if (accepted) {
        QCOMPARE(status, PatchFile::Ok);
        QCOMPARE(current.pixelCount(), first + second);
        return;
    }
    QCOMPARE(status, PatchFile::Refused);
    QCOMPARE(current.pixelCount(), 1);
    // The cap is expected in plain digits, without the locale's grouping that the message about
    // the file size uses.
    QVERIFY2(reason.contains(QString::number(PatchLimits::MAX_PIXELS)), qPrintable(reason));
}

void TestHostileFiles::everyStatusHasAMessage()
{
    QVERIFY(PatchFile::statusText(PatchFile::Ok).isEmpty());
    QSet<QString> texts;
    for (int s = PatchFile::CannotRead; s <= PatchFile::Refused; ++s) {
        const QString text = PatchFile::statusText(PatchFile::Status(s));
        QVERIFY2(!text.isEmpty(), qPrintable(QString::number(s)));
        texts.insert(text);
    }
    // The set drops equal texts, so this also proves that no two statuses share one. It counts on
    // Ok being 0, the values following without gaps and Refused being the last: if Refused were 5,
    // the values 1 to 5 would have to give five texts.
    QCOMPARE(texts.size(), int(PatchFile::Refused));
}

void TestHostileFiles::exportOfAHugeExtentIsRefusedWithItsSize_data()
{
    QTest::addColumn<QVector<PixelData>>("pixels");
    QTest::addColumn<int>("z");
    // With cells of 40 units, this makes 25 million columns and as many rows; at 35 bytes a cell
    // that is about 2.2e16 bytes.
    QTest::newRow("map 1e9 x 1e9, pixels at opposite corners")
            << QVector<PixelData> {pixelAt(0, 0), pixelAt(1e9 - 40, 1e9 - 40, 3)} << 0;
    // The corners are 4e9 units apart, more than a 32-bit int can hold, so the extent has to be
    // worked out in a wider type.
    QTest::newRow("pixels at +-2e9")
            << QVector<PixelData> {pixelAt(-2e9, -2e9), pixelAt(2e9, 2e9, 3)} << 0;
    QTest::newRow("a row of 2^30 units on the last layer")
            << QVector<PixelData> {pixelAt(-1073741824.0, 0), pixelAt(1073741824.0, 40, 3)}
            << PatchLimits::MAX_Z;
}

void TestHostileFiles::exportOfAHugeExtentIsRefusedWithItsSize()
{
    QFETCH(QVector<PixelData>, pixels);
    QFETCH(int, z);
    const PatchData patch = patchWith(pixels, z, 1e9, 1e9);
    // The size comes from arithmetic alone; building the cells of such a patch would exhaust the
    // memory. The rows stay below the range of qint64, which the conversion for the message
    // further down depends on.
    const quint64 expected = PixelExportFile::fileBytes(patch);
    QVERIFY(expected > PixelExportFile::MAX_BYTES);

    QString problem;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!PixelExportFile::write(path("huge.zorpixel"), patch, &problem));
    QVERIFY(!QFile::exists(path("huge.zorpixel")));
    // Looks at the whole folder and not just the target name, so that a partly written file under
    // another name would show up too.
    QVERIFY(QDir(m_work).entryList(QDir::Files).isEmpty());
    QVERIFY2(problem.contains(QLocale().formattedDataSize(qint64(PixelExportFile::MAX_BYTES)))
                     && problem.contains(QLocale().formattedDataSize(qint64(expected))),
             qPrintable(problem));
}

void TestHostileFiles::exportLargerThanTheFreeSpaceIsRefused()
{
    // 31 layers of 50 x 20 cells: about 1 MB, against 100 kB free.
    PatchData patch;
    for (int z = 0; z < 31; ++z) {
        // The second pixel sits in column 49 and row 19, which stretches each layer to 50 x 20
        // cells although it holds just two pixels.
        PatchData layer = patchWith({pixelAt(0, 0), pixelAt(49 * 40, 19 * 40, 3)}, z);
        patch.maps.insert(z, layer.maps[z]);
    }
    const quint64 bytes = PixelExportFile::fileBytes(patch);
    // Written out by hand so that fileBytes is checked against an independent figure: a row takes
    // 4 + 50 * 35 = 1754 bytes, a layer 4 + 20 * 1754 = 35084, and 31 layers with the 58 bytes
    // before them 1087662.
    QCOMPARE(bytes, quint64(8 + 34 + 16 + 31 * (4 + 20 * (4 + 50 * 35))));
    QString problem;
    // The free space is passed in as a number, so this test needs no small disk.
    QVERIFY(!PixelExportFile::writeWithin(path("full.zorpixel"), patch, 100000, &problem));
    QVERIFY(!QFile::exists(path("full.zorpixel")));
    QVERIFY2(problem.contains(QLocale().formattedDataSize(qint64(bytes)))
                     && problem.contains(QLocale().formattedDataSize(100000)),
             qPrintable(problem));
    // With room enough it is written.
    QVERIFY(PixelExportFile::writeWithin(path("full.zorpixel"), patch, qint64(bytes), &problem));
    // The room given was exactly the size of the file, so a perfect fit counts as enough.
    QCOMPARE(quint64(QFileInfo(path("full.zorpixel")).size()), bytes);
}

// A file system of 256 kB, and an export that the free space measured before does not stop.
void TestHostileFiles::exportOntoADiskThatFillsUpLeavesNoFile()
{
    const QString mountPoint = path("small");
    QVERIFY(QDir().mkdir(mountPoint));
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=256k", "tmpfs", mountPoint}) != 0)
        QSKIP("mounting a small file system needs root");
    // A failed QVERIFY leaves the function early, and the guard unmounts even then. A folder that
    // is still a mount point could not be removed with the temporary root.
    const auto unmount = qScopeGuard([&] { QProcess::execute("umount", {mountPoint}); });

    PatchData patch = patchWith({pixelAt(0, 0), pixelAt(99 * 40, 99 * 40, 3)});
    const quint64 bytes = PixelExportFile::fileBytes(patch);
    // 100 x 100 cells give 58 + 4 + 100 * (4 + 100 * 35) = 350462 bytes, above the 307200 asked
    // for here and well above the 262144 of the disk.
    QVERIFY(bytes > 300 * 1024);
    const QString target = mountPoint + "/pixels.zorpixel";
    QString problem;
    // write goes by the real free space and refuses at once. writeWithin below is told that there
    // is room for the whole file, which gets it past that check and into the write that fails.
    QVERIFY(!PixelExportFile::write(target, patch, &problem));
    QVERIFY2(problem.contains(QLocale().formattedDataSize(qint64(bytes))), qPrintable(problem));

    // The disk fills up during the write: reported, and nothing is left behind.
    QVERIFY(!PixelExportFile::writeWithin(target, patch, qint64(bytes), &problem));
    QVERIFY(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
    QVERIFY2(problem.contains(QLocale().formattedDataSize(qint64(bytes)))
                     && problem.contains("full", Qt::CaseInsensitive),
             qPrintable(problem));
}

void TestHostileFiles::exportSizeIsKnownBeforeWriting_data()
{
    QTest::addColumn<PatchData>("patch");
    QTest::newRow("empty patch") << PatchData();
    QTest::newRow("one pixel") << patchWith({pixelAt(0, 0)});
    QTest::newRow("one pixel on layer 7") << patchWith({pixelAt(120, 80)}, 7);
    QTest::newRow("negative coordinates")
            << patchWith({pixelAt(-400, -80), pixelAt(0, 0, 3), pixelAt(400, 120, 6)});
    // The planes between two maps are stored as well: layers 0 to 3 with 21 x 11 cells make 58 + 4
    // * (4 + 11 * (4 + 21 * 35)) = 32590 bytes.
    PatchData layers = patchWith({pixelAt(0, 0)}, 0);
    layers.maps.insert(3, patchWith({pixelAt(800, 400)}, 3).maps[3]);
    QTest::newRow("two layers apart") << layers;
}

void TestHostileFiles::exportSizeIsKnownBeforeWriting()
{
    QFETCH(PatchData, patch);
    QVERIFY(PixelExportFile::write(path("p.zorpixel"), patch));
    const QByteArray data = bytesOf(path("p.zorpixel"));
    QCOMPARE(quint64(data.size()), PixelExportFile::fileBytes(patch));
    // The header's sizes account for every byte after it.
    QDataStream stream(data);
    qint32 magic, version, x, y, z;
    QString tag;
    // The fields must be read in the order in which they are stored. These two are plain integers,
    // which read the same under any stream version, so the version can be set after them.
    stream >> magic >> version;
    stream.setVersion(17);
    stream >> tag >> x >> y >> z;
    // One pixel at the origin gives 58 + 4 + 4 + 35 = 101 bytes. The factors are widened to qint64
    // before they are multiplied.
    QCOMPARE(qint64(data.size()),
             qint64(8 + 34 + 16) + qint64(z) * (4 + qint64(y) * (4 + qint64(x) * 35)));
}

// Positions are cut down to the cell they lie in, not rounded to the nearest: 39 / 40 gives cell 0
// and 41 / 40 cell 1. Rounding would put both pixels into cell 1, where one would replace the
// other.
void TestHostileFiles::pixelsOffTheGridLinesAreNotDropped()
{
    // Cells 0 and 1, 2 units apart.
    const PixelArray3D array
            = PixelArray3D::fromPatch(patchWith({pixelAt(39, 0), pixelAt(41, 0, 3)}));
    QCOMPARE(array.sizeX(), qint64(2));
    QCOMPARE(array.cell(0, 0, 0).channel, 0);
    QCOMPARE(array.cell(1, 0, 0).channel, 3);
}

// Converting NaN to an integer is undefined in C++, so it has to be caught before the cell is
// worked out. The pixel then lands in cell 0, 0, and the other one at 40, 40 in cell 1, 1, which
// makes the array 2 x 2.
void TestHostileFiles::nonFinitePositionsExportWithoutUndefinedConversion()
{
    // Such a patch cannot be read from a file; held in memory it still exports defined cells.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const PatchData patch = patchWith({pixelAt(nan, nan), pixelAt(40, 40, 3)});
    const PixelArray3D array = PixelArray3D::fromPatch(patch);
    QCOMPARE(array.sizeX(), qint64(2));
    QCOMPARE(array.sizeY(), qint64(2));
    QCOMPARE(array.cell(0, 0, 0).channel, 0);
    QCOMPARE(array.cell(1, 1, 0).channel, 3);
}

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
