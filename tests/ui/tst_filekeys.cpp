// The file commands as installers reach for them, on the real documents: the keys Ctrl+N,
// Ctrl+O, Ctrl+S and Ctrl+Shift+S beside the buttons and the Save menu, a file handed to the
// window (a drop, the command line) going through the same questions as Open, and the exports:
// the suffix a typed name gets from the chosen filter, an empty patch said to be empty, and a
// menu wide enough for its texts.

#include "support/mainwindowfixture.h"

#include "app/centerdata.h"
#include "paperwork/samplepatch.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmapcollection.h"
#include "persistence/patchfile.h"

#include <QMimeData>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one. The unnamed rows of saveCommands rely on that: own.zorpatch was not written, and the
// bytes must still be empty afterwards.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The document's slots and the QML functions called here take files as URL text, not as plain
// paths.
QString url(const QString &path)
{
    return QUrl::fromLocalFile(path).toString();
}

// The first visible item of that class below item, or with that text when one is given.
QQuickItem *findVisible(QQuickItem *item, const char *className, const QString &text = {})
{
    // The class name is searched for a part, not compared whole, because the QML engine appends
    // its own suffix to the class names of types written in QML. isVisible() also counts hidden
    // parents, so an item inside a closed popup does not match.
    if (QByteArray(item->metaObject()->className()).contains(className) && item->isVisible()
        && (text.isEmpty() || item->property("text").toString() == text))
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findVisible(child, className, text))
            return found;
    }
    return nullptr;
}

} // namespace

// QtTest runs init and cleanup around each data row, not once per test, so a row starts with a new
// window and a new directory and cannot see the files or the language another row left.
class TestFileKeys : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveCommands_data();
    void saveCommands();
    void newAndOpenKeysAskAboutUnsavedWork_data();
    void newAndOpenKeysAskAboutUnsavedWork();
    void fileButtonsNameTheirKeys_data();
    void fileButtonsNameTheirKeys();
    void droppedFile_data();
    void droppedFile();
    void givenFileWaitsForTheRecoveryQuestion_data();
    void givenFileWaitsForTheRecoveryQuestion();
    void typedNameGetsTheFiltersSuffix_data();
    void typedNameGetsTheFiltersSuffix();
    void emptyPatchExportSaysSo_data();
    void emptyPatchExportSaysSo();
    void exportMenuFitsItsTexts_data();
    void exportMenuFitsItsTexts();

private:
    // Asked of the current fixture at each call rather than kept, so it still points at the live
    // document after givenFileWaitsForTheRecoveryQuestion has replaced the fixture.
    CenterData *center() const { return qobject_cast<CenterData *>(m_fixture->centerData()); }
    PatchMapCollection *collection() const { return center()->patchMapCollection(); }
    QQuickWindow *window() const { return m_fixture->window(); }
    // Runs the QML function in the patch area's scope: addMap(5) evaluates createPatchMap(5, 400,
    // 200, true). The new map leaves the document modified, which saveCommands checks and
    // droppedFile takes back with setClean() where a row needs saved work.
    void addMap(int z)
    {
        m_fixture->evaluate(m_fixture->item("n_patchArea"),
                            QStringLiteral("createPatchMap(%1, 400, 200, true)").arg(z));
    }
    bool dialogShown(const char *name) const
    {
        // The object is looked up again at each poll, since the dialog may not exist until it is
        // first asked for. The wait ends as soon as the dialog is visible; false means 15 seconds
        // went by without it.
        return QTest::qWaitFor(
                [this, name] {
                    QObject *dialog = m_fixture->object(name);
                    return dialog && dialog->property("visible").toBool();
                },
                15000);
    }
    // Made or not, the dialog is not showing.
    bool dialogHidden(const char *name) const
    {
        // A look at this moment, without waiting. Where a dialog still has to close, the call
        // belongs inside qWaitFor, as in answerUnsaved.
        QObject *dialog = m_fixture->object(name);
        return !dialog || !dialog->property("visible").toBool();
    }
    // False when the question does not come up, has no such button, or stays open for 5 seconds
    // after the click. Waiting for it to close keeps the caller's next checks from running while
    // the question is still on screen.
    bool answerUnsaved(const QString &button)
    {
        if (!dialogShown("n_unsavedDialog"))
            return false;
        QQuickItem *target = m_fixture->dialogButton(m_fixture->object("n_unsavedDialog"), button);
        if (!target)
            return false;
        m_fixture->click(target);
        return QTest::qWaitFor([this] { return dialogHidden("n_unsavedDialog"); }, 5000);
    }
    bool activateWindow() const
    {
        // Activation is granted by the window system some time after the request, and shortcuts
        // answer in the active window, so tests wait here before they press keys.
        window()->requestActivate();
        return QTest::qWaitForWindowActive(window());
    }
    void press(const QKeySequence &keys) const { QTest::keySequence(window(), keys); }
    void closeDialog(const char *name) const
    {
        // A dialog that was not made is passed over. The close method is called by name because
        // the dialog is known here just as a QObject.
        if (QObject *dialog = m_fixture->object(name))
            QMetaObject::invokeMethod(dialog, "close");
    }
    bool chooseFromMenu(const char *button, const char *menu, const char *entry) const
    {
        m_fixture->click(m_fixture->item(button));
        // Waits for "opened", which a Qt Quick popup sets once its opening transition is over, so
        // the click on the entry does not land on a menu still moving. True says the entry was
        // clicked, not that it had an effect; callers check for the dialog or the save that should
        // follow.
        if (!QTest::qWaitFor(
                    [&] {
                        QObject *made = m_fixture->object(menu);
                        return made && made->property("opened").toBool();
                    },
                    5000))
            return false;
        m_fixture->click(m_fixture->item(entry));
        return true;
    }
    // Drags the files over the window and drops them at its middle, as a file manager does.
    void drop(const QList<QUrl> &urls) const
    {
        // The three events keep a pointer to this object. It can live on the stack because
        // sendEvent delivers at once and returns after the handling.
        QMimeData data;
        data.setUrls(urls);
        const QPoint middle(window()->width() / 2, window()->height() / 2);
        // Enter and move have to come before the drop: Qt Quick hands a drop to the items that
        // took the drag when it entered, so a drop sent alone would reach none of them.
        QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &enter);
        QDragMoveEvent move(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &move);
        QDropEvent dropped(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &dropped);
    }
    // Puts the name inside the row's directory without creating a file.
    QString path(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<MainWindowFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestFileKeys::init()
{
    // Assigning the new directory destroys the one of the row before, together with its files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
    // The tests compare English messages and click buttons by their English names, while some rows
    // switch to "cn".
    center()->setLang(QStringLiteral("en"));
    // The sample has two maps, one of them numbered 2, and has pixels to export. The tests tell an
    // opened stored.zorpatch by that count of two.
    QVERIFY(PatchFile::save(path("stored.zorpatch"), samplePatch()));
}

void TestFileKeys::cleanup()
{
    // The window goes while the directory still exists; the directory stays until the next init
    // replaces it or the test object is destroyed.
    m_fixture.reset();
}

void TestFileKeys::saveCommands_data()
{
    QTest::addColumn<QString>("trigger"); // a key sequence, "button" or a Save menu entry
    QTest::addColumn<bool>("named"); // the patch has a file of its own
    QTest::addColumn<bool>("asks"); // the save dialog asks for a name

    // The last column follows from the others: a save asks when it is Save As or when the patch
    // has no file. Ctrl+S on a named patch is thus false, and Ctrl+Shift+S on the same patch true.
    QTest::newRow("Ctrl+S, named") << "Ctrl+S" << true << false;
    QTest::newRow("Ctrl+S, unnamed") << "Ctrl+S" << false << true;
    QTest::newRow("Ctrl+Shift+S, named") << "Ctrl+Shift+S" << true << true;
    QTest::newRow("Ctrl+Shift+S, unnamed") << "Ctrl+Shift+S" << false << true;
    QTest::newRow("button, named") << "button" << true << false;
    QTest::newRow("button, unnamed") << "button" << false << true;
    QTest::newRow("menu Save, named") << "n_saveMenuSave" << true << false;
    QTest::newRow("menu Save As, named") << "n_saveMenuSaveAs" << true << true;
}

// Save writes to the patch's own file at once; Save As, and Save of a patch that has no file
// yet, ask where. A save that asks leaves every file as it was until a name is given.
void TestFileKeys::saveCommands()
{
    QFETCH(QString, trigger);
    QFETCH(bool, named);
    QFETCH(bool, asks);

    const QString own = path("own.zorpatch");
    // The order sets the scene: the first map is saved to give the patch its file, and the second,
    // added after that, makes it modified. The file then holds one map and the patch two, so
    // finding two maps on disk at the end proves that the trigger itself saved.
    addMap(0);
    if (named)
        center()->slotSavePatchFile(url(own));
    addMap(1);
    QVERIFY(center()->isModified());
    const QByteArray before = fileBytes(own);
    // Created after the save that prepares the named rows, so that save is not counted and the
    // trigger's own is number one.
    QSignalSpy saved(center(), &CenterData::patchSaved);

    QVERIFY(activateWindow());
    // The trigger column carries three kinds of value. "button" is the save button, a name
    // starting with "n_" is an entry of the Save menu, and the rest is read as a key sequence.
    if (trigger == "button")
        m_fixture->click(m_fixture->item("n_saveFile"));
    else if (trigger.startsWith("n_"))
        QVERIFY(chooseFromMenu("n_saveMenuArrow", "n_saveMenu", qPrintable(trigger)));
    else
        press(QKeySequence(trigger));

    // In the rows that ask, nothing may have happened yet: no save reported, the same bytes on
    // disk, the patch still modified. The return leaves the checks below to the named rows, whose
    // file is known.
    if (asks) {
        QVERIFY(dialogShown("n_saveFileDialog"));
        QCOMPARE(saved.count(), 0);
        QCOMPARE(fileBytes(own), before);
        QVERIFY(center()->isModified());
        closeDialog("n_saveFileDialog");
        return;
    }
    QTRY_COMPARE(saved.count(), 1);
    QVERIFY(dialogHidden("n_saveFileDialog"));
    QVERIFY(!center()->isModified());
    // The title holds a dash outside ASCII, so the text is decoded as UTF-8. Matching the start
    // with the dash makes sure that the file name is whole and has no mark in front of it.
    QTRY_VERIFY(window()->title().startsWith(QString::fromUtf8("own.zorpatch — ")));
    PatchData onDisk;
    // Read back from disk, because the signal and the title alone would not show that the new map
    // reached the file.
    QCOMPARE(PatchFile::read(own, onDisk), PatchFile::Ok);
    QCOMPARE(onDisk.maps.size(), 2);
    QCOMPARE(center()->lastFileMessage(), QStringLiteral("Saved own.zorpatch"));
}

void TestFileKeys::newAndOpenKeysAskAboutUnsavedWork_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<QString>("answer");

    // An empty answer means that no question may come up.
    QTest::newRow("Ctrl+N, nothing unsaved") << "Ctrl+N" << false << "";
    QTest::newRow("Ctrl+N, cancel") << "Ctrl+N" << true << "Cancel";
    QTest::newRow("Ctrl+N, discard") << "Ctrl+N" << true << "Discard";
    QTest::newRow("Ctrl+O, nothing unsaved") << "Ctrl+O" << false << "";
    QTest::newRow("Ctrl+O, cancel") << "Ctrl+O" << true << "Cancel";
    QTest::newRow("Ctrl+O, discard") << "Ctrl+O" << true << "Discard";
}

void TestFileKeys::newAndOpenKeysAskAboutUnsavedWork()
{
    QFETCH(QString, keys);
    QFETCH(bool, unsaved);
    QFETCH(QString, answer);

    center()->slotOpenPatchFile(url(path("stored.zorpatch")));
    QCOMPARE(collection()->patchMapCount(), 2);
    if (unsaved)
        addMap(5);
    // Read after the extra map was added, so that "nothing changed" below is measured against the
    // patch as it was when the keys were pressed.
    const int maps = collection()->patchMapCount();

    QVERIFY(activateWindow());
    press(QKeySequence(keys));
    if (unsaved)
        QVERIFY(answerUnsaved(answer));
    else
        QVERIFY(dialogHidden("n_unsavedDialog"));

    // True also for the empty answer: with nothing unsaved there is no question, and the command
    // goes straight on.
    const bool goesOn = answer != "Cancel";
    if (keys == "Ctrl+N") {
        QTRY_COMPARE(collection()->patchMapCount(), goesOn ? 0 : maps);
        QCOMPARE(center()->documentName(),
                 goesOn ? QStringLiteral("Untitled") : QStringLiteral("stored.zorpatch"));
    } else {
        if (goesOn)
            QVERIFY(dialogShown("n_openFileDialog"));
        else
            QVERIFY(dialogHidden("n_openFileDialog"));
        // The patch stays until a file is chosen.
        QCOMPARE(collection()->patchMapCount(), maps);
        closeDialog("n_openFileDialog");
    }
    // Ctrl+N leaves unsaved work just when it was cancelled; after Discard the new patch is clean.
    // Ctrl+O replaces nothing until a file is chosen, so the patch keeps its state even after
    // Discard: for "Ctrl+O, discard" the expected value is true.
    QCOMPARE(center()->isModified(), keys == "Ctrl+N" ? unsaved && !goesOn : unsaved);
}

void TestFileKeys::fileButtonsNameTheirKeys_data()
{
    QTest::addColumn<QString>("lang");
    QTest::newRow("en") << "en";
    QTest::newRow("cn") << "cn";
}

// The key is part of the hint in either language, where a translation could drop it.
void TestFileKeys::fileButtonsNameTheirKeys()
{
    QFETCH(QString, lang);
    center()->setLang(lang);
    const QList<QPair<const char *, const char *>> buttons {
            {"n_newFile", "(Ctrl+N)"}, {"n_openFile", "(Ctrl+O)"}, {"n_saveFile", "(Ctrl+S)"}};
    for (const auto &button : buttons) {
        const QString hint = m_fixture->item(button.first)->property("toolTipString").toString();
        QVERIFY2(hint.endsWith(QLatin1String(button.second)), qPrintable(hint));
    }
    // The Save As entry is read after its menu has been opened, since chooseFromMenu allows for a
    // menu that is not made before then. The choice brings up the save dialog, which is closed
    // again before the text is checked.
    QVERIFY(chooseFromMenu("n_saveMenuArrow", "n_saveMenu", "n_saveMenuSaveAs"));
    QVERIFY(dialogShown("n_saveFileDialog"));
    closeDialog("n_saveFileDialog");
    const QString saveAs = m_fixture->item("n_saveMenuSaveAs")->property("text").toString();
    QVERIFY2(saveAs.endsWith(QLatin1String("(Ctrl+Shift+S)")), qPrintable(saveAs));
    // In "en" the right-hand side holds and the check passes. In "cn" the text must differ from
    // the English one, while the check above still asks for the same key at its end.
    QVERIFY2(saveAs != QStringLiteral("Save As... (Ctrl+Shift+S)") || lang == "en",
             "the Save As entry is not translated");
}

void TestFileKeys::droppedFile_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<QString>("answer"); // to the unsaved-changes question
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("error");

    // outline.dxf and notes.txt in the rows below are not created by the test, so those rows
    // depend on the names alone.
    const QStringList patch {"stored.zorpatch"};
    QTest::newRow("patch") << patch << false << "" << true << "";
    QTest::newRow("patch over unsaved work, discard") << patch << true << "Discard" << true << "";
    QTest::newRow("patch over unsaved work, cancel") << patch << true << "Cancel" << false << "";
    QTest::newRow("patch in upper case")
            << QStringList {"STORED.ZORPATCH"} << false << "" << true << "";
    // A file of another kind does not spoil the drop; the patch is found behind it.
    QTest::newRow("a drawing, then the patch")
            << QStringList {"outline.dxf", "stored.zorpatch"} << false << "" << true << "";
    // Refused before any question: nothing would be opened after it.
    QTest::newRow("no patch among them")
            << QStringList {"outline.dxf", "notes.txt"} << true << "" << false
            << "Only patch files (.zorpatch) open when dropped on the window.";
    QTest::newRow("damaged patch") << QStringList {"damaged.zorpatch"} << false << "" << false
                                   << "The patch file is truncated or damaged.";
}

void TestFileKeys::droppedFile()
{
    QFETCH(QStringList, files);
    QFETCH(bool, unsaved);
    QFETCH(QString, answer);
    QFETCH(bool, opens);
    QFETCH(QString, error);

    QVERIFY(QFile::copy(path("stored.zorpatch"), path("STORED.ZORPATCH")));
    {
        // The damaged file is the good one without its last 5 bytes. The block matters: the QFile
        // closes at its end, which puts the bytes on disk before the drop reads them.
        const QByteArray whole = fileBytes(path("stored.zorpatch"));
        QFile damaged(path("damaged.zorpatch"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(whole.left(whole.size() - 5));
    }
    // One map of its own makes the outcome countable: 1 afterwards means the patch was kept, 2
    // means the stored one took its place.
    addMap(7);
    // Marks the current step of the history as the saved one, so the map stays but no longer
    // counts as unsaved work.
    if (!unsaved)
        center()->history()->setClean();
    QCOMPARE(center()->isModified(), unsaved);

    QList<QUrl> urls;
    for (const QString &file : files)
        urls.append(QUrl::fromLocalFile(path(file)));
    drop(urls);
    // Decided by the answer and not by the unsaved column: the row without a patch has unsaved
    // work and still must not be asked about it.
    if (!answer.isEmpty())
        QVERIFY(answerUnsaved(answer));
    else
        QVERIFY(dialogHidden("n_unsavedDialog"));

    if (opens) {
        QTRY_COMPARE(collection()->patchMapCount(), 2);
        // Lowered because one row opens the copy named STORED.ZORPATCH, and the document keeps the
        // name as it was given.
        QCOMPARE(center()->documentName().toLower(), QStringLiteral("stored.zorpatch"));
        QVERIFY(!center()->isModified());
    } else {
        QCOMPARE(collection()->patchMapCount(), 1);
        QCOMPARE(center()->isModified(), unsaved);
    }
    // Cancelling is not an error, so that row ends here too, with no error dialog.
    if (error.isEmpty()) {
        QVERIFY(dialogHidden("n_fileErrorDialog"));
        return;
    }
    QVERIFY(dialogShown("n_fileErrorDialog"));
    const QString text = m_fixture->object("n_fileErrorDialog")->property("text").toString();
    QVERIFY2(text.contains(error), qPrintable(text));
    QVERIFY2(center()->lastFileMessage().contains(error), qPrintable(center()->lastFileMessage()));
}

void TestFileKeys::givenFileWaitsForTheRecoveryQuestion_data()
{
    QTest::addColumn<bool>("recover");
    QTest::newRow("discard the recovery") << false;
    QTest::newRow("recover") << true;
}

// A file given at start-up, while the window asks about a patch an earlier editor left
// behind, opens only after that answer, and a recovered patch is then asked about as unsaved
// work.
void TestFileKeys::givenFileWaitsForTheRecoveryQuestion()
{
    QFETCH(bool, recover);

    // Asked for before the fixture is reset, because the document that knows the path goes with
    // it. The first window has to be gone before the leftover is written, so that it is the second
    // one that finds the file as it starts.
    const QString leftover = center()->autosavePath();
    m_fixture.reset();
    PatchData left;
    // The leftover has a single map numbered 3, unlike the stored patch with its two maps, so the
    // checks at the end can tell the two apart.
    left.maps[3].z = 3;
    left.maps[3].width = left.maps[3].height = 400;
    QVERIFY(PatchFile::save(leftover, left));
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
    // The language was set by init on the window that has just been replaced, so the new one needs
    // it again.
    center()->setLang(QStringLiteral("en"));
    QVERIFY(dialogShown("n_recoverDialog"));

    // An untyped parameter of a QML function is a QVariant to the meta-object system; passed as a
    // QString, the call would not find the function.
    QVERIFY(QMetaObject::invokeMethod(window(), "openGivenFile",
                                      Q_ARG(QVariant, url(path("stored.zorpatch")))));
    // Held back for after the answer, not opened.
    QCOMPARE(window()->property("m_fileAfterRecovery").toString(), url(path("stored.zorpatch")));
    // Neither patch is loaded while the question is open, and the leftover stays on disk until it
    // is answered.
    QCOMPARE(collection()->patchMapCount(), 0);
    QVERIFY(QFile::exists(leftover));

    m_fixture->click(m_fixture->item(recover ? "n_recoverButton" : "n_discardRecoveryButton"));
    // Recovering makes the leftover the current, unsaved patch, so the waiting file brings up a
    // second question. After discarding the recovery there is nothing unsaved, and the file opens
    // without one.
    if (recover)
        QVERIFY(answerUnsaved("Discard"));
    QTRY_COMPARE(collection()->patchMapCount(), 2);
    // Map 2 belongs to the stored patch and not to the leftover, so this is the given file and not
    // the recovered one.
    QVERIFY(collection()->findPatchMap(2));
    QCOMPARE(center()->documentName(), QStringLiteral("stored.zorpatch"));
    QVERIFY(!QFile::exists(leftover));
}

void TestFileKeys::typedNameGetsTheFiltersSuffix_data()
{
    QTest::addColumn<QString>("entry"); // in the Export menu
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("filter"); // index into the dialog's filters
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");

    QTest::newRow("table, CSV") << "n_exportAddressTable"
                                << "n_addressTableDialog" << 0 << "facade"
                                << "facade.csv";
    QTest::newRow("table, JSON") << "n_exportAddressTable"
                                 << "n_addressTableDialog" << 1 << "facade"
                                 << "facade.json";
    // A suffix the export knows is kept as typed, in capitals too, even when the chosen filter
    // names the other format.
    QTest::newRow("table, JSON typed under CSV") << "n_exportAddressTable"
                                                 << "n_addressTableDialog" << 0 << "facade.JSON"
                                                 << "facade.JSON";
    // What follows the last dot counts as a suffix just when the export knows it: ".v2" is part of
    // the name, so the result is facade.v2.json.
    QTest::newRow("table, another suffix") << "n_exportAddressTable"
                                           << "n_addressTableDialog" << 1 << "facade.v2"
                                           << "facade.v2.json";
    QTest::newRow("sheet, PDF") << "n_exportWiringSheetA4"
                                << "n_wiringSheetDialog" << 0 << "facade"
                                << "facade.pdf";
    QTest::newRow("sheet, SVG") << "n_exportWiringSheetLetter"
                                << "n_wiringSheetDialog" << 1 << "facade"
                                << "facade.svg";
    QTest::newRow("pixels") << "n_exportPixels"
                            << "n_exportFileDialog" << 0 << "facade"
                            << "facade.zorpixel";
}

// The name typed into the dialog's own field, under the filter chosen there.
void TestFileKeys::typedNameGetsTheFiltersSuffix()
{
    QFETCH(QString, entry);
    QFETCH(QString, dialog);
    QFETCH(int, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);

    // The export needs pixels, or the message about an empty patch would come up in place of the
    // file dialog.
    collection()->loadPatchData(samplePatch());
    QVERIFY(chooseFromMenu("n_exportFile", "n_exportMenu", qPrintable(entry)));
    QVERIFY(dialogShown(qPrintable(dialog)));
    QObject *fileDialog = m_fixture->object(dialog);
    const QStringList filters = fileDialog->property("nameFilters").toStringList();
    QVERIFY(QMetaObject::invokeMethod(fileDialog, "selectNameFilter",
                                      Q_ARG(QString, filters.at(filter))));
    QCOMPARE(fileDialog->property("selectedNameFilter").toString(), filters.at(filter));

    QQuickItem *field = nullptr;
    // The macro runs the lambda again until it finds a field, because the dialog's window may
    // appear a little later, and the assignment keeps the item for use below. The search skips the
    // main window, whose own text fields would otherwise match.
    QTRY_VERIFY((field = [&]() -> QQuickItem * {
        for (QWindow *top : QGuiApplication::topLevelWindows()) {
            auto *quick = qobject_cast<QQuickWindow *>(top);
            if (quick && quick != window() && quick->isVisible())
                if (QQuickItem *found = findVisible(quick->contentItem(), "TextField"))
                    return found;
        }
        return nullptr;
    }()));
    // The full path is entered, so the file lands in the row's directory whatever folder the
    // dialog shows.
    field->setProperty("text", path(typed));
    field->forceActiveFocus();
    // Return goes to the dialog's window, not the main one, and reaches the field because it was
    // given focus just before.
    QTest::keyClick(field->window(), Qt::Key_Return);
    QTRY_VERIFY(QFileInfo::exists(path(written)));
    QVERIFY(QFileInfo(path(written)).size() > 0);
    // With a suffix added, the bare name must not exist beside the finished file: after facade.csv
    // is written there may be no "facade". A name kept as typed is the file itself, so the check
    // is left out.
    if (written != typed)
        QVERIFY(!QFileInfo::exists(path(typed)));
    QVERIFY2(center()->lastFileMessage().endsWith(written),
             qPrintable(center()->lastFileMessage()));
}

void TestFileKeys::emptyPatchExportSaysSo_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("withMap"); // a map without pixels
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("messageDialog");

    // Each export gets two rows, such as "pixels, no map" and "pixels, a map without pixels",
    // since a patch can be empty in either way.
    for (bool withMap : {false, true}) {
        const char *maps = withMap ? ", a map without pixels" : ", no map";
        QTest::addRow("pixels%s", maps) << "n_exportPixels" << withMap << "n_exportFileDialog"
                                        << "The patch has no pixels to export."
                                        << "n_fileErrorDialog";
        QTest::addRow("table%s", maps)
                << "n_exportAddressTable" << withMap << "n_addressTableDialog"
                << "The patch has no pixels to put in an address table."
                << "n_paperworkErrorDialog";
        QTest::addRow("sheet%s", maps)
                << "n_exportWiringSheetA4" << withMap << "n_wiringSheetDialog"
                << "The patch has no pixels to put on a wiring sheet."
                << "n_paperworkErrorDialog";
    }
}

// Said before a file is asked for, so that no empty file is written and no name typed in vain.
void TestFileKeys::emptyPatchExportSaysSo()
{
    QFETCH(QString, entry);
    QFETCH(bool, withMap);
    QFETCH(QString, dialog);
    QFETCH(QString, message);
    QFETCH(QString, messageDialog);

    if (withMap)
        addMap(0);
    QVERIFY(chooseFromMenu("n_exportFile", "n_exportMenu", qPrintable(entry)));
    QVERIFY(dialogShown(qPrintable(messageDialog)));
    QVERIFY(m_fixture->object(messageDialog)->property("text").toString().contains(message));
    QVERIFY(center()->lastFileMessage().contains(message));
    // Looked at after the message has shown, when the command has already taken its decision, so a
    // file dialog is not missed by looking too early.
    QVERIFY(dialogHidden(qPrintable(dialog)));
    closeDialog(qPrintable(messageDialog));

    // Called as the dialog would call it, the export still writes nothing.
    const QString target = path("empty");
    // Goes past the menu, which stops an empty patch earlier, to reach the check inside the export
    // itself. The pixel export's outcome is judged by the directory alone, the other two also by
    // their return value.
    if (entry == "n_exportPixels")
        center()->slotExportPixelsFile(url(target));
    else if (entry == "n_exportAddressTable")
        QVERIFY(!center()->paperwork()->exportAddressTable(url(target)));
    else
        QVERIFY(!center()->paperwork()->exportWiringSheet(url(target)));
    // The pattern also finds names with a suffix added, such as empty.csv, so a file written under
    // the completed name would be noticed.
    QCOMPARE(QDir(m_dir->path()).entryList({"empty*"}, QDir::Files), QStringList());
}

void TestFileKeys::exportMenuFitsItsTexts_data()
{
    QTest::addColumn<QString>("lang");
    QTest::newRow("en") << "en";
    QTest::newRow("cn") << "cn";
}

void TestFileKeys::exportMenuFitsItsTexts()
{
    QFETCH(QString, lang);
    // Made in the other language, so that the width has to follow the switch.
    center()->setLang(lang == "en" ? "cn" : "en");
    // Opened by hand, because chooseFromMenu would go on to click an entry, while here the menu
    // has to stay open during the language switch.
    m_fixture->click(m_fixture->item("n_exportFile"));
    QObject *menu = m_fixture->object("n_exportMenu");
    QVERIFY(menu);
    QTRY_VERIFY(menu->property("opened").toBool());
    center()->setLang(lang);
    for (const char *name : {"n_exportPixels", "n_exportAddressTable", "n_exportWiringSheetA4",
                             "n_exportWiringSheetLetter", "n_printWiringSheet"}) {
        QQuickItem *entry = m_fixture->item(name);
        auto *label = entry->property("contentItem").value<QQuickItem *>();
        QVERIFY(label);
        // Retried because the layout follows the new texts a moment later. The half pixel allows
        // for fractional text widths: an entry 200 wide passes when it needs 200.4 and fails at
        // 201.
        QTRY_VERIFY2(entry->implicitWidth() <= entry->width() + 0.5,
                     qPrintable(QStringLiteral("%1: %2 wide, needs %3")
                                        .arg(entry->property("text").toString())
                                        .arg(entry->width())
                                        .arg(entry->implicitWidth())));
        // The entry can be wide enough while its label is not, for instance through padding, and
        // the text would then be cut short, so the label is measured too.
        QVERIFY(label->width() >= label->implicitWidth() - 0.5);
    }
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated moc
// code has to be included after it.
ZORPATCH3D_GUI_TEST_MAIN(TestFileKeys)
#include "tst_filekeys.moc"
