// A whole job in the real window, the way a user does it: real pointer and key events from
// xdotool on a virtual X display, the screen read back. Channels per universe set on the draw
// page, three layers made through the new-layer dialog with the keyboard, a panel filled on the
// first, a ring on the second and two free-hand strokes on the third, a DXF drawing placed twice
// at a typed scale; the universe panel shows no address warning, the patch is saved through
// Save As and then with Ctrl+S alone, the fields keep their values across pages and a restart,
// the languages switch there and back, and the built editor opens the saved file from its
// command line. Once at full-HD and once at a laptop's size. The status line and the scale
// fields are kept as pictures under artefacts/facadejob/ in the build tree, and so is the screen
// of a step that fails.

#include "support/drawnframe.h"
#include "support/mainwindowfixture.h"
#include "support/pointertracker.h"
#include "support/textinputs.h"

#include "app/centerdata.h"
#include "core/patchdata.h"
#include "edit/command.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "patchmap/universepanelmodel.h"
#include "persistence/patchfile.h"
#include "pixel/pixelbundle.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// A step of the job that failed leaves nothing for the next one to build on.
#define STEP(call)                                                                                 \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

namespace {

// The largest window of the job; the suite's virtual display is smaller.
const QSize FULL_HD(1920, 1080);

QString artefactDir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts/facadejob");
}

QString editorPath()
{
    return QStringLiteral(ZORPATCH3D_EXECUTABLE);
}

// The main window's title for a patch of that file name, marked while it holds unsaved work.
QString titleFor(const QString &fileName, bool unsaved)
{
    return fileName + QLatin1String(unsaved ? "*" : "") + QStringLiteral(" \u2014 ZorPatch3D");
}

QString drawingPath(const QString &name)
{
    return QStringLiteral(ZORPATCH3D_TEST_DRAWINGS "/") + name;
}

QString run(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(20000);
    if (exitCode)
        *exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// A picture is not blank when it holds both dark and light pixels in fair numbers: text on a
// background, not one flat colour.
bool showsSomething(const QImage &image)
{
    if (image.isNull())
        return false;
    int light = 0;
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            light += grey > 170;
            dark += grey < 110;
        }
    }
    return light > 30 && dark > 30;
}

int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            differing += qAbs(p.red() - q.red()) > 40 || qAbs(p.green() - q.green()) > 40
                    || qAbs(p.blue() - q.blue()) > 40;
        }
    }
    return differing;
}

// The universes a map's pixels use.
QSet<int> universesOf(const MapData &map)
{
    QSet<int> universes;
    for (const GroupData &group : map.groups) {
        for (const PixelData &pixel : group.pixels)
            universes.insert(pixel.universe);
    }
    return universes;
}

// A display of the job's size of its own, started before the application connects to one, so
// that the full-HD window fits on the screen that xdotool drives.
class OwnDisplay
{
public:
    OwnDisplay()
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        m_server = fork();
        if (m_server == 0) {
            // The server goes with the test, however the test ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(ready[0]);
            const QByteArray fd = QByteArray::number(ready[1]);
            const QByteArray screen = QStringLiteral("%1x%2x24")
                                              .arg(FULL_HD.width())
                                              .arg(FULL_HD.height())
                                              .toLatin1();
            execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", screen.constData(),
                   "-nolisten", "tcp", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        char number[16] = {};
        // The server writes its number once it takes clients; a signal may cut the wait short.
        ssize_t got = 0;
        if (m_server > 0) {
            do
                got = read(ready[0], number, sizeof number - 1);
            while (got < 0 && errno == EINTR);
        }
        close(ready[0]);
        if (got > 0) {
            const QByteArray display = ":" + QByteArray(number, int(got)).trimmed();
            setenv("DISPLAY", display.constData(), 1);
        }
    }

    ~OwnDisplay()
    {
        if (m_server > 0) {
            kill(m_server, SIGTERM);
            waitpid(m_server, nullptr, 0);
        }
    }

private:
    pid_t m_server = -1;
};

} // namespace

class TestFacadeJob : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void facadeFromEmptyWindowToReopenedFile_data();
    void facadeFromEmptyWindowToReopenedFile();

private:
    // Input, as the user gives it.
    void xdo(const QStringList &arguments) const;
    void moveTo(const QPoint &screen) const;
    void click(const QPoint &screen, int repeat = 1) const;
    void clickItem(QQuickItem *item) const;
    void key(const QString &name) const;
    void type(const QString &text) const;
    QPoint onScreen(QQuickItem *item, const QPointF &local) const;
    QPoint onMap(int z, const QPointF &local) const;
    QQuickItem *shown(const QString &objectName) const;
    QImage screen() const;
    // Fails the step, keeping the screen, when the condition does not hold within 15 s.
    bool waitFor(const QString &step, const std::function<bool()> &condition) const;
    void keepScreen(const QString &step) const;
    QString keep(const QImage &image, const QString &name) const;
    // The top-level window that shows the dialog's contents.
    QQuickWindow *dialogWindow(const char *dialogName) const;
    bool dialogVisible(const char *dialogName) const;
    QString title() const;
    // Fails the step, telling the title shown, when it is not the one expected within 15 s.
    bool waitForTitle(const QString &step, const QString &expected) const;

    // Steps of the job; each fails the test on its own.
    void startEditor(MainWindowFixture::StoredSettings stored);
    void openPanel() const;
    bool scrollIntoPanel(QQuickItem *item) const;
    void toPage(const char *modeButton, const char *commandButton = nullptr) const;
    void chooseLanguage(const char *languageButton);
    void typeIntoField(const char *fieldName, const QString &text) const;
    void addLayer(int columns, int rows);
    void focusLayer(int z) const;
    void chooseDrawing(const char *shape, const char *method) const;
    void stroke(int z, const QVector<QPointF> &points, bool doubleClick) const;
    void placeDrawing(int z, const QPointF &at, const QString &file);
    void chooseFileInDialog(const char *dialogName, const QString &path) const;
    void checkUniversePanel(const QString &step) const;
    QImage toolBarShot() const;

    PatchMapCollection *collection() const
    {
        return qobject_cast<PatchMapCollection *>(m_fixture->collection());
    }
    CenterData *center() const { return qobject_cast<CenterData *>(m_fixture->centerData()); }
    int pixelsOf(int z) const { return collection()->patchData(z).pixelCount(); }

    std::unique_ptr<MainWindowFixture> m_fixture;
    QTemporaryDir m_jobs;
    QProcess m_editor;
    PointerTracker m_pointer;
    QSize m_size;
};

void TestFacadeJob::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (run under xvfb-run)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("needs xdotool; run scripts/install-deps.sh");
    QVERIFY2(QFileInfo::exists(editorPath()), qPrintable(editorPath() + " is not built"));
    QVERIFY(m_jobs.isValid());
    QDir(artefactDir()).removeRecursively();
    QVERIFY(QDir().mkpath(artefactDir()));
}

void TestFacadeJob::cleanup()
{
    if (m_editor.state() != QProcess::NotRunning) {
        m_editor.terminate();
        if (!m_editor.waitForFinished(5000))
            m_editor.kill();
        m_editor.waitForFinished(2000);
    }
    m_fixture.reset();
}

void TestFacadeJob::xdo(const QStringList &arguments) const
{
    run(QStringLiteral("xdotool"), arguments);
}

void TestFacadeJob::moveTo(const QPoint &screen) const
{
    xdo({"mousemove", QString::number(screen.x()), QString::number(screen.y())});
    if (!m_pointer.waitUntilAt(screen))
        qWarning("the move to %d, %d did not arrive", screen.x(), screen.y());
}

void TestFacadeJob::click(const QPoint &screen, int repeat) const
{
    moveTo(screen);
    xdo({"click", "--repeat", QString::number(repeat), "--delay", "60", "1"});
}

void TestFacadeJob::clickItem(QQuickItem *item) const
{
    QVERIFY(item);
    // Where the item is drawn, once its window has laid itself out anew after the last change
    // (a choice that adds fields moves the buttons below them) or, new, has been drawn at its
    // place.
    QVERIFY(!drawnFrame(item->window()).isNull());
    click(onScreen(item, QPointF(item->width() / 2, item->height() / 2)));
}

void TestFacadeJob::key(const QString &name) const
{
    xdo({"key", "--clearmodifiers", name});
}

void TestFacadeJob::type(const QString &text) const
{
    xdo({"type", "--delay", "20", text});
}

QPoint TestFacadeJob::onScreen(QQuickItem *item, const QPointF &local) const
{
    return item->mapToGlobal(local).toPoint();
}

QPoint TestFacadeJob::onMap(int z, const QPointF &local) const
{
    return onScreen(collection()->findPatchMap(z), local);
}

// The item of that name once it shows in an exposed window; null after 15 s without.
QQuickItem *TestFacadeJob::shown(const QString &objectName) const
{
    return m_fixture->shownItem(objectName);
}

QImage TestFacadeJob::screen() const
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

bool TestFacadeJob::waitFor(const QString &step, const std::function<bool()> &condition) const
{
    const bool held = QTest::qWaitFor(condition, 15000);
    if (!held)
        keepScreen(step);
    return held;
}

void TestFacadeJob::keepScreen(const QString &step) const
{
    QString name = QString(QTest::currentDataTag()) + QLatin1Char('-') + step;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
    keep(screen(), name + QStringLiteral(".png"));
}

QString TestFacadeJob::keep(const QImage &image, const QString &name) const
{
    const QString path = artefactDir() + QLatin1Char('/') + name;
    image.save(path);
    return path;
}

QQuickWindow *TestFacadeJob::dialogWindow(const char *dialogName) const
{
    QObject *dialog = m_fixture->object(QLatin1String(dialogName));
    auto *content = dialog ? dialog->findChild<QQuickItem *>() : nullptr;
    return content ? content->window() : nullptr;
}

bool TestFacadeJob::dialogVisible(const char *dialogName) const
{
    QObject *dialog = m_fixture->object(QLatin1String(dialogName));
    return dialog && dialog->property("visible").toBool();
}

// The main window's title as the window system shows it.
QString TestFacadeJob::title() const
{
    const QString id = run("xdotool", {"search", "--onlyvisible", "--name", "ZorPatch3D$"})
                               .section('\n', 0, 0)
                               .trimmed();
    return id.isEmpty() ? QString() : run("xdotool", {"getwindowname", id}).trimmed();
}

bool TestFacadeJob::waitForTitle(const QString &step, const QString &expected) const
{
    if (waitFor(step, [&] { return title() == expected; }))
        return true;
    qWarning("%s: the title is \"%s\", not \"%s\"", qPrintable(step), qPrintable(title()),
             qPrintable(expected));
    return false;
}

void TestFacadeJob::startEditor(MainWindowFixture::StoredSettings stored)
{
    m_fixture = std::make_unique<MainWindowFixture>(stored);
    QVERIFY(m_fixture->isReady());
    QQuickWindow *window = m_fixture->window();
    window->setGeometry(QRect(QPoint(0, 0), m_size));
    QVERIFY(waitFor("window-size",
                    [&] { return window->size() == m_size && window->isExposed(); }));
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The pointer starts over the patch area, clear of the side panel.
    moveTo(QPoint(m_size.width() / 3, m_size.height() / 2));
}

void TestFacadeJob::openPanel() const
{
    QQuickItem *panel = m_fixture->item(QStringLiteral("n_settingScreen"));
    QVERIFY(panel);
    if (qRound(panel->width()) == 300)
        return;
    moveTo(onScreen(panel, QPointF(6, panel->height() / 2)));
    QVERIFY(waitFor("panel-open", [&] { return qRound(panel->width()) == 300; }));
}

// The page scrolls with the wheel until the item is inside the panel's view; false, with the
// screen kept, when it cannot be brought there.
bool TestFacadeJob::scrollIntoPanel(QQuickItem *item) const
{
    auto *view = m_fixture->item(QStringLiteral("n_settingPageFlick"));
    if (!item || !view)
        return false;
    const auto inside = [&] {
        const QRectF shownPart = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
        const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return shownPart.contains(place);
    };
    // The page scrolls up and down only; it stops at its ends.
    const auto acrossView = [&] {
        const QRectF shownPart = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
        const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return place.left() >= shownPart.left() && place.right() <= shownPart.right();
    };
    // A notch sets the page moving at once, or, the first after a rest, not at all: each is
    // judged once it has arrived and the page is at rest, and two in a row that move nothing
    // mean an end.
    int still = 0;
    while (acrossView() && !inside() && still < 2) {
        const qreal before = view->property("contentY").toReal();
        const qreal itemTop = item->mapToScene(QPointF(0, 0)).y();
        const qreal viewTop = view->mapToScene(QPointF(0, 0)).y();
        moveTo(onScreen(view, QPointF(view->width() - 40, view->height() / 2)));
        const int notches = m_pointer.wheelNotches();
        xdo({"click", itemTop > viewTop ? "5" : "4"});
        if (!m_pointer.waitForNotches(notches + 1)
            || !QTest::qWaitFor([view] { return !view->property("moving").toBool(); }, 5000))
            break;
        still = view->property("contentY").toReal() == before ? still + 1 : 0;
    }
    if (inside())
        return true;
    const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    qWarning("%s at %g, %g (%g x %g) stays out of the panel's view", qPrintable(item->objectName()),
             place.x(), place.y(), place.width(), place.height());
    keepScreen(QStringLiteral("out-of-view-") + item->objectName());
    return false;
}

void TestFacadeJob::toPage(const char *modeButton, const char *commandButton) const
{
    clickItem(shown(QLatin1String(modeButton)));
    if (commandButton)
        clickItem(shown(QLatin1String(commandButton)));
    openPanel();
}

void TestFacadeJob::chooseLanguage(const char *languageButton)
{
    clickItem(shown(QStringLiteral("n_about")));
    QVERIFY(waitFor("about-open", [&] { return dialogVisible("n_aboutDialog"); }));
    const bool english = qstrcmp(languageButton, "n_langen") == 0;
    const QString lang = english ? QStringLiteral("en") : QStringLiteral("cn");
    clickItem(shown(QLatin1String(languageButton)));
    QVERIFY(waitFor("language-chosen", [&] { return center()->currentLang() == lang; }));
    // The OK button is made again in the language chosen.
    const QString okText = english ? QStringLiteral("OK") : QString::fromUtf8("确定");
    QQuickItem *ok = nullptr;
    QVERIFY(waitFor("about-ok", [&] {
        ok = m_fixture->dialogButton(m_fixture->object("n_aboutDialog"), okText);
        return ok && ok->isVisible();
    }));
    clickItem(ok);
    QVERIFY(waitFor("about-closed", [&] { return !dialogVisible("n_aboutDialog"); }));
    m_fixture->window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_fixture->window()));
}

// Clicked, all of it selected and typed over, as a user replaces a value.
void TestFacadeJob::typeIntoField(const char *fieldName, const QString &text) const
{
    QQuickItem *field = shown(QLatin1String(fieldName));
    QVERIFY(field);
    QVERIFY2(scrollIntoPanel(field), fieldName);
    clickItem(field);
    QVERIFY(waitFor(QStringLiteral("focus-") + fieldName, [&] { return field->hasActiveFocus(); }));
    key("ctrl+a");
    type(text);
    QVERIFY(waitFor(QStringLiteral("typed-") + fieldName,
                    [&] { return field->property("text").toString() == text; }));
}

// Through the Z axis page's new-layer dialog, with the keys alone once it is open.
void TestFacadeJob::addLayer(int columns, int rows)
{
    const int layers = collection()->patchMapCount();
    const int z = collection()->nextFreeZIndex();
    toPage("n_opModeZEdit");
    clickItem(shown(QStringLiteral("n_newPatchMapButton")));
    QVERIFY(waitFor("new-layer-dialog", [&] { return dialogVisible("n_newPatchMapDialog"); }));
    QQuickItem *width = shown(QStringLiteral("n_widthTextField"));
    QVERIFY(width);
    QVERIFY(waitFor("new-layer-dialog-active",
                    [&] { return width->window()->isActive() && width->hasActiveFocus(); }));
    type(QString::number(columns));
    key("Tab");
    type(QString::number(rows));
    key("Return");
    QVERIFY(waitFor("layer-made", [&] { return collection()->patchMapCount() == layers + 1; }));
    QVERIFY(waitFor("dialog-closed", [&] { return !dialogVisible("n_newPatchMapDialog"); }));
    PatchMap *map = collection()->findPatchMap(z);
    QVERIFY(map);
    QCOMPARE(map->width(), columns * 40.0);
    QCOMPARE(map->height(), rows * 40.0);
    m_fixture->window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_fixture->window()));
}

// The layer's row on the Z axis page shows it alone; Ctrl+0 fits it beside the open panel.
void TestFacadeJob::focusLayer(int z) const
{
    toPage("n_opModeZEdit");
    QQuickItem *row = nullptr;
    QVERIFY(waitFor("layer-row", [&] {
        row = m_fixture->listDelegate("n_patchMapListView",
                                      QStringLiteral("n_patchMapRow_%1").arg(z));
        return row != nullptr;
    }));
    click(onScreen(row, QPointF(row->height() + 40, row->height() / 2)));
    PatchMap *map = collection()->findPatchMap(z);
    QVERIFY(waitFor("layer-focused", [&] {
        for (int other = 0; other < 3; ++other) {
            PatchMap *layer = collection()->findPatchMap(other);
            if (layer && layer->isVisible() != (other == z))
                return false;
        }
        return true;
    }));
    const QRectF before = map->mapRectToScene(QRectF(0, 0, map->width(), map->height()));
    key("ctrl+0");
    QQuickItem *panel = m_fixture->item(QStringLiteral("n_settingScreen"));
    QVERIFY(waitFor("layer-fitted", [&] {
        const QRectF place = map->mapRectToScene(QRectF(0, 0, map->width(), map->height()));
        const qreal panelLeft = panel->mapToScene(QPointF(0, 0)).x();
        return place != before && place.right() <= panelLeft + 1 && place.left() >= -1
                && place.top() >= 49;
    }));
}

void TestFacadeJob::chooseDrawing(const char *shape, const char *method) const
{
    toPage("n_opModeEditPixel", "n_cmdDraw");
    for (const char *choice : {shape, method, "n_methodAutoIncreased"}) {
        QQuickItem *button = shown(QLatin1String(choice));
        QVERIFY2(scrollIntoPanel(button), choice);
        clickItem(button);
        QVERIFY(waitFor(QStringLiteral("chosen-") + choice,
                        [&] { return button->property("m_actived").toBool(); }));
    }
}

// The first point pressed, the pointer carried through the others, finished with Return or a
// double-click on the last.
void TestFacadeJob::stroke(int z, const QVector<QPointF> &points, bool doubleClick) const
{
    const int before = pixelsOf(z);
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    click(onMap(z, points.first()));
    for (int i = 1; i < points.size(); ++i) {
        const QLineF piece(points.at(i - 1), points.at(i));
        for (int step = 1; step <= 4; ++step)
            moveTo(onMap(z, piece.pointAt(step / 4.0)));
    }
    QTest::qWait(interval);
    QCOMPARE(pixelsOf(z), before);
    if (doubleClick)
        click(onMap(z, points.last()), 2);
    else
        key("Return");
    QVERIFY(waitFor("stroke-finished", [&] { return pixelsOf(z) > before; }));
    QTest::qWait(interval);
}

// What a user does in the file dialog: the path typed into its path field, then Return.
void TestFacadeJob::chooseFileInDialog(const char *dialogName, const QString &path) const
{
    QVERIFY(waitFor(QStringLiteral("dialog-") + dialogName,
                    [&] { return dialogVisible(dialogName); }));
    QQuickWindow *window = nullptr;
    QVERIFY(waitFor(QStringLiteral("dialog-shown-") + dialogName, [&] {
        window = dialogWindow(dialogName);
        return window && window->isExposed();
    }));
    QQuickItem *pathField = nullptr;
    QVERIFY(waitFor(QStringLiteral("path-field-") + dialogName, [&] {
        pathField = firstVisibleTextInput(window->contentItem());
        return pathField && pathField->width() > 50;
    }));
    clickItem(pathField);
    QVERIFY(waitFor(QStringLiteral("path-field-focus-") + dialogName,
                    [&] { return window->isActive() && pathField->hasActiveFocus(); }));
    key("ctrl+a");
    type(path);
    key("Return");
    QVERIFY(waitFor(QStringLiteral("dialog-closed-") + dialogName,
                    [&] { return !dialogVisible(dialogName); }));
    m_fixture->window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_fixture->window()));
}

// A click on the layer asks for the drawing; once read, its outline waits for keypad Enter.
void TestFacadeJob::placeDrawing(int z, const QPointF &at, const QString &file)
{
    const int before = pixelsOf(z);
    PatchMap *map = collection()->findPatchMap(z);
    click(onMap(z, at));
    chooseFileInDialog("n_dxfFileDialog", file);
    QVERIFY(waitFor("dxf-read", [&] {
        return !m_fixture->command()->property("dxfReading").toBool()
                && !map->dispatcher()->visibleTrace().isEmpty();
    }));
    // Drawing units per cell 0.5: the drawing's 4 x 2 units cover 8 x 4 cells from the grid
    // corner of the click.
    const QPointF corner(40 * int(at.x() / 40), 40 * int(at.y() / 40));
    QCOMPARE(map->dispatcher()->visibleTrace().boundingRect(), QRectF(corner, QSizeF(320, 160)));
    moveTo(onMap(z, at + QPointF(100, 60)));
    key("KP_Enter");
    QVERIFY(waitFor("dxf-placed", [&] { return pixelsOf(z) == before + 32; }));
    QVERIFY(map->dispatcher()->visibleTrace().isEmpty());
}

// Rows of every map and universe, and not one address warning among them.
void TestFacadeJob::checkUniversePanel(const QString &step) const
{
    UniversePanelModel *panel = center()->universePanelModel();
    if (!m_fixture->item(QStringLiteral("n_universePanel"))->isVisible())
        clickItem(shown(QStringLiteral("n_universePanelToggle")));
    // The list makes its rows as it is laid out for the next frame, after the panel shows.
    const auto visibleRows = [this] {
        QList<QQuickItem *> rows;
        QQuickItem *list = m_fixture->item(QStringLiteral("n_universeListView"));
        if (!list || !list->isVisible())
            return rows;
        const auto delegates = list->property("contentItem").value<QQuickItem *>()->childItems();
        for (QQuickItem *row : delegates) {
            if (row->isVisible())
                rows.append(row);
        }
        return rows;
    };
    const auto universeRow = [](QQuickItem *row) {
        return row->objectName().startsWith(QLatin1String("n_universeRow_"));
    };
    QVERIFY(waitFor(step + "-universe-panel", [&] {
        return m_fixture->item(QStringLiteral("n_universePanel"))->isVisible()
                && panel->pixelTotal() == collection()->patchData().pixelCount() && [&] {
                       const QList<QQuickItem *> rows = visibleRows();
                       return std::any_of(rows.cbegin(), rows.cend(), universeRow);
                   }();
    }));
    QCOMPARE(panel->warningCount(), 0);
    QQuickItem *list = shown(QStringLiteral("n_universeListView"));
    QVERIFY(list);
    const QList<QQuickItem *> rows = visibleRows();
    for (QQuickItem *row : rows) {
        QVERIFY2(!row->objectName().startsWith(QLatin1String("n_warningRow_")),
                 qPrintable(step + ": " + row->objectName()));
    }
    const QImage image = m_fixture->window()->grabWindow();
    QVERIFY(showsSomething(image.copy(
            list->mapRectToScene(QRectF(0, 0, list->width(), list->height())).toRect())));
    clickItem(shown(QStringLiteral("n_universePanelToggle")));
    QVERIFY(waitFor(step + "-universe-panel-closed", [&] {
        return !m_fixture->item(QStringLiteral("n_universePanel"))->isVisible();
    }));
}

QImage TestFacadeJob::toolBarShot() const
{
    QQuickItem *bar = m_fixture->item(QStringLiteral("n_toolBar"));
    return screen().copy(QRect(onScreen(bar, QPointF(0, 0)),
                               QSize(qRound(bar->width()), qRound(bar->height()))));
}

void TestFacadeJob::facadeFromEmptyWindowToReopenedFile_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1920 x 1080") << FULL_HD;
    QTest::newRow("1280 x 800") << QSize(1280, 800);
}

void TestFacadeJob::facadeFromEmptyWindowToReopenedFile()
{
    QFETCH(QSize, size);
    const QSize screenSize = QGuiApplication::primaryScreen()->geometry().size();
    if (screenSize.width() < size.width() || screenSize.height() < size.height())
        QSKIP(qPrintable(QStringLiteral("the display is %1 x %2")
                                 .arg(screenSize.width())
                                 .arg(screenSize.height())));
    m_size = size;
    const QString tag = QString(QTest::currentDataTag()).remove(QLatin1Char(' '));
    const QString file = m_jobs.filePath(QStringLiteral("facade-%1.zorpatch").arg(tag));
    QFile::remove(file);

    STEP(startEditor(MainWindowFixture::ClearedSettings));
    if (QTest::currentTestFailed())
        return;

    // The editor starts in Chinese; the job is done in English, chosen in the About dialog.
    QQuickItem *newButton = m_fixture->item(QStringLiteral("n_newFile"));
    const QString chineseNew = newButton->property("buttonText").toString();
    STEP(chooseLanguage("n_langen"));
    QTRY_COMPARE(newButton->property("buttonText").toString(), QStringLiteral("New"));
    QVERIFY(chineseNew != QStringLiteral("New"));

    // 510 channels per universe: 170 pixels fill one.
    STEP(toPage("n_opModeEditPixel", "n_cmdDraw"));
    STEP(clickItem(shown(QStringLiteral("n_methodAutoIncreased"))));
    STEP(typeIntoField("n_channelsPerUniverse", QStringLiteral("510")));
    QCOMPARE(m_fixture->commandMap().value("ChannelsPerUniverse").toString(),
             QStringLiteral("510"));
    // The draw page is made anew each time it shows: the value comes back with it.
    STEP(toPage("n_opModeEditPixel", "n_cmdMove"));
    QTRY_VERIFY(!m_fixture->item(QStringLiteral("n_channelsPerUniverse")));
    STEP(toPage("n_opModeEditPixel", "n_cmdDraw"));
    QTRY_COMPARE(shown(QStringLiteral("n_channelsPerUniverse"))->property("text").toString(),
                 QStringLiteral("510"));

    // Layer 0: a panel of 60 x 20 pixels, filled from corner to corner.
    STEP(addLayer(60, 20));
    STEP(focusLayer(0));
    STEP(chooseDrawing("n_drawRect", "n_methodFill"));
    click(onMap(0, {5, 5}));
    moveTo(onMap(0, {2000, 700}));
    click(onMap(0, {2395, 795}));
    QVERIFY(waitFor("panel-drawn", [&] { return pixelsOf(0) == 1200; }));
    const QSet<int> panelUniverses = universesOf(collection()->patchData(0));
    QCOMPARE(panelUniverses.size(), 8); // 7 x 170 pixels and 10

    // Layer 1: a ring along a circle.
    STEP(addLayer(20, 20));
    STEP(focusLayer(1));
    STEP(chooseDrawing("n_drawCircle", "n_methodPath"));
    click(onMap(1, {45, 45}));
    moveTo(onMap(1, {500, 500}));
    click(onMap(1, {755, 755}));
    QVERIFY(waitFor("ring-drawn", [&] { return pixelsOf(1) > 20; }));
    // Along the circle through the cells' corners, none inside it.
    for (const GroupData &group : collection()->patchData(1).groups) {
        for (const PixelData &pixel : group.pixels) {
            const QLineF fromCentre(QPointF(400, 400), pixel.position + QPointF(20, 20));
            QVERIFY2(qAbs(fromCentre.length() - 360) < 80,
                     qPrintable(QStringLiteral("a ring pixel at %1, %2")
                                        .arg(pixel.position.x())
                                        .arg(pixel.position.y())));
        }
    }

    // Layer 2: a free-hand wave finished with Return, and a stroke finished with a double-click
    // below it.
    STEP(addLayer(40, 20));
    STEP(focusLayer(2));
    STEP(chooseDrawing("n_drawPainted", "n_methodPath"));
    STEP(stroke(2, {{45, 165}, {165, 45}, {285, 165}, {405, 285}, {525, 165}, {645, 45}}, false));
    STEP(stroke(2, {{45, 525}, {285, 525}, {525, 605}, {645, 725}}, true));

    // Auto addressing passes over every universe the panel uses: the ring's first pixel
    // starts a universe of its own.
    PatchData patch = collection()->patchData();
    const MapData ring = patch.maps.value(1);
    QVERIFY(!ring.groups.isEmpty());
    const GroupData &firstGroup = ring.groups.first();
    QVERIFY(!firstGroup.pixels.isEmpty());
    QCOMPARE(firstGroup.pixels.first().channel, 0);
    QVERIFY2(!panelUniverses.contains(firstGroup.universe),
             qPrintable(QStringLiteral("the ring starts in U%1, which the panel uses")
                                .arg(firstGroup.universe)));
    for (int universe : universesOf(patch.maps.value(2)))
        QVERIFY(!panelUniverses.contains(universe) && !universesOf(ring).contains(universe));
    STEP(checkUniversePanel("layers"));

    // Saved through Save As under a name typed into the dialog.
    key("ctrl+shift+s");
    STEP(chooseFileInDialog("n_saveFileDialog", file));
    const QString name = QFileInfo(file).fileName();
    QVERIFY(waitForTitle("saved-as", titleFor(name, false)));
    PatchData onDisk;
    QCOMPARE(PatchFile::read(file, onDisk), PatchFile::Ok);
    QCOMPARE(onDisk.pixelCount(), collection()->patchData().pixelCount());

    // The DXF scale fields typed in, kept across a page change, and the drawing placed twice in
    // a row on the wave's layer, to the right of the strokes.
    STEP(chooseDrawing("n_drawDXF", "n_methodFill"));
    STEP(typeIntoField("n_dxfUnitsPerCell", QStringLiteral("0.5")));
    STEP(typeIntoField("n_dxfPixelPitch", QStringLiteral("25")));
    STEP(toPage("n_opModeEditPixel", "n_cmdDelete"));
    QTRY_VERIFY(!m_fixture->item(QStringLiteral("n_dxfUnitsPerCell")));
    STEP(toPage("n_opModeEditPixel", "n_cmdDraw"));
    QTRY_COMPARE(shown(QStringLiteral("n_dxfUnitsPerCell"))->property("text").toString(),
                 QStringLiteral("0.5"));
    QCOMPARE(shown(QStringLiteral("n_dxfPixelPitch"))->property("text").toString(),
             QStringLiteral("25"));
    {
        QQuickItem *fields = shown(QStringLiteral("n_dxfScaleSetting"));
        QVERIFY(scrollIntoPanel(fields));
        moveTo(QPoint(m_size.width() / 3, m_size.height() / 2));
        QVERIFY(!drawnFrame(m_fixture->window()).isNull());
        const QImage shot
                = screen().copy(QRect(onScreen(fields, {0, 0}),
                                      QSize(qRound(fields->width()), qRound(fields->height()))));
        const QString path = keep(shot, tag + QStringLiteral("-scale-fields.png"));
        qInfo("scale fields: %s", qPrintable(path));
        QVERIFY2(showsSomething(QImage(path)), qPrintable(path + " is blank"));
    }
    const QString drawing = drawingPath(QStringLiteral("lwpolyline.dxf"));
    STEP(placeDrawing(2, {805, 45}, drawing));
    QVERIFY(waitForTitle("edited", titleFor(name, true)));
    // The tool is ready again at once: the next click asks for the next drawing.
    STEP(placeDrawing(2, {805, 445}, drawing));
    // One Ctrl+Z takes the whole drawing back, Ctrl+Y puts it there again.
    const int withBoth = pixelsOf(2);
    key("ctrl+z");
    QVERIFY(waitFor("drawing-undone", [&] { return pixelsOf(2) == withBoth - 32; }));
    key("ctrl+y");
    QVERIFY(waitFor("drawing-redone", [&] { return pixelsOf(2) == withBoth; }));
    STEP(checkUniversePanel("drawings"));

    // Ctrl+S saves to the same file, asking nothing.
    key("ctrl+s");
    QVERIFY(waitForTitle("saved", titleFor(name, false)));
    QVERIFY(!dialogVisible("n_saveFileDialog"));
    QCOMPARE(PatchFile::read(file, onDisk), PatchFile::Ok);
    patch = collection()->patchData();
    QCOMPARE(onDisk.pixelCount(), patch.pixelCount());
    QCOMPARE(onDisk.maps.size(), 3);
    QCOMPARE(center()->lastFileMessage(), QStringLiteral("Saved ") + name);
    {
        QQuickItem *line = shown(QStringLiteral("n_statusLine"));
        moveTo(onMap(2, {1005, 605}));
        QVERIFY(waitFor("status-pointer", [&] {
            return !m_fixture->item("n_statusPointer")->property("text").toString().isEmpty();
        }));
        QVERIFY(!drawnFrame(m_fixture->window()).isNull());
        const QImage shot = screen().copy(QRect(
                onScreen(line, {0, 0}), QSize(qRound(line->width()), qRound(line->height()))));
        const QString path = keep(shot, tag + QStringLiteral("-status-line.png"));
        qInfo("status line: %s", qPrintable(path));
        QVERIFY2(showsSomething(QImage(path)), qPrintable(path + " is blank"));
    }

    // Chinese and back through the About dialog: the tool bar's texts change on the screen.
    moveTo(QPoint(m_size.width() / 3, m_size.height() / 2));
    const QImage english = toolBarShot();
    STEP(chooseLanguage("n_langcn"));
    QTRY_COMPARE(newButton->property("buttonText").toString(), chineseNew);
    moveTo(QPoint(m_size.width() / 3, m_size.height() / 2));
    QVERIFY(waitFor("toolbar-chinese",
                    [&] { return differingPixels(toolBarShot(), english) > 200; }));
    STEP(chooseLanguage("n_langen"));
    QTRY_COMPARE(newButton->property("buttonText").toString(), QStringLiteral("New"));
    moveTo(QPoint(m_size.width() / 3, m_size.height() / 2));
    QVERIFY(waitFor("toolbar-english",
                    [&] { return differingPixels(toolBarShot(), english) < 40; }));

    // A restart with the same settings: English, and the fields as they were left.
    m_fixture.reset();
    STEP(startEditor(MainWindowFixture::KeptSettings));
    QCOMPARE(m_fixture->item(QStringLiteral("n_newFile"))->property("buttonText").toString(),
             QStringLiteral("New"));
    STEP(toPage("n_opModeEditPixel", "n_cmdDraw"));
    QCOMPARE(shown(QStringLiteral("n_dxfUnitsPerCell"))->property("text").toString(),
             QStringLiteral("0.5"));
    QCOMPARE(shown(QStringLiteral("n_dxfPixelPitch"))->property("text").toString(),
             QStringLiteral("25"));
    STEP(clickItem(shown(QStringLiteral("n_drawRect"))));
    QTRY_COMPARE(shown(QStringLiteral("n_channelsPerUniverse"))->property("text").toString(),
                 QStringLiteral("510"));
    m_fixture.reset();

    // The built editor given the saved file on its command line: it describes the file, and its
    // window opens with it.
    int exitCode = -1;
    const QString info = run(editorPath(), {"--info", file}, &exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY2(info.startsWith(QStringLiteral("%1: 3 maps, ").arg(name)), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral(" %1 pixels\n").arg(patch.pixelCount())),
             qPrintable(info));
    m_editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_editor.start(editorPath(), {file});
    QVERIFY2(m_editor.waitForStarted(5000), qPrintable(m_editor.errorString()));
    QVERIFY(waitForTitle("opened-from-command-line", titleFor(name, false)));
}

int main(int argc, char **argv)
{
    // Before the application object, which connects to the display.
    std::unique_ptr<OwnDisplay> display;
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("xcb")
        && !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        display = std::make_unique<OwnDisplay>();
    QGuiApplication app(argc, argv);
    TestFacadeJob test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_facadejob.moc"
