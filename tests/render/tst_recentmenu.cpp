#include "persistence/patchfile.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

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

QString artefactDir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts/recentmenu");
}

QString editorPath()
{
    return QDir(QCoreApplication::applicationDirPath())
            .absoluteFilePath(QStringLiteral("../src/ZorPatch3D"));
}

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

QString output(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(5000);
    return QString::fromUtf8(tool.readAllStandardOutput());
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
    void click(const QPoint &screen);
    void key(const QString &name);
    QStringList visibleWindows() const;
    QString mainWindowTitle() const;
    bool waitForTitle(const QString &step, const QString &title);
    void keep(const QString &step) const;
    void startEditor(const QString &argument);
    // Through the Open dialog, by typing the file's path into it.
    bool openThroughTheDialog(const QString &step, const QString &path);
    // The menu's top edge once it shows, or -1.
    int openRecentMenu(const QString &step);
    QRect menuRow(int menuTop, int row) const;

    QTemporaryDir m_home;
    QTemporaryDir m_jobs;
    QProcess m_editor;
};

void TestRecentMenu::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (run under xvfb-run)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("needs xdotool; run scripts/install-deps.sh");
    QVERIFY2(QFileInfo::exists(editorPath()), qPrintable(editorPath() + " is not built"));
    QVERIFY(m_home.isValid() && m_jobs.isValid());
    QDir(artefactDir()).removeRecursively();
    QVERIFY(QDir().mkpath(artefactDir()));
}

void TestRecentMenu::cleanup()
{
    if (m_editor.state() != QProcess::NotRunning) {
        m_editor.terminate();
        if (!m_editor.waitForFinished(5000))
            m_editor.kill();
        m_editor.waitForFinished(2000);
    }
}

void TestRecentMenu::click(const QPoint &screen)
{
    output("xdotool", {"mousemove", QString::number(screen.x()), QString::number(screen.y())});
    QTest::qWait(60);
    output("xdotool", {"click", "1"});
    QTest::qWait(150);
}

void TestRecentMenu::key(const QString &name)
{
    output("xdotool", {"key", name});
    QTest::qWait(150);
}

QStringList TestRecentMenu::visibleWindows() const
{
    QStringList ids = output("xdotool", {"search", "--onlyvisible", "--name", "."})
                              .split('\n', Qt::SkipEmptyParts);
    ids.sort();
    return ids;
}

// The main window's title ends in the program's name; a dialog's does not.
QString TestRecentMenu::mainWindowTitle() const
{
    const QString id = output("xdotool", {"search", "--onlyvisible", "--name", "ZorPatch3D$"})
                               .section('\n', 0, 0)
                               .trimmed();
    return id.isEmpty() ? QString() : output("xdotool", {"getwindowname", id}).trimmed();
}

bool TestRecentMenu::waitForTitle(const QString &step, const QString &title)
{
    QString shown;
    const bool held = QTest::qWaitFor(
            [&] {
                shown = mainWindowTitle();
                return shown == title;
            },
            20000);
    if (!held) {
        qWarning("%s: the title is \"%s\", not \"%s\"", qPrintable(step), qPrintable(shown),
                 qPrintable(title));
        keep(step);
    }
    return held;
}

void TestRecentMenu::keep(const QString &step) const
{
    QGuiApplication::primaryScreen()->grabWindow(0).save(artefactDir() + QLatin1Char('/') + step
                                                         + QStringLiteral(".png"));
}

void TestRecentMenu::startEditor(const QString &argument)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", m_home.path());
    environment.insert("XDG_CONFIG_HOME", m_home.path() + "/.config");
    environment.insert("XDG_DATA_HOME", m_home.path() + "/.local/share");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.remove("QT_QUICK_BACKEND");
    m_editor.setProcessEnvironment(environment);
    m_editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_editor.setWorkingDirectory(m_jobs.path());
    m_editor.start(editorPath(), {argument});
    QVERIFY2(m_editor.waitForStarted(5000), qPrintable(m_editor.errorString()));
}

bool TestRecentMenu::openThroughTheDialog(const QString &step, const QString &path)
{
    const QStringList before = visibleWindows();
    click(EMPTY_AREA);
    // Without a window manager a click does not give the window the keyboard, and a dialog
    // closed before leaves it with nobody: the main window is given it, as a manager would.
    output("xdotool",
           {"search", "--onlyvisible", "--name", "ZorPatch3D$", "windowfocus", "--sync"});
    key("ctrl+o");
    if (!QTest::qWaitFor([&] { return visibleWindows().size() > before.size(); }, 10000)) {
        qWarning("%s: Ctrl+O showed no dialog", qPrintable(step));
        keep(step);
        return false;
    }
    // The dialog's window is shown before its path field takes keys; on a busy machine that
    // takes a while.
    QTest::qWait(1500);
    output("xdotool", {"type", "--delay", "20", path});
    key("Return");
    return waitForTitle(step, QFileInfo(path).fileName() + QString::fromUtf8(" — ZorPatch3D"));
}

int TestRecentMenu::openRecentMenu(const QString &step)
{
    const QImage before = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    click(OPEN_MENU_ARROW);
    // The menu is light, over the dark patch area below the tool bar.
    int top = -1;
    (void)QTest::qWaitFor(
            [&] {
                const QImage image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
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
    keep(step);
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
    QVERIFY(waitForTitle("gone-opened", QString::fromUtf8("gone.zorpatch — ZorPatch3D")));
    QVERIFY(openThroughTheDialog("first-opened", m_jobs.filePath("first.zorpatch")));
    QVERIFY(openThroughTheDialog("second-opened", m_jobs.filePath("second.zorpatch")));
    QVERIFY(QFile::remove(m_jobs.filePath("gone.zorpatch")));

    // second, first, gone: choosing the second row opens "first".
    int top = openRecentMenu("menu-second-first-gone");
    QVERIFY2(top >= 0, "the menu did not show");
    QImage menu = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    // Black text on the rows of files that are there, grey on the one that is not.
    const int present = darkest(menu, menuRow(top, 1));
    const int missing = darkest(menu, menuRow(top, 2));
    QVERIFY2(present < 90 && missing > present + 50,
             qPrintable(QStringLiteral("darkest text %1 on a present file, %2 on a missing one")
                                .arg(present)
                                .arg(missing)));
    click(menuRow(top, 1).center());
    QVERIFY(waitForTitle("first-chosen", QString::fromUtf8("first.zorpatch — ZorPatch3D")));

    // first, second, gone now: the second row opens "second" again.
    top = openRecentMenu("menu-first-second-gone");
    QVERIFY2(top >= 0, "the menu did not show again");
    click(menuRow(top, 1).center());
    QVERIFY(waitForTitle("second-chosen", QString::fromUtf8("second.zorpatch — ZorPatch3D")));

    // The missing file: a message says so (the editor starts in Chinese), the patch stays.
    top = openRecentMenu("menu-for-the-missing-file");
    QVERIFY2(top >= 0, "the menu did not show a third time");
    click(menuRow(top, 2).center());
    QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return !output("xdotool",
                                        {"search", "--onlyvisible", "--name",
                                         QString::fromUtf8("^打开失败$")})
                                         .trimmed()
                                         .isEmpty();
                     },
                     10000),
             "no message about the missing file");
    keep("missing-said");
    QCOMPARE(mainWindowTitle(), QString::fromUtf8("second.zorpatch — ZorPatch3D"));
}

QTEST_MAIN(TestRecentMenu)
#include "tst_recentmenu.moc"
