#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

// The built editor on the test's X display, driven the way a user drives it: the pointer, the
// keys and the windows through xdotool, the screen read back through Qt. Screenshots go under
// artefacts/<name>/ in the build tree. The display has no window manager, so dialogs are
// top-level windows of their own and the keyboard goes where the test sends it.
class EditorSession
{
public:
    struct Window
    {
        QString id;
        QRect rect;
    };

    explicit EditorSession(const QString &artefactName);
    ~EditorSession();

    EditorSession(const EditorSession &) = delete;
    EditorSession &operator=(const EditorSession &) = delete;

    // Empty when the session can run here (an X display and xdotool); else why not, for QSKIP.
    static QString unavailableReason();
    static QString editorPath();
    bool isBuilt() const;
    // Empty and ready: a run keeps only its own screenshots.
    bool clearArtefacts() const;

    // Starts the editor with a private home: its settings and data stay in that folder. An
    // empty working folder is this process's.
    bool start(const QString &home, const QStringList &arguments,
               const QString &workingFolder = QString(),
               const QProcessEnvironment &extra = QProcessEnvironment());
    void stop();
    QProcess &editor() { return m_editor; }

    // xdotool's standard output, whatever its exit; and whether it succeeded.
    static QString output(const QStringList &arguments);
    static bool run(const QStringList &arguments);

    // The X server queues the events in order and the editor takes them in that order: a
    // caller that needs the editor to have answered waits for what the editor shows. A move
    // returns once the server has the pointer there.
    void moveTo(const QPoint &screen) const;
    void click(const QPoint &screen, int button = 1) const;
    void key(const QString &name) const;
    void type(const QString &text) const;

    QImage screen() const;
    void keep(const QString &step) const;
    void keep(const QString &step, const QImage &image) const;
    // Waits up to 10 s for the condition on the screen; keeps the last screenshot when it fails.
    bool waitFor(const QString &step, const std::function<bool(const QImage &)> &condition) const;
    // The step named after the test function and the data row it runs in, as a file name:
    // screenshots of a table's rows do not overwrite each other.
    static QString rowStep(const QString &step);

    // The visible windows' ids, sorted, so that two lists compare.
    QStringList visibleWindows() const;
    // The main window's title ends in the program's name; a dialog's does not.
    QString mainWindowTitle() const;
    // The window's place and size on the screen; an empty rectangle when it is gone.
    static Window windowOf(const QString &id);
    // The first visible window whose title matches the pattern, now; an empty id when none.
    static Window windowNamed(const QString &pattern);
    // Gives the main window the keyboard, as a window manager would.
    void focusMainWindow();
    // Up to 20 s for the main window's title to be that, or to start so; a failure keeps the
    // screenshot of the step.
    bool waitForTitle(const QString &step, const QString &title);
    bool waitForTitleStart(const QString &step, const QString &start);
    // The visible window whose title matches the pattern, once it is up (up to 20 s); an empty
    // id when it does not come.
    Window waitForWindow(const QString &pattern);
    // The visible window of that size, once it is up (up to 20 s): without a window manager a
    // dialog is a top-level window of its own size.
    Window waitForWindowSized(const QSize &size);
    bool windowGone(const QString &pattern) const;
    // A window of the editor's other than the main window, such as a context menu, that holds
    // the point once it is up (up to 20 s); an empty id when none comes.
    Window waitForPopupOver(const QPoint &point) const;

private:
    QString m_artefactDir;
    QProcess m_editor;
};
