/*
 * Runs a CenterData and its UnsavedWorkGuard with no window, calling the answers directly and
 * counting the guard's signals with spies. Loading two maps and removing one makes the patch count
 * as unsaved. A request or a mayClose then raises the question, and discard, cancel or save
 * settles it. When save has no file to write to, the guard asks for one, and the test plays the
 * file dialog by calling slotSavePatchFile on the CenterData, whose outcome has to reach the
 * guard.
 */
#include "app/centerdata.h"
#include "app/unsavedworkguard.h"
#include "patchmap/patchmapcollection.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// New, Open and closing the window wait on the unsaved-changes question, and each answer either
// grants the waiting action once or drops it.

namespace {

PatchData twoMaps()
{
    PatchData patch;
    for (int z = 0; z < 2; ++z) {
        MapData &map = patch.maps[z];
        map.z = z;
        map.width = 200;
        map.height = 200;
    }
    return patch;
}

QString urlOf(const QString &path)
{
    return QUrl::fromLocalFile(path).toString();
}

} // namespace

class TestUnsavedWorkGuard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void answerGrantsOrDropsTheAction_data();
    void answerGrantsOrDropsTheAction();
    void closingWaitsOnTheQuestion();
    void laterRequestTakesTheWaitingOnesPlace();

private:
    QTemporaryDir m_dir;
};

void TestUnsavedWorkGuard::initTestCase()
{
    // Has to come before the first CenterData, so that standard locations resolve to test folders
    // and not to the user's own data.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

void TestUnsavedWorkGuard::answerGrantsOrDropsTheAction_data()
{
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<bool>("hasFile"); // the patch was saved to a file of its own before
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("saveFileAsked");
    QTest::addColumn<bool>("granted");

    // No answer follows here, as the empty text matches no branch in the test; the grant has to
    // come from the request itself.
    QTest::newRow("nothing unsaved") << false << false << "" << false << false << true;
    QTest::newRow("discard") << true << false << "discard" << true << false << true;
    QTest::newRow("cancel") << true << false << "cancel" << true << false << false;
    QTest::newRow("save to its own file") << true << true << "save" << true << false << true;
    QTest::newRow("save to a file chosen")
            << true << false << "save, choose a file" << true << true << true;
    QTest::newRow("save dialog given up")
            << true << false << "save, give up the dialog" << true << true << false;
    QTest::newRow("save fails") << true << false << "save, choose a file that fails" << true << true
                                << false;
    // A failed write to the patch's own file drops the action and does not fall back on asking for
    // another file.
    QTest::newRow("save to its own file fails")
            << true << true << "save, own file gone" << true << false << false;
}

void TestUnsavedWorkGuard::answerGrantsOrDropsTheAction()
{
    QFETCH(bool, unsaved);
    QFETCH(bool, hasFile);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(bool, saveFileAsked);
    QFETCH(bool, granted);

    // A folder for this row alone, so that removing it in one row leaves m_dir and the other rows'
    // files in place.
    QTemporaryDir dir(m_dir.filePath(QStringLiteral("XXXXXX")));
    QVERIFY(dir.isValid());
    CenterData center;
    center.patchMapCollection()->loadPatchData(twoMaps());
    if (hasFile)
        center.slotSavePatchFile(urlOf(dir.filePath(QStringLiteral("own.zorpatch"))));
    // The edit comes after the save, since a save clears the modified state and would turn an
    // unsaved row into a saved one.
    if (unsaved)
        center.patchMapCollection()->removePatchMap(1);
    QCOMPARE(center.isModified(), unsaved);

    UnsavedWorkGuard *guard = center.unsavedWork();
    QSignalSpy grants(guard, &UnsavedWorkGuard::granted);
    QSignalSpy questions(guard, &UnsavedWorkGuard::questionAsked);
    QSignalSpy fileQuestions(guard, &UnsavedWorkGuard::saveFileAsked);
    const QString opened = urlOf(dir.filePath(QStringLiteral("other.zorpatch")));
    guard->request(UnsavedWorkGuard::OpenFile, opened);

    const QString chosen = dir.filePath(QStringLiteral("chosen.zorpatch"));
    if (answer == QLatin1String("discard")) {
        guard->discard();
    } else if (answer == QLatin1String("cancel")) {
        guard->cancel();
    } else if (answer.startsWith(QLatin1String("save"))) {
        // The folder goes before save is called, so the write to own.zorpatch has nowhere to land.
        if (answer == QLatin1String("save, own file gone"))
            QVERIFY(QDir(dir.path()).removeRecursively());
        guard->save();
        // In the three rows handled below, save has just asked for a file. A write that succeeds
        // grants the waiting action; giving up the dialog, or a write into a folder that does not
        // exist, drops it.
        if (answer == QLatin1String("save, choose a file"))
            center.slotSavePatchFile(urlOf(chosen));
        else if (answer == QLatin1String("save, give up the dialog"))
            guard->cancel();
        else if (answer == QLatin1String("save, choose a file that fails"))
            center.slotSavePatchFile(
                    urlOf(dir.filePath(QStringLiteral("no/such/folder.zorpatch"))));
    }

    QCOMPARE(questions.count(), asked ? 1 : 0);
    QCOMPARE(fileQuestions.count(), saveFileAsked ? 1 : 0);
    QCOMPARE(grants.count(), granted ? 1 : 0);
    if (granted) {
        QCOMPARE(grants.at(0).at(0).toInt(), int(UnsavedWorkGuard::OpenFile));
        QCOMPARE(grants.at(0).at(1).toString(), opened);
    }
    // A saved answer leaves the patch saved; the others leave it as it was.
    if (granted && answer.startsWith(QLatin1String("save")))
        QVERIFY(!center.isModified());
    // Nothing waits any more: a save made later grants nothing.
    QCOMPARE(guard->pendingAction(), UnsavedWorkGuard::NoAction);
    grants.clear();
    center.slotSavePatchFile(urlOf(chosen));
    QCOMPARE(grants.count(), 0);
}

void TestUnsavedWorkGuard::closingWaitsOnTheQuestion()
{
    CenterData center;
    UnsavedWorkGuard *guard = center.unsavedWork();
    QSignalSpy grants(guard, &UnsavedWorkGuard::granted);
    QSignalSpy questions(guard, &UnsavedWorkGuard::questionAsked);
    QVERIFY(guard->mayClose());

    center.patchMapCollection()->loadPatchData(twoMaps());
    center.patchMapCollection()->removePatchMap(1);
    // Asking is a side effect of mayClose: with unsaved work it returns false, raises the question
    // and leaves CloseWindow waiting. Cancel clears that, so the next call asks anew and the count
    // goes from 1 to 2.
    QVERIFY(!guard->mayClose());
    QCOMPARE(questions.count(), 1);
    guard->cancel();
    QVERIFY(!guard->mayClose());
    QCOMPARE(questions.count(), 2);
    QCOMPARE(grants.count(), 0);

    guard->discard();
    QCOMPARE(grants.count(), 1);
    QCOMPARE(grants.at(0).at(0).toInt(), int(UnsavedWorkGuard::CloseWindow));
    // The window closes again, and now it may.
    QVERIFY(guard->mayClose());
    // Still 2: after discard the close goes through without a new question, although the removed
    // map was never saved.
    QCOMPARE(questions.count(), 2);
}

void TestUnsavedWorkGuard::laterRequestTakesTheWaitingOnesPlace()
{
    CenterData center;
    center.patchMapCollection()->loadPatchData(twoMaps());
    center.patchMapCollection()->removePatchMap(1);
    UnsavedWorkGuard *guard = center.unsavedWork();
    QSignalSpy grants(guard, &UnsavedWorkGuard::granted);

    // There is one waiting place, so the second request overwrites NewPatch and a single discard
    // gives one grant, not two.
    guard->request(UnsavedWorkGuard::NewPatch);
    guard->request(UnsavedWorkGuard::ChooseFileToOpen);
    guard->discard();
    QCOMPARE(grants.count(), 1);
    QCOMPARE(grants.at(0).at(0).toInt(), int(UnsavedWorkGuard::ChooseFileToOpen));
    // An answer with nothing waiting does nothing.
    guard->discard();
    guard->save();
    QCOMPARE(grants.count(), 1);
}

QTEST_MAIN(TestUnsavedWorkGuard)
#include "tst_unsavedworkguard.moc"
