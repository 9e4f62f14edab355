// The peers' files from the editor's real window on the virtual X display: real pointer and key
// events from xdotool, the screen read back. The Export menu writes the QLC+ workspace and the
// xLights models through their dialogs, the status line says so; the draw page's xLights model
// shape places a model's nodes as pixels. Failing steps keep their screen under
// artefacts/peerscreen/ in the build tree.

#include "support/gridpatch.h"
#include "support/mainwindowfixture.h"
#include "support/textinputs.h"

#include "edit/command.h"
#include "edit/pixelmanagedispatch.h"
#include "import/xlightsmodel.h"
#include "paperwork/qlcworkspace.h"
#include "paperwork/xlightsmodels.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Lies beside the test binary. initTestCase empties it and makes it again, and waitFor saves its
// screenshots there.
QString artefactDir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts/peerscreen");
}

// Blocks until the tool has ended, at most 20 s, and reports nothing back. No Qt events are
// handled meanwhile, so the window takes the input in during the caller's next wait, and that wait
// shows whether it arrived.
void xdo(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(20000);
}

// A file that cannot be opened reads as empty, so a comparison with expected bytes fails instead
// of stopping the run.
QByteArray bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

PixelData pixel(int column, int row, int universe, int channel)
{
    PixelData p = cellPixel(column, row, universe, channel);
    p.color = QColor(QStringLiteral("limegreen"));
    return p;
}

// Two layers, three strings.
PatchData smallPatch()
{
    // The counts are what the export test checks: 3 + 1 pixels in front and 2 behind make 6
    // fixtures, and the groups of universes 0, 1 and 2 make 3 models.
    PatchData patch;
    MapData front;
    front.z = 0;
    front.width = 400;
    front.height = 240;
    GroupData u0;
    u0.universe = 0;
    u0.pixels = {pixel(0, 0, 0, 0), pixel(1, 0, 0, 3), pixel(2, 1, 0, 6)};
    GroupData u1;
    u1.universe = 1;
    u1.pixels = {pixel(4, 4, 1, 0)};
    front.groups.insert(0, u0);
    front.groups.insert(1, u1);
    MapData back;
    back.z = 1;
    back.width = 200;
    back.height = 200;
    GroupData u2;
    u2.universe = 2;
    // Channel 0 is at column 1 and channel 3 at column 0, so this string runs from right to left
    // and its channel order is not its column order.
    u2.pixels = {pixel(1, 1, 2, 0), pixel(0, 1, 2, 3)};
    back.groups.insert(2, u2);
    patch.currentUniverse = 3;
    patch.maps.insert(0, front);
    patch.maps.insert(1, back);
    return patch;
}

} // namespace

class TestPeerScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void exportMenuWritesWorkspaceAndModels();
    void drawPageShapePlacesAModel();

private:
    // Asked for afresh on each call, because init builds a new fixture, and with it a new
    // collection, for each test function.
    PatchMapCollection *collection() const
    {
        return qobject_cast<PatchMapCollection *>(m_fixture->collection());
    }
    // Screen coordinates are what xdotool's mousemove takes; the mapping includes the item's place
    // and scale in the window and the window's place on the screen.
    QPoint onScreen(QQuickItem *item, const QPointF &local) const
    {
        return item->mapToGlobal(local).toPoint();
    }
    // Window 0 stands for the whole screen, so a dialog in a window of its own is in the picture
    // too.
    QImage screen() const { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }
    bool waitFor(const QString &step, const std::function<bool()> &condition) const;
    QQuickItem *shown(const QString &objectName) const;
    void click(const QPoint &screen) const;
    void clickItem(QQuickItem *item) const;
    bool dialogVisible(const char *name) const;
    void chooseInDialog(const char *dialogName, const QString &path) const;
    void exportThroughMenu(const char *entry, const char *dialogName, const QString &path);
    void moveTo(const QPoint &screen) const;

    // Made in init and dropped in cleanup; pointers to its items, maps and window hold within one
    // test function.
    std::unique_ptr<MainWindowFixture> m_fixture;
    // Shared by the test functions and removed with this object, so each file or folder put into
    // it needs a name of its own.
    QTemporaryDir m_dir;
};

void TestPeerScreen::initTestCase()
{
    // A skip here skips the test functions as well. xdotool sends its events through an X server,
    // so another platform plugin would not receive them.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (run under xvfb-run)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("needs xdotool; run scripts/install-deps.sh");
    QVERIFY(m_dir.isValid());
    QDir(artefactDir()).removeRecursively();
    // Saving an image does not create missing directories, so the folder has to exist before the
    // first failing step.
    QVERIFY(QDir().mkpath(artefactDir()));
}

void TestPeerScreen::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
    QQuickWindow *window = m_fixture->window();
    window->setGeometry(QRect(0, 0, 1400, 900));
    QVERIFY(waitFor("window", [&] { return window->isExposed(); }));
    // xdotool's key events go to whichever window has the focus, so the editor must be active
    // before a test types.
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void TestPeerScreen::cleanup()
{
    m_fixture.reset();
}

bool TestPeerScreen::waitFor(const QString &step, const std::function<bool()> &condition) const
{
    // The wait keeps the event loop turning, so input, animations and file dialogs go on while the
    // condition is asked again and again.
    if (QTest::qWaitFor(condition, 15000))
        return true;
    QString name = QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('-') + step;
    // A run of other characters becomes one underscore, which keeps the step usable as a file
    // name. A failed "models-told" is saved as exportMenuWritesWorkspaceAndModels-models-told.png.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
    screen().save(artefactDir() + QLatin1Char('/') + name + QStringLiteral(".png"));
    return false;
}

QQuickItem *TestPeerScreen::shown(const QString &objectName) const
{
    return m_fixture->shownItem(objectName);
}

void TestPeerScreen::moveTo(const QPoint &screen) const
{
    xdo({"mousemove", QString::number(screen.x()), QString::number(screen.y())});
    (void)QTest::qWaitFor([&] { return QCursor::pos() == screen; }, 2000);
}

// The pointer goes there first, and the click follows once the window has seen it arrive.
void TestPeerScreen::click(const QPoint &screen) const
{
    moveTo(screen);
    xdo({"click", "1"});
}

void TestPeerScreen::clickItem(QQuickItem *item) const
{
    // QVERIFY leaves just this helper: a null item records the failure and no click is sent.
    QVERIFY(item);
    click(onScreen(item, QPointF(item->width() / 2, item->height() / 2)));
}

// A dialog that does not exist yet counts as not visible, so the same question serves while
// waiting for it to open and to close.
bool TestPeerScreen::dialogVisible(const char *name) const
{
    QObject *dialog = m_fixture->object(QLatin1String(name));
    return dialog && dialog->property("visible").toBool();
}

// What a user does in the file dialog: the path typed into its path field, then Return.
void TestPeerScreen::chooseInDialog(const char *dialogName, const QString &path) const
{
    QVERIFY(waitFor(QStringLiteral("dialog-") + dialogName,
                    [&] { return dialogVisible(dialogName); }));
    QQuickWindow *window = nullptr;
    // The dialog object is not a window itself; its window is reached through the first item found
    // inside it. Being visible comes before being exposed, and the window must be on the screen
    // before the pointer can click in it. The pointer found here is used by the steps below.
    QVERIFY(waitFor(QStringLiteral("dialog-shown-") + dialogName, [&] {
        QObject *dialog = m_fixture->object(QLatin1String(dialogName));
        auto *content = dialog ? dialog->findChild<QQuickItem *>() : nullptr;
        window = content ? content->window() : nullptr;
        return window && window->isExposed();
    }));
    QQuickItem *pathField = nullptr;
    // A field not laid out yet can be very narrow, and its centre would not be where the click has
    // to go, hence the least width.
    QVERIFY(waitFor(QStringLiteral("path-field-") + dialogName, [&] {
        pathField = firstVisibleTextInput(window->contentItem());
        return pathField && pathField->width() > 50;
    }));
    clickItem(pathField);
    // Both are needed: the keys go to the active window, and within it to the item with the focus.
    QVERIFY(waitFor(QStringLiteral("path-field-focus-") + dialogName,
                    [&] { return window->isActive() && pathField->hasActiveFocus(); }));
    // Selects what the dialog has put into the field, so that the typed path replaces it instead
    // of being added to it.
    xdo({"key", "--clearmodifiers", "ctrl+a"});
    xdo({"type", "--delay", "10", path});
    // Return is sent once the whole path has arrived; sooner, it would accept a part of it.
    QVERIFY(waitFor(QStringLiteral("path-typed-") + dialogName,
                    [&] { return pathField->property("text").toString() == path; }));
    xdo({"key", "--clearmodifiers", "Return"});
    QVERIFY(waitFor(QStringLiteral("dialog-closed-") + dialogName,
                    [&] { return !dialogVisible(dialogName); }));
    // The dialog took the activation; the editor needs it back before the next keys are sent.
    m_fixture->window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_fixture->window()));
}

void TestPeerScreen::exportThroughMenu(const char *entry, const char *dialogName,
                                       const QString &path)
{
    // The menu is opened first, since its entry is looked up as a shown item.
    clickItem(shown(QStringLiteral("n_exportFile")));
    QQuickItem *item = shown(QLatin1String(entry));
    QVERIFY2(item, entry);
    clickItem(item);
    chooseInDialog(dialogName, path);
}

void TestPeerScreen::exportMenuWritesWorkspaceAndModels()
{
    collection()->loadPatchData(smallPatch());
    // The expected files are built from what the collection holds after loading, not from
    // smallPatch directly, so both sides of the comparisons start from the same data.
    const PatchData patch = collection()->patchData();
    QCOMPARE(patch.pixelCount(), 6);
    // The editor starts in Chinese, and tells in Chinese.
    QObject *center = m_fixture->centerData();
    QQuickItem *line = m_fixture->item(QStringLiteral("n_statusFileMessage"));
    QVERIFY(line);
    // Empty at the start, so a message found later comes from an export.
    QVERIFY(center->property("lastFileMessage").toString().isEmpty());
    // The outcome's text is drawn in the status line's light blue.
    const auto toldOnScreen = [&] {
        const QImage shot = m_fixture->window()->grabWindow().copy(
                line->mapRectToScene(QRectF(0, 0, line->width(), line->height())).toAlignedRect());
        int blue = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Adds one for a pixel whose three channels all lie within 39 of (179, 229, 252);
                // the tolerance takes in part of the antialiased edges.
                blue += qAbs(c.red() - 0xb3) < 40 && qAbs(c.green() - 0xe5) < 40
                        && qAbs(c.blue() - 0xfc) < 40;
            }
        return blue > 30;
    };
    // Shows that the colour is not there beforehand; without this, the later wait could pass with
    // no text drawn.
    QVERIFY(!toldOnScreen());

    const QString workspace = m_dir.filePath(QStringLiteral("show"));
    exportThroughMenu("n_exportQlcWorkspace", "n_qlcWorkspaceDialog", workspace);
    // A name typed without the desk's suffix gets it.
    QVERIFY(waitFor("workspace-written",
                    [&] { return QFile::exists(workspace + QStringLiteral(".qxw")); }));
    QCOMPARE(bytes(workspace + QStringLiteral(".qxw")), QlcWorkspace::toXml(patch));
    QVERIFY(waitFor("workspace-told", [&] {
        return center->property("lastFileMessage").toString()
                == QString::fromUtf8("已将 6 个灯具导出到 QLC+ 工作区 show.qxw");
    }));
    QVERIFY(waitFor("workspace-shown", toldOnScreen));

    const QString folder = m_dir.filePath(QStringLiteral("models"));
    QVERIFY(QDir().mkpath(folder));
    exportThroughMenu("n_exportXlightsModels", "n_xlightsFolderDialog", folder);
    const QVector<XmodelFile> expected = XlightsModels::models(patch);
    QCOMPARE(expected.size(), 3);
    QVERIFY(waitFor("models-written", [&] {
        // Waits for the number of files alone; their names and contents are compared afterwards
        // with the expected models.
        return QDir(folder).entryList({QStringLiteral("*.xmodel")}, QDir::Files).size() == 3;
    }));
    for (const XmodelFile &file : expected)
        QCOMPARE(bytes(QDir(folder).filePath(file.fileName)), file.xml);
    QVERIFY(waitFor("models-told", [&] {
        return center->property("lastFileMessage").toString()
                == QString::fromUtf8("已将 3 个 xLights 模型导出到 models");
    }));
}

// The draw page's xLights shape: a click on the layer asks for the model, its cells show as the
// trace from the clicked cell, keypad Enter makes a pixel of every node, node 1 first.
void TestPeerScreen::drawPageShapePlacesAModel()
{
    PatchData patch;
    MapData layer;
    layer.width = 400;
    layer.height = 240;
    patch.maps.insert(0, layer);
    collection()->loadPatchData(patch);
    PatchMap *map = collection()->findPatchMap(0);
    QVERIFY(map);
    const QString model = m_dir.filePath(QStringLiteral("arch.xmodel"));
    {
        QFile file(model);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Semicolons part the rows and commas the cells. The first row has node 1 in its third
        // cell and two empty cells before it; the second has nodes 2, 4 and 3. Nodes 3 and 4 are
        // out of reading order, so placing by position instead of by number would show.
        file.write("<?xml version=\"1.0\"?>\n<custommodel name=\"Arch\" parm1=\"3\" "
                   "parm2=\"2\" CustomModel=\",,1;2,4,3\"/>\n");
    }

    clickItem(shown(QStringLiteral("n_opModeEditPixel")));
    clickItem(shown(QStringLiteral("n_cmdDraw")));
    QQuickItem *panel = m_fixture->item(QStringLiteral("n_settingScreen"));
    QVERIFY(panel);
    // Six units in from the panel's left edge is on its handle strip, and the pointer resting
    // there opens the panel.
    moveTo(onScreen(panel, QPointF(6, panel->height() / 2)));
    QVERIFY(waitFor("panel-open", [&] {
        // The width is rounded because it passes through fractions while the panel opens. Waiting
        // for the full width keeps the shape button still when it is clicked.
        return qRound(panel->width()) == panel->property("expandWidth").toInt();
    }));
    QQuickItem *shape = shown(QStringLiteral("n_drawXmodel"));
    clickItem(shape);
    QVERIFY(waitFor("shape-chosen", [&] { return shape->property("m_actived").toBool(); }));

    // With cells of 40 units, (95, 50) lies inside cell (2, 1), whose corner is (80, 40). The
    // model's 3 by 2 cells then cover 120 by 80 from that corner, the rectangle awaited below.
    click(onScreen(map, QPointF(95, 50)));
    chooseInDialog("n_xmodelFileDialog", model);
    QVERIFY(waitFor("preview", [&] {
        return map->dispatcher()->visibleTrace().boundingRect() == QRectF(80, 40, 120, 80);
    }));
    // The trace shows on the layer, white on black, before anything is drawn.
    const QRect traced = map->mapRectToScene(QRectF(80, 40, 120, 80)).toAlignedRect();
    const auto whiteIn = [&](const QRect &area) {
        const QImage shot = m_fixture->window()->grabWindow().copy(area);
        int white = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                white += qGray(shot.pixel(x, y)) > 200;
        return white;
    };
    QVERIFY(waitFor("trace-shown", [&] { return whiteIn(traced) > 100; }));
    // The preview is a trace alone; the layer's pixels do not change until Enter.
    QCOMPARE(map->pixelBundle()->pixelCount(), 0);

    // Cell (7, 5) is on the layer but outside the trace, so the result also shows that the model
    // stays at the clicked cell and does not follow the pointer.
    moveTo(onScreen(map, QPointF(300, 200)));
    xdo({"key", "--clearmodifiers", "KP_Enter"});
    QVERIFY(waitFor("placed", [&] { return map->pixelBundle()->pixelCount() == 4; }));
    // Node order is channel order: node 1 at cell (4, 1), then (2, 2), (4, 2), (3, 2).
    QMap<int, QPoint> byChannel;
    // The map sorts by channel, so its values come out in channel order. The universe is not part
    // of the key: two pixels on one channel number would leave a single entry, and the comparison
    // below would fail.
    for (const UniversePixels &group : map->pixelBundle()->groups())
        for (const Pixel *p : group.pixels)
            byChannel.insert(p->address().channel,
                             QPoint(int(p->position().x()) / 40, int(p->position().y()) / 40));
    QCOMPARE(byChannel.values(), QList<QPoint>({{4, 1}, {2, 2}, {4, 2}, {3, 2}}));
    // Drawn: every node's cell shows its pixel, the empty cells of the model stay black.
    const auto colourOf = [&](const QPoint &cell) {
        // The sample is taken halfway across the cell and 8 units below its top. The scene point
        // is used directly as a pixel of the grabbed window.
        const QPoint at = map->mapToScene(QPointF(cell.x() * 40 + 20, cell.y() * 40 + 8)).toPoint();
        return m_fixture->window()->grabWindow().pixelColor(at);
    };
    const auto brightness = [](const QColor &c) {
        return c.red() + c.green() + c.blue();
    };
    // Waited for, because the pixels are counted in the bundle before the next frame has drawn
    // them. Brightness is the sum of the three channels, 0 to 765; the gap between 30 and 100
    // keeps empty and filled cells well apart.
    QVERIFY(waitFor("pixels-shown", [&] {
        for (const QPoint &cell : byChannel)
            if (brightness(colourOf(cell)) < 100)
                return false;
        return brightness(colourOf(QPoint(2, 1))) < 30 && brightness(colourOf(QPoint(3, 1))) < 30;
    }));
}

ZORPATCH3D_GUI_TEST_MAIN(TestPeerScreen)
#include "tst_peerscreen.moc"
