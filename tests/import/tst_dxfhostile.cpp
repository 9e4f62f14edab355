// Drawings made to stop a reader: endless angles, blocks inserting themselves, huge arrays and
// splines, millions of entities, files too large, and drawings that place nothing. Each is
// read in a child process under a time and a memory limit and must come back refused with a
// reason; through the placement the window keeps running while a drawing is read, shows the
// progress and can cancel it.

#include "edit/command.h"
#include "edit/pixelmanagedispatch.h"
#include "import/dxfdrawing.h"
#include "patchmap/patchmap.h"
#include "pixel/pixelbundle.h"
#include "support/mapwindowfixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define ZORPATCH3D_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORPATCH3D_ASAN 1
#endif
#endif

namespace {

// Memory a read may take beyond what the process holds already, and the time it may take.
constexpr qint64 MEMORY_LIMIT_BYTES = 768LL * 1024 * 1024;
constexpr int TIME_LIMIT_S = 60;

QString drawingPath(const QString &name)
{
    return QStringLiteral(ZORPATCH3D_TEST_DRAWINGS "/") + name;
}

qint64 virtualSize()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
}

struct LimitedRead
{
    QString outcome; // "read", or how the child ended
    int error = -1;
    QString text {};
};

// Reads the drawing in a forked child with its address space and its time capped, so that a
// reader that runs away ends the child, not the test run. AddressSanitizer reserves terabytes
// of address space, so under it only the time is capped.
LimitedRead readLimited(const QString &path)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {QStringLiteral("no pipe")};
    const qint64 ceiling = virtualSize() + MEMORY_LIMIT_BYTES;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
#ifndef ZORPATCH3D_ASAN
        const rlimit memory {rlim_t(ceiling), rlim_t(ceiling)};
        setrlimit(RLIMIT_AS, &memory);
#else
        Q_UNUSED(ceiling);
#endif
        alarm(TIME_LIMIT_S);
        const DxfDrawing drawing = DxfDrawing::read(path);
        const QByteArray answer
                = QByteArray::number(int(drawing.error())) + '\n' + drawing.errorText().toUtf8();
        qint64 written = 0;
        while (written < answer.size()) {
            const ssize_t n = write(pipeEnds[1], answer.constData() + written,
                                    size_t(answer.size() - written));
            if (n <= 0)
                break;
            written += n;
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    QByteArray answer;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, int(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return {WTERMSIG(status) == SIGALRM
                        ? QStringLiteral("ran past %1 s").arg(TIME_LIMIT_S)
                        : QStringLiteral("ended by signal %1 (memory past its limit, or a crash)")
                                  .arg(WTERMSIG(status))};
    const int split = answer.indexOf('\n');
    if (split < 0)
        return {QStringLiteral("no answer")};
    return {QStringLiteral("read"), answer.left(split).toInt(),
            QString::fromUtf8(answer.mid(split + 1))};
}

// A drawing of plain R12 entities, written fast enough for a test to make a large one.
void writeEntities(const QString &path, const QByteArray &entity, int count,
                   const QByteArray &tail = QByteArray())
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("0\nSECTION\n2\nENTITIES\n");
    QByteArray chunk;
    for (int i = 0; i < count; ++i) {
        chunk += entity;
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    file.write(tail);
    file.write("0\nENDSEC\n0\nEOF\n");
}

// Blocks each inserting the next, the last holding a line, the first inserted once: a chain
// of the given length from the main drawing.
void writeBlockChain(const QString &path, int length)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray text = "0\nSECTION\n2\nBLOCKS\n";
    for (int i = 0; i < length; ++i) {
        text += "0\nBLOCK\n2\nB" + QByteArray::number(i) + "\n10\n0\n20\n0\n";
        if (i + 1 < length)
            text += "0\nINSERT\n2\nB" + QByteArray::number(i + 1) + "\n10\n1\n20\n0\n";
        else
            text += "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
        text += "0\nENDBLK\n";
    }
    text += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nB0\n10\n0\n20\n0\n"
            "0\nENDSEC\n0\nEOF\n";
    QCOMPARE(file.write(text), qint64(text.size()));
}

QVariantMap dxfCommand()
{
    QVariantMap map = MapWindowFixture::drawCommand(QStringLiteral("DXF"));
    map.insert(QStringLiteral("DxfUnitsPerCell"), QStringLiteral("1"));
    map.insert(QStringLiteral("DxfPixelPitch"), QStringLiteral("50"));
    return map;
}

} // namespace

class TestDxfHostile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void hostileDrawingIsRefusedWithItsReason_data();
    void hostileDrawingIsRefusedWithItsReason();
    void placementReportsTheRefusalAndDrawsNothing_data();
    void placementReportsTheRefusalAndDrawsNothing();
    void partlyPlaceableDrawingNamesWhatIsLeftOut();
    void windowKeepsRunningWhileALargeDrawingIsRead();
    void cancelEndsTheReadingAndTheToolIsReadyAgain();

private:
    QTemporaryDir m_dir;
    QString m_tooManyLines;
    QString m_longChain;
    QString m_tooLargeFile;
    QString m_largeLegal;
};

void TestDxfHostile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_tooManyLines = m_dir.filePath(QStringLiteral("many_lines.dxf"));
    writeEntities(m_tooManyLines, "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n",
                  DxfLimits::MAX_ENTITIES + 1);
    // Far deeper than the limit and within the entity limit: deep enough to end the stack of a
    // reader that follows the chain before it measures it.
    m_longChain = m_dir.filePath(QStringLiteral("long_chain.dxf"));
    writeBlockChain(m_longChain, DxfLimits::MAX_ENTITIES - 10);
    // Past the size limit without taking the disk: the file is sparse.
    m_tooLargeFile = m_dir.filePath(QStringLiteral("huge.dxf"));
    QFile huge(m_tooLargeFile);
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QVERIFY(huge.resize(200LL * 1024 * 1024));
    huge.close();
    // Within every limit, but long to read: a circle among a great many texts, which cost
    // reading time and keep nothing.
    m_largeLegal = m_dir.filePath(QStringLiteral("large_legal.dxf"));
    writeEntities(m_largeLegal,
                  "0\nTEXT\n8\n0\n10\n1\n20\n1\n40\n0.2\n1\nnot an outline, only reading time\n",
                  400000, "0\nCIRCLE\n8\n0\n10\n2\n20\n2\n40\n2\n");
}

void TestDxfHostile::hostileDrawingIsRefusedWithItsReason_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");

    const auto row = [](const char *tag, const QString &file, DxfDrawing::Error error,
                        const char *reason) {
        QTest::newRow(tag) << file << int(error) << QString::fromUtf8(reason);
    };
    row("arc with an angle of 1e300", drawingPath("hostile_arc_angle.dxf"),
        DxfDrawing::NOTHING_PLACEABLE, "arc with an angle beyond");
    row("ellipse with an angle of 1e300", drawingPath("hostile_ellipse_angle.dxf"),
        DxfDrawing::NOTHING_PLACEABLE, "ellipse with an angle beyond");
    row("block inserting itself three times", drawingPath("hostile_self_insert.dxf"),
        DxfDrawing::NOTHING_PLACEABLE, "block \"SELF\", which inserts itself");
    row("blocks inserting each other", drawingPath("hostile_mutual_insert.dxf"),
        DxfDrawing::NOTHING_PLACEABLE, "which inserts itself");
    row("insert arrayed 30000 by 30000", drawingPath("hostile_array.dxf"), DxfDrawing::TOO_LARGE,
        "an insert of block \"DOT\" repeats it");
    row("spline of degree 3000", drawingPath("hostile_spline_degree.dxf"), DxfDrawing::TOO_LARGE,
        "a spline has degree 3000");
    row("blocks nested twenty deep", drawingPath("hostile_deep_nesting.dxf"), DxfDrawing::TOO_LARGE,
        "its blocks nest more than 16 deep");
    row("chain of 99990 blocks", m_longChain, DxfDrawing::TOO_LARGE,
        "its blocks nest more than 16 deep");
    row("blocks fanning out to 3^11 lines", drawingPath("hostile_fan_out.dxf"),
        DxfDrawing::TOO_LARGE, "its inserts expand to 177147 outlines");
    // No outline to count, so only the copies bound the time the expansion takes.
    row("blocks fanning out to 3^14 copies holding nothing",
        drawingPath("hostile_empty_fan_out.dxf"), DxfDrawing::TOO_LARGE,
        "its inserts expand to 7174453 copies of blocks, more than 1000000");
    row("polyline declaring 1.5e9 vertices", drawingPath("hostile_declared_count.dxf"),
        DxfDrawing::TOO_LARGE, "declares more than");
    row("count after a code line with junk", drawingPath("hostile_hidden_count.dxf"),
        DxfDrawing::TOO_LARGE, "declares more than");
    row("count after an entity name ended by a null byte", drawingPath("hostile_null_count.dxf"),
        DxfDrawing::TOO_LARGE, "declares more than");
    row("coordinate of 1e300", drawingPath("hostile_huge_coordinate.dxf"),
        DxfDrawing::NOTHING_PLACEABLE, "line with coordinates beyond");
    row("line of zero length", drawingPath("hostile_zero_line.dxf"), DxfDrawing::NOTHING_PLACEABLE,
        "line of zero length");
    row("circle of zero radius", drawingPath("hostile_zero_circle.dxf"),
        DxfDrawing::NOTHING_PLACEABLE, "circle of zero radius");
    row("spline through one point four times", drawingPath("hostile_zero_spline.dxf"),
        DxfDrawing::NOTHING_PLACEABLE, "spline of zero length");
    row("nan for a coordinate", drawingPath("hostile_nan.dxf"), DxfDrawing::NOTHING_PLACEABLE,
        "line with a value that is not a number");
    row("more lines than the limit", m_tooManyLines, DxfDrawing::TOO_LARGE,
        "it holds more than 100000 lines");
    row("file of 200 MB", m_tooLargeFile, DxfDrawing::TOO_LARGE, "the file is 200 MB");
}

void TestDxfHostile::hostileDrawingIsRefusedWithItsReason()
{
    QFETCH(QString, file);
    QFETCH(int, error);
    QFETCH(QString, reason);

    const LimitedRead read = readLimited(file);
    QCOMPARE(read.outcome, QStringLiteral("read"));
    QVERIFY2(read.text.contains(reason), qPrintable(read.text));
    QVERIFY2(read.text.contains(QFileInfo(file).fileName()), qPrintable(read.text));
    QCOMPARE(read.error, error);
}

void TestDxfHostile::placementReportsTheRefusalAndDrawsNothing_data()
{
    hostileDrawingIsRefusedWithItsReason_data();
}

// Each drawing of the table through the placement in a window: the reading leaves the window's
// thread at once, its refusal comes back as the message the window shows, nothing is drawn,
// and the window's timer goes on ticking before and after.
void TestDxfHostile::placementReportsTheRefusalAndDrawsNothing()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);

    MapWindowFixture window;
    PatchMap *map = window.createMap(0, 800, 800, true);
    window.command()->setCmdVarMap(dxfCommand());
    QSignalSpy failed(window.command(), &Command::dxfImportFailed);
    int ticks = 0;
    QTimer timer;
    timer.setInterval(5);
    connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
    timer.start();
    QTRY_VERIFY(ticks > 0);

    map->dispatcher()->mousePress({95, 50});
    window.command()->supplyDxfFile(QUrl::fromLocalFile(file).toString());
    QVERIFY(window.command()->isDxfReading());
    QCOMPARE(failed.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 30000);
    QVERIFY2(failed.first().first().toString().contains(reason),
             qPrintable(failed.first().first().toString()));
    QVERIFY(!window.command()->isDxfReading());
    QVERIFY(map->dispatcher()->visibleTrace().isEmpty());
    map->dispatcher()->onCmdAction(int(Command::CMD_ACTION_DONE));
    QCOMPARE(map->pixelBundle()->pixelCount(), 0);
    const int ticksAtRefusal = ticks;
    QTRY_VERIFY(ticks > ticksAtRefusal);

    // The tool is ready for the next drawing.
    QSignalSpy wanted(window.command(), &Command::dxfFileWanted);
    map->dispatcher()->mousePress({95, 50});
    QCOMPARE(wanted.count(), 1);
}

void TestDxfHostile::partlyPlaceableDrawingNamesWhatIsLeftOut()
{
    MapWindowFixture window;
    PatchMap *map = window.createMap(0, 800, 800, true);
    window.command()->setCmdVarMap(dxfCommand());
    QSignalSpy failed(window.command(), &Command::dxfImportFailed);
    map->dispatcher()->mousePress({95, 50});
    window.command()->supplyDxfFile(
            QUrl::fromLocalFile(drawingPath("partly_placeable.dxf")).toString());
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 30000);
    const QString message = failed.first().first().toString();
    QVERIFY2(message.contains("line of zero length") && message.contains("partly_placeable.dxf"),
             qPrintable(message));
    // The circle is there to place, and its extents alone set where it goes.
    QCOMPARE(map->dispatcher()->visibleTrace().boundingRect(), QRectF(80, 40, 160, 160));
    map->dispatcher()->onCmdAction(int(Command::CMD_ACTION_DONE));
    QVERIFY(map->pixelBundle()->pixelCount() > 0);
}

void TestDxfHostile::windowKeepsRunningWhileALargeDrawingIsRead()
{
    MapWindowFixture window;
    PatchMap *map = window.createMap(0, 800, 800, true);
    window.command()->setCmdVarMap(dxfCommand());
    QSignalSpy failed(window.command(), &Command::dxfImportFailed);
    QSignalSpy reading(window.command(), &Command::dxfReadingChanged);

    int ticks = 0;
    QList<double> progress;
    QTimer timer;
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, this, [&] {
        if (window.command()->isDxfReading()) {
            ++ticks;
            progress << window.command()->dxfReadProgress();
        }
    });
    timer.start();
    map->dispatcher()->mousePress({95, 50});
    window.command()->supplyDxfFile(QUrl::fromLocalFile(m_largeLegal).toString());
    QVERIFY(window.command()->isDxfReading());
    // A click while the drawing is read neither asks for a file nor moves anything.
    QSignalSpy wanted(window.command(), &Command::dxfFileWanted);
    map->dispatcher()->mousePress({300, 300});
    QCOMPARE(wanted.count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!window.command()->isDxfReading(), 60000);

    QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));
    QVERIFY(progress.last() > 0 && progress.last() <= 1);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(map->dispatcher()->visibleTrace().boundingRect(), QRectF(80, 40, 160, 160));
}

void TestDxfHostile::cancelEndsTheReadingAndTheToolIsReadyAgain()
{
    MapWindowFixture window;
    PatchMap *map = window.createMap(0, 800, 800, true);
    window.command()->setCmdVarMap(dxfCommand());
    QSignalSpy failed(window.command(), &Command::dxfImportFailed);
    QSignalSpy wanted(window.command(), &Command::dxfFileWanted);

    map->dispatcher()->mousePress({95, 50});
    window.command()->supplyDxfFile(QUrl::fromLocalFile(m_largeLegal).toString());
    QVERIFY(window.command()->isDxfReading());
    QMetaObject::invokeMethod(window.command(), "cancelDxfReading");
    QTRY_VERIFY_WITH_TIMEOUT(!window.command()->isDxfReading(), 10000);
    QCOMPARE(failed.count(), 0);
    QVERIFY(map->dispatcher()->visibleTrace().isEmpty());

    // Escape stops a reading the same way.
    map->dispatcher()->mousePress({95, 50});
    QCOMPARE(wanted.count(), 2);
    window.command()->supplyDxfFile(QUrl::fromLocalFile(m_largeLegal).toString());
    QVERIFY(window.command()->isDxfReading());
    map->dispatcher()->onCmdAction(int(Command::CMD_ACTION_CANCEL));
    QTRY_VERIFY_WITH_TIMEOUT(!window.command()->isDxfReading(), 10000);
    QVERIFY(map->dispatcher()->visibleTrace().isEmpty());

    // The next drawing is read and placed as usual.
    map->dispatcher()->mousePress({95, 50});
    QCOMPARE(wanted.count(), 3);
    window.command()->supplyDxfFile(QUrl::fromLocalFile(drawingPath("circle.dxf")).toString());
    QTRY_VERIFY_WITH_TIMEOUT(!window.command()->isDxfReading(), 10000);
    QCOMPARE(map->dispatcher()->visibleTrace().boundingRect(), QRectF(80, 40, 160, 160));
    QCOMPARE(failed.count(), 0);
}

QTEST_MAIN(TestDxfHostile)
#include "tst_dxfhostile.moc"
