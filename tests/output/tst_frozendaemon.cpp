// A lighting daemon that keeps its connections open but reads nothing (olad stopped with
// SIGSTOP, beside the private olad of scripts/with-olad.sh). In a private network namespace its
// sockets get 4 KiB buffers, so that they fill within a few frames: a sender that waited for
// room would be stuck at once. The output page of the real window must say so and go on
// working, and the built editor must end as soon as its window is closed.

#include "support/mainwindowfixture.h"
#include "support/olaprobe.h"
#include "support/virtualdisplay.h"

#include "core/drawsettings.h"
#include "output/dmxoutput.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "persistence/patchfile.h"
#include "pixel/pixelbundle.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainterPath>
#include <QProcess>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

#include <ola/plugin_id.h>

#include <memory>

namespace {

const QString NOT_ANSWERING = QStringLiteral("is not answering");
const QString CONNECTED = QStringLiteral("Connected to olad");
const QString OFF = QStringLiteral("Output is off");

} // namespace

class TestFrozenDaemon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageSaysNotAnsweringAndOutputResumesAfterThaw();
    void switchingOffTakesEffectWhileFrozen();
    void closingTheWindowEndsTheEditorWhileFrozen();

private:
    DmxOutput *output() const;
    QString statusText() const;
    // The patch area's map at z 0, 8 x 4 cells, filled with pixels of 3 channels from
    // universe 0, and the output pointed at the private daemon with that offset.
    void prepareOutput(int universeOffset);
    void switchOutput();
    QString waitForUniverse(OlaProbe &probe, unsigned int universe, const QByteArray &expected);

    // The built editor on a virtual display of its own.
    bool startEditor(const QString &host, int port, int universeOffset, const QString &patchPath);
    void stopEditor();
    bool switchEditorOutputOn();
    struct StatusColours
    {
        int green = 0;
        int yellow = 0;
    };
    StatusColours statusColours(const QImage &image) const;
    bool pageShowsConnection(const QImage &image) const;
    static int unreadBytesTo(int port);

    bool m_smallBuffers = false;
    std::unique_ptr<MainWindowFixture> m_fixture;
    OlaProbe m_probe;

    VirtualDisplay m_display;
    QProcess m_editor;
    QTemporaryDir m_dir;
};

void TestFrozenDaemon::initTestCase()
{
    MainWindowFixture::prepareApplication();
    if (OlaProbe::daemonPort() == 0)
        QFAIL("OLA_TEST_PORT is not set: run this test through scripts/with-olad.sh "
              "(ctest does), which starts a private olad");
    if (OlaProbe::privateNetwork()) {
        QVERIFY2(OlaProbe::controlDaemon(QStringLiteral("--small-buffers")),
                 "could not give the private network small socket buffers");
        m_smallBuffers = true;
    } else {
        qInfo("This test runs in the machine's own network (not as root, or without unshare): "
              "olad's sockets keep the system's buffers, which take seconds to fill, and the "
              "cases that need full buffers are skipped.");
    }
    QVERIFY2(m_probe.connectToDaemon(), qPrintable(m_probe.lastError()));
    QVERIFY(m_dir.isValid());
}

void TestFrozenDaemon::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
    QMetaObject::invokeMethod(m_fixture->centerData(), "setLang",
                              Q_ARG(QString, QStringLiteral("en")));
    QVERIFY(m_fixture->openSettingPanel());
    QVERIFY(m_fixture->item(QStringLiteral("n_outputPanel")));
}

void TestFrozenDaemon::cleanup()
{
    // A failed case must not leave olad frozen for the next one.
    OlaProbe::controlDaemon(QStringLiteral("--thaw"));
    stopEditor();
    m_fixture.reset();
}

DmxOutput *TestFrozenDaemon::output() const
{
    return m_fixture->centerData()->property("output").value<DmxOutput *>();
}

QString TestFrozenDaemon::statusText() const
{
    return m_fixture->item(QStringLiteral("n_outputStatus"))->property("text").toString();
}

void TestFrozenDaemon::prepareOutput(int universeOffset)
{
    // The probe reads the universe through a port that keeps it, never as a receiver.
    QVERIFY2(m_probe.patchFirstOutputPort(ola::OLA_PLUGIN_DUMMY, unsigned(universeOffset)),
             qPrintable(m_probe.lastError()));
    DmxOutput *out = output();
    out->setHost(QStringLiteral("127.0.0.1"));
    out->setPort(OlaProbe::daemonPort());
    out->setUniverseOffset(universeOffset);
    out->setFrameRate(44);
    out->setPattern(DmxOutput::PATTERN_WHITE);
    QQuickItem *area = m_fixture->item(QStringLiteral("n_patchArea"));
    QMetaObject::invokeMethod(area, "createPatchMap", Q_ARG(QVariant, 0), Q_ARG(QVariant, 320.0),
                              Q_ARG(QVariant, 160.0), Q_ARG(QVariant, true));
    auto *collection = qobject_cast<PatchMapCollection *>(m_fixture->collection());
    PatchMap *map = collection->findPatchMap(0);
    QVERIFY(map);
    QPainterPath outline;
    outline.addRect(0, 0, 320, 160);
    DrawSettings settings;
    settings.channelsPerUniverse = 512;
    map->pixelBundle()->drawPixels(outline, settings);
    map->pixelsChanged();
    QCOMPARE(collection->patchData().pixelCount(), 32);
}

void TestFrozenDaemon::switchOutput()
{
    m_fixture->click(m_fixture->item(QStringLiteral("n_outputEnabled")));
}

QString TestFrozenDaemon::waitForUniverse(OlaProbe &probe, unsigned int universe,
                                          const QByteArray &expected)
{
    QByteArray actual;
    const bool matched = QTest::qWaitFor(
            [&] {
                actual = probe.fetchPatchedDmx(universe);
                return actual == expected;
            },
            15000);
    if (matched)
        return QString();
    return QStringLiteral("universe %1 holds %2")
            .arg(universe)
            .arg(QString::fromLatin1(actual.left(120).toHex()));
}

void TestFrozenDaemon::pageSaysNotAnsweringAndOutputResumesAfterThaw()
{
    prepareOutput(10);
    switchOutput();
    QTRY_VERIFY_WITH_TIMEOUT(statusText().contains(CONNECTED), 15000);
    const QString white
            = waitForUniverse(m_probe, 10, QByteArray(96, char(255)) + QByteArray(416, 0));
    QVERIFY2(white.isEmpty(), qPrintable(white));

    QVERIFY2(OlaProbe::controlDaemon(QStringLiteral("--freeze")), "could not freeze olad");
    QElapsedTimer frozen;
    frozen.start();
    QTRY_VERIFY2_WITH_TIMEOUT(statusText().contains(NOT_ANSWERING), qPrintable(statusText()), 5000);
    qInfo("the page said olad is not answering %lld ms after it froze", frozen.elapsed());
    QVERIFY(!output()->connected());
    if (m_smallBuffers) {
        // The full buffers took frames that could not go; the page counts them.
        QQuickItem *dropped = m_fixture->item(QStringLiteral("n_outputFramesDropped"));
        QTRY_VERIFY(dropped->isVisible());
        QVERIFY2(dropped->property("text").toString().contains(
                         QString::number(output()->framesDropped())),
                 qPrintable(dropped->property("text").toString()));
    }
    // Reconnecting to the frozen daemon does not pass for an answer: once a new connection
    // has taken frames again, the page still says so.
    const qint64 sentWhenGivenUp = output()->framesSent();
    QTRY_VERIFY_WITH_TIMEOUT(output()->framesSent() > sentWhenGivenUp, 10000);
    QVERIFY2(statusText().contains(NOT_ANSWERING), qPrintable(statusText()));

    // A change made meanwhile reaches the lights once olad runs again.
    output()->setPattern(DmxOutput::PATTERN_UNIVERSE_COLOR);
    QVERIFY2(OlaProbe::controlDaemon(QStringLiteral("--thaw")), "could not thaw olad");
    QTRY_VERIFY2_WITH_TIMEOUT(statusText().contains(CONNECTED), qPrintable(statusText()), 10000);
    QByteArray colours(512, '\0');
    for (int channel = 0; channel < 96; channel += 3) {
        // midnightblue, universe 0's colour
        colours[channel] = char(25);
        colours[channel + 1] = char(25);
        colours[channel + 2] = char(112);
    }
    const QString resumed = waitForUniverse(m_probe, 10, colours);
    QVERIFY2(resumed.isEmpty(), qPrintable(resumed));
}

void TestFrozenDaemon::switchingOffTakesEffectWhileFrozen()
{
    prepareOutput(20);
    switchOutput();
    QTRY_VERIFY_WITH_TIMEOUT(statusText().contains(CONNECTED), 15000);
    const QByteArray whiteFrame = QByteArray(96, char(255)) + QByteArray(416, 0);
    const QString white = waitForUniverse(m_probe, 20, whiteFrame);
    QVERIFY2(white.isEmpty(), qPrintable(white));

    QVERIFY2(OlaProbe::controlDaemon(QStringLiteral("--freeze")), "could not freeze olad");
    if (m_smallBuffers) {
        // Full buffers: from here on a send that waited for room would never return.
        QTRY_VERIFY_WITH_TIMEOUT(output()->framesDropped() > 0, 3000);
    } else {
        // The system's buffers take frames for seconds: some go out after the freeze.
        const qint64 sentAtFreeze = output()->framesSent();
        QTRY_VERIFY_WITH_TIMEOUT(output()->framesSent() > sentAtFreeze + 10, 3000);
    }
    QVERIFY2(statusText().contains(CONNECTED), "the daemon was given up before the switch");
    switchOutput();
    QVERIFY(!output()->enabled());
    QTRY_VERIFY2_WITH_TIMEOUT(statusText().contains(OFF), qPrintable(statusText()), 1000);
    const qint64 sent = output()->framesSent();
    // Were anything still sending, this pattern would reach the lights once olad runs.
    output()->setPattern(DmxOutput::PATTERN_UNIVERSE_COLOR);

    QVERIFY2(OlaProbe::controlDaemon(QStringLiteral("--thaw")), "could not thaw olad");
    // olad runs again once it answers; what it held from the editor is read once two answers
    // in a row hold the same frame.
    QByteArray after;
    QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QByteArray earlier = after;
                         after = m_probe.fetchPatchedDmx(20);
                         return after.size() == 512 && after == earlier;
                     },
                     10000),
             qPrintable(m_probe.lastError()));
    qInfo("after the thaw, olad's universe holds %s", after.left(12).toHex().constData());
    QVERIFY2(quint8(after[2]) != 112, "frames were sent after the switch was off");
    QCOMPARE(output()->framesSent(), sent);
    QVERIFY2(statusText().contains(OFF), qPrintable(statusText()));
}

void TestFrozenDaemon::closingTheWindowEndsTheEditorWhileFrozen()
{
    if (!m_smallBuffers)
        QSKIP("The editor's sends fill the frozen daemon's buffers only in a private network "
              "with small buffers (run as root, with unshare).");
    if (!VirtualDisplay::missingTool().isEmpty())
        QFAIL(qPrintable(VirtualDisplay::missingTool()
                         + " is missing; run scripts/install-deps.sh"));
    QVERIFY2(m_display.start(), "Xvfb gave no display");

    // A saved patch, opened from the command line: closing it asks no question.
    prepareOutput(30);
    const QString patchPath = m_dir.filePath(QStringLiteral("frozen.zorpatch"));
    auto *collection = qobject_cast<PatchMapCollection *>(m_fixture->collection());
    QVERIFY(PatchFile::save(patchPath, collection->patchData()));
    QVERIFY2(startEditor(QStringLiteral("127.0.0.1"), OlaProbe::daemonPort(), 30, patchPath),
             "the built editor did not show its window");
    QVERIFY2(switchEditorOutputOn(), "the editor's output page never showed a connection");
    const QString white
            = waitForUniverse(m_probe, 30, QByteArray(96, char(255)) + QByteArray(416, 0));
    QVERIFY2(white.isEmpty(), qPrintable(white));

    QVERIFY2(OlaProbe::controlDaemon(QStringLiteral("--freeze")), "could not freeze olad");
    // The editor's frames back up in its connection, which olad no longer reads.
    QTRY_VERIFY_WITH_TIMEOUT(unreadBytesTo(OlaProbe::daemonPort()) > 0, 5000);

    // Ctrl+Q takes the window's own way out, as its close button does; the pointer rests on
    // the window, which has the keyboard without a window manager.
    QElapsedTimer closing;
    closing.start();
    QVERIFY(m_display.run(QStringLiteral("xdotool"),
                          {QStringLiteral("key"), QStringLiteral("ctrl+q")}));
    // Were the output thread stuck in a send, the editor would wait for it for good.
    const bool ended = m_editor.waitForFinished(10000);
    const qint64 took = closing.elapsed();
    qInfo("the editor ended %lld ms after its window was asked to close", took);
    QVERIFY2(ended, "the editor was still running 10 s after its window was closed");
    QVERIFY2(took < 1000, qPrintable(QStringLiteral("the editor took %1 ms to end").arg(took)));
    QCOMPARE(m_editor.exitStatus(), QProcess::NormalExit);
}

bool TestFrozenDaemon::startEditor(const QString &host, int port, int universeOffset,
                                   const QString &patchPath)
{
    const QString editor
            = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/ZorPatch3D");
    if (!QFile::exists(editor)) {
        qWarning("%s is not built", qPrintable(editor));
        return false;
    }
    // The editor's settings: English, and the output pointed at the daemon.
    const QString home = m_dir.filePath(QStringLiteral("home"));
    QDir(home).removeRecursively();
    QDir(home).mkpath(QStringLiteral(".config/ZorLight"));
    QFile settings(home + QStringLiteral("/.config/ZorLight/ZorPatch3D.conf"));
    if (!settings.open(QIODevice::WriteOnly))
        return false;
    settings.write(QStringLiteral("[appWindow]\nm_lang=en\n[output]\nhost=%1\nport=%2\n"
                                  "universeOffset=%3\nframeRate=44\npattern=3\n")
                           .arg(host)
                           .arg(port)
                           .arg(universeOffset)
                           .toUtf8());
    settings.close();

    QProcessEnvironment environment = m_display.environment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    // A sanitized editor's leak scan at exit is not the ending measured here.
    if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS"))
                                   + QStringLiteral(":detect_leaks=0"));
    m_editor.setProcessEnvironment(environment);
    const QImage empty = m_display.screen();
    m_editor.start(editor, {patchPath});
    if (!m_editor.waitForStarted(5000))
        return false;
    const bool shown = QTest::qWaitFor(
            [&] {
                return m_display.run(QStringLiteral("xdotool"),
                                     {QStringLiteral("search"), QStringLiteral("--name"),
                                      QStringLiteral("ZorPatch3D")});
            },
            15000);
    // Up and drawn: the tool bar's General button stands where the empty screen was.
    return shown
            && QTest::qWaitFor(
                    [&] { return m_display.screen().pixel(329, 25) != empty.pixel(329, 25); },
                    15000);
}

void TestFrozenDaemon::stopEditor()
{
    if (m_editor.state() == QProcess::NotRunning)
        return;
    m_editor.kill();
    m_editor.waitForFinished(5000);
}

// The window opens maximised to the 1600-wide screen, also without a window manager; the side
// panel sits at its right edge, and its places are given as in an 800-wide window and shifted.
constexpr int PANEL_SHIFT = 1600 - 800;

bool TestFrozenDaemon::switchEditorOutputOn()
{
    m_display.click(329, 25); // General: the output page
    m_display.moveTo(PANEL_SHIFT + 794, 300); // the side panel opens
    if (!QTest::qWaitFor([&] { return statusColours(m_display.screen()).yellow > 20; }, 10000))
        return false; // the page, off, never showed
    m_display.click(PANEL_SHIFT + 595, 100); // the switch
    return QTest::qWaitFor([&] { return pageShowsConnection(m_display.screen()); }, 15000);
}

// The status line is yellow while off, unreachable or not answering, and green once
// connected; counted by colour, since the text's edges take other hues.
TestFrozenDaemon::StatusColours TestFrozenDaemon::statusColours(const QImage &image) const
{
    StatusColours counts;
    if (image.isNull())
        return counts;
    int &green = counts.green;
    int &yellow = counts.yellow;
    for (int y = 110; y < 170; ++y) {
        for (int x = PANEL_SHIFT + 515; x < PANEL_SHIFT + 795; ++x) {
            const QColor colour = image.pixelColor(x, y);
            const int r = colour.red(), g = colour.green(), b = colour.blue();
            if (g - r > 30 && g - b > 30 && qAbs(r - b) < 30)
                ++green;
            else if (r - b > 60 && g - b > 40)
                ++yellow;
        }
    }
    return counts;
}

bool TestFrozenDaemon::pageShowsConnection(const QImage &image) const
{
    const StatusColours counts = statusColours(image);
    return counts.green > 20 && counts.green > counts.yellow;
}

// Bytes on their way to the port that its owner has not read: waiting in the senders' queues and
// in the listener's own, summed over the connections in /proc/net/tcp (this network
// namespace's).
int TestFrozenDaemon::unreadBytesTo(int port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return 0;
    int unread = 0;
    const QString end = QStringLiteral(":%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
    for (const QByteArray &line : table.readAll().split('\n')) {
        // sl local_address rem_address st tx_queue:rx_queue ...
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 5)
            continue;
        const QList<QByteArray> queues = fields.at(4).split(':');
        if (QString::fromLatin1(fields.at(2)).endsWith(end))
            unread += queues.value(0).toInt(nullptr, 16);
        else if (QString::fromLatin1(fields.at(1)).endsWith(end))
            unread += queues.value(1).toInt(nullptr, 16);
    }
    return unread;
}

ZORPATCH3D_GUI_TEST_MAIN(TestFrozenDaemon)
#include "tst_frozendaemon.moc"
