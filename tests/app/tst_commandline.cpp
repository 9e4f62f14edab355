/*
 * Runs the editor's executable with command-line options and compares exit codes, messages and
 * written files with what the same patch gives inside this process. Before the first test,
 * initTestCase draws patches with MapWindowFixture, saves them, and keeps the export, workspace,
 * models and tables made from the drawn collection as references. The tests then start the program
 * on the saved files, so a difference can come from saving, loading or the command itself. They
 * share one temporary folder, and some assert that a name is absent from it, so output names must
 * not collide. Only the choice of the window's file is tested by a direct call, to
 * CommandLine::editorFile.
 */
#include "app/commandline.h"
#include "core/patchdata.h"
#include "core/pixeltype.h"
#include "paperwork/addresstable.h"
#include "paperwork/qlcworkspace.h"
#include "paperwork/xlightsmodels.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "persistence/patchfile.h"
#include "persistence/pixelexportfile.h"
#include "pixel/pixelbundle.h"
#include "support/mapwindowfixture.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Settings shared by both patches. The universe matters to the manual maps, which pass 7 or 0; the
// automatic map leaves it at 0 and spreads its pixels over universes by itself.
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

// A rectangle covering whole cells of 40 units, one pixel each: cells(10, 5) is 400 by 200 units
// and gives 50 pixels.
QPainterPath cells(int columns, int rows)
{
    QPainterPath path;
    path.addRect(QRectF(0, 0, columns * 40.0, rows * 40.0));
    return path;
}

// A file that cannot be opened reads as empty, so two missing files would compare equal; callers
// that need the file to exist check that separately.
QByteArray bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Run
{
    // Stays -1 when the program did not finish by itself, a value that no test expects.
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
    // A platform set for the test run, such as offscreen, would be inherited and could hide that
    // the program needs a display.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    // The macro must expand to a string literal, because QStringLiteral is applied to it at
    // compile time.
    process.start(QStringLiteral(ZORPATCH3D_EXECUTABLE), arguments);
    Run run;
    // This is also false when the program could not be started, not only after 30 seconds.
    if (!process.waitForFinished(30000)) {
        process.kill();
        return run;
    }
    // QProcess gives no valid exit code after a crash, so a crash is reported as -1 too.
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
    void peerFilesMatchTheWindows();
    void peerFilesThatCannotBeWritten_data();
    void peerFilesThatCannotBeWritten();
    void infoAsJsonDescribesThePatch();
    void tableMatchesTheWindowsTable_data();
    void tableMatchesTheWindowsTable();
    void tableNameMustSayItsFormat_data();
    void tableNameMustSayItsFormat();
    void windowIsGivenTheFirstPlainArgument_data();
    void windowIsGivenTheFirstPlainArgument();
    void readdressWritesTheRenumberedPatch_data();
    void readdressWritesTheRenumberedPatch();

private:
    QString path(const QString &name) const { return m_directory.filePath(name); }

    QTemporaryDir m_directory;
    // References taken from the drawn collection in initTestCase and only read afterwards.
    QByteArray m_windowExport;
    QByteArray m_windowWorkspace;
    QVector<XmodelFile> m_windowModels;
};

// Two maps drawn as the window draws them: 50 automatic pixels over three universes on z 0,
// and 10 manual pixels on universe 7 of z 1. A second patch puts manual pixels of universe 0
// on both maps, so that both drive the same addresses.
void TestCommandLine::initTestCase()
{
    QVERIFY(m_directory.isValid());
    {
        // The braces end this window before the second is made, so the two patches share no maps.
        MapWindowFixture window;
        window.createMap(0, 400, 400, true)
                ->pixelBundle()
                ->drawPixels(cells(10, 5), settings(false));
        window.createMap(1, 400, 400, false)
                ->pixelBundle()
                ->drawPixels(cells(5, 2), settings(true, 7));
        // 50 automatic and 10 manual pixels; the counts expected further down all rest on this.
        QCOMPARE(window.collection()->patchData().pixelCount(), 60);
        QVERIFY(PatchFile::save(path("good.zorpatch"), window.collection()->patchData()));
        QVERIFY(PixelExportFile::write(path("window.zorpixel"), window.collection()->patchData()));
        m_windowExport = bytes(path("window.zorpixel"));
        m_windowWorkspace = QlcWorkspace::toXml(window.collection()->patchData());
        m_windowModels = XlightsModels::models(window.collection()->patchData());
        QVERIFY(AddressTable::write(window.collection()->patchData(), path("window.csv")));
        QVERIFY(AddressTable::write(window.collection()->patchData(), path("window.json")));
        QVERIFY(!m_windowExport.isEmpty());
    }
    {
        // Both maps get two pixels of three channels from channel 0, so channels 0 to 5 of
        // universe 0 are used twice.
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
    // The beginning stays intact, so the file is still recognised as a patch and fails as
    // truncated, not as foreign.
    cut.write(good.left(good.size() - 7));
    // Closing flushes the bytes, which the separate process must find on the disk.
    cut.close();
    QFile foreign(path("foreign.zorpatch"));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    // Begins as a PNG image does, so the file is refused as no patch at all. It is closed when the
    // function returns, before the first test starts.
    foreign.write("\x89PNG\r\n\x1a\n and more");
}

// The rows fix the meaning of the exit codes: 0 for success, 1 when a recognised patch is damaged
// or has conflicts, 2 when the command line is wrong or the file is missing or of another kind.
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
    // The four universes are 0, 1 and 2 on z 0 and 7 on z 1.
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
    // --json only changes how another command reports, so by itself it asks for no work.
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
        // The rows use bare names; those with one of the editor's suffixes are moved into the test
        // folder, while options go through unchanged.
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

void TestCommandLine::peerFilesMatchTheWindows()
{
    // Neither models nor new exists yet, so the command has to make the whole path.
    const QString folder = path("models/new");
    // Two outputs are asked for in one run, and the single patch at the end serves both.
    const Run run
            = runEditor({"--qlc", path("cli.qxw"), "--xmodel", folder, path("good.zorpatch")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!m_windowWorkspace.isEmpty());
    QCOMPARE(bytes(path("cli.qxw")), m_windowWorkspace);
    // Four strings: universes 0, 1 and 2 on z 0, universe 7 on z 1.
    QCOMPARE(m_windowModels.size(), 4);
    QStringList expected;
    for (const XmodelFile &file : qAsConst(m_windowModels)) {
        expected.append(file.fileName);
        QCOMPARE(bytes(QDir(folder).filePath(file.fileName)), file.xml);
    }
    expected.sort();
    // The loop compares the contents of the expected files; this comparison also fails on a
    // surplus file.
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
}

void TestCommandLine::peerFilesThatCannotBeWritten_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrHas");
    QTest::newRow("workspace of a damaged file")
            << QStringList {"--qlc", "out.qxw", "damaged.zorpatch"} << 1 << "truncated or damaged";
    // Unlike the models' folder, the folder of a workspace is not made on demand.
    QTest::newRow("workspace in a missing folder")
            << QStringList {"--qlc", "missing/out.qxw", "good.zorpatch"} << 1
            << "The QLC+ workspace cannot be saved";
    // The folder's name is already taken by a file, so no folder can be made there.
    QTest::newRow("models into a file")
            << QStringList {"--xmodel", "good.zorpatch", "good.zorpatch"} << 1
            << "the folder cannot be made";
    QTest::newRow("models without FILE")
            << QStringList {"--xmodel", "out"} << 2 << "give exactly one FILE";
}

void TestCommandLine::peerFilesThatCannotBeWritten()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, stderrHas);
    for (QString &argument : arguments) {
        // Everything but the two option names is a path here, including "out", which has no suffix
        // to know it by.
        if (argument != QLatin1String("--qlc") && argument != QLatin1String("--xmodel"))
            argument = path(argument);
    }
    const Run run = runEditor(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(QString::fromUtf8(run.err).contains(stderrHas), run.err.constData());
    QVERIFY(!QFile::exists(path("out.qxw")));
    // Even the folder must not appear when the command line is refused.
    QVERIFY(!QFile::exists(path("out")));
}

void TestCommandLine::infoAsJsonDescribesThePatch()
{
    const Run run = runEditor({"--info", "--json", path("good.zorpatch")});
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error;
    // The whole of stdout has to parse, so a stray message beside the JSON fails the test. After a
    // parse error the object is simply empty, which makes it harmless to check the error one line
    // later.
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
    // Channels count from 0: 20 pixels of 3 channels take 0 to 59.
    QCOMPARE(first.at(0).toObject().value("lastChannel").toInt(), 59);
    QCOMPARE(first.at(2).toObject().value("pixels").toInt(), 10);
    // The last universe gets the 50 - 40 = 10 pixels left over, 30 channels of its 60.
    QCOMPARE(first.at(2).toObject().value("freeChannels").toInt(), 30);
    const QJsonObject manual = maps.at(1).toObject().value("universes").toArray().at(0).toObject();
    QCOMPARE(manual.value("universe").toInt(), 7);
    // The limit of 60 channels applies to automatic addressing; a manual universe counts with all
    // 512, of which 10 pixels take 30.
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
    // Needed because bytes() returns an empty array for a missing file.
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
    // The suffix is matched without regard to case, and the file keeps the name as typed.
    QTest::newRow("upper case") << "OUT.CSV" << 0 << "csv";
    QTest::newRow("pdf") << "out.pdf" << 2 << "";
    QTest::newRow("txt") << "out.txt" << 2 << "";
    QTest::newRow("no suffix") << "out" << 2 << "";
    // Only the last part of the path counts; the dot in the folder's name gives no format.
    QTest::newRow("suffix in the folder only") << "tables.csv/out" << 2 << "";
}

// The format goes by the name; a name of neither format is refused before anything is written,
// even with other work asked for.
void TestCommandLine::tableNameMustSayItsFormat()
{
    QFETCH(QString, name);
    QFETCH(int, exitCode);
    QFETCH(QString, format);

    // A new folder for each row: the accepted rows write x.zorpixel, which the refused rows must
    // not find.
    QTemporaryDir out;
    // With this folder in place, "tables.csv/out" can only be refused for its name, not for a
    // missing folder.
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
    // The format column picks the reference, so OUT.CSV is compared with window.csv.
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
    // A URL is turned into a local path, with %20 decoded to a space.
    QTest::newRow("a file URL") << QStringList {"file:///srv/jobs/with%20space.zorpatch"}
                                << "/srv/jobs/with space.zorpatch";
    QTest::newRow("after an option")
            << QStringList {"-reverse", "facade.zorpatch"} << "facade.zorpatch";
    QTest::newRow("the first of two") << QStringList {"a.zorpatch", "b.zorpatch"} << "a.zorpatch";
    // A lone dash counts as an option too, not as a file name.
    QTest::newRow("options only") << QStringList {"-reverse", "-"} << "";
}

void TestCommandLine::windowIsGivenTheFirstPlainArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);

    // The program's name comes first, as in the application's own argument list, and must not be
    // taken for the file.
    arguments.prepend(QStringLiteral("ZorPatch3D"));
    // Relative names are resolved against the working folder; absoluteFilePath leaves an absolute
    // one as it is.
    const QString expected = file.isEmpty() ? QString() : QDir::current().absoluteFilePath(file);
    QCOMPARE(CommandLine::editorFile(arguments), expected);
}

// Layer 1 of good.zorpatch holds U7: two rows of five, wired as a snake from the top left.
void TestCommandLine::readdressWritesTheRenumberedPatch_data()
{
    // Successful rows describe layer 1 afterwards as universe, then column,row@channel for each
    // pixel.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("layer1");

    // The selection reads as layer, then two corner cells as column,row: the upper row of five on
    // z 1.
    const QStringList row0 {"--select", "1:0,0-4,0"};
    // What stays in U7 closes up. The snake runs back along the second row, so 4,1 came sixth, at
    // channel 15, and moves to channel 0 once the five before it have left.
    const QString rest = "U7: 4,1@0 3,1@3 2,1@6 1,1@9 0,1@12";
    QTest::newRow("a string to U8 C0") << row0 + QStringList {"--start", "8:0"} << 0
                                       << "5 pixels re-addressed, U8 C0 to U8 C12"
                                       << rest + "; U8: 0,0@0 1,0@3 2,0@6 3,0@9 4,0@12";
    // The last pixel of the wiring takes the start address, and the first ends at 30 + 4 * 3 = 42.
    QTest::newRow("wired from the other end")
            << row0 + QStringList {"--start", "8:30", "--order", "reverse"} << 0
            << "U8 C30 to U8 C42" << rest + "; U8: 4,0@30 3,0@33 2,0@36 1,0@39 0,0@42";
    // The track goes down each column in turn, and four channels a pixel give steps of 4: 0, 4, 8,
    // 12. The type belongs to the new U9 group; U7 keeps its three channels a pixel.
    QTest::newRow("along a track, as RGBW strips")
            << QStringList {"--select", "1:0,0-1,1",     "--start", "9:0",
                            "--order",  "unify-up-down", "--type",  "GRBW"}
            << 0 << "4 pixels re-addressed"
            << "U7: 2,0@0 3,0@3 4,0@6 4,1@9 3,1@12 2,1@15; U9/GRBW: 0,0@0 0,1@4 1,0@8 1,1@12";
    // The option shifts what is typed and what is reported, not what is stored: U9 on the command
    // line is universe 8 in the file.
    QTest::newRow("counted from 1")
            << row0 + QStringList {"--start", "9:0", "--universes-from", "1"} << 0
            << "U9 C0 to U9 C12" << rest + "; U8: 0,0@0 1,0@3 2,0@6 3,0@9 4,0@12";
    // Layer 0 has ten pixels a row and twenty a universe, so U1 starts with row 2. Channel 6
    // belongs to its third pixel, in column 2.
    QTest::newRow("onto layer 0's addresses")
            << row0 + QStringList {"--start", "1:6"} << 1
            << "U1 C6 is already used on layer 0 (column 2, row 2)"
            << "";
    // A pixel of three channels would need 511 to 513.
    QTest::newRow("past channel 511")
            << row0 + QStringList {"--start", "8:511"} << 1 << "U8 C511 runs past channel 511"
            << "";
    // The layer exists but was drawn only five cells wide and two high. This gives exit code 1,
    // while a layer that does not exist gives 2.
    QTest::newRow("cells without pixels") << QStringList {"--select", "1:7,7-8,8", "--start", "8:0"}
                                          << 1 << "no pixel in 1:7,7-8,8"
                                          << "";
    QTest::newRow("no start") << row0 << 2 << "--readdress needs --select, --start and --out"
                              << "";
    QTest::newRow("a start of no form")
            << row0 + QStringList {"--start", "8"} << 2 << "--start takes U:C"
            << "";
    QTest::newRow("an order of none") << row0 + QStringList {"--start", "8:0", "--order", "zigzag"}
                                      << 2 << "--order takes wiring, reverse or a track"
                                      << "";
    // The outline walks are draw directions too, but follow no area of cells.
    QTest::newRow("an outline walk as order")
            << row0 + QStringList {"--start", "8:0", "--order", "clockwise"} << 2
            << "--order takes wiring, reverse or a track" << "";
    QTest::newRow("a type of none")
            << row0 + QStringList {"--start", "8:0", "--type", "RGBA"} << 2 << "--type takes"
            << "";
    QTest::newRow("no such layer")
            << QStringList {"--select", "4:0,0-1,1", "--start", "8:0"} << 2 << "no map z 4"
            << "";
}

void TestCommandLine::readdressWritesTheRenumberedPatch()
{
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QFETCH(QString, layer1);

    const QString out = path("readdressed.zorpatch");
    // An accepted row leaves this file behind, and a refused row checks that there is none.
    QFile::remove(out);
    QStringList arguments {"--readdress", path("good.zorpatch")};
    arguments += options;
    // The row without --start goes without --out as well; the message it expects names all three
    // required options.
    if (options.contains("--start"))
        arguments += QStringList {"--out", out};
    const Run run = runEditor(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // The summary of a success goes to stdout, the reason for a refusal to stderr.
    const QString text = QString::fromUtf8(exitCode == 0 ? run.out : run.err);
    QVERIFY2(text.contains(said), qPrintable(text));
    if (exitCode != 0) {
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY(!QFile::exists(out));
        return;
    }
    PatchData written;
    QCOMPARE(PatchFile::read(out, written), PatchFile::Ok);
    PatchData original;
    QCOMPARE(PatchFile::read(path("good.zorpatch"), original), PatchFile::Ok);
    // Layer 0 was not selected and must come through unchanged.
    QCOMPARE(written.maps.value(0), original.maps.value(0));
    QStringList groups;
    // The expected text names U7 before U8, so the groups have to come in universe order.
    for (auto g = written.maps[1].groups.cbegin(); g != written.maps[1].groups.cend(); ++g) {
        QStringList pixels;
        // Positions are turned back into cells of 40 units: x = 160 is column 4.
        for (const PixelData &p : g->pixels)
            pixels << QStringLiteral("%1,%2@%3")
                              .arg(int(p.position.x() / 40))
                              .arg(int(p.position.y() / 40))
                              .arg(p.channel);
        QString head = QStringLiteral("U%1").arg(g.key());
        // Only a type other than the default is spelled out, hence "U8" but "U9/GRBW".
        const PixelType type {g->channelsPerPixel, g->colourOrder, g->whiteFirst};
        if (type != PixelType())
            head += QLatin1Char('/') + type.text();
        groups << head + ": " + pixels.join(' ');
    }
    QCOMPARE(groups.join("; "), layer1);
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
