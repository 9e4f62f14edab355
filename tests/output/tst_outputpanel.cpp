// The output page of the real main window beside a private lighting daemon: what it says when
// the daemon is missing, and the pixel under the pointer lit through the daemon as the user
// points at it on a map.

#include "support/mainwindowfixture.h"
#include "support/mapwindowfixture.h"
#include "support/olaprobe.h"

#include "core/drawsettings.h"
#include "output/dmxoutput.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixelbundle.h"

#include <QPainterPath>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

// Runs the application's main window in-process and works its output page with mouse clicks and
// moves, while a separate probe reads back what reached the daemon. Each case gets a fresh window
// from init(), sets the host, port, universe offset and pattern on the output object, and then
// clicks the page's switch. Results are checked at both ends: the status text in the window, and
// whole 512-byte universes fetched by the probe. Both follow later than the input that causes
// them, so they are mostly polled with a time limit. The daemon has to be running before the first
// case, since initTestCase() stops the run otherwise.
class TestOutputPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void panelSaysWhenOladIsNotRunningAndHowToStartIt();
    void switchStartsAndStopsSending();
    void pointedPixelLightsThroughTheDaemon();
    void panelSpeaksChinese();

private:
    DmxOutput *output() const;
    QString statusText() const;
    // The patch area's map at z 0, 8 x 4 cells, filled with pixels of 3 channels from universe 0.
    PatchMap *drawFilledMap();
    // Returns an empty string once the universe matches, otherwise a description of what it last
    // held, so callers test isEmpty().
    QString waitForUniverse(unsigned int universe, const QByteArray &expected);

    // Rebuilt for each case, while the probe below keeps one connection for the whole run.
    std::unique_ptr<MainWindowFixture> m_fixture;
    OlaProbe m_probe;
};

void TestOutputPanel::initTestCase()
{
    MainWindowFixture::prepareApplication();
    if (OlaProbe::daemonPort() == 0)
        QFAIL("OLA_TEST_PORT is not set: run this test through scripts/with-olad.sh "
              "(ctest does), which starts a private olad");
    QVERIFY2(m_probe.connectToDaemon(), qPrintable(m_probe.lastError()));
}

// The order matters: output() reads through centerData(), so the fixture is checked for readiness
// first, and the page is opened before its items are looked up.
void TestOutputPanel::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
    QVERIFY(output());
    // The window starts in Chinese; the cases read the English texts.
    QMetaObject::invokeMethod(m_fixture->centerData(), "setLang",
                              Q_ARG(QString, QStringLiteral("en")));
    // The general mode's page is the output panel.
    QVERIFY(m_fixture->openSettingPanel());
    QVERIFY(m_fixture->item(QStringLiteral("n_outputPanel")));
}

// Destroys the window and the output that came with it, so an output left switched on by one case
// does not run on into the next.
void TestOutputPanel::cleanup()
{
    m_fixture.reset();
}

// The pointer is borrowed from the window's data and is not to be kept past cleanup(). A missing
// or differently typed property gives null, which init() checks for.
DmxOutput *TestOutputPanel::output() const
{
    return m_fixture->centerData()->property("output").value<DmxOutput *>();
}

// Looks the item up and reads its text afresh on each call, which is what lets the polling lambdas
// see changes.
QString TestOutputPanel::statusText() const
{
    return m_fixture->item(QStringLiteral("n_outputStatus"))->property("text").toString();
}

void TestOutputPanel::panelSaysWhenOladIsNotRunningAndHowToStartIt()
{
    DmxOutput *out = output();
    QVERIFY(!out->enabled());
    QVERIFY2(statusText().contains(QStringLiteral("Output is off")), qPrintable(statusText()));

    // Nothing listens next to the private daemon's port.
    out->setHost(QStringLiteral("127.0.0.1"));
    out->setPort(OlaProbe::daemonPort() + 1);
    m_fixture->click(m_fixture->item(QStringLiteral("n_outputEnabled")));
    QVERIFY(out->enabled());
    // The text depends on a connection attempt that fails some time after the click, hence the
    // polling.
    QVERIFY(QTest::qWaitFor([&] { return statusText().contains(QStringLiteral("not running")); },
                            15000));
    // The message has to give the command that starts the daemon and the address that was tried,
    // including the changed port.
    QVERIFY2(statusText().contains(QStringLiteral("olad -l 3")), qPrintable(statusText()));
    QVERIFY2(statusText().contains(QStringLiteral("127.0.0.1:%1").arg(OlaProbe::daemonPort() + 1)),
             qPrintable(statusText()));
    m_fixture->click(m_fixture->item(QStringLiteral("n_outputEnabled")));
    QVERIFY(!out->enabled());
    QVERIFY(QTest::qWaitFor(
            [&] { return statusText().contains(QStringLiteral("Output is off")); }));
}

void TestOutputPanel::switchStartsAndStopsSending()
{
    // Everything is set while the switch is still off, so sending begins with the right port,
    // universe and pattern.
    DmxOutput *out = output();
    out->setHost(QStringLiteral("127.0.0.1"));
    out->setPort(OlaProbe::daemonPort());
    // The offset is added to the patch's universe number: universe 0 appears as 70 in the daemon.
    // The pointer case uses 80, so levels left by one case cannot satisfy the other.
    out->setUniverseOffset(70);
    out->setPattern(DmxOutput::PATTERN_WHITE);
    drawFilledMap();
    QQuickItem *toggle = m_fixture->item(QStringLiteral("n_outputEnabled"));
    m_fixture->click(toggle);
    QVERIFY(QTest::qWaitFor([&] { return out->connected(); }, 15000));
    QVERIFY(statusText().contains(QStringLiteral("Connected")));
    // 32 pixels of three channels each, all white.
    const QString lit = waitForUniverse(70, QByteArray(96, char(255)) + QByteArray(416, '\0'));
    QVERIFY2(lit.isEmpty(), qPrintable(lit));
    // Switching off must also darken the daemon's universe; leaving the last white levels standing
    // would fail the wait below.
    m_fixture->click(toggle);
    const QString dark = waitForUniverse(70, QByteArray(512, '\0'));
    QVERIFY2(dark.isEmpty(), qPrintable(dark));
}

PatchMap *TestOutputPanel::drawFilledMap()
{
    QQuickItem *area = m_fixture->item(QStringLiteral("n_patchArea"));
    QMetaObject::invokeMethod(area, "createPatchMap", Q_ARG(QVariant, 0), Q_ARG(QVariant, 320.0),
                              Q_ARG(QVariant, 160.0), Q_ARG(QVariant, true));
    auto *collection = qobject_cast<PatchMapCollection *>(m_fixture->collection());
    // Looks the map up by its z of 0. Null means that the call above made no map.
    PatchMap *map = collection->findPatchMap(0);
    if (!map)
        return nullptr;
    QPainterPath outline;
    // The outline covers the entire map: 320 x 160 at 40 to a cell is 8 x 4 = 32 pixels.
    outline.addRect(0, 0, 320, 160);
    DrawSettings settings;
    // With 3 channels each, 32 pixels take 96 channels and fit in a single universe of 512.
    settings.channelsPerUniverse = 512;
    map->pixelBundle()->drawPixels(outline, settings);
    // The pixels went straight into the bundle, so the test announces the change itself.
    map->pixelsChanged();
    return map;
}

QString TestOutputPanel::waitForUniverse(unsigned int universe, const QByteArray &expected)
{
    // Declared outside the lambda so that the last reading is still there for the failure message.
    QByteArray actual;
    const bool matched = QTest::qWaitFor(
            [&] {
                actual = m_probe.fetchDmx(universe);
                // Compares size as well as content, so expected must be a full 512 bytes; a
                // shorter array would never match.
                return actual == expected;
            },
            15000);
    if (matched)
        return QString();
    // The first 120 bytes are enough to show the 96 channels of the filled map and some of the
    // dark ones after them.
    return QStringLiteral("universe %1 holds %2")
            .arg(universe)
            .arg(QString::fromLatin1(actual.left(120).toHex()));
}

void TestOutputPanel::pointedPixelLightsThroughTheDaemon()
{
    DmxOutput *out = output();
    out->setHost(QStringLiteral("127.0.0.1"));
    out->setPort(OlaProbe::daemonPort());
    out->setUniverseOffset(80);
    out->setPattern(DmxOutput::PATTERN_POINTER);
    PatchMap *map = drawFilledMap();
    QVERIFY(map);
    const PatchData patch
            = qobject_cast<PatchMapCollection *>(m_fixture->collection())->patchData();
    QCOMPARE(patch.pixelCount(), 32);
    m_fixture->click(m_fixture->item(QStringLiteral("n_outputEnabled")));
    QVERIFY(QTest::qWaitFor([&] { return out->connected(); }, 15000));
    // Checked before the mouse moves, to tell tracking that never began from a pixel that fails to
    // light.
    QVERIFY(out->pointerTracking());

    // The pixel in the third column of the second row, then one in the first row.
    for (const QPointF &cell : {QPointF(100, 60), QPointF(20, 20)}) {
        // The address is looked up in the patch instead of being written here, so the test does
        // not depend on the order in which the cells were numbered.
        const PixelData *pointed = pixelAt(patch, MapPoint {true, 0, cell});
        QVERIFY(pointed);
        QTest::mouseMove(m_fixture->window(), MapWindowFixture::windowPoint(map, cell));
        // A pixel at channel 9, for instance, expects 255 in bytes 9, 10 and 11 and 0 in the other
        // 509. On the second pass this also proves that the pixel pointed at before has gone dark.
        QByteArray expected(512, '\0');
        for (int i = 0; i < 3; ++i)
            expected[pointed->channel + i] = char(255);
        const QString difference = waitForUniverse(80 + unsigned(pointed->universe), expected);
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("pixel at channel %1: %2")
                                    .arg(pointed->channel)
                                    .arg(difference)));
    }

    // Off the map, every pixel is dark.
    m_fixture->hoverAway();
    // The point (400, 400) is beyond the 320 x 160 map on both axes.
    QTest::mouseMove(m_fixture->window(), MapWindowFixture::windowPoint(map, QPointF(400, 400)));
    const QString dark = waitForUniverse(80, QByteArray(512, '\0'));
    QVERIFY2(dark.isEmpty(), qPrintable(dark));
}

void TestOutputPanel::panelSpeaksChinese()
{
    QMetaObject::invokeMethod(m_fixture->centerData(), "setLang",
                              Q_ARG(QString, QStringLiteral("cn")));
    // Read straight after the call without polling: the text must already have changed when
    // setLang returns. The output is off in a new window, so this is the text to expect.
    QVERIFY2(statusText().startsWith(QString::fromUtf8("输出已关闭")), qPrintable(statusText()));
    QMetaObject::invokeMethod(m_fixture->centerData(), "setLang",
                              Q_ARG(QString, QStringLiteral("en")));
    QVERIFY2(statusText().startsWith(QStringLiteral("Output is off")), qPrintable(statusText()));
}

ZORPATCH3D_GUI_TEST_MAIN(TestOutputPanel)
#include "tst_outputpanel.moc"
