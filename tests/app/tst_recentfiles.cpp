/*
 * Checks RecentFiles first on its own and then behind CenterData, with real files in a temporary
 * folder and a settings store that init() empties before each run. The table-driven tests feed it
 * step lists or raw stored values. rows() condenses the model into short strings such as "a" or
 * "b?", which most comparisons use, while QAbstractItemModelTester watches that the model's
 * signals and indexes stay consistent. The list lives in the settings store as well as in memory,
 * so new and parallel instances are part of what is tested. The last two tests go through the
 * open, save and new commands and read the error signal and the status message.
 */
#include "app/centerdata.h"
#include "app/recentfiles.h"
#include "persistence/patchfile.h"

#include <QAbstractItemModelTester>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The list of recent patches: most recent first, a file opened again moves up, ten at most,
// missing files kept and marked until removed, and the list as the settings store keeps it, so
// that a new instance (the next start, a second editor) sees it. Then the file commands that
// add to it, and the word a missing entry gets when it is chosen.

namespace {

// The files of a step list are named by one letter; "a" is a.zorpatch in the test's folder.
const QString SUFFIX = QStringLiteral(".zorpatch");

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestRecentFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void listFollowsTheSteps_data();
    void listFollowsTheSteps();
    void storedListIsReadAsUntrusted_data();
    void storedListIsReadAsUntrusted();
    void secondInstanceKeepsTheFirstOnesFiles();
    void openAndSaveAddButFailuresAndNewDoNot();
    void missingRecentFileIsSaidToBeMissing();

private:
    QString path(const QString &name) const { return m_folder.filePath(name + SUFFIX); }
    // Name per row, with "?" after a file that is marked missing.
    static QStringList rows(const RecentFiles &files);
    static void storeRaw(const QVariant &value);

    QTemporaryDir m_folder;
};

void TestRecentFiles::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // QSettings without arguments finds its store through these two names, so they must be set
    // before the first RecentFiles or QSettings. A name of its own for the test keeps the clear()
    // in init() away from other programs' settings.
    QCoreApplication::setOrganizationName(QStringLiteral("ZorPatch3DTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_recentfiles"));
    QVERIFY(m_folder.isValid());
}

// QtTest calls this before each test function and before each data row, so no row sees the list or
// the files of the one before.
void TestRecentFiles::init()
{
    QSettings().clear();
    // Files go as well as settings: a leftover a.zorpatch would make an entry count as present
    // that a later row expects to be missing.
    const QStringList leftovers = QDir(m_folder.path()).entryList(QDir::Files);
    for (const QString &file : leftovers)
        QVERIFY(QFile::remove(m_folder.filePath(file)));
}

QStringList TestRecentFiles::rows(const RecentFiles &files)
{
    QStringList names;
    for (int row = 0; row < files.rowCount(); ++row) {
        const QModelIndex index = files.index(row);
        QString name = index.data(RecentFiles::FileNameRole).toString();
        // Cuts the nine characters of ".zorpatch" without looking at them, so this helper suits
        // only lists whose names all end in that suffix.
        name.chop(SUFFIX.size());
        if (!index.data(RecentFiles::ExistsRole).toBool())
            name += QLatin1Char('?');
        names << name;
    }
    return names;
}

// Writes under the key that RecentFiles reads, past its own checks, so that a test can plant
// values the class itself would not store. It has to run before the instance under test is
// created.
void TestRecentFiles::storeRaw(const QVariant &value)
{
    QSettings store;
    store.setValue(QStringLiteral("recentFiles/patches"), value);
}

// Steps: "add x" (the file is written first, as an open or save finds it), "add-url x" (given as
// a file URL, as the dialogs hand files over), "delete x" (the file goes from the disk), "refresh",
// "remove x", "remove-missing", "clear", "restart" (a new instance in place of the old one).
void TestRecentFiles::listFollowsTheSteps_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("most recent first")
            << QStringList {"add a", "add b", "add c"} << QStringList {"c", "b", "a"};
    // The second "add a" moves the entry and does not repeat it: c, b, a becomes a, c, b.
    QTest::newRow("opened again moves to the top")
            << QStringList {"add a", "add b", "add c", "add a"} << QStringList {"a", "c", "b"};
    QTest::newRow("the top again changes nothing")
            << QStringList {"add a", "add b", "add b"} << QStringList {"b", "a"};
    // Both spellings must be reduced to one form before they are compared, or a would be listed
    // twice.
    QTest::newRow("a URL and a path are the same file")
            << QStringList {"add a", "add b", "add-url a"} << QStringList {"a", "b"};
    // Eleven files are added, a to k. The eleventh pushes out a, the one added first, and ten
    // remain.
    QTest::newRow("ten at most, the oldest drops out")
            << QStringList {"add a", "add b", "add c", "add d", "add e", "add f",
                            "add g", "add h", "add i", "add j", "add k"}
            << QStringList {"k", "j", "i", "h", "g", "f", "e", "d", "c", "b"};
    // After ten files a is the oldest, but adding it again puts it on top and leaves b at the end.
    // Adding k then drops b and not a.
    QTest::newRow("a file at the limit moved up stays")
            << QStringList {"add a", "add b", "add c", "add d", "add e", "add f",
                            "add g", "add h", "add i", "add j", "add a", "add k"}
            << QStringList {"k", "a", "j", "i", "h", "g", "f", "e", "d", "c"};
    QTest::newRow("a deleted file is marked once looked at again")
            << QStringList {"add a", "add b", "delete a", "refresh"} << QStringList {"b", "a?"};
    QTest::newRow("a missing file comes back")
            << QStringList {"add a", "delete a", "refresh", "add a"} << QStringList {"a"};
    QTest::newRow("remove one") << QStringList {"add a", "add b", "add c", "remove b"}
                                << QStringList {"c", "a"};
    QTest::newRow("remove a file not listed")
            << QStringList {"add a", "remove z"} << QStringList {"a"};
    // There is no "refresh" between the deletions and the removal, so removeMissing() has to look
    // at the disk itself and not rely on earlier marks.
    QTest::newRow("remove the missing ones only")
            << QStringList {"add a", "add b", "add c", "delete a", "delete c", "remove-missing"}
            << QStringList {"b"};
    QTest::newRow("clear") << QStringList {"add a", "add b", "clear"} << QStringList {};
    QTest::newRow("kept for the next start")
            << QStringList {"add a", "add b", "add a", "restart"} << QStringList {"a", "b"};
    // The file vanishes while the old instance is still there; the new one must check the disk as
    // it loads the list.
    QTest::newRow("missing at the next start")
            << QStringList {"add a", "add b", "delete b", "restart"} << QStringList {"b?", "a"};
    QTest::newRow("a removal is kept")
            << QStringList {"add a", "add b", "remove a", "restart"} << QStringList {"b"};
    QTest::newRow("clearing is kept")
            << QStringList {"add a", "clear", "restart"} << QStringList {};
}

void TestRecentFiles::listFollowsTheSteps()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    auto files = std::make_unique<RecentFiles>();
    // The tester follows the model's signals and reports a broken rule as a test failure. It is
    // declared after the model, so it is destroyed first when the function ends.
    auto tester = std::make_unique<QAbstractItemModelTester>(
            files.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const QString &step : steps) {
        // Splits at the first space: "add-url a" gives "add-url" and "a", while "refresh" gives an
        // empty name. Verbs are compared whole, so "remove" does not catch "remove-missing".
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString name = step.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("add") || verb == QLatin1String("add-url")) {
            // Saves an empty patch each time, which also brings back a file that an earlier step
            // deleted.
            QVERIFY(PatchFile::save(path(name), PatchData()));
            files->add(verb == QLatin1String("add") ? path(name)
                                                    : QUrl::fromLocalFile(path(name)).toString());
        } else if (verb == QLatin1String("delete")) {
            QVERIFY(QFile::remove(path(name)));
        } else if (verb == QLatin1String("refresh")) {
            files->refresh();
        } else if (verb == QLatin1String("remove")) {
            files->remove(path(name));
        } else if (verb == QLatin1String("remove-missing")) {
            files->removeMissing();
        } else if (verb == QLatin1String("clear")) {
            files->clear();
        } else if (verb == QLatin1String("restart")) {
            // The tester points at the old model and must go before it. On the next line the new
            // instance is built before the old one is destroyed, so the list has to be in the
            // store by then; writing it in the destructor would be too late.
            tester.reset();
            files = std::make_unique<RecentFiles>();
            tester = std::make_unique<QAbstractItemModelTester>(
                    files.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        } else {
            // Without this a mistyped step would be passed over, and the row could pass without
            // testing what it names.
            QFAIL(qPrintable("unknown step " + step));
        }
    }
    QCOMPARE(rows(*files), expected);
    QCOMPARE(files->count(), expected.size());
    // The expected names carry the marks, so one "?" anywhere in the joined text means that
    // hasMissing() must be true. An empty list has none.
    QCOMPARE(files->hasMissing(), expected.join(QString()).contains(QLatin1Char('?')));
    // Each row names its file as the menu shows it and hands it on.
    for (int row = 0; row < files->rowCount(); ++row) {
        const QModelIndex index = files->index(row);
        QString name = expected.at(row);
        name.remove(QLatin1Char('?'));
        QCOMPARE(index.data(RecentFiles::FilePathRole).toString(),
                 QDir::toNativeSeparators(path(name)));
        QCOMPARE(index.data(RecentFiles::FileUrlRole).toString(),
                 QUrl::fromLocalFile(path(name)).toString());
        QCOMPARE(index.data(RecentFiles::FolderRole).toString(),
                 QDir::toNativeSeparators(m_folder.path()));
    }
}

void TestRecentFiles::storedListIsReadAsUntrusted_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QStringList>("expected");

    // An absent value and one of the wrong type, here a number, both have to give an empty list
    // and no failure.
    QTest::newRow("nothing stored") << QVariant() << QStringList {};
    QTest::newRow("not a list") << QVariant(42) << QStringList {};
    // Only the third entry is absolute. It is also tidied: "/x/../a.zorpatch" is listed as
    // "/a.zorpatch".
    QTest::newRow("relative and empty paths left out")
            << QVariant(QStringList {"", "b.zorpatch", "/x/../a.zorpatch", "./c.zorpatch"})
            << QStringList {"/a.zorpatch"};
    // "/j//a.zorpatch" equals the first entry once its double slash is reduced, so repeats must be
    // looked for after tidying. The first position wins.
    QTest::newRow("repeats once, where first")
            << QVariant(QStringList {"/j/a.zorpatch", "/j/b.zorpatch", "/j//a.zorpatch"})
            << QStringList {"/j/a.zorpatch", "/j/b.zorpatch"};
    QStringList many;
    for (int i = 0; i < 25; ++i)
        many << QStringLiteral("/j/%1.zorpatch").arg(i);
    // Of the 25 stored names, 0 to 24, the first ten stay, 0 to 9. The front of the list holds the
    // most recent files, so the cut is made at the end.
    QTest::newRow("no more than ten")
            << QVariant(many) << QStringList(many.mid(0, RecentFiles::MAX_FILES));
}

void TestRecentFiles::storedListIsReadAsUntrusted()
{
    QFETCH(QVariant, stored);
    QFETCH(QStringList, expected);

    storeRaw(stored);
    RecentFiles files;
    QAbstractItemModelTester tester(&files, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Compares full paths and not rows(), because these entries lie outside the test's folder and
    // the folder part matters here.
    QCOMPARE(files.paths(), expected);
    // None of these files exists.
    QCOMPARE(files.hasMissing(), !expected.isEmpty());
}

// Two editors at once: what the second adds does not drop what the first added.
void TestRecentFiles::secondInstanceKeepsTheFirstOnesFiles()
{
    QVERIFY(PatchFile::save(path("a"), PatchData()));
    QVERIFY(PatchFile::save(path("b"), PatchData()));
    // Both instances are created while the store is still empty, so neither knows of the other's
    // file from its start.
    RecentFiles first;
    RecentFiles second;
    first.add(path("a"));
    QSignalSpy reset(&second, &QAbstractItemModel::modelReset);
    // To end up with both files, the second instance has to read the store again before it adds
    // its own. The entry it picks up and the new one must reach the views in a single reset.
    second.add(path("b"));
    QCOMPARE(rows(second), (QStringList {"b", "a"}));
    QCOMPARE(reset.count(), 1);
    // The first instance is not told of the other's change; it takes over the shared list when it
    // is refreshed.
    first.refresh();
    QCOMPARE(rows(first), (QStringList {"b", "a"}));
}

void TestRecentFiles::openAndSaveAddButFailuresAndNewDoNot()
{
    QVERIFY(PatchFile::save(path("opened"), PatchData()));
    QVERIFY(writeFile(path("damaged"), "not a patch"));

    CenterData center;
    RecentFiles *files = center.recentFiles();
    center.slotSavePatchFile(QUrl::fromLocalFile(path("saved")).toString());
    QCOMPARE(rows(*files), (QStringList {"saved"}));
    center.slotOpenPatchFile(QUrl::fromLocalFile(path("opened")).toString());
    QCOMPARE(rows(*files), (QStringList {"opened", "saved"}));
    // Four commands that must leave the list alone follow: a file that is no patch, a file that
    // does not exist, a save into a missing folder, and a new patch.
    center.slotOpenPatchFile(QUrl::fromLocalFile(path("damaged")).toString());
    center.slotOpenPatchFile(QUrl::fromLocalFile(path("absent")).toString());
    center.slotSavePatchFile(QUrl::fromLocalFile(m_folder.filePath("no/such/folder/x")).toString());
    center.slotNewPatchFile();
    QCOMPARE(rows(*files), (QStringList {"opened", "saved"}));
    // Save As under the name without its suffix: the file written is the one listed.
    center.slotSavePatchFile(QUrl::fromLocalFile(m_folder.filePath("typed")).toString());
    QCOMPARE(rows(*files), (QStringList {"typed", "opened", "saved"}));
}

void TestRecentFiles::missingRecentFileIsSaidToBeMissing()
{
    QVERIFY(PatchFile::save(path("kept"), PatchData()));
    QVERIFY(PatchFile::save(path("gone"), PatchData()));
    CenterData center;
    // "gone" is opened first and "kept" last, so "kept" is both the open document and the top row.
    center.slotOpenPatchFile(QUrl::fromLocalFile(path("gone")).toString());
    center.slotOpenPatchFile(QUrl::fromLocalFile(path("kept")).toString());
    QVERIFY(QFile::remove(path("gone")));

    QSignalSpy errors(&center, &CenterData::fileError);
    // The check alone reports nothing for a file that exists. For a missing one it returns false
    // and also raises the error, so a caller need not report it again.
    QVERIFY(center.canOpenRecentFile(QUrl::fromLocalFile(path("kept")).toString()));
    QCOMPARE(errors.count(), 0);
    QVERIFY(!center.canOpenRecentFile(QUrl::fromLocalFile(path("gone")).toString()));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Open Failed"));
    QVERIFY2(errors.at(0).at(1).toString().contains(QStringLiteral("no longer there")),
             qPrintable(errors.at(0).at(1).toString()));
    QVERIFY2(center.lastFileMessage().startsWith(QStringLiteral("Open Failed - gone.zorpatch")),
             qPrintable(center.lastFileMessage()));
    // The open patch is the one opened last, and the list shows the other one as missing.
    QCOMPARE(center.documentName(), QStringLiteral("kept.zorpatch"));
    // Nobody called refresh() here: the failed check has brought the marks in the list up to date
    // by itself.
    QCOMPARE(rows(*center.recentFiles()), (QStringList {"kept", "gone?"}));

    // Removing the missing ones says so in the status line.
    center.recentFiles()->removeMissing();
    QCOMPARE(rows(*center.recentFiles()), (QStringList {"kept"}));
    QCOMPARE(center.lastFileMessage(),
             QStringLiteral("Removed 1 missing file from the recent patches"));
    center.recentFiles()->clear();
    QCOMPARE(center.lastFileMessage(), QStringLiteral("Cleared the list of recent patches"));
}

// No window is needed to test a model, so a QCoreApplication is enough. The moc output of the
// class above is included after it.
QTEST_GUILESS_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
