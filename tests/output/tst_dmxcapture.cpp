// What leaves the lighting daemon on the wire: one universe through its Art-Net output bound to
// the loopback, one through its sACN (E1.31) output, captured with tshark and decoded by its
// dissectors. Runs beside the private daemon of scripts/with-olad.sh; sACN needs the private
// network namespace that the script makes when it runs as root.

#include "core/patchlimits.h"
#include "output/dmxoutput.h"
#include "support/olaprobe.h"

#include <ola/plugin_id.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Both numbers must agree with setUniverseOffset(1) in sendBriefly(): the daemon's universe is the
// patch's universe plus the offset.
constexpr int ARTNET_OLA_UNIVERSE = 1; // the patch's universe 0 at offset 1
constexpr int SACN_OLA_UNIVERSE = 3; // the patch's universe 2 at offset 1

// Two pixels in universe 0 and two in universe 2, with unused channels between them. The gaps let
// checkPackets() notice a value that lands on the wrong channel.
PatchData capturedPatch()
{
    PatchData patch;
    MapData &map = patch.maps[0];
    // Each pair is a universe and the first channel of a pixel. The channel count stays at the
    // default of PixelData, and the expected frames show three channels per pixel.
    for (const auto &address : {QPair<int, int> {0, 0}, {0, 6}, {2, 3}, {2, 9}}) {
        PixelData pixel;
        pixel.universe = address.first;
        pixel.channel = address.second;
        // The first pixel of a universe creates its group here; the second finds it and joins.
        GroupData &group = map.groups[pixel.universe];
        group.universe = pixel.universe;
        group.pixels.append(pixel);
    }
    return patch;
}

QByteArray frameOf(const QVector<QPair<int, int>> &channelValues)
{
    // Starting from zeros means that a comparison with this frame also checks that the channels
    // not listed are dark. With no values at all it is the blackout frame.
    QByteArray frame(PatchLimits::DMX_CHANNELS, '\0');
    for (const auto &channelValue : channelValues)
        frame[channelValue.first] = char(channelValue.second);
    return frame;
}

// tshark's sACN text: a column header, then groups like "001-020: .. FF 19 | .." where ".."
// is a zero and the rest hexadecimal.
QByteArray parseSacnData(const QString &text)
{
    QByteArray values;
    const QStringList groups = text.split(QLatin1Char(','));
    // Element 0 is the column header, so the data starts at 1.
    for (int i = 1; i < groups.size(); ++i) {
        // Drops the channel range before the first colon; "001-020" must not be read as values.
        const QString group = groups[i].section(QLatin1Char(':'), 1);
        for (const QString &token : group.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The bar only divides a group for the eye and stands for no channel.
            if (token == QLatin1String("|"))
                continue;
            // For example ".. FF 19 | .." appends 0, 255, 25 and 0.
            values.append(token == QLatin1String("..") ? char(0) : char(token.toInt(nullptr, 16)));
        }
    }
    return values;
}

// One decoded packet of either protocol. Both tests fill it by position, so the order of the
// members must match the order of the fields they ask tshark for.
struct Packet
{
    int universe = -1;
    int sequence = -1;
    QByteArray channels;
};

} // namespace

// Both wire tests take the same path: startCapture(), sendBriefly(), stopCapture(), decode() of
// the written file, then checkPackets(). The capture has to run before anything is sent and be
// stopped before the file is read.
class TestDmxCapture : public QObject
{
    Q_OBJECT

private:
    bool startCapture(const QString &interface, const QString &filter);
    void stopCapture();
    QList<QStringList> decode(const QStringList &options, const QString &displayFilter,
                              const QStringList &fields);
    void sendBriefly();
    void checkPackets(const QList<Packet> &packets, int universe, const QByteArray &lit);

    QTemporaryDir m_dir;
    // Set by startCapture() and read by decode(), which therefore works on the latest capture.
    QString m_capturePath;
    // Holds the running capture and is null when there is none.
    std::unique_ptr<QProcess> m_tshark;
    OlaProbe m_probe;
    // Decided once in initTestCase(); while false, the sACN output is neither configured nor
    // patched and its test skips.
    bool m_sacn = false;

private slots:
    void initTestCase();
    void cleanup();
    void artNetCarriesUniverseSequenceAndChannels();
    void sacnCarriesUniverseSequenceAndChannels();
};

void TestDmxCapture::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZorPatch3DTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_dmxcapture"));
    // A missing daemon fails the run, while missing tshark or missing capture rights only skip it.
    if (OlaProbe::daemonPort() == 0)
        QFAIL("OLA_TEST_PORT is not set: run this test through scripts/with-olad.sh "
              "(ctest does), which starts a private olad");
    if (QStandardPaths::findExecutable(QStringLiteral("tshark")).isEmpty())
        QSKIP("tshark is missing (apt-get install tshark); the wire is not checked");
    QVERIFY(m_dir.isValid());

    // Capture must be allowed before any network output is switched on.
    m_capturePath = m_dir.filePath(QStringLiteral("probe.pcapng"));
    // A one-second trial capture shows whether this user may capture at all. tshark ends it by
    // itself through the duration limit.
    QProcess probe;
    probe.start(QStringLiteral("tshark"),
                {QStringLiteral("-i"), QStringLiteral("lo"), QStringLiteral("-a"),
                 QStringLiteral("duration:1"), QStringLiteral("-q"), QStringLiteral("-w"),
                 m_capturePath});
    // The 15 seconds cover starting tshark as well as the second of capture. The skip message
    // keeps the last 160 characters of what tshark wrote to its error output.
    if (!probe.waitForFinished(15000) || probe.exitCode() != 0)
        QSKIP(qPrintable(QStringLiteral("capture on the loopback is not permitted here (%1); "
                                        "run the tests as root or give dumpcap its capabilities")
                                 .arg(QString::fromLocal8Bit(probe.readAllStandardError())
                                              .simplified()
                                              .right(160))));

    const QString sacnAddress = qEnvironmentVariable("OLA_TEST_SACN_IP");
    // Both conditions are needed: an address to send from, and the word of the script that the
    // network is private.
    m_sacn = !sacnAddress.isEmpty() && qEnvironmentVariable("OLA_TEST_NETWORK") == "private";

    // Art-Net on the loopback only; sACN only inside the private namespace, where its multicast
    // cannot leave the machine.
    QVERIFY2(OlaProbe::controlDaemon(QStringLiteral("--stop")), "could not stop olad");
    // The files are written while the daemon is down, so that it comes up with the new settings.
    const QDir config(qEnvironmentVariable("OLA_TEST_CONFIG_DIR"));
    QFile artnet(config.filePath(QStringLiteral("ola-artnet.conf")));
    QVERIFY(artnet.open(QIODevice::WriteOnly | QIODevice::Truncate));
    artnet.write("enabled = true\nip = 127.0.0.1\nuse_loopback = true\nalways_broadcast = true\n"
                 "output_ports = 1\n");
    // The file object lives on to the end of the method, so it is closed by hand to get the text
    // to disk before the daemon starts. The sACN file closes when its block ends.
    artnet.close();
    if (m_sacn) {
        QFile sacn(config.filePath(QStringLiteral("ola-e131.conf")));
        QVERIFY(sacn.open(QIODevice::WriteOnly | QIODevice::Truncate));
        sacn.write(QStringLiteral("enabled = true\nip = %1\noutput_ports = 1\ninput_ports = 0\n")
                           .arg(sacnAddress)
                           .toUtf8());
    }
    QVERIFY2(OlaProbe::controlDaemon(QStringLiteral("--start")), "could not restart olad");
    // The probe connects after the restart, since a connection to the stopped daemon would be
    // gone. Patching a port needs this connection.
    QVERIFY2(m_probe.connectToDaemon(), qPrintable(m_probe.lastError()));
    QVERIFY2(m_probe.patchFirstOutputPort(ola::OLA_PLUGIN_ARTNET, ARTNET_OLA_UNIVERSE),
             qPrintable(m_probe.lastError()));
    if (m_sacn)
        QVERIFY2(m_probe.patchFirstOutputPort(ola::OLA_PLUGIN_E131, SACN_OLA_UNIVERSE),
                 qPrintable(m_probe.lastError()));
}

void TestDmxCapture::cleanup()
{
    // Runs after each test, also one that a failed check left early, so no tshark is left
    // capturing. After a normal stopCapture() it does nothing.
    stopCapture();
}

// Returns true only when tshark has reported that it is capturing. Packets sent before that point
// could be missing from the file.
bool TestDmxCapture::startCapture(const QString &interface, const QString &filter)
{
    m_capturePath = m_dir.filePath(interface + QStringLiteral(".pcapng"));
    m_tshark = std::make_unique<QProcess>();
    m_tshark->setProcessChannelMode(QProcess::SeparateChannels);
    // The 30-second limit ends a capture that nobody stops. It must stay longer than a normal
    // sendBriefly() takes.
    m_tshark->start(QStringLiteral("tshark"),
                    {QStringLiteral("-i"), interface, QStringLiteral("-f"), filter,
                     QStringLiteral("-a"), QStringLiteral("duration:30"), QStringLiteral("-w"),
                     m_capturePath});
    if (!m_tshark->waitForStarted(5000))
        return false;
    // tshark says so once the capture runs.
    QByteArray said;
    // Up to 100 waits of 100 ms, so about ten seconds at most. The output is collected because the
    // message may arrive in pieces.
    for (int waited = 0; waited < 100 && !said.contains("Capturing on"); ++waited) {
        m_tshark->waitForReadyRead(100);
        said += m_tshark->readAllStandardError();
        // A tshark that has ended cannot capture any more, whatever it printed, so there is no
        // point in waiting on.
        if (m_tshark->state() == QProcess::NotRunning)
            return false;
    }
    return said.contains("Capturing on");
}

void TestDmxCapture::stopCapture()
{
    if (!m_tshark)
        return;
    if (m_tshark->state() != QProcess::NotRunning) {
        // A polite request first, which gives tshark the chance to finish its file; kill() follows
        // only after five seconds without an exit.
        m_tshark->terminate();
        if (!m_tshark->waitForFinished(5000)) {
            m_tshark->kill();
            m_tshark->waitForFinished(2000);
        }
    }
    m_tshark.reset();
}

// Runs a second tshark over the captured file and returns one row per packet that passes the
// display filter. The columns follow the order of the fields argument, separated by tabs.
QList<QStringList> TestDmxCapture::decode(const QStringList &options, const QString &displayFilter,
                                          const QStringList &fields)
{
    QStringList arguments {QStringLiteral("-r"), m_capturePath};
    arguments << options << QStringLiteral("-Y") << displayFilter << QStringLiteral("-T")
              << QStringLiteral("fields") << QStringLiteral("-E") << QStringLiteral("separator=/t");
    for (const QString &field : fields)
        arguments << QStringLiteral("-e") << field;
    QProcess tshark;
    tshark.start(QStringLiteral("tshark"), arguments);
    // If tshark cannot start, there is no output and the list is empty, which checkPackets()
    // reports as too few packets.
    tshark.waitForFinished(30000);
    QList<QStringList> rows;
    // Trimming only serves to find blank lines. The line is split untrimmed, so an empty last
    // field still counts as a column and the callers' check for three columns holds.
    for (const QByteArray &line : tshark.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            rows.append(QString::fromUtf8(line).split(QLatin1Char('\t')));
    return rows;
}

// A failed QVERIFY marks the test as failed but returns only from this method; the caller goes on
// to stop and decode the capture.
void TestDmxCapture::sendBriefly()
{
    DmxOutput output;
    output.setHost(QStringLiteral("127.0.0.1"));
    output.setPort(OlaProbe::daemonPort());
    output.setUniverseOffset(1);
    // At full dimmer the packets carry the plain universe colours that the tests list.
    output.setDimmer(100);
    output.setFrameRate(30);
    output.setPattern(DmxOutput::PATTERN_UNIVERSE_COLOR);
    output.setPatch(capturedPatch());
    output.setEnabled(true);
    QVERIFY(QTest::qWaitFor([&] { return output.connected(); }, 5000));
    // Three times the lit packets that the capture asks for.
    QVERIFY(QTest::qWaitFor([&] { return output.framesSent() >= 30; }, 10000));
    // Waiting for the off state keeps the output alive until it has finished switching off.
    output.setEnabled(false);
    QVERIFY(QTest::qWaitFor([&] { return output.connectionState() == DmxOutput::CONNECTION_OFF; }));
    // The daemon passes the last, dark frame on.
    QTest::qWait(500);
}

// Every packet must have the expected universe, a full frame, the next sequence number, and be
// either fully lit or fully dark. A frame with only part of the pixels lit fails.
void TestDmxCapture::checkPackets(const QList<Packet> &packets, int universe, const QByteArray &lit)
{
    // This also guarantees that last() below has a packet to return.
    QVERIFY2(packets.size() >= 10, qPrintable(QStringLiteral("%1 packets").arg(packets.size())));
    int litPackets = 0;
    for (int i = 0; i < packets.size(); ++i) {
        const Packet &packet = packets[i];
        QCOMPARE(packet.universe, universe);
        QCOMPARE(packet.channels.size(), PatchLimits::DMX_CHANNELS);
        if (i > 0) {
            // Sequence 0 means "not counted" in both protocols, so a counter may skip it.
            const int previous = packets[i - 1].sequence;
            // The counter is one byte: after 255 comes 0, and 1 is accepted there too. After 7
            // only 8 passes.
            const int expected = (previous + 1) % 256;
            QVERIFY2(packet.sequence == expected || (expected == 0 && packet.sequence == 1),
                     qPrintable(QStringLiteral("sequence %1 after %2")
                                        .arg(packet.sequence)
                                        .arg(previous)));
        }
        if (packet.channels == lit)
            ++litPackets;
        else
            QCOMPARE(packet.channels, frameOf({}));
    }
    qInfo("%d packets, %d of them lit", int(packets.size()), litPackets);
    QVERIFY(litPackets >= 10);
    // Switching off leaves the universe dark.
    QCOMPARE(packets.last().channels, frameOf({}));
}

void TestDmxCapture::artNetCarriesUniverseSequenceAndChannels()
{
    // 6454 is the UDP port of Art-Net.
    QVERIFY2(startCapture(QStringLiteral("lo"), QStringLiteral("udp port 6454")),
             "tshark did not start capturing");
    sendBriefly();
    stopCapture();

    QList<Packet> packets;
    const QList<QStringList> rows = decode({}, QStringLiteral("artnet.output"),
                                           {QStringLiteral("artnet.output.universe"),
                                            QStringLiteral("artnet.output.sequence"),
                                            QStringLiteral("dmx_chan.data_filter")});
    for (const QStringList &row : rows) {
        QCOMPARE(row.size(), 3);
        // tshark prints the channels of this field as hexadecimal digits, two per channel.
        packets.append({row[0].toInt(), row[1].toInt(), QByteArray::fromHex(row[2].toLatin1())});
    }
    // The first output port of a node at net 0 and subnet 0 sends the daemon's universe as is.
    // midnightblue, the colour of the patch's universe 0.
    checkPackets(packets, ARTNET_OLA_UNIVERSE,
                 frameOf({{0, 25}, {1, 25}, {2, 112}, {6, 25}, {7, 25}, {8, 112}}));
}

void TestDmxCapture::sacnCarriesUniverseSequenceAndChannels()
{
    if (!m_sacn)
        QSKIP("sACN multicast is captured only inside the private network namespace that "
              "scripts/with-olad.sh makes when run as root");
    // 5568 is the UDP port of sACN. The interface comes from the environment, as the multicast
    // does not go over the loopback.
    QVERIFY2(startCapture(qEnvironmentVariable("OLA_TEST_SACN_INTERFACE"),
                          QStringLiteral("udp port 5568")),
             "tshark did not start capturing");
    sendBriefly();
    stopCapture();

    QList<Packet> packets;
    // The options switch on the recognition of ACN packets and the decoding of their DMX data,
    // which the field list below relies on.
    const QList<QStringList> rows
            = decode({QStringLiteral("--enable-heuristic"), QStringLiteral("acn"),
                      QStringLiteral("-o"), QStringLiteral("acn.dmx_enable:TRUE")},
                     QStringLiteral("acn.dmx.universe"),
                     {QStringLiteral("acn.dmx.universe"), QStringLiteral("acn.dmx.seq_number"),
                      QStringLiteral("acn.dmx.data")});
    for (const QStringList &row : rows) {
        QCOMPARE(row.size(), 3);
        // Here the data field is formatted text, not plain hexadecimal digits, so it takes its own
        // parser.
        packets.append({row[0].toInt(), row[1].toInt(), parseSacnData(row[2])});
    }
    // chocolate, the colour of the patch's universe 2.
    checkPackets(packets, SACN_OLA_UNIVERSE,
                 frameOf({{3, 210}, {4, 105}, {5, 30}, {9, 210}, {10, 105}, {11, 30}}));
}

// Waiting in these tests needs an event loop but no display, so a core application is enough.
QTEST_GUILESS_MAIN(TestDmxCapture)
#include "tst_dmxcapture.moc"
