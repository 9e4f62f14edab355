// The built editor on the virtual X display saving onto a disk with a few KiB free: Ctrl+S
// brings up the message that the disk is full, the earlier file stays byte for byte and the
// title still marks the edit; with room again, Ctrl+S saves. Driven by real pointer and key
// events (xdotool) and read back from the screen; a failing step leaves its screenshot under
// artefacts/fulldiskscreen/ in the build tree. The disk is a tmpfs in a private mount
// namespace.

#include "core/patchdata.h"
#include "persistence/patchfile.h"
#include "support/editorsession.h"
#include "support/privatedisk.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QPoint EDIT_PIXEL_BUTTON(402, 24);
const QPoint DELETE_BUTTON(696, 24);
const QColor MAP_BACKGROUND(5, 0, 0);
const QColor MIDNIGHT_BLUE(25, 25, 112);
constexpr qint64 LEFT_FREE = 4 * 1024;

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

} // namespace

class TestFullDiskScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void ctrlSOntoFullDiskSaysSoAndKeepsTheFile();

private:
    QPoint onMap(const QPointF &local) const { return m_mapOrigin + local.toPoint(); }

    QTemporaryDir m_home;
    EditorSession m_session {QStringLiteral("fulldiskscreen")};
    QPoint m_mapOrigin;
};

void TestFullDiskScreen::initTestCase()
{
    if (!EditorSession::unavailableReason().isEmpty())
        QSKIP(qPrintable(EditorSession::unavailableReason()));
    if (!PrivateDisk::unavailableReason().isEmpty())
        QSKIP(qPrintable(PrivateDisk::unavailableReason()));
    QVERIFY2(m_session.isBuilt(), qPrintable(EditorSession::editorPath() + " is not built"));
    QVERIFY(m_home.isValid());
    QVERIFY(m_session.clearArtefacts());
}

void TestFullDiskScreen::cleanup()
{
    m_session.stop();
}

void TestFullDiskScreen::ctrlSOntoFullDiskSaysSoAndKeepsTheFile()
{
    PrivateDisk disk(1024 * 1024);
    QVERIFY(disk.isMounted());
    const QString file = disk.filePath("hall.zorpatch");
    QVERIFY(PatchFile::save(file, fullMap()));
    const QByteArray earlier = PrivateDisk::contents(file);
    QVERIFY(earlier.size() > 2 * LEFT_FREE);

    QVERIFY2(m_session.start(m_home.path(), {file}), qPrintable(m_session.editor().errorString()));
    QVERIFY(!m_session.waitForWindow(QString::fromUtf8("^hall\\.zorpatch — ZorPatch3D"))
                     .id.isEmpty());
    QVERIFY2(
            m_session.waitFor(
                    "opened",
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
    m_session.click(EDIT_PIXEL_BUTTON);
    m_session.click(DELETE_BUTTON);
    m_session.moveTo(onMap({300, 300}));
    m_session.click(onMap({45, 45}));
    m_session.moveTo(onMap({110, 110}));
    m_session.click(onMap({115, 115}));
    m_session.key("Delete");
    QVERIFY(m_session.waitFor("deleted", [&](const QImage &image) {
        return near(image.pixelColor(onMap({41.5, 60.5})), MAP_BACKGROUND, 3)
                && near(image.pixelColor(onMap({1.5, 20.5})), MIDNIGHT_BLUE);
    }));
    QVERIFY(!m_session.waitForWindow(QString::fromUtf8("^hall\\.zorpatch\\* — ZorPatch3D"))
                     .id.isEmpty());

    QVERIFY(disk.fillLeaving(LEFT_FREE));
    m_session.key("ctrl+s");
    // "Save Failed", in the editor's first language, with the icon of an error in red.
    const QString failedTitle = QString::fromUtf8("^保存失败$");
    const EditorSession::Window message = m_session.waitForWindow(failedTitle);
    QVERIFY2(!message.id.isEmpty(), "no message that the save failed");
    QVERIFY2(m_session.waitFor(
                     "message",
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
    QVERIFY(!m_session.waitForWindow(QString::fromUtf8("^hall\\.zorpatch\\* — ZorPatch3D"))
                     .id.isEmpty());

    m_session.click(message.rect.bottomRight() - QPoint(40, 20));
    QVERIFY2(QTest::qWaitFor([&] { return m_session.windowGone(failedTitle); }, 10000),
             "the message did not close");

    // The virtual display has no window manager to hand the focus back to the main window
    // when the message goes: given back here as one would.
    const QString main
            = m_session.waitForWindow(QString::fromUtf8("^hall\\.zorpatch\\* — ZorPatch3D")).id;
    QVERIFY(!main.isEmpty());
    EditorSession::run({"windowfocus", "--sync", main});
    // With room again the same key saves, and the file holds the edit.
    QVERIFY(QFile::remove(disk.filePath("filler")));
    m_session.key("ctrl+s");
    QVERIFY(!m_session.waitForWindow(QString::fromUtf8("^hall\\.zorpatch — ZorPatch3D"))
                     .id.isEmpty());
    QTRY_COMPARE(pixelsOnDisk(file), 320 - 4);
    QVERIFY(m_session.windowGone(failedTitle));
    QCOMPARE(disk.entries(), QStringList({"hall.zorpatch"}));
}

ZORPATCH3D_PRIVATE_DISK_TEST_MAIN(TestFullDiskScreen, QGuiApplication)
#include "tst_fulldiskscreen.moc"
