// The editor killed without warning, again and again, while it edits and while it saves a large
// patch: the saved file must always be a whole patch, the old one or the new one, and the next
// start must bring back the edits up to the last autosave.
//
// The editor that is killed is this program started again in its editing role: the editor's
// own CenterData with its autosave timer (at one second) and its file commands, editing
// through the maps' journal the way the pixel managers do.

#include "app/centerdata.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "persistence/patchfile.h"
#include "pixel/pixelbundle.h"
#include "pixel/pixeledits.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int BASE_ROWS = 300; // 300 rows of 100 pixels: 30 000 pixels to save each time
constexpr int ROW = 100;
constexpr int EDIT_PIXELS = 10;
constexpr int SAVE_EVERY = 100;

PatchData basePatch()
{
    PatchData patch;
    MapData &map = patch.maps[0];
    map.z = 0;
    map.width = map.height = 40 * 1000;
    int universe = 0;
    GroupData *group = nullptr;
    for (int row = 0; row < BASE_ROWS; ++row) {
        for (int column = 0; column < ROW; ++column) {
            if (!group || group->pixels.size() == 170) {
                group = &map.groups[universe];
                group->universe = universe++;
            }
            PixelData pixel;
            pixel.position = QPointF(40 * column, 40 * row);
            pixel.color = QColor(Qt::green);
            pixel.universe = group->universe;
            pixel.channel = 3 * group->pixels.size();
            group->pixels.append(pixel);
        }
    }
    patch.currentUniverse = universe;
    return patch;
}

int editsIn(const PatchData &patch)
{
    return (patch.pixelCount() - BASE_ROWS * ROW) / EDIT_PIXELS;
}

// One line per event, written whole with one call so that a kill never leaves half a line.
void logLine(int fd, const QByteArray &line)
{
    const QByteArray whole = line + '\n';
    (void)!::write(fd, whole.constData(), size_t(whole.size()));
}

// The editing role: edits every few milliseconds, saves every few edits, autosaves on its
// timer, and logs each finished save and autosave with the number of edits it holds.
int runEditingRole(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const int fd = ::open(QDir(folder).filePath("events.log").toLocal8Bit().constData(),
                          O_WRONLY | O_CREAT | O_APPEND, 0644);
    CenterData center;
    PatchMapCollection *collection = center.patchMapCollection();
    collection->loadPatchData(basePatch());
    const QString savedUrl
            = QUrl::fromLocalFile(QDir(folder).filePath("saved.zorpatch")).toString();
    int edits = 0;
    QObject::connect(&center, &CenterData::autosaved,
                     [&] { logLine(fd, "autosaved " + QByteArray::number(edits)); });
    QObject::connect(&center, &CenterData::patchSaved,
                     [&] { logLine(fd, "saved " + QByteArray::number(edits)); });
    logLine(fd, "started");

    DrawSettings settings;
    settings.direction = Draw::SNAKE_LEFT_RIGHT;
    settings.addressMethod = Draw::ASSIGN_ADDRESS_AUTO;
    settings.channelsPerUniverse = 510;
    QTimer editing;
    editing.setInterval(8);
    QObject::connect(&editing, &QTimer::timeout, [&] {
        PatchMap *map = collection->findPatchMap(0);
        QPainterPath path;
        path.addRect(QRectF(0, 40.0 * (BASE_ROWS + edits), 40.0 * EDIT_PIXELS, 40));
        const DrawRecord record = PixelEdits::draw(*map->pixelBundle(), path, settings);
        map->pixelsDrawn(record);
        ++edits;
        if (edits % SAVE_EVERY == 0) {
            logLine(fd, "saving " + QByteArray::number(edits));
            center.slotSavePatchFile(savedUrl);
        }
    });
    editing.start();
    return app.exec();
}

// The quitting role: one edit, then the application quits on its own, as when the session
// ends; with "clean" the window's close was agreed to first.
int runQuittingRole(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const bool clean = qstrcmp(argv[2], "clean") == 0;
    CenterData center;
    PatchMapCollection *collection = center.patchMapCollection();
    PatchData patch;
    patch.maps[0].z = 0;
    patch.maps[0].width = patch.maps[0].height = 4000;
    collection->loadPatchData(patch);
    QTimer::singleShot(0, [&] {
        DrawSettings settings;
        settings.channelsPerUniverse = 510;
        QPainterPath path;
        path.addRect(QRectF(0, 0, 40.0 * EDIT_PIXELS, 40));
        PatchMap *map = collection->findPatchMap(0);
        map->pixelsDrawn(PixelEdits::draw(*map->pixelBundle(), path, settings));
        if (clean)
            center.noteCleanExit();
        QCoreApplication::quit();
    });
    return app.exec();
}

struct Events
{
    bool started = false;
    int savesBegun = 0;
    int lastAutosave = -1;
    QVector<int> saves;
};

Events readEvents(const QString &path)
{
    Events events;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return events;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.value(0) == "started")
            events.started = true;
        else if (words.value(0) == "autosaved")
            events.lastAutosave = words.value(1).toInt();
        else if (words.value(0) == "saving")
            ++events.savesBegun;
        else if (words.value(0) == "saved")
            events.saves.append(words.value(1).toInt());
    }
    return events;
}

} // namespace

class TestCrashRecovery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void killedEditorLosesNothingSaved();
    void quittingKeepsUnsavedWorkUnlessAgreed_data();
    void quittingKeepsUnsavedWorkUnlessAgreed();
};

void TestCrashRecovery::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // No autosave of an earlier run may be taken for one of this run.
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
}

void TestCrashRecovery::killedEditorLosesNothingSaved()
{
    QRandomGenerator random(20261218);
    int recovered = 0;
    int savedChecked = 0;
    for (int round = 0; round < 50; ++round) {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QProcess editor;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ZORPATCH3D_AUTOSAVE_SECONDS", "1");
        editor.setProcessEnvironment(environment);
        editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        editor.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--editing-role"), folder.path()});
        QVERIFY(editor.waitForStarted());
        const QString log = folder.filePath("events.log");
        QVERIFY(QTest::qWaitFor([&] { return readEvents(log).started; }, 20000));
        if (round % 2 == 0) {
            // Anywhere from the first edits to several autosaves and saves later.
            QTest::qWait(int(random.bounded(100, 2500)));
        } else {
            // In the middle of a save of the whole patch; each save is synced to the disk, which a
            // busy disk can hold up for seconds.
            const int nth = int(random.bounded(1, 3));
            QVERIFY(QTest::qWaitFor([&] { return readEvents(log).savesBegun >= nth; }, 60000));
            QThread::usleep(random.bounded(0, 30000));
        }
        ::kill(pid_t(editor.processId()), SIGKILL);
        QVERIFY(editor.waitForFinished(10000));
        QCOMPARE(editor.exitStatus(), QProcess::CrashExit);

        const Events events = readEvents(log);
        const QString saved = folder.filePath("saved.zorpatch");
        int savedEdits = -1;
        if (QFile::exists(saved)) {
            // The old patch or the new one, whole: one of the saves that was made or begun.
            PatchData onDisk;
            QCOMPARE(PatchFile::read(saved, onDisk), PatchFile::Ok);
            savedEdits = editsIn(onDisk);
            QCOMPARE(onDisk.pixelCount(), BASE_ROWS * ROW + savedEdits * EDIT_PIXELS);
            QCOMPARE(savedEdits % SAVE_EVERY, 0);
            QVERIFY(events.saves.isEmpty() || savedEdits >= events.saves.last());
            QVERIFY(savedEdits <= (events.saves.isEmpty() ? 0 : events.saves.last()) + SAVE_EVERY);
            ++savedChecked;
        } else {
            QVERIFY(events.saves.isEmpty());
        }
        // No half-written file is left beside it. A save is written unnamed and synced, then
        // linked under a temporary name and renamed over the old file; a kill between the link
        // and the rename leaves that whole copy behind, never a part of one.
        for (const QString &name : QDir(folder.path()).entryList(QDir::Files)) {
            if (name == "saved.zorpatch" || name == "events.log")
                continue;
            QVERIFY2(QRegularExpression(QStringLiteral("^saved\\.zorpatch\\.\\w{6}$"))
                             .match(name)
                             .hasMatch(),
                     qPrintable(name));
            PatchData leftover;
            QCOMPARE(PatchFile::read(folder.filePath(name), leftover), PatchFile::Ok);
            QCOMPARE(editsIn(leftover) % SAVE_EVERY, 0);
        }

        // The next start.
        CenterData next;
        if (next.recoveryAvailable()) {
            QVERIFY(next.recoverAutosave());
            const PatchData patch = next.patchMapCollection()->patchData();
            const int edits = editsIn(patch);
            QCOMPARE(patch.pixelCount(), BASE_ROWS * ROW + edits * EDIT_PIXELS);
            QVERIFY2(edits >= events.lastAutosave,
                     qPrintable(QStringLiteral("recovered %1 edits, autosaved %2")
                                        .arg(edits)
                                        .arg(events.lastAutosave)));
            QVERIFY(next.isModified());
            QVERIFY(!next.history()->canUndo());
            next.discardAutosave();
            ++recovered;
        } else {
            // Nothing autosaved is lost: a later save holds it, or there was none.
            QVERIFY2(events.lastAutosave < 0 || savedEdits >= events.lastAutosave,
                     qPrintable(QStringLiteral("no recovery, autosaved %1, saved %2")
                                        .arg(events.lastAutosave)
                                        .arg(savedEdits)));
        }
    }
    qInfo("%d rounds recovered an autosave, %d found a saved file", recovered, savedChecked);
    // The rounds must have reached both the saves and the autosaves.
    QVERIFY(recovered > 10);
    QVERIFY(savedChecked > 10);
}

void TestCrashRecovery::quittingKeepsUnsavedWorkUnlessAgreed_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("kept");
    QTest::newRow("quit without asking") << "unasked" << true;
    QTest::newRow("window closed with consent") << "clean" << false;
}

void TestCrashRecovery::quittingKeepsUnsavedWorkUnlessAgreed()
{
    QFETCH(QString, how);
    QFETCH(bool, kept);

    QProcess editor;
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    editor.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--quitting-role"), how});
    QVERIFY(editor.waitForFinished(20000));
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), 0);

    CenterData next;
    QCOMPARE(next.recoveryAvailable(), kept);
    if (kept) {
        QVERIFY(next.recoverAutosave());
        QCOMPARE(next.patchMapCollection()->patchData().pixelCount(), EDIT_PIXELS);
        next.discardAutosave();
    }
}

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--editing-role") == 0)
        return runEditingRole(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], "--quitting-role") == 0)
        return runQuittingRole(argc, argv);
    QGuiApplication app(argc, argv);
    TestCrashRecovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashrecovery.moc"
