#include "app/commandline.h"
#include "core/patchdata.h"
#include "paperwork/addresstable.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "persistence/patchfile.h"
#include "persistence/pixelexportfile.h"
#include "pixel/pixelbundle.h"
#include "support/mapwindowfixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

DrawSettings settings(bool manual, int universe = 0)
{
    DrawSettings s;
    s.direction = Draw::SNAKE_LEFT_RIGHT;
    s.addressMethod = manual ? Draw::ASSIGN_ADDRESS_MANUAL : Draw::ASSIGN_ADDRESS_AUTO;
    s.channelsPerUniverse = 60; // 20 pixels a universe
    s.universe = universe;
    s.channelBegin = 0;
    s.channelEnd = 512;
    return s;
}

QPainterPath cells(int columns, int rows)
{
    QPainterPath path;
    path.addRect(QRectF(0, 0, columns * 40.0, rows * 40.0));
    return path;
}

QByteArray bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The real executable, with no display to find: the command line must not need one.
Run runEditor(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ZORPATCH3D_EXECUTABLE), arguments);
    Run run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void invocations_data();
    void invocations();
    void exportMatchesTheWindowsExport();
    void infoAsJsonDescribesThePatch();
    void tableMatchesTheWindowsTable_data();
    void tableMatchesTheWindowsTable();
    void tableNameMustSayItsFormat_data();
    void tableNameMustSayItsFormat();
    void windowIsGivenTheFirstPlainArgument_data();
    void windowIsGivenTheFirstPlainArgument();

private:
    QString path(const QString &name) const { return m_directory.filePath(name); }

    QTemporaryDir m_directory;
    QByteArray m_windowExport;
};

// Two maps drawn as the window draws them: 50 automatic pixels over three universes on z 0,
// and 10 manual pixels on universe 7 of z 1. A second patch puts manual pixels of universe 0
// on both maps, so that both drive the same addresses.
void TestCommandLine::initTestCase()
{
    QVERIFY(m_directory.isValid());
    {
        MapWindowFixture window;
        window.createMap(0, 400, 400, true)
                ->pixelBundle()
                ->drawPixels(cells(10, 5), settings(false));
        window.createMap(1, 400, 400, false)
                ->pixelBundle()
                ->drawPixels(cells(5, 2), settings(true, 7));
        QCOMPARE(window.collection()->patchData().pixelCount(), 60);
        QVERIFY(PatchFile::save(path("good.zorpatch"), window.collection()->patchData()));
        QVERIFY(PixelExportFile::write(path("window.zorpixel"), window.collection()->patchData()));
        m_windowExport = bytes(path("window.zorpixel"));
        QVERIFY(AddressTable::write(window.collection()->patchData(), path("window.csv")));
        QVERIFY(AddressTable::write(window.collection()->patchData(), path("window.json")));
        QVERIFY(!m_windowExport.isEmpty());
    }
    {
        MapWindowFixture window;
        window.createMap(0, 400, 400, true)
                ->pixelBundle()
                ->drawPixels(cells(2, 1), settings(true, 0));
        window.createMap(1, 400, 400, true)
                ->pixelBundle()
                ->drawPixels(cells(2, 1), settings(true, 0));
        QVERIFY(PatchFile::save(path("shared.zorpatch"), window.collection()->patchData()));
    }
    const QByteArray good = bytes(path("good.zorpatch"));
    QFile cut(path("damaged.zorpatch"));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    cut.write(good.left(good.size() - 7));
    cut.close();
    QFile foreign(path("foreign.zorpatch"));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    foreign.write("\x89PNG\r\n\x1a\n and more");
}

void TestCommandLine::invocations_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");

    QTest::newRow("help") << QStringList {"--help"} << 0 << "--export"
                          << "";
    QTest::newRow("version") << QStringList {"--version"} << 0 << "ZorPatch3D 2.2.1"
                             << "";
    QTest::newRow("info on a good file")
            << QStringList {"--info", "good.zorpatch"} << 0 << "2 maps, 4 universes, 60 pixels"
            << "";
    QTest::newRow("check a good file")
            << QStringList {"--check", "good.zorpatch"} << 0 << "good.zorpatch: ok"
            << "";
    QTest::newRow("check a file of shared addresses")
            << QStringList {"--check", "shared.zorpatch"} << 1 << ""
            << "universe 0 has channels used on more than one map";
    QTest::newRow("check a damaged file") << QStringList {"--check", "damaged.zorpatch"} << 1 << ""
                                          << "truncated or damaged";
    QTest::newRow("export a damaged file")
            << QStringList {"--export", "damaged.zorpatch", "damaged.zorpixel"} << 1 << ""
            << "truncated or damaged";
    QTest::newRow("info on a missing file") << QStringList {"--info", "missing.zorpatch"} << 2 << ""
                                            << "cannot be read";
    QTest::newRow("info on a foreign file") << QStringList {"--info", "foreign.zorpatch"} << 2 << ""
                                            << "not a patch file";
    QTest::newRow("unknown option") << QStringList {"--frobnicate", "good.zorpatch"} << 2 << ""
                                    << "Unknown option 'frobnicate'";
    QTest::newRow("export without OUT") << QStringList {"--export", "good.zorpatch"} << 2 << ""
                                        << "--export needs FILE and OUT";
    QTest::newRow("nothing to do") << QStringList {"--json", "good.zorpatch"} << 2 << ""
                                   << "nothing to do";
}

void TestCommandLine::invocations()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);

    for (QString &argument : arguments) {
        if (argument.endsWith(QLatin1String(".zorpatch")) || argument.endsWith(".zorpixel"))
            argument = path(argument);
    }
    const Run run = runEditor(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(QString::fromUtf8(run.out).contains(stdoutHas), run.out.constData());
    QVERIFY2(QString::fromUtf8(run.err).contains(stderrHas), run.err.constData());
    // Errors are one line each.
    if (exitCode == 2)
        QCOMPARE(run.err.count('\n'), 1);
    // A refused export writes nothing.
    QVERIFY(!QFile::exists(path("damaged.zorpixel")));
}

void TestCommandLine::exportMatchesTheWindowsExport()
{
    const Run run = runEditor({"--export", path("good.zorpatch"), path("cli.zorpixel")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(bytes(path("cli.zorpixel")), m_windowExport);
}

void TestCommandLine::infoAsJsonDescribesThePatch()
{
    const Run run = runEditor({"--info", "--json", path("good.zorpatch")});
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(run.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(root.value("totals").toObject().value("pixels").toInt(), 60);
    const QJsonArray maps = root.value("maps").toArray();
    QCOMPARE(maps.size(), 2);
    // 20 pixels of 3 channels fill a universe of 60 channels; the 50 pixels of z 0 run over
    // universes 0, 1 and 2.
    const QJsonArray first = maps.at(0).toObject().value("universes").toArray();
    QCOMPARE(first.size(), 3);
    QCOMPARE(first.at(0).toObject().value("pixels").toInt(), 20);
    QCOMPARE(first.at(0).toObject().value("lastChannel").toInt(), 59);
    QCOMPARE(first.at(2).toObject().value("pixels").toInt(), 10);
    QCOMPARE(first.at(2).toObject().value("freeChannels").toInt(), 30);
    const QJsonObject manual = maps.at(1).toObject().value("universes").toArray().at(0).toObject();
    QCOMPARE(manual.value("universe").toInt(), 7);
    QCOMPARE(manual.value("capacity").toInt(), 512);
    QCOMPARE(manual.value("freeChannels").toInt(), 512 - 30);
    QVERIFY(root.value("warnings").toArray().isEmpty());
}

void TestCommandLine::tableMatchesTheWindowsTable_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("csv") << "csv";
    QTest::newRow("json") << "json";
}

void TestCommandLine::tableMatchesTheWindowsTable()
{
    QFETCH(QString, suffix);
    const QString out = path("cli." + suffix);
    const Run run = runEditor({"--table", out, path("good.zorpatch")});
    QCOMPARE(run.exitCode, 0);
    const QByteArray written = bytes(out);
    QVERIFY(!written.isEmpty());
    QCOMPARE(written, bytes(path("window." + suffix)));
}

void TestCommandLine::tableNameMustSayItsFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("format"); // of what is written: "csv", "json" or nothing

    QTest::newRow("csv") << "out.csv" << 0 << "csv";
    QTest::newRow("json") << "out.json" << 0 << "json";
    QTest::newRow("upper case") << "OUT.CSV" << 0 << "csv";
    QTest::newRow("pdf") << "out.pdf" << 2 << "";
    QTest::newRow("txt") << "out.txt" << 2 << "";
    QTest::newRow("no suffix") << "out" << 2 << "";
    QTest::newRow("suffix in the folder only") << "tables.csv/out" << 2 << "";
}

// The format goes by the name; a name of neither format is refused before anything is written,
// even with other work asked for.
void TestCommandLine::tableNameMustSayItsFormat()
{
    QFETCH(QString, name);
    QFETCH(int, exitCode);
    QFETCH(QString, format);

    QTemporaryDir out;
    QVERIFY(QDir(out.path()).mkpath("tables.csv"));
    const QString target = out.filePath(name);
    const Run run = runEditor(
            {"--table", target, "--export", path("good.zorpatch"), out.filePath("x.zorpixel")});
    QCOMPARE(run.exitCode, exitCode);
    if (exitCode != 0) {
        QVERIFY2(run.err.contains(".csv or .json"), run.err.constData());
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY(!QFile::exists(target));
        QVERIFY(!QFile::exists(out.filePath("x.zorpixel")));
        return;
    }
    const QByteArray written = bytes(target);
    QCOMPARE(written, bytes(path("window." + format)));
}

void TestCommandLine::windowIsGivenTheFirstPlainArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file"); // relative to the working folder; empty for none

    QTest::newRow("none") << QStringList {} << "";
    QTest::newRow("relative") << QStringList {"facade.zorpatch"} << "facade.zorpatch";
    QTest::newRow("absolute") << QStringList {"/srv/jobs/facade.zorpatch"}
                              << "/srv/jobs/facade.zorpatch";
    QTest::newRow("a file URL") << QStringList {"file:///srv/jobs/with%20space.zorpatch"}
                                << "/srv/jobs/with space.zorpatch";
    QTest::newRow("after an option")
            << QStringList {"-reverse", "facade.zorpatch"} << "facade.zorpatch";
    QTest::newRow("the first of two") << QStringList {"a.zorpatch", "b.zorpatch"} << "a.zorpatch";
    QTest::newRow("options only") << QStringList {"-reverse", "-"} << "";
}

void TestCommandLine::windowIsGivenTheFirstPlainArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);

    arguments.prepend(QStringLiteral("ZorPatch3D"));
    const QString expected = file.isEmpty() ? QString() : QDir::current().absoluteFilePath(file);
    QCOMPARE(CommandLine::editorFile(arguments), expected);
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
