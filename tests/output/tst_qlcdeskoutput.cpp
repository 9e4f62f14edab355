// The lighting desk QLC+ runs an RGB matrix over a layer of the exported workspace and sends it
// as sACN (E1.31, unicast) to the test's private lighting daemon, inside the network namespace
// that scripts/with-olad.sh makes: the pixel at column c, row r receives the matrix's colour for
// (c, r) on its universe and channels, in its colour order.

#include "paperwork/qlcworkspace.h"
#include "support/gridpatch.h"
#include "support/olaprobe.h"
#include "support/qlcdesk.h"

#include <ola/plugin_id.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The daemon takes sACN universe n into its universe n; the desk sends its universe u as
// sACN universe u + 1.
constexpr unsigned int SACN_UNIVERSE_OFFSET = 1;

// One layer of 4 by 3 cells, two strings: a snake in RGB on universe 0 and a GRB one on 1.
PatchData layerPatch()
{
    PatchData patch;
    MapData map;
    map.width = 160;
    map.height = 120;
    GroupData u0;
    u0.universe = 0;
    u0.pixels = {cellPixel(0, 0, 0, 0), cellPixel(1, 0, 0, 3),  cellPixel(2, 0, 0, 6),
                 cellPixel(3, 0, 0, 9), cellPixel(3, 1, 0, 12), cellPixel(2, 1, 0, 15)};
    GroupData u1;
    u1.universe = 1;
    u1.colourOrder = ColourOrder::GRB;
    u1.pixels = {cellPixel(0, 2, 1, 90), cellPixel(3, 2, 1, 93), cellPixel(1, 2, 1, 96)};
    map.groups.insert(0, u0);
    map.groups.insert(1, u1);
    patch.maps.insert(0, map);
    return patch;
}

int component(const QColor &colour, QChar which)
{
    return which == QLatin1Char('R')    ? colour.red()
            : which == QLatin1Char('G') ? colour.green()
                                        : colour.blue();
}

} // namespace

class TestQlcDeskOutput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void matrixReachesTheDaemonCellByCell();
    void cleanupTestCase();

private:
    OlaProbe m_probe;
    QlcDesk m_desk;
    QTemporaryDir m_dir;
    QString m_sacnAddress;
};

void TestQlcDeskOutput::initTestCase()
{
    if (QlcDesk::program().isEmpty())
        QSKIP("qlcplus is not installed (scripts/install-deps.sh installs it with the test "
              "tools): the desk's output is not checked");
    if (OlaProbe::daemonPort() == 0)
        QSKIP("no private olad: run this test through scripts/with-olad.sh, as CTest does");
    QVERIFY(m_dir.isValid());
    // The desk sends from the test network's address, which only the private network has; there
    // nothing it sends can reach another machine.
    m_sacnAddress = qEnvironmentVariable("OLA_TEST_SACN_IP");
    if (qEnvironmentVariable("OLA_TEST_NETWORK") != QLatin1String("private")
        || m_sacnAddress.isEmpty())
        QSKIP("the desk's sACN output is checked in the private network namespace that "
              "scripts/with-olad.sh makes when run as root with unshare and ip; this run shares "
              "the machine's network");
    // Received by two input ports; the daemon sends nothing.
    QVERIFY2(OlaProbe::controlDaemon(QStringLiteral("--stop")), "could not stop olad");
    QFile sacn(QDir(qEnvironmentVariable("OLA_TEST_CONFIG_DIR"))
                       .filePath(QStringLiteral("ola-e131.conf")));
    QVERIFY(sacn.open(QIODevice::WriteOnly | QIODevice::Truncate));
    sacn.write(QStringLiteral("enabled = true\nip = %1\ninput_ports = 2\noutput_ports = 0\n")
                       .arg(m_sacnAddress)
                       .toUtf8());
    sacn.close();
    QVERIFY2(OlaProbe::controlDaemon(QStringLiteral("--start")), "could not restart olad");
    QVERIFY2(m_probe.connectToDaemon(), qPrintable(m_probe.lastError()));
}

void TestQlcDeskOutput::cleanupTestCase()
{
    m_desk.stop();
}

void TestQlcDeskOutput::matrixReachesTheDaemonCellByCell()
{
    const PatchData patch = layerPatch();
    const QVector<QlcFixture> fixtures = QlcWorkspace::fixtures(patch);
    // The desk's universes go out as sACN to the daemon's address, as a user patches them on the
    // desk's inputs and outputs page. Its first line is the test network's interface: the
    // namespace has no other address but the loopback's, which the desk lists last.
    QByteArray xml = QlcDesk::withPictureMatrices(QlcWorkspace::toXml(patch), patch, m_dir.path());
    for (int u : {0, 1}) {
        const QByteArray declared = QStringLiteral("<Universe Name=\"Universe %1\" ID=\"%2\"/>")
                                            .arg(u + 1)
                                            .arg(u)
                                            .toUtf8();
        QVERIFY(xml.contains(declared));
        xml.replace(declared,
                    QStringLiteral("<Universe Name=\"Universe %1\" ID=\"%2\">"
                                   "<Output Plugin=\"E1.31\" Line=\"0\">"
                                   "<PluginParameters multicast=\"0\" ucastIP=\"%4\" "
                                   "ucastPort=\"5568\" universe=\"%3\"/>"
                                   "</Output></Universe>")
                            .arg(u + 1)
                            .arg(u)
                            .arg(u + SACN_UNIVERSE_OFFSET)
                            .arg(m_sacnAddress)
                            .toUtf8());
    }
    const QString workspace = m_dir.filePath(QStringLiteral("patch.qxw"));
    QFile out(workspace);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(xml);
    out.close();
    QVERIFY2(m_desk.start(workspace, m_dir.path()), qPrintable(m_desk.lastError()));
    QTRY_VERIFY_WITH_TIMEOUT(m_desk.universe(0).value(0).kind.size() > 0, 30000);
    m_desk.startFunction(0);

    QString wrong = QStringLiteral("nothing received");
    const auto received = [&] {
        QMap<int, QByteArray> dmx;
        for (int u : {0, 1}) {
            dmx[u] = m_probe.fetchDmx(u + SACN_UNIVERSE_OFFSET);
            if (dmx[u].size() < 100) {
                wrong = QStringLiteral("universe %1: %2 channels").arg(u).arg(dmx[u].size());
                return false;
            }
        }
        for (const QlcFixture &f : fixtures) {
            const QColor colour = QlcDesk::cellColour(f.z, f.column, f.row);
            for (int i = 0; i < 3; ++i) {
                const int value = quint8(dmx[f.universe].at(f.address + i));
                if (value != component(colour, f.mode.at(i))) {
                    wrong = QStringLiteral("%1 (%2) channel %3 holds %4, the matrix's %5")
                                    .arg(f.name, f.mode)
                                    .arg(f.address + i)
                                    .arg(value)
                                    .arg(colour.name());
                    return false;
                }
            }
        }
        return true;
    };
    for (int u : {0, 1})
        QVERIFY2(m_probe.patchInputPort(ola::OLA_PLUGIN_E131, u, u + SACN_UNIVERSE_OFFSET),
                 qPrintable(m_probe.lastError()));
    QTRY_VERIFY2_WITH_TIMEOUT(received(), qPrintable(wrong), 20000);
}

QTEST_GUILESS_MAIN(TestQlcDeskOutput)
#include "tst_qlcdeskoutput.moc"
