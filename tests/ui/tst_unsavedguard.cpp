// Unsaved work on the real documents: the title, the Save / Discard / Cancel question before
// New, Open and closing, the undo and redo buttons and keys, and the file error dialog.

#include "support/mainwindowfixture.h"

#include "app/centerdata.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmapcollection.h"
#include "persistence/patchfile.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Plays a user with unsaved work against the real main window: maps are added, a button or a
// window close raises a question, the question is answered, and the outcome is read from the
// window, the document and the file on disk. Each test function and data row gets a new window set
// to English, while the temporary directory is shared by them all. The helpers look everything up
// through the current fixture on each call, which lets the recovery test replace the window
// halfway. Dialog buttons are found by their visible text, so the language must be set before a
// question is answered.
class TestUnsavedGuard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void titleNamesTheFileAndMarksUnsavedWork();
    void newAsksFirst_data();
    void newAsksFirst();
    void openAsksFirst();
    void closingAsksFirst_data();
    void closingAsksFirst();
    void undoButtonsAndKeys();
    void failedOpenShowsWhy();
    void questionsAndErrorsAreTranslated();
    void nextStartOffersRecovery_data();
    void nextStartOffersRecovery();

private:
    CenterData *center() const { return qobject_cast<CenterData *>(m_fixture->centerData()); }
    PatchMapCollection *collection() const { return center()->patchMapCollection(); }
    // Puts z into the script and runs it on the patch area. A map added this way counts as unsaved
    // work and as a step that undo can take back.
    void addMap(int z)
    {
        m_fixture->evaluate(m_fixture->item("n_patchArea"),
                            QStringLiteral("createPatchMap(%1, 400, 200, true)").arg(z));
    }
    // Looked up anew on each call, because the dialog does not exist until the question is first
    // asked.
    QObject *unsavedDialog() const { return m_fixture->object("n_unsavedDialog"); }
    // A null dialog fails at once without waiting. One that exists has up to 15 seconds to become
    // visible.
    bool dialogShown(QObject *dialog) const
    {
        return dialog
                && QTest::qWaitFor([dialog] { return dialog->property("visible").toBool(); },
                                   15000);
    }
    // Takes the button's text in the language in force. It returns right after the click without
    // waiting for the dialog to close, so callers poll for that before they check what must not
    // have happened.
    bool answer(const QString &button)
    {
        if (!dialogShown(unsavedDialog()))
            return false;
        QQuickItem *target = m_fixture->dialogButton(unsavedDialog(), button);
        if (!target)
            return false;
        m_fixture->click(target);
        return true;
    }
    // The same path serves all tests and data rows, so a test that reads the file has to save its
    // own starting state first.
    QString savedPath() const { return m_dir.filePath(QStringLiteral("saved.zorpatch")); }

    std::unique_ptr<MainWindowFixture> m_fixture;
    // Lives as long as the test object, so files in it outlast cleanup. QTemporaryDir removes the
    // directory when it is destroyed.
    QTemporaryDir m_dir;
};

void TestUnsavedGuard::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
    // center() is used unchecked everywhere else, collection() included, so a failed cast has to
    // stop the test here.
    QVERIFY(center());
    // The window starts in Chinese; the texts below are the English ones.
    center()->setLang(QStringLiteral("en"));
}

void TestUnsavedGuard::cleanup()
{
    m_fixture.reset();
}

void TestUnsavedGuard::titleNamesTheFileAndMarksUnsavedWork()
{
    QQuickWindow *window = m_fixture->window();
    QCOMPARE(window->title(), QString::fromUtf8("Untitled — ZorPatch3D"));
    addMap(0);
    QTRY_COMPARE(window->title(), QString::fromUtf8("Untitled* — ZorPatch3D"));
    center()->slotSavePatchFile(QUrl::fromLocalFile(savedPath()).toString());
    QTRY_COMPARE(window->title(), QString::fromUtf8("saved.zorpatch — ZorPatch3D"));
    addMap(1);
    QTRY_COMPARE(window->title(), QString::fromUtf8("saved.zorpatch* — ZorPatch3D"));
    // The undo leads back to the state that was saved, so the star must go although the history
    // has moved since the save.
    center()->history()->undo();
    QTRY_COMPARE(window->title(), QString::fromUtf8("saved.zorpatch — ZorPatch3D"));
}

// Both answers other than Cancel clear the patch; only Save also brings the second map into the
// file.
void TestUnsavedGuard::newAsksFirst_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<bool>("savedBoth");

    QTest::newRow("cancel") << "Cancel" << false << false;
    QTest::newRow("discard") << "Discard" << true << false;
    QTest::newRow("save") << "Save" << true << true;
}

// The patch has a file, so Save writes to it without asking where.
void TestUnsavedGuard::newAsksFirst()
{
    QFETCH(QString, button);
    QFETCH(bool, cleared);
    QFETCH(bool, savedBoth);

    addMap(0);
    center()->slotSavePatchFile(QUrl::fromLocalFile(savedPath()).toString());
    addMap(1);
    QVERIFY(center()->isModified());
    // Taken before the question, to show that Cancel leaves the history as it was.
    const int steps = center()->history()->count();

    m_fixture->click(m_fixture->item("n_newFile"));
    QVERIFY(answer(button));
    QTRY_VERIFY(!unsavedDialog()->property("visible").toBool());
    // Two maps exist when the question comes. Cancel keeps both, still unsaved and with their undo
    // steps; the other answers leave an empty, unmodified patch with no history.
    QCOMPARE(collection()->patchMapCount(), cleared ? 0 : 2);
    QCOMPARE(center()->isModified(), !cleared);
    QCOMPARE(center()->history()->count(), cleared ? 0 : steps);

    PatchData onDisk;
    QCOMPARE(PatchFile::read(savedPath(), onDisk), PatchFile::Ok);
    // The file held one map from the first save. Only the Save answer writes it again, now with
    // two.
    QCOMPARE(onDisk.maps.size(), savedBoth ? 2 : 1);
}

// Goes through three cases on one window: nothing unsaved, unsaved work with Cancel, and unsaved
// work with Discard. The dialog found in the first case is the one watched in the other two.
void TestUnsavedGuard::openAsksFirst()
{
    // Nothing unsaved: the file dialog comes at once (made on this first use).
    m_fixture->click(m_fixture->item("n_openFile"));
    QObject *openDialog = m_fixture->object("n_openFileDialog");
    QVERIFY(openDialog);
    QTRY_VERIFY(openDialog->property("visible").toBool());
    // Closed without a choice of file, so no patch is opened and the next case starts from the
    // same document.
    QMetaObject::invokeMethod(openDialog, "close");
    QTRY_VERIFY(!openDialog->property("visible").toBool());

    addMap(0);
    m_fixture->click(m_fixture->item("n_openFile"));
    QVERIFY(answer("Cancel"));
    // The answer taken in, the open dialog is not shown.
    QTRY_VERIFY(!unsavedDialog()->property("visible").toBool());
    QVERIFY(!openDialog->property("visible").toBool());
    QCOMPARE(collection()->patchMapCount(), 1);

    m_fixture->click(m_fixture->item("n_openFile"));
    QVERIFY(answer("Discard"));
    QTRY_VERIFY(openDialog->property("visible").toBool());
    // Discarding only lets the open go on: the patch stays until a file is chosen.
    QCOMPARE(collection()->patchMapCount(), 1);
    QMetaObject::invokeMethod(openDialog, "close");
}

void TestUnsavedGuard::closingAsksFirst_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("closed");

    QTest::newRow("cancel") << "Cancel" << false;
    QTest::newRow("discard") << "Discard" << true;
    QTest::newRow("save") << "Save" << true;
}

// The patch is saved while empty and gets its map afterwards. The file thus tells the answers
// apart: one map after Save, none after Cancel or Discard.
void TestUnsavedGuard::closingAsksFirst()
{
    QFETCH(QString, button);
    QFETCH(bool, closed);

    center()->slotSavePatchFile(QUrl::fromLocalFile(savedPath()).toString());
    addMap(0);
    QQuickWindow *window = m_fixture->window();
    QVERIFY(window->isVisible());
    window->close();
    // Checked without polling: close() must be refused on the spot, and the window stays up until
    // the question is answered.
    QVERIFY(window->isVisible());
    QVERIFY(answer(button));
    if (closed)
        QTRY_VERIFY(!window->isVisible());
    else {
        // The dialog has to be gone first; a check made while it is still closing could pass
        // before the answer has taken effect.
        QTRY_VERIFY(!unsavedDialog()->property("visible").toBool());
        QVERIFY(window->isVisible());
        QCOMPARE(collection()->patchMapCount(), 1);
        QVERIFY(center()->isModified());
    }
    PatchData onDisk;
    QCOMPARE(PatchFile::read(savedPath(), onDisk), PatchFile::Ok);
    QCOMPARE(onDisk.maps.size(), button == "Save" ? 1 : 0);
    // A window closed with the user's answer leaves no work to recover.
    if (closed)
        QVERIFY(!QFile::exists(center()->autosavePath()));
}

void TestUnsavedGuard::undoButtonsAndKeys()
{
    QQuickItem *undo = m_fixture->item("n_undo");
    QQuickItem *redo = m_fixture->item("n_redo");
    QVERIFY(undo && redo);
    // With no history there is nothing to undo or redo, so both buttons start disabled, and undo
    // is dimmed as well.
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    QVERIFY(undo->opacity() < 1.0);

    addMap(0);
    addMap(1);
    QTRY_VERIFY(undo->isEnabled());
    QCOMPARE(undo->opacity(), 1.0);
    // The map count shows each step: 2 maps, 1 after undo, 2 again after redo.
    m_fixture->click(undo);
    QCOMPARE(collection()->patchMapCount(), 1);
    QTRY_VERIFY(redo->isEnabled());
    m_fixture->click(redo);
    QCOMPARE(collection()->patchMapCount(), 2);

    QQuickWindow *window = m_fixture->window();
    window->requestActivate();
    // Qt shortcuts fire only in the active window, so the key presses below would do nothing
    // without this wait.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(collection()->patchMapCount(), 1);
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(collection()->patchMapCount(), 0);
    QTRY_VERIFY(!undo->isEnabled());
    // Redo has two keys. Ctrl+Shift+Z brings back the first map and Ctrl+Y the second, after which
    // nothing is left to redo.
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(collection()->patchMapCount(), 1);
    QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(collection()->patchMapCount(), 2);
    QTRY_VERIFY(!redo->isEnabled());
}

void TestUnsavedGuard::failedOpenShowsWhy()
{
    addMap(0);
    const QString bad = m_dir.filePath(QStringLiteral("bad.zorpatch"));
    {
        // The inner scope destroys the QFile, which flushes and closes it before the editor reads
        // the path.
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a patch");
    }
    center()->slotOpenPatchFile(QUrl::fromLocalFile(bad).toString());
    QObject *error = m_fixture->object("n_fileErrorDialog");
    QVERIFY(dialogShown(error));
    QCOMPARE(error->property("title").toString(), QStringLiteral("Open Failed"));
    QVERIFY(error->property("text").toString().contains(bad));
    QVERIFY(error->property("text").toString().contains(QStringLiteral("not a patch file")));
    // A failed open must not cost the user the patch that was loaded.
    QCOMPARE(collection()->patchMapCount(), 1);
    m_fixture->click(m_fixture->dialogButton(error, "OK"));
    QTRY_VERIFY(!error->property("visible").toBool());
}

void TestUnsavedGuard::questionsAndErrorsAreTranslated()
{
    center()->setLang(QStringLiteral("cn"));
    QCOMPARE(center()->documentName(), QString::fromUtf8("未命名"));
    QCOMPARE(m_fixture->item("n_undo")->property("buttonText").toString(),
             QString::fromUtf8("撤销"));
    // The question is made when it is first asked, in the language of the moment, with its
    // own buttons too.
    addMap(0);
    m_fixture->click(m_fixture->item("n_newFile"));
    QVERIFY(dialogShown(unsavedDialog()));
    QCOMPARE(unsavedDialog()->property("title").toString(), QString::fromUtf8("未保存的更改"));
    QVERIFY(m_fixture->dialogButton(unsavedDialog(), QString::fromUtf8("保存")));
    QVERIFY(m_fixture->dialogButton(unsavedDialog(), QString::fromUtf8("取消")));
    QQuickItem *discard = m_fixture->dialogButton(unsavedDialog(), QString::fromUtf8("放弃"));
    QVERIFY(discard);
    m_fixture->click(discard);
    QTRY_COMPARE(collection()->patchMapCount(), 0);
    // This file was never written, so opening it must fail. The count is read right after the
    // call, which means the signal has to be emitted before slotOpenPatchFile returns. Its first
    // argument is the title and its second the message.
    QSignalSpy errors(center(), &CenterData::fileError);
    center()->slotOpenPatchFile(QUrl::fromLocalFile(m_dir.filePath("none.zorpatch")).toString());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QString::fromUtf8("打开失败"));
    QVERIFY(errors.at(0).at(1).toString().contains(QString::fromUtf8("无法读取文件")));
    // Once made, the question follows the language.
    center()->setLang(QStringLiteral("en"));
    QTRY_COMPARE(unsavedDialog()->property("title").toString(), QStringLiteral("Unsaved Changes"));
}

void TestUnsavedGuard::nextStartOffersRecovery_data()
{
    QTest::addColumn<bool>("recover");
    QTest::newRow("recover") << true;
    QTest::newRow("discard") << false;
}

// An editor that died left its autosave behind; the next window asks what to do with it.
void TestUnsavedGuard::nextStartOffersRecovery()
{
    QFETCH(bool, recover);

    // The path is read while the first window still exists, because center() goes away with the
    // fixture.
    const QString leftover = center()->autosavePath();
    QVERIFY(!leftover.isEmpty());
    // The order matters: the first window is gone before the leftover is written, so its shutdown
    // cannot touch the file, and the file is there before the next window starts and looks for it.
    m_fixture.reset();
    PatchData patch;
    // A value other than the 0 of a fresh patch, so the checks at the end can tell recovered data
    // from an empty start.
    patch.currentUniverse = 9;
    patch.maps[0].z = 0;
    patch.maps[0].width = patch.maps[0].height = 400;
    QVERIFY(PatchFile::save(leftover, patch));

    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
    center()->setLang(QStringLiteral("en"));
    // Both windows must use the same autosave path, or the second would not find what was left for
    // it.
    QCOMPARE(center()->autosavePath(), leftover);
    QObject *dialog = m_fixture->object("n_recoverDialog");
    QVERIFY(dialogShown(dialog));
    // Unanswered, the offer keeps the file whatever the autosave timer finds.
    QVERIFY(!center()->autosaveNow());
    QVERIFY(QFile::exists(leftover));
    QQuickItem *button = m_fixture->item(recover ? "n_recoverButton" : "n_discardRecoveryButton");
    QVERIFY(button);
    QCOMPARE(button->property("text").toString(),
             recover ? QStringLiteral("Recover") : QStringLiteral("Discard"));
    m_fixture->click(button);
    QTRY_VERIFY(!dialog->property("visible").toBool());

    // Recovering gives one map and universe 9; discarding gives an empty patch at universe 0.
    QCOMPARE(collection()->patchMapCount(), recover ? 1 : 0);
    QCOMPARE(collection()->currentUniverse(), recover ? 9 : 0);
    // Recovered work is in no file the user chose, so it counts as modified and the title shows
    // Untitled with a star.
    QCOMPARE(center()->isModified(), recover);
    if (recover)
        QTRY_VERIFY(m_fixture->window()->title().startsWith(QString::fromUtf8("Untitled* — ")));
    else
        QVERIFY(!QFile::exists(leftover));
}

ZORPATCH3D_GUI_TEST_MAIN(TestUnsavedGuard)
#include "tst_unsavedguard.moc"
