// The recent patches on the real documents: the menu under the Open button's arrow, an entry
// chosen going through the unsaved-changes question as Open does, a missing file greyed, told
// and removable, and the file dialogs starting in the folder used last for their kind of file,
// also after a restart.

#include "support/mainwindowfixture.h"

#include "app/centerdata.h"
#include "app/recentfiles.h"
#include "paperwork/samplepatch.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmapcollection.h"
#include "persistence/patchfile.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QString url(const QString &path)
{
    return QUrl::fromLocalFile(path).toString();
}

// Checks the item itself first, then its children depth first, and returns the first hit or null.
// The class name is matched in part because types defined in QML get a generated suffix after
// their name.
QQuickItem *findVisible(QQuickItem *item, const char *className)
{
    if (QByteArray(item->metaObject()->className()).contains(className) && item->isVisible())
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findVisible(child, className))
            return found;
    }
    return nullptr;
}

} // namespace

// Each case works on patch files in a temporary folder and goes through the real menus and
// dialogs, with shown() and hidden() as the two tests of what is on screen. Documents are told
// apart by file name, since the three files from init() all hold the same sample patch. Only the
// folder cases replace the fixture midway, to play a restart.
class TestRecentPatches : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menuListsOpenedAndSavedPatchesMostRecentFirst();
    void entryAsksAboutUnsavedWorkFirst_data();
    void entryAsksAboutUnsavedWorkFirst();
    void missingEntryIsGreyedToldAndRemovable();
    void clearListEmptiesTheMenu();
    void dialogsStartInTheFolderOfTheirKind_data();
    void dialogsStartInTheFolderOfTheirKind();

private:
    CenterData *center() const { return qobject_cast<CenterData *>(m_fixture->centerData()); }
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void addMap(int z) const
    {
        // A layer added this way counts as an unsaved change, which is what the callers want it
        // for.
        m_fixture->evaluate(m_fixture->item("n_patchArea"),
                            QStringLiteral("createPatchMap(%1, 400, 200, true)").arg(z));
    }
    bool shown(const char *name) const
    {
        // The object is looked up again on every try, so a dialog created only when first needed
        // is found as well; a null counts as not shown.
        return QTest::qWaitFor(
                [this, name] {
                    QObject *object = m_fixture->object(name);
                    return object && object->property("visible").toBool();
                },
                15000);
    }
    bool hidden(const char *name) const
    {
        // Looks once, without waiting. A dialog that does not exist counts as hidden, so a check
        // that one never came up only means something after a wait for something else.
        QObject *object = m_fixture->object(name);
        return !object || !object->property("visible").toBool();
    }
    bool openRecentMenu() const
    {
        m_fixture->click(m_fixture->item("n_openMenuArrow"));
        // opened, unlike visible, turns true at the end of the opening transition, so a click on
        // an entry finds it in place.
        return QTest::qWaitFor(
                [this] {
                    QObject *menu = m_fixture->object("n_openMenu");
                    return menu && menu->property("opened").toBool();
                },
                5000);
    }
    // The recent entries of the open menu, as they read.
    QStringList entryTexts() const
    {
        QStringList texts;
        // Entries are numbered from 0 in their object names; rows with no entry are skipped, so an
        // empty list of texts means a menu without recent files.
        for (int row = 0; row < RecentFiles::MAX_FILES; ++row) {
            if (QObject *entry = m_fixture->object(QStringLiteral("n_recentFile%1").arg(row)))
                texts << entry->property("text").toString();
        }
        return texts;
    }
    bool answerUnsaved(const QString &button) const
    {
        if (!shown("n_unsavedDialog"))
            return false;
        QQuickItem *target = m_fixture->dialogButton(m_fixture->object("n_unsavedDialog"), button);
        if (!target)
            return false;
        m_fixture->click(target);
        return QTest::qWaitFor([this] { return hidden("n_unsavedDialog"); }, 5000);
    }
    // Types the path into the shown file dialog's path field and confirms it, as a user may.
    bool choose(const char *dialog, const QString &file) const
    {
        if (!shown(dialog)) {
            qWarning("%s did not show", dialog);
            return false;
        }
        // Stays null if the wait runs out; the test after the loop reports that, so the wait's own
        // result is dropped.
        QQuickItem *field = nullptr;
        (void)QTest::qWaitFor(
                [&] {
                    // The file dialog has a window of its own, so its field is sought in the
                    // visible Qt Quick windows other than the main one.
                    for (QWindow *top : QGuiApplication::topLevelWindows()) {
                        auto *quick = qobject_cast<QQuickWindow *>(top);
                        if (quick && quick != m_fixture->window() && quick->isVisible())
                            field = findVisible(quick->contentItem(), "TextField");
                        if (field)
                            return true;
                    }
                    return false;
                },
                10000);
        if (!field) {
            qWarning("%s has no path field", dialog);
            return false;
        }
        // The field shows the dialog's folder once the dialog is set up; typed before, the path
        // would be replaced by it.
        (void)QTest::qWaitFor([&] { return !field->property("text").toString().isEmpty(); }, 5000);
        QTest::qWait(100);
        field->setProperty("text", file);
        // A dialog opened without a click in the window before it is not yet the active one.
        field->window()->requestActivate();
        // Not being active is only worth a warning: the key press goes to the window directly, and
        // whether the dialog closes decides the result.
        if (!QTest::qWaitForWindowActive(field->window()))
            qWarning("%s did not become active", dialog);
        field->forceActiveFocus();
        QTest::keyClick(field->window(), Qt::Key_Return);
        // A refused path leaves the dialog open, so its disappearance stands for success.
        if (QTest::qWaitFor([&] { return hidden(dialog); }, 5000))
            return true;
        qWarning("%s stayed open with \"%s\"", dialog, qPrintable(file));
        return false;
    }
    bool chooseFromExportMenu(const char *entry) const
    {
        m_fixture->click(m_fixture->item("n_exportFile"));
        if (!QTest::qWaitFor(
                    [this] {
                        QObject *menu = m_fixture->object("n_exportMenu");
                        return menu && menu->property("opened").toBool();
                    },
                    5000))
            return false;
        m_fixture->click(m_fixture->item(entry));
        return true;
    }
    // Brings up the file dialog of that kind of command; returns its object name.
    QByteArray openDialog(const QString &command) const;
    QString dialogFolder(const char *dialog) const
    {
        // The property is a URL; as a cleaned local path it can be compared with
        // QFileInfo::absolutePath(), without a trailing slash or a dot in the way.
        return QDir::cleanPath(m_fixture->object(dialog)->property("folder").toUrl().toLocalFile());
    }
    void closeDialog(const char *dialog) const
    {
        QMetaObject::invokeMethod(m_fixture->object(dialog), "close");
    }

    std::unique_ptr<MainWindowFixture> m_fixture;
    // Deletes the folder and its files when the next init() replaces it or the test object goes,
    // which is after cleanup() has destroyed the window.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRecentPatches::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
    center()->setLang(QStringLiteral("en"));
    for (const char *name : {"a.zorpatch", "b.zorpatch", "c.zorpatch"})
        QVERIFY(PatchFile::save(path(QLatin1String(name)), samplePatch()));
}

void TestRecentPatches::cleanup()
{
    m_fixture.reset();
}

void TestRecentPatches::menuListsOpenedAndSavedPatchesMostRecentFirst()
{
    center()->slotOpenPatchFile(url(path("a.zorpatch")));
    center()->slotOpenPatchFile(url(path("b.zorpatch")));
    // Given without a suffix; the list shows saved.zorpatch, so saving has added it.
    center()->slotSavePatchFile(url(path("saved")));
    // Opening a.zorpatch a second time moves it up instead of listing it twice: a, b, saved, a
    // leaves a, saved, b.
    center()->slotOpenPatchFile(url(path("a.zorpatch")));
    QVERIFY(openRecentMenu());
    const QString folder = QDir::toNativeSeparators(m_dir->path());
    // The number in the text starts at 1, while the object name starts at 0: n_recentFile0 reads
    // 1.
    QCOMPARE(entryTexts(),
             (QStringList {QString::fromUtf8("1  a.zorpatch  —  ") + folder,
                           QString::fromUtf8("2  saved.zorpatch  —  ") + folder,
                           QString::fromUtf8("3  b.zorpatch  —  ") + folder}));
    QVERIFY(!m_fixture->item("n_recentNone")->isVisible());
    QVERIFY(!m_fixture->object("n_recentRemoveMissing")->property("enabled").toBool());
    QVERIFY(m_fixture->object("n_recentClear")->property("enabled").toBool());
    // The menu is wide enough for its longest entry.
    QQuickItem *entry = m_fixture->item("n_recentFile1");
    QVERIFY(entry->width() >= entry->implicitWidth());
}

void TestRecentPatches::entryAsksAboutUnsavedWorkFirst_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QString>("answer"); // to the unsaved-changes question
    QTest::addColumn<QString>("openAfter");

    // With nothing unsaved the answer is empty and not used for a click; the check of the modified
    // state still reads it.
    QTest::newRow("nothing unsaved: opens at once") << false << QString() << "a.zorpatch";
    QTest::newRow("unsaved, discarded") << true << "Discard"
                                        << "a.zorpatch";
    QTest::newRow("unsaved, cancelled") << true << "Cancel"
                                        << "b.zorpatch";
}

void TestRecentPatches::entryAsksAboutUnsavedWorkFirst()
{
    QFETCH(bool, edited);
    QFETCH(QString, answer);
    QFETCH(QString, openAfter);

    // Opened in this order, b.zorpatch is entry 0 and current, and a.zorpatch is entry 1, the one
    // clicked below.
    center()->slotOpenPatchFile(url(path("a.zorpatch")));
    center()->slotOpenPatchFile(url(path("b.zorpatch")));
    if (edited)
        addMap(5);
    QCOMPARE(center()->isModified(), edited);
    QVERIFY(openRecentMenu());
    m_fixture->click(m_fixture->item("n_recentFile1"));
    if (edited) {
        QVERIFY(answerUnsaved(answer));
        QTRY_COMPARE(center()->documentName(), openAfter);
    } else {
        // Opened without a question on the way.
        QTRY_COMPARE(center()->documentName(), openAfter);
        QVERIFY(hidden("n_unsavedDialog"));
    }
    // Only a cancelled switch leaves the edit in place; a document just opened is unmodified.
    QCOMPARE(center()->isModified(), answer == QLatin1String("Cancel"));
    // The first recent path follows the open document: a.zorpatch moves to the top when opened,
    // and after Cancel b.zorpatch is still there.
    QCOMPARE(center()->recentFiles()->paths().constFirst(), path(openAfter));
}

// A missing file is told at once, before any question about the unsaved work, which it would
// not replace.
void TestRecentPatches::missingEntryIsGreyedToldAndRemovable()
{
    center()->slotOpenPatchFile(url(path("a.zorpatch")));
    center()->slotOpenPatchFile(url(path("b.zorpatch")));
    center()->slotOpenPatchFile(url(path("c.zorpatch")));
    // The list is now c, b, a, so the deleted file is entry 1, between two that exist.
    QVERIFY(QFile::remove(path("b.zorpatch")));
    // Unsaved work, so that a question could come up if the missing file were not told first.
    addMap(5);

    QVERIFY(openRecentMenu());
    QQuickItem *missing = m_fixture->item("n_recentFile1");
    QTRY_VERIFY(missing->opacity() < 0.6);
    QVERIFY(missing->property("text").toString().endsWith(QStringLiteral("(missing)")));
    QCOMPARE(m_fixture->item("n_recentFile0")->opacity(), 1.0);
    QCOMPARE(m_fixture->item("n_recentFile2")->opacity(), 1.0);
    QVERIFY(m_fixture->object("n_recentRemoveMissing")->property("enabled").toBool());

    m_fixture->click(missing);
    QVERIFY(shown("n_fileErrorDialog"));
    // The error is already on screen, so a question asked along with it would be seen here.
    QVERIFY(hidden("n_unsavedDialog"));
    QCOMPARE(m_fixture->object("n_fileErrorDialog")->property("title").toString(),
             QStringLiteral("Open Failed"));
    QVERIFY2(center()->lastFileMessage().startsWith(QStringLiteral("Open Failed - b.zorpatch")),
             qPrintable(center()->lastFileMessage()));
    QCOMPARE(center()->documentName(), QStringLiteral("c.zorpatch"));
    QVERIFY(center()->isModified());
    QMetaObject::invokeMethod(m_fixture->object("n_fileErrorDialog"), "close");

    QVERIFY(openRecentMenu());
    m_fixture->click(m_fixture->item("n_recentRemoveMissing"));
    QTRY_COMPARE(center()->recentFiles()->paths(),
                 (QStringList {path("c.zorpatch"), path("a.zorpatch")}));
    QCOMPARE(center()->lastFileMessage(),
             QStringLiteral("Removed 1 missing file from the recent patches"));
    QVERIFY(openRecentMenu());
    QCOMPARE(entryTexts().size(), 2);
    QVERIFY(!m_fixture->object("n_recentRemoveMissing")->property("enabled").toBool());
}

void TestRecentPatches::clearListEmptiesTheMenu()
{
    center()->slotOpenPatchFile(url(path("a.zorpatch")));
    QVERIFY(openRecentMenu());
    m_fixture->click(m_fixture->item("n_recentClear"));
    QTRY_COMPARE(center()->recentFiles()->count(), 0);
    QCOMPARE(center()->lastFileMessage(), QStringLiteral("Cleared the list of recent patches"));
    QVERIFY(openRecentMenu());
    QVERIFY(entryTexts().isEmpty());
    QVERIFY(m_fixture->item("n_recentNone")->isVisible());
    QVERIFY(!m_fixture->object("n_recentClear")->property("enabled").toBool());
    // The file itself is left alone.
    QVERIFY(QFileInfo::exists(path("a.zorpatch")));
}

// Gets each dialog up and returns at once; callers wait with shown() or choose(). A command that
// is none of the named ones falls through to the drawing dialog, so a mistyped name in the data
// would end there too.
QByteArray TestRecentPatches::openDialog(const QString &command) const
{
    if (command == QLatin1String("open")) {
        m_fixture->click(m_fixture->item("n_openFile"));
        return "n_openFileDialog";
    }
    if (command == QLatin1String("saveAs")) {
        m_fixture->evaluate(m_fixture->item("n_toolBar"), QStringLiteral("savePatchAs()"));
        return "n_saveFileDialog";
    }
    if (command == QLatin1String("pixels")) {
        // The result is not used: if the menu fails to open, the wait for the dialog fails in the
        // caller.
        chooseFromExportMenu("n_exportPixels");
        return "n_exportFileDialog";
    }
    if (command == QLatin1String("table")) {
        chooseFromExportMenu("n_exportAddressTable");
        return "n_addressTableDialog";
    }
    if (command == QLatin1String("sheet")) {
        chooseFromExportMenu("n_exportWiringSheetA4");
        return "n_wiringSheetDialog";
    }
    // The DXF shape asks for its drawing once it is clicked on a map.
    QMetaObject::invokeMethod(m_fixture->command(), "dxfFileWanted");
    return "n_dxfFileDialog";
}

void TestRecentPatches::dialogsStartInTheFolderOfTheirKind_data()
{
    QTest::addColumn<QString>("used"); // the command whose dialog is given a file
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sameKind"); // a dialog that starts there next
    QTest::addColumn<QString>("otherKind"); // one that does not
    QTest::addColumn<bool>("restart");

    // Five pairs, each with and without a restart, make ten rows. The kinds are patches (open,
    // save as), exports (pixels, table, sheet) and drawings (dxf); sameKind stays within the kind
    // of used, and otherKind leaves it.
    for (bool restart : {false, true}) {
        const char *when = restart ? ", after a restart" : "";
        QTest::addRow("patches: open, then save as%s", when) << "open"
                                                             << "patches/a.zorpatch"
                                                             << "saveAs"
                                                             << "table" << restart;
        QTest::addRow("patches: save as, then open%s", when) << "saveAs"
                                                             << "patches/new.zorpatch"
                                                             << "open"
                                                             << "pixels" << restart;
        QTest::addRow("exports: table, then pixels%s", when) << "table"
                                                             << "exports/t.csv"
                                                             << "pixels"
                                                             << "open" << restart;
        QTest::addRow("exports: pixels, then sheet%s", when) << "pixels"
                                                             << "exports/p.zorpixel"
                                                             << "sheet"
                                                             << "dxf" << restart;
        // Drawings have one dialog here, so it is asked for again itself.
        QTest::addRow("drawings: dxf, then dxf%s", when) << "dxf"
                                                         << "drawings/line.dxf"
                                                         << "dxf"
                                                         << "saveAs" << restart;
    }
}

// After New, so that the patch has no folder of its own to start the patch dialogs in.
void TestRecentPatches::dialogsStartInTheFolderOfTheirKind()
{
    QFETCH(QString, used);
    QFETCH(QString, file);
    QFETCH(QString, sameKind);
    QFETCH(QString, otherKind);
    QFETCH(bool, restart);

    // One folder for each kind, so that the folder a dialog starts in tells whose it is.
    for (const char *folder : {"patches", "exports", "drawings"})
        QVERIFY(QDir(m_dir->path()).mkdir(QLatin1String(folder)));
    // The open and drawing dialogs need files that exist, while the other rows name a file to be
    // written.
    QVERIFY(PatchFile::save(path("patches/a.zorpatch"), samplePatch()));
    QVERIFY(QFile::copy(QStringLiteral(ZORPATCH3D_TEST_DRAWINGS "/line.dxf"),
                        path("drawings/line.dxf")));
    // Pixels to export, and a patch to save.
    center()->patchMapCollection()->loadPatchData(samplePatch());

    const QByteArray first = openDialog(used);
    QVERIFY(choose(first.constData(), path(file)));
    if (restart) {
        // Destroyed before the new one is built, so that whatever the old window stores on its way
        // out is there for the new one to read.
        m_fixture.reset();
        m_fixture = std::make_unique<MainWindowFixture>(MainWindowFixture::KeptSettings);
        QVERIFY(m_fixture->isReady());
        center()->setLang(QStringLiteral("en"));
    }
    // Answered, if asked, so that the open dialog comes up.
    center()->slotNewPatchFile();
    // New has emptied the document, and the export dialogs need pixels again.
    center()->patchMapCollection()->loadPatchData(samplePatch());
    // Marked clean so that the open command brings up its dialog and not the question about
    // unsaved work.
    center()->patchMapCollection()->history()->setClean();

    const QString expected = QFileInfo(path(file)).absolutePath();
    const QByteArray next = openDialog(sameKind);
    QVERIFY(shown(next.constData()));
    QCOMPARE(dialogFolder(next.constData()), expected);
    closeDialog(next.constData());
    // Gone before the next dialog is asked for, so that the two do not overlap.
    QTRY_VERIFY(hidden(next.constData()));

    const QByteArray other = openDialog(otherKind);
    QVERIFY(shown(other.constData()));
    // The other kind only has to start elsewhere; where exactly is left open, and the message
    // tells the folder it had.
    QVERIFY2(dialogFolder(other.constData()) != expected,
             qPrintable(dialogFolder(other.constData())));
    closeDialog(other.constData());
}

ZORPATCH3D_GUI_TEST_MAIN(TestRecentPatches)
#include "tst_recentpatches.moc"
