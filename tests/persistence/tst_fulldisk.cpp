// Files of this system written onto a disk that fills up: the earlier file of that name stays
// byte for byte, the failure says the disk is full, and no temporary file is left behind. A
// tmpfs of a few pages in a private mount namespace plays the full disk.

#include "core/wholefile.h"
#include "persistence/patchfile.h"
#include "persistence/pixelexportfile.h"
#include "support/gridpatch.h"
#include "support/privatedisk.h"

#include <QCoreApplication>
#include <QtTest>

#include <functional>

namespace {

constexpr qint64 DISK_BYTES = 512 * 1024;
constexpr qint64 LEFT_FREE = 4 * 1024;

enum class Writer { PatchFile, PixelExport, Bytes };

// Writes the patch the way the writer does; true on success, status and text set either way.
bool writeWith(Writer writer, const QString &path, const PatchData &patch, WriteStatus &status,
               QString &text)
{
    switch (writer) {
    case Writer::PatchFile:
        return PatchFile::save(path, patch, &status);
    case Writer::PixelExport:
        // The free-space check before writing is left out: the disk fills up during the write.
        return PixelExportFile::writeWithin(path, patch, std::numeric_limits<qint64>::max(), &text);
    case Writer::Bytes: {
        QByteArray bytes;
        for (const GroupData &group : patch.maps.first().groups)
            for (const PixelData &pixel : group.pixels)
                bytes += QByteArray::number(pixel.channel) + ',';
        const bool written = WholeFile::write(path, bytes, &status);
        text = WholeFile::statusText(status);
        return written;
    }
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Writer)

class TestFullDisk : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void earlierFileSurvivesAFullDisk_data();
    void earlierFileSurvivesAFullDisk();
    void pixelExportRefusesWhatCannotFit();
    void readOnlyFolderIsNoDiskFull();
};

void TestFullDisk::init()
{
    if (!PrivateDisk::unavailableReason().isEmpty())
        QSKIP(qPrintable(PrivateDisk::unavailableReason()));
}

void TestFullDisk::earlierFileSurvivesAFullDisk_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<int>("pixels");
    // Under 16 KiB, everything is still buffered when the file is closed.
    QTest::newRow("patch file, 300 pixels") << Writer::PatchFile << 300;
    QTest::newRow("patch file, 3000 pixels") << Writer::PatchFile << 3000;
    QTest::newRow("pixel export, 300 pixels") << Writer::PixelExport << 300;
    QTest::newRow("pixel export, 3000 pixels") << Writer::PixelExport << 3000;
    QTest::newRow("bytes, 3000 pixels") << Writer::Bytes << 3000;
    QTest::newRow("bytes, 30000 pixels") << Writer::Bytes << 30000;
}

void TestFullDisk::earlierFileSurvivesAFullDisk()
{
    QFETCH(Writer, writer);
    QFETCH(int, pixels);
    PrivateDisk disk(DISK_BYTES);
    QVERIFY(disk.isMounted());
    const QString path = disk.filePath("earlier.out");
    WriteStatus status = WriteStatus::Written;
    QString text;
    QVERIFY(writeWith(writer, path, gridPatch(3, 7), status, text));
    const QByteArray earlier = PrivateDisk::contents(path);
    QVERIFY(!earlier.isEmpty());
    QVERIFY(disk.fillLeaving(LEFT_FREE));

    const PatchData patch = gridPatch(pixels);
    QVERIFY(!writeWith(writer, path, patch, status, text));
    QCOMPARE(PrivateDisk::contents(path), earlier);
    QCOMPARE(disk.entries(), QStringList({"earlier.out", "filler"}));
    if (writer == Writer::PixelExport) {
        QVERIFY2(text.contains("The disk is full"), qPrintable(text));
    } else {
        QCOMPARE(int(status), int(WriteStatus::DiskFull));
        QVERIFY(WholeFile::statusText(status).startsWith("The disk is full"));
    }

    // With room again, the same write goes through whole.
    QVERIFY(QFile::remove(disk.filePath("filler")));
    QVERIFY(writeWith(writer, path, patch, status, text));
    QCOMPARE(int(status), int(WriteStatus::Written));
    QVERIFY(PrivateDisk::contents(path) != earlier);
    if (writer == Writer::PatchFile) {
        PatchData read;
        QCOMPARE(PatchFile::read(path, read), PatchFile::Ok);
        QCOMPARE(read.maps.first().pixelCount(), pixels);
    }
    QCOMPARE(disk.entries(), QStringList({"earlier.out"}));
}

// The size is known before writing: an export larger than the room left is not begun.
void TestFullDisk::pixelExportRefusesWhatCannotFit()
{
    PrivateDisk disk(DISK_BYTES);
    QVERIFY(disk.isMounted());
    const QString path = disk.filePath("earlier.zorpixel");
    QVERIFY(PixelExportFile::write(path, gridPatch(3, 7)));
    const QByteArray earlier = PrivateDisk::contents(path);
    QVERIFY(disk.fillLeaving(LEFT_FREE));
    QString problem;
    QVERIFY(!PixelExportFile::write(path, gridPatch(3000), &problem));
    QVERIFY2(problem.contains("free"), qPrintable(problem));
    QCOMPARE(PrivateDisk::contents(path), earlier);
}

void TestFullDisk::readOnlyFolderIsNoDiskFull()
{
    PrivateDisk disk(DISK_BYTES);
    QVERIFY(disk.isMounted());
    const QString path = disk.filePath("earlier.zorpatch");
    QVERIFY(PatchFile::save(path, gridPatch(3, 7)));
    const QByteArray earlier = PrivateDisk::contents(path);
    QVERIFY(disk.makeReadOnly());
    WriteStatus status = WriteStatus::Written;
    QVERIFY(!PatchFile::save(path, gridPatch(40), &status));
    QCOMPARE(int(status), int(WriteStatus::CannotWrite));
    QCOMPARE(PrivateDisk::contents(path), earlier);
}

ZORPATCH3D_PRIVATE_DISK_TEST_MAIN(TestFullDisk, QCoreApplication)
#include "tst_fulldisk.moc"
