// Saves and exports that cannot be completed, in the real window, through CenterData and
// through the command line: onto a disk that fills up, and with a data folder that cannot be
// written. The earlier file stays byte for byte and the user is told. A tmpfs of a few pages
// in a private mount namespace plays the full disk and the read-only folder.

#include "support/gridpatch.h"
#include "support/mainwindowfixture.h"
#include "support/privatedisk.h"

#include "app/autosave.h"
#include "app/centerdata.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmapcollection.h"
#include "persistence/patchfile.h"

#include <QDir>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

constexpr qint64 DISK_BYTES = 1024 * 1024;
constexpr qint64 LEFT_FREE = 4 * 1024;
// 300 pixels: a patch under 16 KiB, still in the write buffer when the file is closed.
constexpr int SMALL_PATCH = 300;

QString urlOf(const QString &path)
{
    return QUrl::fromLocalFile(path).toString();
}

struct Run
{
    int exitCode = -1;
    QString err;
};

Run runCommandLine(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(ZORPATCH3D_EXECUTABLE), arguments);
    Run run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// The patch loaded, then one edit on it (a map removed), so that it counts as unsaved.
bool loadEdited(PatchMapCollection *collection, int pixels)
{
    PatchData patch = gridPatch(pixels);
    patch.maps[9].z = 9;
    patch.maps[9].width = patch.maps[9].height = 400;
    QSignalSpy edited(collection, &PatchMapCollection::patchEdited);
    collection->loadPatchData(patch);
    collection->removePatchMap(9);
    // The edit is announced from the event loop.
    return edited.wait(5000);
}

bool dialogShown(QObject *dialog)
{
    return dialog
            && QTest::qWaitFor([dialog] { return dialog->property("visible").toBool(); }, 15000);
}

} // namespace

class TestSaveFailures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void windowSaveOntoFullDiskSaysSo();
    void windowPaperworkOntoFullDiskSaysSo_data();
    void windowPaperworkOntoFullDiskSaysSo();
    void windowPixelExportOntoFullDiskSaysSo();
    void autosaveOntoFullDiskKeepsTheLastOne();
    void readOnlyDataFolderStillOffersTheLeftover();
    void commandLineOntoFullDiskFails_data();
    void commandLineOntoFullDiskFails();

private:
    QString dataFolder() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
};

void TestSaveFailures::initTestCase()
{
    MainWindowFixture::prepareApplication();
}

void TestSaveFailures::init()
{
    if (!PrivateDisk::unavailableReason().isEmpty())
        QSKIP(qPrintable(PrivateDisk::unavailableReason()));
}

// Save in the unsaved-changes question writes to the patch's own file, which stays as it was;
// the question's New does not go on, and the edits stay unsaved.
void TestSaveFailures::windowSaveOntoFullDiskSaysSo()
{
    PrivateDisk disk(DISK_BYTES);
    QVERIFY(disk.isMounted());
    const QString path = disk.filePath("prev.zorpatch");
    QVERIFY(PatchFile::save(path, gridPatch(3, 7)));
    const QByteArray earlier = PrivateDisk::contents(path);

    MainWindowFixture fixture;
    QVERIFY(fixture.isReady());
    auto *center = qobject_cast<CenterData *>(fixture.centerData());
    center->setLang("en");
    center->slotOpenPatchFile(urlOf(path));
    QCOMPARE(center->documentName(), QString("prev.zorpatch"));
    center->patchMapCollection()->loadPatchData(gridPatch(SMALL_PATCH));
    fixture.evaluate(fixture.item("n_patchArea"), "createPatchMap(4, 400, 200, true)");
    QVERIFY(center->isModified());
    QVERIFY(disk.fillLeaving(LEFT_FREE));

    fixture.click(fixture.item("n_newFile"));
    QObject *question = fixture.object("n_unsavedDialog");
    QVERIFY(dialogShown(question));
    fixture.click(fixture.dialogButton(question, "Save"));
    QObject *error = fixture.object("n_fileErrorDialog");
    QVERIFY(dialogShown(error));
    QCOMPARE(error->property("title").toString(), QString("Save Failed"));
    const QString text = error->property("text").toString();
    QVERIFY2(text.contains("The disk is full") && text.contains(path), qPrintable(text));
    QCOMPARE(PrivateDisk::contents(path), earlier);
    QCOMPARE(disk.entries(), QStringList({"filler", "prev.zorpatch"}));
    QVERIFY(center->isModified());
    QCOMPARE(center->patchMapCollection()->patchMapCount(), 2);
    QVERIFY(fixture.window()->title().startsWith(QString::fromUtf8("prev.zorpatch* — ")));

    // The same message in Chinese.
    center->setLang("cn");
    center->slotSavePatchFile(urlOf(path));
    QTRY_VERIFY(error->property("text").toString().contains(QString::fromUtf8("磁盘已满")));
    QCOMPARE(error->property("title").toString(), QString::fromUtf8("保存失败"));
    QCOMPARE(PrivateDisk::contents(path), earlier);
}

void TestSaveFailures::windowPaperworkOntoFullDiskSaysSo_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("table, CSV") << "table.csv";
    QTest::newRow("table, JSON") << "table.json";
    QTest::newRow("sheet, PDF") << "sheet.pdf";
    QTest::newRow("sheet, SVG") << "sheet.svg";
}

void TestSaveFailures::windowPaperworkOntoFullDiskSaysSo()
{
    QFETCH(QString, name);
    PrivateDisk disk(DISK_BYTES);
    QVERIFY(disk.isMounted());
    MainWindowFixture fixture;
    QVERIFY(fixture.isReady());
    auto *center = qobject_cast<CenterData *>(fixture.centerData());
    center->setLang("en");
    PaperworkExport *paperwork = center->paperwork();
    const bool table = name.startsWith("table");
    const auto exportTo = [&](const QString &path) {
        return table ? paperwork->exportAddressTable(urlOf(path))
                     : paperwork->exportWiringSheet(urlOf(path));
    };
    const QString path = disk.filePath(name);
    center->patchMapCollection()->loadPatchData(gridPatch(3, 7));
    QVERIFY(exportTo(path));
    const QByteArray earlier = PrivateDisk::contents(path);
    center->patchMapCollection()->loadPatchData(gridPatch(SMALL_PATCH));
    QVERIFY(disk.fillLeaving(LEFT_FREE));

    QVERIFY(!exportTo(path));
    QObject *error = fixture.object("n_paperworkErrorDialog");
    QVERIFY(dialogShown(error));
    const QString text = error->property("text").toString();
    QVERIFY2(text.contains("The disk is full") && text.contains(name), qPrintable(text));
    QCOMPARE(PrivateDisk::contents(path), earlier);
    QCOMPARE(disk.entries(), QStringList({"filler", name}));
}

// The export knows its size before it writes: the message says how much it needs and how
// little is free, and the earlier export stays as it was.
void TestSaveFailures::windowPixelExportOntoFullDiskSaysSo()
{
    PrivateDisk disk(DISK_BYTES);
    QVERIFY(disk.isMounted());
    MainWindowFixture fixture;
    QVERIFY(fixture.isReady());
    auto *center = qobject_cast<CenterData *>(fixture.centerData());
    center->setLang("en");
    const QString path = disk.filePath("pixels.zorpixel");
    center->patchMapCollection()->loadPatchData(gridPatch(3, 7));
    center->slotExportPixelsFile(urlOf(path));
    QVERIFY2(center->lastFileMessage().startsWith("Exported 3 pixels to pixels.zorpixel"),
             qPrintable(center->lastFileMessage()));
    const QByteArray earlier = PrivateDisk::contents(path);
    center->patchMapCollection()->loadPatchData(gridPatch(3000));
    QVERIFY(disk.fillLeaving(LEFT_FREE));

    center->slotExportPixelsFile(urlOf(path));
    QObject *error = fixture.object("n_fileErrorDialog");
    QVERIFY(dialogShown(error));
    QCOMPARE(error->property("title").toString(), QString("Export Failed"));
    const QString text = error->property("text").toString();
    QVERIFY2(text.contains(path) && text.contains("but the disk has only")
                     && text.contains("Nothing was written"),
             qPrintable(text));
    QVERIFY2(center->lastFileMessage().startsWith("Export Failed - pixels.zorpixel"),
             qPrintable(center->lastFileMessage()));
    QCOMPARE(PrivateDisk::contents(path), earlier);
    QCOMPARE(disk.entries(), QStringList({"filler", "pixels.zorpixel"}));
}

// The earlier autosave stays whole, and the next start recovers it; the user hears of the
// failure once, and again only after autosave has worked in between.
void TestSaveFailures::autosaveOntoFullDiskKeepsTheLastOne()
{
    PrivateDisk disk(DISK_BYTES, dataFolder());
    QVERIFY(disk.isMounted());
    QString autosavePath;
    QByteArray earlier;
    {
        CenterData center;
        QSignalSpy problems(&center, &CenterData::autosaveProblem);
        PatchMapCollection *collection = center.patchMapCollection();
        autosavePath = center.autosavePath();
        QVERIFY(autosavePath.startsWith(disk.path()));
        QVERIFY(loadEdited(collection, 40));
        QVERIFY(center.isModified());
        QVERIFY(center.autosaveNow());
        earlier = PrivateDisk::contents(autosavePath);

        QVERIFY(loadEdited(collection, SMALL_PATCH));
        QVERIFY(disk.fillLeaving(LEFT_FREE));
        QVERIFY(!center.autosaveNow());
        QCOMPARE(problems.count(), 1);
        QCOMPARE(problems.at(0).at(0).toString(), QString("Autosave Failed"));
        QVERIFY2(problems.at(0).at(1).toString().startsWith("The disk is full"),
                 qPrintable(problems.at(0).at(1).toString()));
        QCOMPARE(PrivateDisk::contents(autosavePath), earlier);
        QVERIFY(loadEdited(collection, SMALL_PATCH + 1));
        QVERIFY(!center.autosaveNow());
        QCOMPARE(problems.count(), 1);

        QVERIFY(QFile::remove(disk.filePath("filler")));
        QVERIFY(center.autosaveNow());
        QVERIFY(disk.fillLeaving(LEFT_FREE));
        QVERIFY(loadEdited(collection, SMALL_PATCH + 2));
        QVERIFY(!center.autosaveNow());
        QCOMPARE(problems.count(), 2);
        // Gone as an editor that dies goes: the autosave stays for the next start.
        QVERIFY(QFile::remove(disk.filePath("filler")));
        QVERIFY(QFile::remove(autosavePath));
        QVERIFY(PatchFile::save(autosavePath, gridPatch(40)));
        earlier = PrivateDisk::contents(autosavePath);
        QVERIFY(disk.fillLeaving(LEFT_FREE));
        QVERIFY(loadEdited(collection, SMALL_PATCH + 3));
        QVERIFY(!center.autosaveNow());
        QCOMPARE(PrivateDisk::contents(autosavePath), earlier);
    }
    CenterData next;
    QVERIFY(next.recoveryAvailable());
    QCOMPARE(next.autosavePath(), autosavePath);
    QVERIFY(next.recoverAutosave());
    QCOMPARE(next.patchMapCollection()->patchData().pixelCount(), 40);
}

// Autosave cannot run, and the window says so once; the patch an earlier editor left there is
// offered all the same, and Recover brings it back.
void TestSaveFailures::readOnlyDataFolderStillOffersTheLeftover()
{
    PrivateDisk disk(DISK_BYTES, dataFolder());
    QVERIFY(disk.isMounted());
    const QString leftover = disk.filePath("autosave-0.zorpatch");
    QVERIFY(PatchFile::save(leftover, gridPatch(25)));
    QVERIFY(disk.makeReadOnly());
    {
        Autosave autosave(disk.path());
        QVERIFY(!autosave.isClaimed());
        QVERIFY(autosave.hadLeftover());
        QCOMPARE(autosave.filePath(), leftover);
        QVERIFY2(autosave.problem().contains(disk.path())
                         && autosave.problem().contains("cannot "
                                                        "be "
                                                        "written"),
                 qPrintable(autosave.problem()));
    }

    MainWindowFixture fixture;
    QVERIFY(fixture.isReady());
    auto *center = qobject_cast<CenterData *>(fixture.centerData());
    QSignalSpy problems(center, &CenterData::autosaveProblem);
    QObject *notice = fixture.object("n_fileErrorDialog");
    QVERIFY(dialogShown(notice));
    const int told = problems.count();
    // In the window's language, which is chosen after the autosave found its folder.
    QCOMPARE(notice->property("title").toString(), QString::fromUtf8("自动保存已关闭"));
    const QString text = notice->property("text").toString();
    QVERIFY2(text.contains(QString::fromUtf8("无法写入文件夹")) && text.contains(disk.path()),
             qPrintable(text));
    // The notice came last and is read first; the offer waits beneath it.
    center->setLang("en");
    fixture.click(fixture.dialogButton(notice, "OK"));
    QTRY_VERIFY(!notice->property("visible").toBool());
    QObject *offer = fixture.object("n_recoverDialog");
    QVERIFY(dialogShown(offer));
    fixture.click(fixture.item("n_recoverButton"));
    QTRY_VERIFY(!offer->property("visible").toBool());
    QCOMPARE(center->patchMapCollection()->patchData().pixelCount(), 25);
    QVERIFY(center->isModified());

    // Said once: later autosaves fail without a word, the leftover stays as it was.
    // A problem is told as the write fails, before autosaveNow returns.
    QVERIFY(!center->autosaveNow());
    QCOMPARE(problems.count(), told);
    QVERIFY(!notice->property("visible").toBool());
    PatchData stillThere;
    QCOMPARE(PatchFile::read(leftover, stillThere), PatchFile::Ok);
}

void TestSaveFailures::commandLineOntoFullDiskFails_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("table, CSV") << "--table"
                                << "table.csv"
                                << "The disk is full";
    QTest::newRow("table, JSON") << "--table"
                                 << "table.json"
                                 << "The disk is full";
    // The export knows its size before it writes.
    QTest::newRow("pixel export") << "--export"
                                  << "pixels.zorpixel"
                                  << "the disk has only";
}

void TestSaveFailures::commandLineOntoFullDiskFails()
{
    QFETCH(QString, option);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    PrivateDisk disk(DISK_BYTES);
    QVERIFY(disk.isMounted());
    const QString small = disk.filePath("small.zorpatch");
    const QString large = disk.filePath("large.zorpatch");
    QVERIFY(PatchFile::save(small, gridPatch(3, 7)));
    QVERIFY(PatchFile::save(large, gridPatch(3000)));
    const QString out = disk.filePath(name);
    const auto arguments = [&](const QString &patch) {
        return option == "--table" ? QStringList {"--table", out, patch}
                                   : QStringList {"--export", patch, out};
    };
    Run run = runCommandLine(arguments(small));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QByteArray earlier = PrivateDisk::contents(out);
    QVERIFY(disk.fillLeaving(LEFT_FREE));

    run = runCommandLine(arguments(large));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(name) && run.err.contains(reason), qPrintable(run.err));
    QCOMPARE(PrivateDisk::contents(out), earlier);
    QStringList entries {"filler", "large.zorpatch", name, "small.zorpatch"};
    entries.sort();
    QCOMPARE(disk.entries(), entries);
}

ZORPATCH3D_PRIVATE_DISK_TEST_MAIN(TestSaveFailures, QGuiApplication)
#include "tst_savefailures.moc"
