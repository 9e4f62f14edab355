// The built editor on the virtual X display with a data folder it cannot write: it says once
// that autosave is off and why, still offers the patch an earlier editor left there, and
// Recover brings that patch onto the screen. Driven by real pointer and key events (xdotool)
// and read back from the screen; a failing step leaves its screenshot under
// artefacts/autosavenotice/ in the build tree. The read-only folder is a tmpfs in a private
// mount namespace.

#include "app/makeridentity.h"
#include "core/patchdata.h"
#include "persistence/patchfile.h"
#include "support/editorsession.h"
#include "support/privatedisk.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QColor MAP_BACKGROUND(5, 0, 0);

bool near(const QColor &actual, const QColor &expected, int tolerance = 8)
{
    return qAbs(actual.red() - expected.red()) <= tolerance
            && qAbs(actual.green() - expected.green()) <= tolerance
            && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// A map of 10 x 8 cells with a red pixel in its first and a green one in its last cell.
PatchData leftoverPatch()
{
    PatchData patch;
    MapData &map = patch.maps[0];
    map.z = 0;
    map.width = 400;
    map.height = 320;
    map.gridOn = true;
    GroupData &group = map.groups[0];
    group.universe = 0;
    for (const auto &[position, color] : {std::make_pair(QPointF(0, 0), QColor(Qt::red)),
                                          std::make_pair(QPointF(360, 280), QColor(Qt::green))}) {
        PixelData pixel;
        pixel.position = position;
        pixel.color = color;
        pixel.universe = 0;
        pixel.channel = 3 * group.pixels.size();
        group.pixels.append(pixel);
    }
    patch.currentUniverse = 1;
    return patch;
}

} // namespace

class TestAutosaveNotice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void readOnlyDataFolderSaysSoAndStillRecovers();

private:
    QTemporaryDir m_home;
    EditorSession m_session {QStringLiteral("autosavenotice")};
};

void TestAutosaveNotice::initTestCase()
{
    if (!EditorSession::unavailableReason().isEmpty())
        QSKIP(qPrintable(EditorSession::unavailableReason()));
    if (!PrivateDisk::unavailableReason().isEmpty())
        QSKIP(qPrintable(PrivateDisk::unavailableReason()));
    QVERIFY2(m_session.isBuilt(), qPrintable(EditorSession::editorPath() + " is not built"));
    QVERIFY(m_session.clearArtefacts());
}

void TestAutosaveNotice::cleanup()
{
    m_session.stop();
}

void TestAutosaveNotice::readOnlyDataFolderSaysSoAndStillRecovers()
{
    QVERIFY(m_home.isValid());
    const QString dataFolder = m_home.path() + "/.local/share/"
            + QLatin1String(MakerIdentity::organizationName) + "/ZorPatch3D";
    PrivateDisk disk(1024 * 1024, dataFolder);
    QVERIFY(disk.isMounted());
    QVERIFY(PatchFile::save(disk.filePath("autosave-0.zorpatch"), leftoverPatch()));
    QVERIFY(disk.makeReadOnly());

    QProcessEnvironment autosaveEverySecond;
    autosaveEverySecond.insert("ZORPATCH3D_AUTOSAVE_SECONDS", "1");
    QVERIFY2(m_session.start(m_home.path(), QStringList(), QString(), autosaveEverySecond),
             qPrintable(m_session.editor().errorString()));

    // The window starts in Chinese: "Autosave Off", with the icon of an error in red and the
    // reason in dark text on the dialog's light ground.
    const EditorSession::Window notice
            = m_session.waitForWindow(QString::fromUtf8("自动保存已关闭"));
    QVERIFY2(!notice.id.isEmpty(), "no notice that autosave is off");
    QVERIFY2(m_session.waitFor("notice",
                               [&](const QImage &image) {
                                   int red = 0;
                                   int dark = 0;
                                   for (int y = notice.rect.top(); y < notice.rect.bottom(); ++y) {
                                       for (int x = notice.rect.left(); x < notice.rect.right();
                                            ++x) {
                                           const QColor c = image.pixelColor(x, y);
                                           red += c.red() > 180 && c.green() < 80 && c.blue() < 80;
                                           dark += c.lightness() < 80;
                                       }
                                   }
                                   return red > 50 && dark > 500;
                               }),
             "the notice is not on the screen");
    const EditorSession::Window offer
            = m_session.waitForWindow(QString::fromUtf8("恢复未保存的布线"));
    QVERIFY2(!offer.id.isEmpty(), "the leftover autosave was not offered");

    // OK at the notice's lower right, then Recover, left of Discard at the offer's lower right.
    m_session.click(notice.rect.bottomRight() - QPoint(40, 20));
    QVERIFY2(QTest::qWaitFor(
                     [&] { return m_session.windowGone(QString::fromUtf8("自动保存已关闭")); },
                     10000),
             "the notice did not close");
    m_session.click(offer.rect.topLeft()
                    + QPoint(offer.rect.width() - 168, offer.rect.height() - 30));

    // The recovered map below the tool bar: the red pixel in its first cell, the green one in
    // its last, and the map's dark ground between them. The corners of a cell are clear of its
    // address text.
    QVERIFY2(m_session.waitFor("recovered",
                               [&](const QImage &image) {
                                   for (int y = 46; y < 300; ++y) {
                                       for (int x = 0; x < 300; ++x) {
                                           if (!near(image.pixelColor(x, y), Qt::red, 40))
                                               continue;
                                           const QPoint origin(x, y);
                                           const auto at = [&](int dx, int dy) {
                                               return image.pixelColor(origin + QPoint(dx, dy));
                                           };
                                           return near(at(4, 34), Qt::red, 40)
                                                   && near(at(60, 60), MAP_BACKGROUND, 3)
                                                   && near(at(200, 150), MAP_BACKGROUND, 3)
                                                   && near(at(364, 284), Qt::green, 40)
                                                   && near(at(394, 314), Qt::green, 40);
                                       }
                                   }
                                   return false;
                               }),
             "the recovered patch is not on the screen");
    // Recovered, the patch is unsaved: the title marks it (the search takes a pattern).
    QVERIFY(!m_session.waitForWindow(QString::fromUtf8("^未命名\\* — ZorPatch3D")).id.isEmpty());

    // Autosave runs every second here, and fails each time: the notice is not shown again.
    QTest::qWait(2500);
    QVERIFY(m_session.windowGone(QString::fromUtf8("自动保存已关闭")));
    QCOMPARE(m_session.editor().state(), QProcess::Running);
}

ZORPATCH3D_PRIVATE_DISK_TEST_MAIN(TestAutosaveNotice, QGuiApplication)
#include "tst_autosavenotice.moc"
