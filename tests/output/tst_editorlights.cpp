// The built editor under a virtual X display, driven with the mouse through xdotool beside a
// private lighting daemon: a map is made and filled with pixels, the output is switched on
// from its page, and the daemon's universe and the screen are read back.

#include "support/olaprobe.h"
#include "support/virtualdisplay.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>

namespace {

// The side panel's strip, dark, at the window's edge while closed and 300 from it while open,
// the page's grey right of it.
const QColor PANEL_STRIP(54, 54, 54);
const QColor PANEL_PAGE(102, 102, 102);

bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 12 && qAbs(a.green() - b.green()) <= 12
            && qAbs(a.blue() - b.blue()) <= 12;
}

} // namespace

class TestEditorLights : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void editorLightsTheDrawnPixels();

private:
    bool run(const QString &program, const QStringList &arguments);
    void click(int x, int y);
    void moveTo(int x, int y);
    QImage screen();
    QByteArray drawnUniverse();

    VirtualDisplay m_display;
    QProcess m_editor;
    QTemporaryDir m_dir;
    OlaProbe m_probe;
};

void TestEditorLights::initTestCase()
{
    if (OlaProbe::daemonPort() == 0)
        QFAIL("OLA_TEST_PORT is not set: run this test through scripts/with-olad.sh "
              "(ctest does), which starts a private olad");
    if (!VirtualDisplay::missingTool().isEmpty())
        QFAIL(qPrintable(VirtualDisplay::missingTool()
                         + " is missing; run scripts/install-deps.sh"));
    const QString editor
            = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/ZorPatch3D");
    QVERIFY2(QFile::exists(editor), qPrintable(editor + QStringLiteral(" is not built")));
    QVERIFY(m_dir.isValid());
    QVERIFY2(m_probe.connectToDaemon(), qPrintable(m_probe.lastError()));

    QVERIFY2(m_display.start(), "Xvfb gave no display");

    // The editor's settings: English, and the output pointed at the private daemon.
    const QString home = m_dir.path();
    QVERIFY(QDir(home).mkpath(QStringLiteral(".config/ZorLight")));
    QFile settings(home + QStringLiteral("/.config/ZorLight/ZorPatch3D.conf"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(QStringLiteral("[appWindow]\nm_lang=en\n[output]\nhost=127.0.0.1\nport=%1\n")
                           .arg(OlaProbe::daemonPort())
                           .toUtf8());
    settings.close();

    QProcessEnvironment environment = m_display.environment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    m_editor.setProcessEnvironment(environment);
    m_editor.start(editor, QStringList());
    QVERIFY(m_editor.waitForStarted(5000));
    QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return run(QStringLiteral("xdotool"),
                                    {QStringLiteral("search"), QStringLiteral("--name"),
                                     QStringLiteral("ZorPatch3D")});
                     },
                     15000),
             "the editor's window did not show");
    // Shown is not yet drawn: the closed side panel's strip at the right edge is.
    QVERIFY2(QTest::qWaitFor([&] { return near(screen().pixelColor(1594, 500), PANEL_STRIP); },
                             15000),
             "the editor's window was not drawn");
}

void TestEditorLights::cleanupTestCase()
{
    if (m_editor.state() != QProcess::NotRunning) {
        m_editor.terminate();
        if (!m_editor.waitForFinished(5000))
            m_editor.kill();
        m_editor.waitForFinished(2000);
    }
}

bool TestEditorLights::run(const QString &program, const QStringList &arguments)
{
    return m_display.run(program, arguments);
}

void TestEditorLights::moveTo(int x, int y)
{
    m_display.moveTo(x, y);
}

void TestEditorLights::click(int x, int y)
{
    m_display.click(x, y);
}

QImage TestEditorLights::screen()
{
    return m_display.screen();
}

// The editor counts universes from 0 unless told otherwise, and its output's offset then
// matches: the drawn universe 0 reaches the daemon's universe 0.
QByteArray TestEditorLights::drawnUniverse()
{
    return m_probe.fetchDmx(0);
}

void TestEditorLights::editorLightsTheDrawnPixels()
{
    // The main window opens maximised to the 1600-wide screen, also without a window manager,
    // and the new-map dialog opens as a window of its own at the corner. The side panel sits
    // at the window's right edge: its places are given as in an 800-wide window and shifted.
    const int shift = 1600 - 800;
    moveTo(300, 300);
    click(474, 25); // Z Axis
    moveTo(shift + 794, 300); // the side panel opens
    // Open, with the Z axis page's new-map button (a white plus) drawn, before it is clicked.
    const auto panelOpen = [&](const QImage &image) {
        return near(image.pixelColor(shift + 506, 300), PANEL_STRIP)
                && near(image.pixelColor(shift + 794, 300), PANEL_PAGE);
    };
    QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QImage image = screen();
                         return panelOpen(image)
                                 && image.pixelColor(shift + 560, 65).lightness() > 200;
                     },
                     10000),
             "the side panel did not open on the Z axis page");
    click(shift + 560, 65); // a new map
    QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return run(QStringLiteral("xdotool"),
                                    {QStringLiteral("search"), QStringLiteral("--name"),
                                     QStringLiteral("New Patch Map")});
                     },
                     10000),
             "the new-map dialog did not open");
    click(230, 77);
    run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("8")});
    click(230, 119);
    run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("4")});
    const QImage empty = screen();
    click(450, 237); // Ok: an 8 x 4 map at the patch area's corner
    QVERIFY2(
            QTest::qWaitFor([&] { return screen().pixelColor(30, 85) != empty.pixelColor(30, 85); },
                            10000),
            "no map appeared");
    click(402, 25); // Edit Pixel, drawing rectangles
    click(5, 55);
    moveTo(200, 120);
    click(315, 205); // 32 pixels, universe 0, channels 0 to 95
    const auto showsPixel = [](const QImage &image) {
        const QColor colour = image.pixelColor(30, 85);
        return colour.blue() > colour.red() + 40;
    };
    QVERIFY2(QTest::qWaitFor([&] { return showsPixel(screen()); }, 10000), "no pixels were drawn");
    click(329, 25); // General: the output page
    moveTo(shift + 794, 300);

    // The status line is yellow while off or unreachable and green once connected; counted by
    // colour, since the text's edges take other hues.
    const auto statusColours = [](const QImage &image) {
        int green = 0;
        int yellow = 0;
        for (int y = 110; y < 170; ++y) {
            for (int x = shift + 515; x < shift + 795; ++x) {
                const QColor colour = image.pixelColor(x, y);
                const int r = colour.red(), g = colour.green(), b = colour.blue();
                if (g - r > 30 && g - b > 30 && qAbs(r - b) < 30)
                    ++green;
                else if (r - b > 60 && g - b > 40)
                    ++yellow;
            }
        }
        return std::make_pair(green, yellow);
    };
    const auto showsGreen = [&](const QImage &image) {
        const auto [green, yellow] = statusColours(image);
        return green > 20 && green > yellow;
    };
    const auto showsYellow = [&](const QImage &image) {
        const auto [green, yellow] = statusColours(image);
        return yellow > 20 && yellow > green;
    };
    // The output page drawn in the open panel, its status line telling that output is off.
    QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QImage image = screen();
                         return panelOpen(image) && showsYellow(image);
                     },
                     10000),
             "the output page does not show that output is off");
    click(shift + 595, 100); // the switch
    QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QByteArray values = drawnUniverse();
                         return values.size() == 512 && quint8(values[0]) == 25
                                 && quint8(values[2]) == 112;
                     },
                     15000),
             "the daemon's universe 0 did not light");
    const QByteArray values = drawnUniverse();
    for (int channel = 0; channel < 96; ++channel)
        QCOMPARE(quint8(values[channel]), quint8(channel % 3 == 2 ? 112 : 25));
    for (int channel = 96; channel < 512; ++channel)
        QCOMPARE(quint8(values[channel]), quint8(0));

    QVERIFY2(QTest::qWaitFor([&] { return showsGreen(screen()); }, 15000),
             "the page does not show the connection");

    // The pixel under the pointer: the pattern list's third entry.
    // The list opens downwards in the full-height window.
    const QColor listClosed = screen().pixelColor(shift + 700, 524);
    click(shift + 718, 409);
    QVERIFY2(QTest::qWaitFor([&] { return screen().pixelColor(shift + 700, 524) != listClosed; },
                             10000),
             "the pattern list did not open");
    click(shift + 700, 524);
    moveTo(141, 71); // the fourth cell of the first row: channels 9 to 11
    moveTo(142, 72);
    QByteArray expected(512, '\0');
    expected[9] = expected[10] = expected[11] = char(255);
    QVERIFY2(QTest::qWaitFor([&] { return drawnUniverse() == expected; }, 15000),
             qPrintable(QString::fromLatin1(drawnUniverse().left(24).toHex())));
    moveTo(200, 400);
    QVERIFY(QTest::qWaitFor([&] { return drawnUniverse() == QByteArray(512, '\0'); }, 15000));
}

QTEST_GUILESS_MAIN(TestEditorLights)
#include "tst_editorlights.moc"
