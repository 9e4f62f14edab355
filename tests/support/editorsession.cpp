/*
 * Runs the editor as a separate process on an X display and operates it from outside. Input goes
 * through short xdotool calls, and results are read back from screen grabs, window titles and
 * window geometry. The editor answers in its own time, so the waiting methods poll until a
 * condition holds or a time limit passes, and several save a screenshot when it does not. Call
 * clearArtefacts() before anything is saved and start() before any input; the destructor stops the
 * editor.
 */
#include "support/editorsession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

EditorSession::EditorSession(const QString &artefactName)
    : m_artefactDir(QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts/")
                    + artefactName)
{ }

EditorSession::~EditorSession()
{
    stop();
}

// A null string means the session can run; otherwise the text names the first thing found missing.
// The platform checked is that of the test process itself, which has to be on X too because
// screen() grabs through it.
QString EditorSession::unavailableReason()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QStringLiteral("needs an X display (run under xvfb-run)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return QStringLiteral("needs xdotool; run scripts/install-deps.sh");
    return QString();
}

// Resolved from the folder of the test program, so the working directory of the test run does not
// matter.
QString EditorSession::editorPath()
{
    return QDir(QCoreApplication::applicationDirPath())
            .absoluteFilePath(QStringLiteral("../src/ZorPatch3D"));
}

bool EditorSession::isBuilt() const
{
    return QFileInfo::exists(editorPath());
}

// Images left by an earlier run go first, so those found afterwards belong to this one. The folder
// must exist before keep() is called, since QImage::save creates none.
bool EditorSession::clearArtefacts() const
{
    QDir(m_artefactDir).removeRecursively();
    return QDir().mkpath(m_artefactDir);
}

bool EditorSession::start(const QString &home, const QStringList &arguments,
                          const QString &workingFolder, const QProcessEnvironment &extra)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    // Set besides HOME because an inherited XDG folder would take precedence over it and lead the
    // editor to other settings.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    // Inserted last so that the caller's values win: a QT_QUICK_BACKEND in extra is set again
    // although it was just removed.
    environment.insert(extra);
    m_editor.setProcessEnvironment(environment);
    m_editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!workingFolder.isEmpty())
        m_editor.setWorkingDirectory(workingFolder);
    m_editor.start(editorPath(), arguments);
    // True says only that the process runs. Its window may come later, so wait for a title or a
    // window before sending input.
    return m_editor.waitForStarted(5000);
}

void EditorSession::stop()
{
    // The editor gets 5 s to close by itself before it is killed. The last wait collects a killed
    // process and returns at once if it has already ended. A second call finds nothing running and
    // does nothing.
    if (m_editor.state() != QProcess::NotRunning) {
        m_editor.terminate();
        if (!m_editor.waitForFinished(5000))
            m_editor.kill();
        m_editor.waitForFinished(2000);
    }
}

// The exit code is not looked at: a failed call yields whatever was printed, often nothing, which
// the callers read as no window found.
QString EditorSession::output(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(5000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

bool EditorSession::run(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(5000) && tool.exitCode() == 0;
}

void EditorSession::moveTo(const QPoint &screen) const
{
    // Returns once the server has the pointer there. Events reach the editor in order, so
    // a click or key sent after this finds the pointer where it was moved. The server merges
    // moves the editor has not read yet: a test that needs each of them (a free-hand stroke)
    // waits for what each one shows.
    run({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(screen.x()),
         QString::number(screen.y())});
}

void EditorSession::click(const QPoint &screen, int button) const
{
    // The click command presses wherever the pointer is, so the pointer has to arrive first.
    moveTo(screen);
    run({QStringLiteral("click"), QString::number(button)});
}

// The key goes to the window that has the focus, so call focusMainWindow() first if another one
// may hold it.
void EditorSession::key(const QString &name) const
{
    run({QStringLiteral("key"), name});
}

void EditorSession::type(const QString &text) const
{
    run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

// Window 0 is the whole screen, so menus and dialogs with windows of their own are in the picture
// too.
QImage EditorSession::screen() const
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

void EditorSession::keep(const QString &step) const
{
    keep(step, screen());
}

void EditorSession::keep(const QString &step, const QImage &image) const
{
    image.save(m_artefactDir + QLatin1Char('/') + step + QStringLiteral(".png"));
}

bool EditorSession::waitFor(const QString &step,
                            const std::function<bool(const QImage &)> &condition) const
{
    QImage image;
    const bool held = QTest::qWaitFor(
            [&] {
                image = screen();
                return condition(image);
            },
            10000);
    // Saves the very image the condition last refused; a new grab could already show a later
    // state.
    if (!held)
        keep(step, image);
    return held;
}

// Builds a file name that is distinct for each data row. In a function "draws", row "wide brush"
// and step "after" give "draws-wide_brush-after"; a run of other characters becomes a single
// underscore.
QString EditorSession::rowStep(const QString &step)
{
    QString file = QString(QTest::currentTestFunction()) + QLatin1Char('-')
            + QString(QTest::currentDataTag()) + QLatin1Char('-') + step;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
    return file;
}

QStringList EditorSession::visibleWindows() const
{
    QStringList ids = output({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                              QStringLiteral("--name"), QStringLiteral(".")})
                              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Sorted so that lists taken at two moments can be compared whatever order the windows were
    // found in.
    ids.sort();
    return ids;
}

// Takes the first visible window whose title ends in the program name, and returns a null string
// while there is none.
QString EditorSession::mainWindowTitle() const
{
    const QString id = output({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                               QStringLiteral("--name"), QStringLiteral("ZorPatch3D$")})
                               .section(QLatin1Char('\n'), 0, 0)
                               .trimmed();
    return id.isEmpty() ? QString() : output({QStringLiteral("getwindowname"), id}).trimmed();
}

void EditorSession::focusMainWindow()
{
    run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
         QStringLiteral("ZorPatch3D$"), QStringLiteral("windowfocus"), QStringLiteral("--sync")});
}

bool EditorSession::waitForTitle(const QString &step, const QString &title)
{
    QString shown;
    const bool held = QTest::qWaitFor(
            [&] {
                shown = mainWindowTitle();
                return shown == title;
            },
            20000);
    // The title last seen goes into the warning, which tells a missing window (empty) from a wrong
    // title.
    if (!held) {
        qWarning("%s: the title is \"%s\", not \"%s\"", qPrintable(step), qPrintable(shown),
                 qPrintable(title));
        keep(step);
    }
    return held;
}

bool EditorSession::waitForTitleStart(const QString &step, const QString &start)
{
    QString shown;
    const bool held = QTest::qWaitFor(
            [&] {
                shown = mainWindowTitle();
                return shown.startsWith(start);
            },
            20000);
    if (!held) {
        qWarning("%s: the title is \"%s\"", qPrintable(step), qPrintable(shown));
        keep(step);
    }
    return held;
}

// A width of 0 stands for not found, so after a timeout the caller gets an empty rectangle and
// should check it.
EditorSession::Window EditorSession::waitForWindow(const QString &pattern)
{
    Window found;
    (void)QTest::qWaitFor(
            [&] {
                found = windowNamed(pattern);
                return found.rect.width() > 0;
            },
            20000);
    return found;
}

EditorSession::Window EditorSession::waitForWindowSized(const QSize &size)
{
    Window found;
    (void)QTest::qWaitFor(
            [&] {
                for (const QString &id : visibleWindows()) {
                    found = windowOf(id);
                    if (found.rect.size() == size)
                        return true;
                }
                // The loop leaves the last window it tried in found; without this reset a timeout
                // would return one of the wrong size.
                found = Window();
                return false;
            },
            20000);
    return found;
}

EditorSession::Window EditorSession::windowOf(const QString &id)
{
    const QString shell
            = output({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
    // Picks one number out of lines such as "WIDTH=640". Text that does not match reads as 0, so a
    // window that closed before the query ends up with width 0 and counts as not found.
    const auto value = [&shell](const char *name) {
        return QRegularExpression(QStringLiteral("\\b%1=(\\d+)").arg(QLatin1String(name)))
                .match(shell)
                .captured(1)
                .toInt();
    };
    return {id, QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"))};
}

EditorSession::Window EditorSession::windowNamed(const QString &pattern)
{
    const QString id = output({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                               QStringLiteral("--name"), pattern})
                               .section(QLatin1Char('\n'), 0, 0)
                               .trimmed();
    return id.isEmpty() ? Window() : windowOf(id);
}

EditorSession::Window EditorSession::waitForPopupOver(const QPoint &point) const
{
    Window found;
    (void)QTest::qWaitFor(
            [&] {
                // By the process, not the name: a menu's window has no title.
                const QStringList ids
                        = output({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                  QStringLiteral("--pid"), QString::number(m_editor.processId())})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                const QString main = windowNamed(QStringLiteral("ZorPatch3D$")).id;
                for (const QString &id : ids) {
                    found = windowOf(id.trimmed());
                    // The main window usually lies under the point as well and would match, so it
                    // is left out by its id.
                    if (found.id != main && found.rect.contains(point))
                        return true;
                }
                found = Window();
                return false;
            },
            20000);
    return found;
}

bool EditorSession::windowGone(const QString &pattern) const
{
    // Looks once, without waiting. The search exits with an error when no window matches, which
    // run() reports as false.
    return !run({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--name"), pattern});
}
