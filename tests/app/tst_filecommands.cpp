/*
 * Drives CenterData through its new, open, save and export commands on real files in a temporary
 * folder, and checks that a failure costs neither the open patch nor the file already on disk.
 * samplePatch() builds the data, PatchFile::save() turns it into bytes, and contents are compared
 * as bytes instead of walking the structures. The commands take file URLs as strings; outcomes are
 * read back from signals, the document name, the modified flag and the last message. The full-disk
 * test, and the read-only test when run by the superuser, mount a small tmpfs and are skipped
 * where mounting is refused.
 */
#include "app/centerdata.h"
#include "patchmap/patchhistory.h"
#include "persistence/patchfile.h"
#include "support/gridpatch.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/mount.h>
#include <unistd.h>

namespace {

// Each map gets universes 1 and 2 with two pixels each, so the default patch has 2 x 2 x 2 = 8
// pixels. Everything is computed from the loop counters, so two calls with the same count can be
// compared with each other.
PatchData samplePatch(int mapCount = 2)
{
    PatchData patch;
    patch.currentUniverse = 3;
    for (int z = 0; z < mapCount; ++z) {
        MapData &map = patch.maps[z];
        map.z = z;
        map.width = 400;
        map.height = 200;
        // Only the first map has its grid on, so a sample of two or more maps holds both values of
        // the flag.
        map.gridOn = z == 0;
        for (int universe = 1; universe <= 2; ++universe) {
            GroupData &group = map.groups[universe];
            group.universe = universe;
            for (int i = 0; i < 2; ++i) {
                PixelData pixel;
                pixel.position = QPointF(40 * i, 40 * universe);
                pixel.color = QColor(20 * i, 50 * universe, 90);
                pixel.universe = universe;
                // For universe 2 the second pixel (i = 1) sits at (40, 80) with colour (20, 100,
                // 90) and channel 3; the first one has channel 0.
                pixel.channel = 3 * i;
                group.pixels.append(pixel);
            }
        }
    }
    return patch;
}

// An unreadable file gives the same empty result as an empty file. Comparing with bytes already
// checked to be non-empty therefore also fails when the file is gone.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Serialises the patch so that two patches can be compared with one QCOMPARE. The file at the path
// is overwritten and stays there; an empty result means that saving or reading back failed.
QByteArray patchBytes(const PatchData &patch, const QString &path)
{
    return PatchFile::save(path, patch) ? fileBytes(path) : QByteArray();
}

// A small filesystem of its own, unmounted again at the end.
class TmpfsMount
{
public:
    explicit TmpfsMount(const QString &where, const QByteArray &options) : m_where(where)
    {
        // mount() returns 0 on success. The result is stored and not asserted, so that a test can
        // skip itself where mounting is refused, and so that the destructor unmounts only what was
        // mounted here.
        m_mounted
                = ::mount("tmpfs", where.toLocal8Bit().constData(), "tmpfs", 0, options.constData())
                == 0;
    }
    ~TmpfsMount()
    {
        if (m_mounted)
            ::umount(m_where.toLocal8Bit().constData());
    }
    bool isMounted() const { return m_mounted; }
    bool remountReadOnly()
    {
        // MS_REMOUNT changes the flags of the mount already at this path and keeps its contents,
        // so a file written before the call can still be read after it.
        return ::mount("tmpfs", m_where.toLocal8Bit().constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                       nullptr)
                == 0;
    }

private:
    QString m_where;
    bool m_mounted = false;
};

} // namespace

class TestFileCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void failedOpenLeavesThePatch_data();
    void failedOpenLeavesThePatch();
    void openAndSaveNameTheDocument();
    void saveIntoReadOnlyFolderKeepsTheOldFile();
    void saveOntoFullDiskKeepsTheOldFile();
    void lastFileMessageTellsTheOutcome_data();
    void lastFileMessageTellsTheOutcome();
    void saveAndOpenRemoveTheAutosave_data();
    void saveAndOpenRemoveTheAutosave();

private:
    QTemporaryDir m_dir;
};

void TestFileCommands::initTestCase()
{
    // Test mode moves the QStandardPaths locations to test folders, away from those of the user
    // running the tests. It is set here, before the first CenterData exists.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

void TestFileCommands::failedOpenLeavesThePatch_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kind"); // "file", "folder" or "missing"
    QTest::addColumn<QString>("reason");

    const QString damaged = QStringLiteral("truncated or damaged");
    const QByteArray whole = patchBytes(samplePatch(), m_dir.filePath("whole.zorpatch"));
    // The rows below are made by damaging these bytes. With an empty array the loop at the end
    // would add no cuts at all, so stop here instead.
    QVERIFY(!whole.isEmpty());
    // The format keeps no count of maps, so a file cut right after a map, or right after the
    // universe counter, is a whole patch with fewer maps. Every other cut is caught.
    QSet<int> wholeAt {12};
    // The two-map file begins with the same bytes as the one-map file, so the length of the latter
    // is the offset at which the first map ends.
    wholeAt.insert(patchBytes(samplePatch(1), m_dir.filePath("one.zorpatch")).size());

    QTest::newRow("zero bytes") << QByteArray() << "file"
                                << "not a patch file";
    // Eight bytes are replaced by eight others, so the length stays right and only the start of
    // the file gives it away.
    QTest::newRow("wrong magic") << QByteArray::fromHex("89504E470D0A1A0A") + whole.mid(8) << "file"
                                 << "not a patch file";
    // Bytes 0 to 3 stay and bytes 4 to 7, the version, are replaced: the file is still recognised
    // as a patch and is refused for its version.
    QTest::newRow("wrong version")
            << whole.left(4) + QByteArray::fromHex("00000063") + whole.mid(8) << "file"
            << "older format";
    QTest::newRow("a folder") << QByteArray() << "folder"
                              << "not a plain file";
    QTest::newRow("missing") << QByteArray() << "missing"
                             << "cannot be read";
    // One byte behind the 12 bytes of header and counter changes and the length does not, so the
    // damage has to be noticed in the content, not by running out of data.
    QTest::newRow("foreign tag") << whole.left(16) + QByteArray("X") + whole.mid(17) << "file"
                                 << damaged;
    for (int cut = 1; cut < whole.size(); ++cut) {
        if (wholeAt.contains(cut))
            continue;
        // A cut at 7 leaves the version incomplete and is not taken for a patch file; a cut at 8
        // has the whole header and counts as damaged. The offset in the row name also keeps the
        // file names of the rows apart.
        QTest::addRow("cut at %d of %d", cut, int(whole.size()))
                << whole.left(cut) << "file"
                << (cut < 8 ? QStringLiteral("not a patch file") : damaged);
    }
}

void TestFileCommands::failedOpenLeavesThePatch()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    CenterData center;
    const QString good = m_dir.filePath("good.zorpatch");
    // Starts from a saved and named document, so that a failed open has contents, a name and an
    // unmodified state that it could spoil.
    center.patchMapCollection()->loadPatchData(samplePatch(1));
    center.slotSavePatchFile(QUrl::fromLocalFile(good).toString());
    QVERIFY(!center.isModified());
    const QByteArray before = patchBytes(center.patchMapCollection()->patchData(),
                                         m_dir.filePath("before.zorpatch"));

    // The row name is part of the path, so each row works on its own file. For the kind "missing"
    // neither branch below runs and nothing is created.
    QString path = m_dir.filePath(QStringLiteral("bad %1").arg(QTest::currentDataTag()));
    if (kind == "folder")
        QVERIFY(QDir().mkpath(path));
    else if (kind == "file")
        QVERIFY(writeBytes(path, bytes));

    QSignalSpy errors(&center, &CenterData::fileError);
    center.slotOpenPatchFile(QUrl::fromLocalFile(path).toString());
    // Exactly one report is expected. Its first argument is the title, its second the text, which
    // must name the path in the platform's notation and give the reason.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Open Failed"));
    const QString message = errors.at(0).at(1).toString();
    QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));

    QCOMPARE(patchBytes(center.patchMapCollection()->patchData(), m_dir.filePath("after.zorpatch")),
             before);
    QCOMPARE(center.documentName(), QStringLiteral("good.zorpatch"));
    QVERIFY(!center.isModified());
}

void TestFileCommands::openAndSaveNameTheDocument()
{
    CenterData center;
    QSignalSpy modified(&center, &CenterData::modifiedChanged);
    QCOMPARE(center.documentName(), QStringLiteral("Untitled"));
    center.patchMapCollection()->loadPatchData(samplePatch());
    // Loading through the collection is not an edit. The spy has seen no change up to here either,
    // as the count of 1 after the removal shows.
    QVERIFY(!center.isModified());

    // An edit makes the patch unsaved; undoing it makes it saved again.
    center.patchMapCollection()->removePatchMap(1);
    QVERIFY(center.isModified());
    QCOMPARE(modified.count(), 1);
    center.history()->undo();
    QVERIFY(!center.isModified());
    // Removes map 1 again, so that the save below has an unsaved change to settle and writes a
    // patch with one map.
    center.history()->redo();

    const QString path = m_dir.filePath("named.zorpatch");
    QSignalSpy saved(&center, &CenterData::patchSaved);
    center.slotSavePatchFile(QUrl::fromLocalFile(path).toString());
    QCOMPARE(saved.count(), 1);
    QVERIFY(!center.isModified());
    QCOMPARE(center.documentName(), QStringLiteral("named.zorpatch"));
    QCOMPARE(center.documentUrl(), QUrl::fromLocalFile(path).toString());
    QVERIFY(center.history()->canUndo()); // saving keeps the history

    CenterData other;
    other.slotOpenPatchFile(QUrl::fromLocalFile(path).toString());
    QCOMPARE(other.documentName(), QStringLiteral("named.zorpatch"));
    // The sample had two maps and one was removed before saving. The undo step that could bring it
    // back belongs to the first instance; an opened file starts with an empty history.
    QCOMPARE(other.patchMapCollection()->patchMapCount(), 1);
    QVERIFY(!other.history()->canUndo());
    other.slotNewPatchFile();
    QCOMPARE(other.documentName(), QStringLiteral("Untitled"));
    QCOMPARE(other.patchMapCollection()->patchMapCount(), 0);
    QVERIFY(!other.isModified());
}

void TestFileCommands::saveIntoReadOnlyFolderKeepsTheOldFile()
{
    const QString folder = m_dir.filePath("readonly");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/patch.zorpatch";
    const QByteArray old = patchBytes(samplePatch(1), path);
    QVERIFY(!old.isEmpty());

    // Permissions do not stop the superuser: there the folder is a filesystem mounted read-only.
    std::unique_ptr<TmpfsMount> mount;
    if (geteuid() == 0) {
        mount = std::make_unique<TmpfsMount>(folder, "size=1m");
        if (!mount->isMounted())
            QSKIP("Running as the superuser, and no filesystem may be mounted here to make a "
                  "folder read-only.");
        // The mount hides what the folder held before, so the old file is written again inside it.
        // This must come before the remount, after which nothing can be written.
        QVERIFY(writeBytes(path, old));
        QVERIFY(mount->remountReadOnly());
    } else {
        // Without the write permission no entry can be created or replaced in the folder. The
        // execute permission stays, because the old file must still be reachable for the
        // comparison at the end.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }

    CenterData center;
    center.patchMapCollection()->loadPatchData(samplePatch(2));
    QSignalSpy errors(&center, &CenterData::fileError);
    center.slotSavePatchFile(QUrl::fromLocalFile(path).toString());
    center.slotExportPixelsFile(QUrl::fromLocalFile(folder + "/pixels.zorpixel").toString());
    QCOMPARE(errors.count(), 2);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Save Failed"));
    QCOMPARE(errors.at(1).at(0).toString(), QStringLiteral("Export Failed"));
    for (const QList<QVariant> &error : errors)
        QVERIFY2(error.at(1).toString().contains("cannot be written"),
                 qPrintable(error.at(1).toString()));
    QCOMPARE(fileBytes(path), old);
    QVERIFY(!QFile::exists(folder + "/pixels.zorpixel"));
    // A failed save must not give the document the name of the file it could not write.
    QCOMPARE(center.documentName(), QStringLiteral("Untitled"));
    // The write permission comes back so that the temporary folder can be emptied and deleted.
    // With a mount there is nothing to restore: unmounting uncovers the original folder, whose
    // permissions were not touched.
    if (!mount)
        QFile::setPermissions(
                folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestFileCommands::saveOntoFullDiskKeepsTheOldFile()
{
    const QString folder = m_dir.filePath("small");
    QVERIFY(QDir().mkpath(folder));
    // Declared before the CenterData below and so destroyed after it: the unmount comes last. An
    // open file on the mount would make umount() fail.
    TmpfsMount mount(folder, "size=256k");
    if (!mount.isMounted())
        QSKIP("A full disk needs a small filesystem of its own, and mounting one is not "
              "permitted here (it needs the superuser or a mount namespace).");
    const QString path = folder + "/patch.zorpatch";
    const QByteArray old = patchBytes(samplePatch(1), path);
    QVERIFY(!old.isEmpty());

    // A patch far larger than the room left.
    PatchData large;
    // 4 maps x 100 universes x 170 pixels make 68 000 pixels. Even at four bytes each that is 272
    // 000 bytes, more than the 262 144 bytes of the whole filesystem. The largest x is 40 x 169 =
    // 6760, well inside the map.
    for (int z = 0; z < 4; ++z) {
        MapData &map = large.maps[z];
        map.z = z;
        map.width = map.height = 40000;
        for (int universe = 0; universe < 100; ++universe) {
            GroupData &group = map.groups[universe];
            group.universe = universe;
            for (int i = 0; i < 170; ++i) {
                PixelData pixel;
                pixel.position = QPointF(40 * i, 40 * universe);
                pixel.color = QColor(Qt::red);
                pixel.universe = universe;
                pixel.channel = 3 * i;
                group.pixels.append(pixel);
            }
        }
    }
    CenterData center;
    center.patchMapCollection()->loadPatchData(large);
    QSignalSpy errors(&center, &CenterData::fileError);
    center.slotSavePatchFile(QUrl::fromLocalFile(path).toString());
    center.slotExportPixelsFile(QUrl::fromLocalFile(folder + "/pixels.zorpixel").toString());
    QCOMPARE(errors.count(), 2);
    QVERIFY2(errors.at(0).at(1).toString().contains("disk is full"),
             qPrintable(errors.at(0).at(1).toString()));
    // The export knows its size before it writes, and says it does not fit.
    QVERIFY2(errors.at(1).at(1).toString().contains("but the disk has only"),
             qPrintable(errors.at(1).at(1).toString()));
    QCOMPARE(fileBytes(path), old);
    // Neither a partial export nor a leftover working file may be listed beside the old patch.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList {"patch.zorpatch"});
}

void TestFileCommands::lastFileMessageTellsTheOutcome_data()
{
    QTest::addColumn<QString>("action"); // "new", "open", "save", "export" or "table"
    QTest::addColumn<QString>("file"); // relative to the test folder
    QTest::addColumn<QString>("message");

    QTest::newRow("new") << "new"
                         << ""
                         << "New patch";
    QTest::newRow("open") << "open"
                          << "stored.zorpatch"
                          << "Opened stored.zorpatch";
    QTest::newRow("open missing")
            << "open"
            << "missing.zorpatch"
            << "Open Failed - missing.zorpatch: The file cannot be read. It may be missing, a "
               "folder, or not readable for you.";
    // The name comes without a suffix and the message shows it with one, so the command must add
    // it: .zorpatch here, .zorpixel for the export of the same name.
    QTest::newRow("save") << "save"
                          << "facade"
                          << "Saved facade.zorpatch";
    QTest::newRow("save into a missing folder")
            << "save"
            << "nowhere/facade.zorpatch"
            << "Save Failed - facade.zorpatch: The file cannot be written. The folder may be "
               "read-only or missing. The file was left as it was.";
    QTest::newRow("export") << "export"
                            << "facade"
                            << "Exported 1 356 pixels to facade.zorpixel";
    QTest::newRow("export of one pixel") << "export"
                                         << "one"
                                         << "Exported 1 pixel to one.zorpixel";
    QTest::newRow("address table") << "table"
                                   << "facade.csv"
                                   << "Exported 1 356 pixels to facade.csv";
    QTest::newRow("address table of one pixel") << "table"
                                                << "one.json"
                                                << "Exported 1 pixel to one.json";
}

void TestFileCommands::lastFileMessageTellsTheOutcome()
{
    QFETCH(QString, action);
    QFETCH(QString, file);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(PatchFile::save(dir.filePath("stored.zorpatch"), samplePatch()));
    // 1 356 pixels: the count is shown in groups of three digits.
    PatchData patch = samplePatch(1);
    QVector<PixelData> &pixels = patch.maps[0].groups[1].pixels;
    // Universe 2 of the sample brings two pixels, so universe 1 is filled up to 1354, and 1354 + 2
    // = 1356. The copies share place and channel with the first pixel and still count one by one.
    while (pixels.size() < 1356 - 2)
        pixels.append(pixels.first());

    CenterData center;
    // Rows whose file name starts with "one" need a patch of a single pixel, to reach the singular
    // wording of the message.
    center.patchMapCollection()->loadPatchData(file.startsWith("one") ? gridPatch(1) : patch);
    QSignalSpy changed(&center, &CenterData::lastFileMessageChanged);
    QVERIFY(center.lastFileMessage().isEmpty());
    const QString url = QUrl::fromLocalFile(dir.filePath(file)).toString();
    if (action == "new")
        center.slotNewPatchFile();
    else if (action == "open")
        center.slotOpenPatchFile(url);
    else if (action == "save")
        center.slotSavePatchFile(url);
    else if (action == "export")
        center.slotExportPixelsFile(url);
    else
        QVERIFY(center.paperwork()->exportAddressTable(url));
    // One command gives one change signal, so a status line bound to it does not flicker through
    // intermediate texts.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(center.lastFileMessage(), message);
}

void TestFileCommands::saveAndOpenRemoveTheAutosave_data()
{
    QTest::addColumn<bool>("open");
    QTest::newRow("save") << false;
    QTest::newRow("open") << true;
}

// Once the patch is in a file the user chose, an autosave of it would offer a stale recovery
// at the next start.
void TestFileCommands::saveAndOpenRemoveTheAutosave()
{
    QFETCH(bool, open);
    const QString path = m_dir.filePath(open ? "opened.zorpatch" : "saved.zorpatch");
    // The file exists in both cases: opening needs it, and saving then has to replace a file with
    // other contents.
    QVERIFY(PatchFile::save(path, samplePatch(1)));

    CenterData center;
    center.patchMapCollection()->loadPatchData(samplePatch());
    center.patchMapCollection()->removePatchMap(1);
    QVERIFY(center.isModified());
    QVERIFY(center.autosaveNow());
    // Kept in a variable before the command runs, so that the last check looks at this very file
    // whatever the command does to the document.
    const QString autosave = center.autosavePath();
    QVERIFY(QFileInfo::exists(autosave));

    if (open)
        center.slotOpenPatchFile(QUrl::fromLocalFile(path).toString());
    else
        center.slotSavePatchFile(QUrl::fromLocalFile(path).toString());
    QCOMPARE(center.documentName(), QFileInfo(path).fileName());
    QVERIFY(!QFileInfo::exists(autosave));
}

// This main creates a QCoreApplication, so the tests run without a display. The class is declared
// in a .cpp file, which is why its moc output is included below.
QTEST_GUILESS_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
