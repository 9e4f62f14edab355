// The built editor on the virtual X display saving onto a disk with a few KiB free: Ctrl+S
// brings up the message that the disk is full, the earlier file stays byte for byte and the
// title still marks the edit; with room again, Ctrl+S saves. Driven by real pointer and key
// events (xdotool) and read back from the screen; a failing step leaves its screenshot under
// artefacts/fulldiskscreen/ in the build tree. The disk is a tmpfs in a private mount
// namespace.

#include "persistence/patchfile.h"
#include "support/privatedisk.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

const QPoint EDIT_PIXEL_BUTTON(402, 24);
const QPoint DELETE_BUTTON(696, 24);
const QColor MAP_BACKGROUND(5, 0, 0);
const QColor MIDNIGHT_BLUE(25, 25, 112);
constexpr qint64 LEFT_FREE = 4 * 1024;

QString artefactDir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts/fulldiskscreen");
}

QString editorPath()
{
    return QDir(QCoreApplication::applicationDirPath())
            .absoluteFilePath(QStringLiteral("../src/ZorPatch3D"));
}

bool near(const QColor &actual, const QColor &expected, int tolerance = 8)
{
    return qAbs(actual.red() - expected.red()) <= tolerance
            && qAbs(actual.green() - expected.green()) <= tolerance
            && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// A map of 20 x 16 cells full of pixels: a patch file several times the room left on the disk.
PatchData fullMap()
{
    PatchData patch;
    MapData &map = patch.maps[0];
    map.z = 0;
    map.width = 800;
    map.height = 640;
    map.gridOn = true;
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 20; ++column) {
            const int index = row * 20 + column;
            GroupData &group = map.groups[index / 170];
            group.universe = index / 170;
            PixelData pixel;
            pixel.position = QPointF(40 * column, 40 * row);
            pixel.color = MIDNIGHT_BLUE;
            pixel.universe = group.universe;
            pixel.channel = 3 * (index % 170);
            group.pixels.append(pixel);
        }
    }
    patch.currentUniverse = 2;
    return patch;
}

int pixelsOnDisk(const QString &path)
{
    PatchData patch;
    return PatchFile::read(path, patch) == PatchFile::Ok ? patch.pixelCount() : -1;
}

struct WindowGeometry
{
    QString id;
    QRect rect;
};

} // namespace

class TestFullDiskScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void ctrlSOntoFullDiskSaysSoAndKeepsTheFile();

private:
    QString xdo(const QStringList &arguments) const;
    void moveTo(const QPoint &screen);
    void click(const QPoint &screen);
    void key(const QString &name);
    QImage screen() const;
    // The visible window whose title matches the pattern, once it is up.
    WindowGeometry waitForWindow(const QString &pattern);
    bool windowGone(const QString &pattern) const;
    bool waitFor(const QString &step, const std::function<bool(const QImage &)> &condition);
    QPoint onMap(const QPointF &local) const { return m_mapOrigin + local.toPoint(); }

    QTemporaryDir m_home;
    QProcess m_editor;
    QPoint m_mapOrigin;
};

void TestFullDiskScreen::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (run under xvfb-run)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("needs xdotool; run scripts/install-deps.sh");
    if (!PrivateDisk::unavailableReason().isEmpty())
        QSKIP(qPrintable(PrivateDisk::unavailableReason()));
    QVERIFY2(QFileInfo::exists(editorPath()), qPrintable(editorPath() + " is not built"));
    QVERIFY(m_home.isValid());
    QDir(artefactDir()).removeRecursively();
    QVERIFY(QDir().mkpath(artefactDir()));
}

void TestFullDiskScreen::cleanup()
{
    if (m_editor.state() != QProcess::NotRunning) {
        m_editor.terminate();
        if (!m_editor.waitForFinished(5000))
            m_editor.kill();
        m_editor.waitForFinished(2000);
    }
}

QString TestFullDiskScreen::xdo(const QStringList &arguments) const
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(5000) || tool.exitCode() != 0)
        return QString();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

void TestFullDiskScreen::moveTo(const QPoint &screen)
{
    xdo({"mousemove", QString::number(screen.x()), QString::number(screen.y())});
    QTest::qWait(60);
}

void TestFullDiskScreen::click(const QPoint &screen)
{
    moveTo(screen);
    xdo({"click", "1"});
    QTest::qWait(150);
}

void TestFullDiskScreen::key(const QString &name)
{
    xdo({"key", name});
    QTest::qWait(150);
}

QImage TestFullDiskScreen::screen() const
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

WindowGeometry TestFullDiskScreen::waitForWindow(const QString &pattern)
{
    WindowGeometry found;
    (void)QTest::qWaitFor(
            [&] {
                found.id = xdo({"search", "--onlyvisible", "--name", pattern})
                                   .section(QLatin1Char('\n'), 0, 0)
                                   .trimmed();
                if (found.id.isEmpty())
                    return false;
                const QString shell = xdo({"getwindowgeometry", "--shell", found.id});
                const auto value = [&shell](const char *name) {
                    return QRegularExpression(QStringLiteral("\\b%1=(\\d+)").arg(name))
                            .match(shell)
                            .captured(1)
                            .toInt();
                };
                found.rect = QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
                return found.rect.width() > 0;
            },
            20000);
    return found;
}

bool TestFullDiskScreen::windowGone(const QString &pattern) const
{
    return xdo({"search", "--onlyvisible", "--name", pattern}).trimmed().isEmpty();
}

bool TestFullDiskScreen::waitFor(const QString &step,
                                 const std::function<bool(const QImage &)> &condition)
{
    QImage image;
    const bool held = QTest::qWaitFor(
            [&] {
                image = screen();
                return condition(image);
            },
            10000);
    if (!held)
        image.save(artefactDir() + QLatin1Char('/') + step + QStringLiteral(".png"));
    return held;
}

void TestFullDiskScreen::ctrlSOntoFullDiskSaysSoAndKeepsTheFile()
{
    PrivateDisk disk(1024 * 1024);
    QVERIFY(disk.isMounted());
    const QString file = disk.filePath("hall.zorpatch");
    QVERIFY(PatchFile::save(file, fullMap()));
    const QByteArray earlier = PrivateDisk::contents(file);
    QVERIFY(earlier.size() > 2 * LEFT_FREE);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", m_home.path());
    environment.insert("XDG_CONFIG_HOME", m_home.path() + "/.config");
    environment.insert("XDG_DATA_HOME", m_home.path() + "/.local/share");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.remove("QT_QUICK_BACKEND");
    m_editor.setProcessEnvironment(environment);
    m_editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_editor.start(editorPath(), {file});
    QVERIFY2(m_editor.waitForStarted(5000), qPrintable(m_editor.errorString()));
    QVERIFY(!waitForWindow(QString::fromUtf8("^hall\\.zorpatch — ZorPatch3D")).id.isEmpty());
    QVERIFY2(
            waitFor("opened",
                    [&](const QImage &image) {
                        for (int y = 46; y < 200; ++y) {
                            for (int x = 0; x < 200; ++x) {
                                if (near(image.pixelColor(x, y), MIDNIGHT_BLUE)) {
                                    m_mapOrigin = QPoint(x, y);
                                    return near(image.pixelColor(onMap({795, 635})), MIDNIGHT_BLUE);
                                }
                            }
                        }
                        return false;
                    }),
            "the patch does not show");

    // Four pixels deleted with the pointer and the Delete key: an edit to save.
    click(EDIT_PIXEL_BUTTON);
    click(DELETE_BUTTON);
    moveTo(onMap({300, 300}));
    click(onMap({45, 45}));
    moveTo(onMap({110, 110}));
    click(onMap({115, 115}));
    key("Delete");
    QVERIFY(waitFor("deleted", [&](const QImage &image) {
        return near(image.pixelColor(onMap({41.5, 60.5})), MAP_BACKGROUND, 3)
                && near(image.pixelColor(onMap({1.5, 20.5})), MIDNIGHT_BLUE);
    }));
    QVERIFY(!waitForWindow(QString::fromUtf8("^hall\\.zorpatch\\* — ZorPatch3D")).id.isEmpty());

    QVERIFY(disk.fillLeaving(LEFT_FREE));
    key("ctrl+s");
    // "Save Failed", in the editor's first language, with the icon of an error in red.
    const QString failedTitle = QString::fromUtf8("^保存失败$");
    const WindowGeometry message = waitForWindow(failedTitle);
    QVERIFY2(!message.id.isEmpty(), "no message that the save failed");
    QVERIFY2(waitFor("message",
                     [&](const QImage &image) {
                         int red = 0;
                         int dark = 0;
                         for (int y = message.rect.top(); y < message.rect.bottom(); ++y) {
                             for (int x = message.rect.left(); x < message.rect.right(); ++x) {
                                 const QColor c = image.pixelColor(x, y);
                                 red += c.red() > 180 && c.green() < 80 && c.blue() < 80;
                                 dark += c.lightness() < 80;
                             }
                         }
                         return red > 50 && dark > 500;
                     }),
             "the message is not on the screen");
    QCOMPARE(PrivateDisk::contents(file), earlier);
    QCOMPARE(disk.entries(), QStringList({"filler", "hall.zorpatch"}));
    // The edit stays unsaved.
    QVERIFY(!waitForWindow(QString::fromUtf8("^hall\\.zorpatch\\* — ZorPatch3D")).id.isEmpty());

    click(message.rect.bottomRight() - QPoint(40, 20));
    QVERIFY2(QTest::qWaitFor([&] { return windowGone(failedTitle); }, 10000),
             "the message did not close");

    // The virtual display has no window manager to hand the focus back to the main window
    // when the message goes: given back here as one would.
    const QString main = waitForWindow(QString::fromUtf8("^hall\\.zorpatch\\* — ZorPatch3D")).id;
    QVERIFY(!main.isEmpty());
    xdo({"windowfocus", "--sync", main});
    // With room again the same key saves, and the file holds the edit.
    QVERIFY(QFile::remove(disk.filePath("filler")));
    key("ctrl+s");
    QVERIFY(!waitForWindow(QString::fromUtf8("^hall\\.zorpatch — ZorPatch3D")).id.isEmpty());
    QTRY_COMPARE(pixelsOnDisk(file), 320 - 4);
    QVERIFY(windowGone(failedTitle));
    QCOMPARE(disk.entries(), QStringList({"hall.zorpatch"}));
}

ZORPATCH3D_PRIVATE_DISK_TEST_MAIN(TestFullDiskScreen, QGuiApplication)
#include "tst_fulldiskscreen.moc"
