#include "core/patchdata.h"
#include "persistence/patchfile.h"
#include "support/editorsession.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

// The built editor on the virtual X display: patches opened with real key events through the
// Open dialog appear in the menu under the Open button's arrow, most recent first, and choosing
// an entry with the pointer opens it; a file deleted meanwhile shows greyed and, chosen, is said
// to be missing. The title names the patch in the desktop's form. Screenshots of each step are
// kept under artefacts/recentmenu/ in the build tree.

namespace {

// The Open button is the second of the tool bar (at x 73 .. 143, y 4 .. 46); its arrow is the
// last 14 pixels of it.
const QPoint OPEN_MENU_ARROW(136, 25);
// An empty place of the patch area, where a click in General mode changes nothing but the
// keyboard focus.
const QPoint EMPTY_AREA(800, 700);
// The menu opens below the button, from its left edge; its rows are 40 high: Open, a
// separator, then the recent patches.
constexpr int MENU_LEFT = 73;
constexpr int MENU_ROW_HEIGHT = 40;

const QColor MIDNIGHT_BLUE(25, 25, 112);

// A map with a row of pixels: a patch whose opening shows.
PatchData smallPatch(int pixels)
{
    PatchData patch;
    MapData &map = patch.maps[0];
    map.z = 0;
    map.width = 400;
    map.height = 320;
    map.gridOn = true;
    GroupData &group = map.groups[0];
    group.universe = 0;
    for (int column = 0; column < pixels; ++column) {
        PixelData pixel;
        pixel.position = QPointF(40 * column, 0);
        pixel.color = MIDNIGHT_BLUE;
        pixel.universe = 0;
        pixel.channel = 3 * column;
        group.pixels.append(pixel);
    }
    patch.currentUniverse = 1;
    return patch;
}

int darkest(const QImage &image, const QRect &area)
{
    int value = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            value = qMin(value, qGray(image.pixel(x, y)));
    return value;
}

} // namespace

class TestRecentMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void openedPatchesAreListedMostRecentFirst();

private:
    void startEditor(const QString &argument);
    // Through the Open dialog, by typing the file's path into it.
    bool openThroughTheDialog(const QString &step, const QString &path);
    // The menu's top edge once it shows, or -1.
    int openRecentMenu(const QString &step);
    QRect menuRow(int menuTop, int row) const;

    QTemporaryDir m_home;
    QTemporaryDir m_jobs;
    EditorSession m_session {QStringLiteral("recentmenu")};
};

void TestRecentMenu::initTestCase()
{
    if (!EditorSession::unavailableReason().isEmpty())
        QSKIP(qPrintable(EditorSession::unavailableReason()));
    QVERIFY2(m_session.isBuilt(), qPrintable(EditorSession::editorPath() + " is not built"));
    QVERIFY(m_home.isValid() && m_jobs.isValid());
    QVERIFY(m_session.clearArtefacts());
}

void TestRecentMenu::cleanup()
{
    m_session.stop();
}

void TestRecentMenu::startEditor(const QString &argument)
{
    QVERIFY2(m_session.start(m_home.path(), {argument}, m_jobs.path()),
             qPrintable(m_session.editor().errorString()));
}

bool TestRecentMenu::openThroughTheDialog(const QString &step, const QString &path)
{
    const QStringList before = m_session.visibleWindows();
    QStringList dialogs;
    m_session.click(EMPTY_AREA);
    // Without a window manager a click does not give the window the keyboard, and a dialog
    // closed before leaves it with nobody: the main window is given it, as a manager would.
    m_session.focusMainWindow();
    m_session.key("ctrl+o");
    if (!QTest::qWaitFor(
                [&] {
                    dialogs = m_session.visibleWindows();
                    for (const QString &window : before)
                        dialogs.removeOne(window);
                    return !dialogs.isEmpty();
                },
                10000)) {
        qWarning("%s: Ctrl+O showed no dialog", qPrintable(step));
        m_session.keep(step);
        return false;
    }
    // The dialog fills its path field with the folder once it has listed it, which would wipe
    // what was typed before: the typing waits until the dialog has been drawn alike for a
    // quarter of a second.
    const QRect dialog = EditorSession::windowOf(dialogs.first()).rect;
    QImage last;
    QElapsedTimer unchanged;
    unchanged.start();
    if (!QTest::qWaitFor(
                [&] {
                    const QImage shown = m_session.screen().copy(dialog);
                    if (shown != last || shown.isNull())
                        unchanged.restart();
                    last = shown;
                    return unchanged.elapsed() >= 250;
                },
                10000)) {
        qWarning("%s: the open dialog did not come to rest", qPrintable(step));
        m_session.keep(step);
        return false;
    }
    // The dialog's own window takes the keys typed into its path field.
    EditorSession::run({QStringLiteral("windowfocus"), QStringLiteral("--sync"), dialogs.first()});
    m_session.type(path);
    m_session.key("Return");
    return m_session.waitForTitle(step,
                                  QFileInfo(path).fileName() + QString::fromUtf8(" — ZorPatch3D"));
}

int TestRecentMenu::openRecentMenu(const QString &step)
{
    const QImage before = m_session.screen();
    m_session.click(OPEN_MENU_ARROW);
    // The menu is light, over the dark patch area below the tool bar.
    int top = -1;
    (void)QTest::qWaitFor(
            [&] {
                const QImage image = m_session.screen();
                for (int y = 44; y < 70; ++y) {
                    if (qGray(image.pixel(MENU_LEFT + 60, y)) > 200
                        && qGray(before.pixel(MENU_LEFT + 60, y)) < 200
                        && qGray(image.pixel(MENU_LEFT + 60, y + 30)) > 200) {
                        top = y;
                        return true;
                    }
                }
                return false;
            },
            10000);
    m_session.keep(step);
    return top;
}

// Row 0 is the first recent patch: below Open and the separator.
QRect TestRecentMenu::menuRow(int menuTop, int row) const
{
    const int separator = 13;
    return QRect(MENU_LEFT + 8, menuTop + MENU_ROW_HEIGHT + separator + row * MENU_ROW_HEIGHT + 8,
                 180, MENU_ROW_HEIGHT - 16);
}

void TestRecentMenu::openedPatchesAreListedMostRecentFirst()
{
    for (const char *name : {"first", "second", "gone"})
        QVERIFY(PatchFile::save(m_jobs.filePath(QLatin1String(name) + ".zorpatch"), smallPatch(3)));

    // A file argument counts as opened; then two through the dialog.
    startEditor(m_jobs.filePath("gone.zorpatch"));
    QVERIFY(m_session.waitForTitle("gone-opened", QString::fromUtf8("gone.zorpatch — ZorPatch3D")));
    QVERIFY(openThroughTheDialog("first-opened", m_jobs.filePath("first.zorpatch")));
    QVERIFY(openThroughTheDialog("second-opened", m_jobs.filePath("second.zorpatch")));
    QVERIFY(QFile::remove(m_jobs.filePath("gone.zorpatch")));

    // second, first, gone: choosing the second row opens "first".
    int top = openRecentMenu("menu-second-first-gone");
    QVERIFY2(top >= 0, "the menu did not show");
    QImage menu = m_session.screen();
    // Black text on the rows of files that are there, grey on the one that is not.
    const int present = darkest(menu, menuRow(top, 1));
    const int missing = darkest(menu, menuRow(top, 2));
    QVERIFY2(present < 90 && missing > present + 50,
             qPrintable(QStringLiteral("darkest text %1 on a present file, %2 on a missing one")
                                .arg(present)
                                .arg(missing)));
    m_session.click(menuRow(top, 1).center());
    QVERIFY(m_session.waitForTitle("first-chosen",
                                   QString::fromUtf8("first.zorpatch — ZorPatch3D")));

    // first, second, gone now: the second row opens "second" again.
    top = openRecentMenu("menu-first-second-gone");
    QVERIFY2(top >= 0, "the menu did not show again");
    m_session.click(menuRow(top, 1).center());
    QVERIFY(m_session.waitForTitle("second-chosen",
                                   QString::fromUtf8("second.zorpatch — ZorPatch3D")));

    // The missing file: a message says so (the editor starts in Chinese), the patch stays.
    top = openRecentMenu("menu-for-the-missing-file");
    QVERIFY2(top >= 0, "the menu did not show a third time");
    m_session.click(menuRow(top, 2).center());
    QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return !EditorSession::output({"search", "--onlyvisible", "--name",
                                                        QString::fromUtf8("^打开失败$")})
                                         .trimmed()
                                         .isEmpty();
                     },
                     10000),
             "no message about the missing file");
    m_session.keep("missing-said");
    QCOMPARE(m_session.mainWindowTitle(), QString::fromUtf8("second.zorpatch — ZorPatch3D"));
}

QTEST_MAIN(TestRecentMenu)
#include "tst_recentmenu.moc"
