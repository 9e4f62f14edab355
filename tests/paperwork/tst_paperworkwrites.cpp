// The paperwork as files on a disk that fills up, and the wiring sheet of the largest map the
// patch file admits. A tmpfs of a few pages in a private mount namespace plays the full disk;
// the huge sheet is drawn in a child process under memory and processor-time limits.

#include "app/centerdata.h"
#include "core/wholefile.h"
#include "paperwork/addresstable.h"
#include "paperwork/wiringsheet.h"
#include "patchmap/patchmapcollection.h"
#include "persistence/patchfile.h"
#include "support/gridpatch.h"
#include "support/privatedisk.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__)
constexpr bool ADDRESS_SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool ADDRESS_SANITIZED = true;
#else
constexpr bool ADDRESS_SANITIZED = false;
#endif
#else
constexpr bool ADDRESS_SANITIZED = false;
#endif

namespace {

constexpr qint64 DISK_BYTES = 8 * 1024 * 1024;
constexpr qint64 LEFT_FREE = 4 * 1024;
// The child's limits: the sheet of a huge map must fit in them, or be refused in them.
constexpr rlim_t MEMORY_LIMIT = 500ULL * 1024 * 1024;
constexpr rlim_t CPU_SECONDS = 5;
const char *const HUGE_SHEET = "ZORPATCH3D_TEST_HUGE_SHEET";
// Set when the child opens this patch file in the editor's data and exports from there.
const char *const HUGE_PATCH = "ZORPATCH3D_TEST_HUGE_PATCH";

const QDateTime kDate(QDate(2026, 3, 14), QTime(9, 26));

bool writePaperwork(const QString &kind, const QString &path, const PatchData &patch,
                    QString *error)
{
    if (kind == "csv" || kind == "json")
        return AddressTable::write(patch, path, error);
    const WiringSheet sheet(patch, "hall.zorpatch", kDate);
    return kind == "pdf" ? sheet.writePdf(path, QPageSize::A4, error)
                         : sheet.writeSvg(path, QPageSize::A4, error);
}

// A map of a billion units each way, with pixels at its corners.
PatchData hugeMapPatch()
{
    PatchData patch = gridPatch(4);
    MapData &map = patch.maps.first();
    map.width = 1e9;
    map.height = 1e9;
    map.groups.first().pixels.last().position = QPointF(1e9 - GRID_PITCH, 1e9 - GRID_PITCH);
    return patch;
}

QString run(const QString &program, const QStringList &arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return QString();
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// As the Export menu does it: the patch file opened in the editor's data, the sheet written
// from there.
bool exportFromEditor(const QString &patchPath, const QString &path, QString *error)
{
    CenterData center;
    center.setLang("en");
    QObject::connect(center.paperwork(), &PaperworkExport::failed,
                     [error](const QString &message) { *error = message; });
    center.slotOpenPatchFile(QUrl::fromLocalFile(patchPath).toString());
    if (center.patchMapCollection()->patchData().pixelCount() != 4) {
        *error = QStringLiteral("the patch did not open: ") + center.lastFileMessage();
        return false;
    }
    return center.paperwork()->exportWiringSheet(QUrl::fromLocalFile(path).toString());
}

// The child: limits first, then the sheet; exit 0 when written, 3 when refused with a reason.
int writeHugeSheet(int argc, char **argv, const QString &path)
{
    const rlimit memory {MEMORY_LIMIT, MEMORY_LIMIT};
    const rlimit cpu {CPU_SECONDS, CPU_SECONDS};
    if (::setrlimit(RLIMIT_CPU, &cpu) != 0)
        return 4;
    // AddressSanitizer reserves terabytes of address space for its shadow memory at start, so
    // a sanitized child runs under the time limit alone.
    if (!ADDRESS_SANITIZED && ::setrlimit(RLIMIT_AS, &memory) != 0)
        return 4;
    QGuiApplication app(argc, argv);
    QString error;
    const QString patchPath = qEnvironmentVariable(HUGE_PATCH);
    const bool written = patchPath.isEmpty()
            ? writePaperwork(QFileInfo(path).suffix(), path, hugeMapPatch(), &error)
            : exportFromEditor(patchPath, path, &error);
    if (written)
        return 0;
    fprintf(stderr, "%s\n", qPrintable(error));
    return error.isEmpty() ? 5 : 3;
}

} // namespace

class TestPaperworkWrites : public QObject
{
    Q_OBJECT
private slots:
    void earlierPaperworkSurvivesAFullDisk_data();
    void earlierPaperworkSurvivesAFullDisk();
    void gridLinesStayLegible_data();
    void gridLinesStayLegible();
    void hugeMapSheetFitsInLimits_data();
    void hugeMapSheetFitsInLimits();
};

void TestPaperworkWrites::earlierPaperworkSurvivesAFullDisk_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("pixels");
    // 200 pixels give a table still buffered whole when the file is closed.
    for (const char *kind : {"csv", "json", "pdf", "svg"}) {
        for (const int pixels : {200, 3000})
            QTest::addRow("%s, %d pixels", kind, pixels) << QString(kind) << pixels;
    }
}

void TestPaperworkWrites::earlierPaperworkSurvivesAFullDisk()
{
    QFETCH(QString, kind);
    QFETCH(int, pixels);
    if (!PrivateDisk::unavailableReason().isEmpty())
        QSKIP(qPrintable(PrivateDisk::unavailableReason()));
    PrivateDisk disk(DISK_BYTES);
    QVERIFY(disk.isMounted());
    const QString name = "earlier." + kind;
    const QString path = disk.filePath(name);
    QString error;
    QVERIFY2(writePaperwork(kind, path, gridPatch(3, 7), &error), qPrintable(error));
    const QByteArray earlier = PrivateDisk::contents(path);
    QVERIFY(disk.fillLeaving(LEFT_FREE));

    const PatchData patch = gridPatch(pixels);
    QVERIFY(!writePaperwork(kind, path, patch, &error));
    QCOMPARE(PrivateDisk::contents(path), earlier);
    QCOMPARE(disk.entries(), QStringList({name, "filler"}));
    QVERIFY2(error.contains(name) && error.contains("The disk is full"), qPrintable(error));

    QVERIFY(QFile::remove(disk.filePath("filler")));
    QVERIFY2(writePaperwork(kind, path, patch, &error), qPrintable(error));
    QVERIFY(PrivateDisk::contents(path).size() > earlier.size());
    QCOMPARE(disk.entries(), QStringList({name}));
}

void TestPaperworkWrites::gridLinesStayLegible_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("step");
    // The map area of a page 4000 units across: a line every 10 units at the least.
    QTest::newRow("100 cells") << 100.0 * GRID_PITCH << 50.0 * GRID_PITCH << 1;
    QTest::newRow("400 cells, just legible") << 400.0 * GRID_PITCH << 10.0 * GRID_PITCH << 1;
    QTest::newRow("401 cells") << 401.0 * GRID_PITCH << 10.0 * GRID_PITCH << 2;
    QTest::newRow("1000 cells, as the new-map dialog allows")
            << 1000.0 * GRID_PITCH << 1000.0 * GRID_PITCH << 5;
    QTest::newRow("tall: the height decides") << 10.0 * GRID_PITCH << 3000.0 * GRID_PITCH << 20;
    QTest::newRow("a billion units") << 1e9 << 1e9 << 200000;
}

void TestPaperworkWrites::gridLinesStayLegible()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(int, step);
    MapData map;
    map.width = width;
    map.height = height;
    QCOMPARE(WiringSheet::gridStep(map, QRectF(0, 0, 4000, 2000)), step);
}

void TestPaperworkWrites::hugeMapSheetFitsInLimits_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("fromEditor");
    QTest::newRow("pdf") << "pdf" << false;
    QTest::newRow("svg") << "svg" << false;
    // The map also goes through the editor's own map items before it reaches the sheet.
    QTest::newRow("pdf, opened in the editor") << "pdf" << true;
    QTest::newRow("svg, opened in the editor") << "svg" << true;
}

void TestPaperworkWrites::hugeMapSheetFitsInLimits()
{
    QFETCH(QString, kind);
    QFETCH(bool, fromEditor);
    QTemporaryDir dir;
    const QString path = dir.filePath("huge." + kind);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(HUGE_SHEET, path);
    if (fromEditor) {
        const QString patchPath = dir.filePath("huge.zorpatch");
        QVERIFY(PatchFile::save(patchPath, hugeMapPatch()));
        environment.insert(HUGE_PATCH, patchPath);
    }
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    // The processor-time limit ends it in 5 s of work; a child that waits on something
    // instead is ended here, long after.
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished(5000);
        QFAIL("the sheet of the huge map was still being written after 120 s");
    }
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    // A crash, the memory limit (bad_alloc ends in an abort) or the processor-time limit
    // (SIGXCPU) all end the child by a signal.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, qPrintable(errors));

    // The sheet names the patch it was drawn from.
    const QString header = QStringLiteral("Wiring sheet: %1, Layer 0 (Z 0)")
                                   .arg(fromEditor ? "huge.zorpatch" : "hall.zorpatch");
    if (kind == "pdf") {
        const QString text = run("pdftotext", {"-layout", path, "-"});
        QVERIFY2(text.contains(QRegularExpression("Grid lines every [1-9]0+ cells")),
                 qPrintable(text));
        QVERIFY(text.contains("4 pixels on this map"));
        QVERIFY2(text.contains(header), qPrintable(text));
    } else {
        QFile svg(path);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray content = svg.readAll();
        QVERIFY(QString::fromUtf8(content).contains(
                QRegularExpression("Grid lines every [1-9]0+ cells")));
        QVERIFY(content.contains("4 pixels on this map"));
        QVERIFY(content.contains(header.toUtf8()));
        // About 2 × 400 grid lines, not 2 × 25 million.
        QVERIFY2(content.size() < 1024 * 1024, qPrintable(QString::number(content.size())));
    }
}

int main(int argc, char **argv)
{
    const QString hugeSheet = qEnvironmentVariable(HUGE_SHEET);
    if (!hugeSheet.isEmpty())
        return writeHugeSheet(argc, argv, hugeSheet);
    PrivateDisk::enterPrivateNamespace();
    QGuiApplication app(argc, argv);
    TestPaperworkWrites test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_paperworkwrites.moc"
