/*
 * Runs the desk as a child process and talks to it through a small websocket client written by
 * hand. start() launches it on a free port and retries openSocket() until the handshake succeeds.
 * After that send() writes one masked text frame, and receive() takes one frame out of m_buffer,
 * which keeps bytes that came early for the next call. cellColour() and withPictureMatrices() need
 * no running desk: they prepare the workspace it is started on.
 */
#include "support/qlcdesk.h"

#include <QDir>
#include <QImage>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>
#include <QtEndian>

namespace {

quint16 freePort()
{
    QTcpServer server;
    // Port 0 lets the system choose; the server closes on return, which leaves the port to the
    // desk.
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

} // namespace

QlcDesk::QlcDesk() = default;

QlcDesk::~QlcDesk()
{
    stop();
}

QString QlcDesk::program()
{
    return QStandardPaths::findExecutable(QStringLiteral("qlcplus"));
}

bool QlcDesk::start(const QString &workspace, const QString &home)
{
    const quint16 port = freePort();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home);
    m_process.setProcessEnvironment(environment);
    // Merged, so that the tail quoted in m_lastError also holds what the desk wrote to its error
    // output.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(program(),
                    {QStringLiteral("-o"), workspace, QStringLiteral("-m"), QStringLiteral("-n"),
                     QStringLiteral("-w"), QStringLiteral("-wp"), QString::number(port)});
    if (!m_process.waitForStarted(10000)) {
        m_lastError = m_process.errorString();
        return false;
    }
    // A desk that has exited also ends the wait, instead of using up the 30 s. The state is
    // therefore asked once more, to tell an exit from a connection.
    if (!QTest::qWaitFor([&] { return openSocket(port) || m_process.state() != QProcess::Running; },
                         30000)
        || m_process.state() != QProcess::Running) {
        m_lastError = QStringLiteral("the desk's web access does not answer: ")
                + QString::fromLocal8Bit(m_process.readAll().right(400));
        return false;
    }
    return true;
}

void QlcDesk::stop()
{
    m_socket.abort();
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool QlcDesk::openSocket(quint16 port)
{
    // Drops what a failed earlier try left behind; a new connection needs an unconnected socket.
    m_socket.abort();
    m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!m_socket.waitForConnected(1000))
        return false;
    m_socket.write("GET /qlcplusWS HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                   "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                   "Sec-WebSocket-Version: 13\r\n\r\n");
    m_buffer.clear();
    while (!m_buffer.contains("\r\n\r\n")) {
        if (!m_socket.waitForReadyRead(3000))
            return false;
        m_buffer += m_socket.readAll();
    }
    if (!m_buffer.startsWith("HTTP/1.1 101"))
        return false;
    // Cuts off the header alone: the first frames may have come in the same read and belong to
    // receive().
    m_buffer.remove(0, m_buffer.indexOf("\r\n\r\n") + 4);
    return true;
}

// A client's frames are masked; short messages only.
void QlcDesk::send(const QString &message)
{
    const QByteArray data = message.toUtf8();
    QByteArray frame;
    // A final frame (0x80) of text (0x01).
    frame.append(char(0x81));
    // Up to 125 the length fits beside the mask bit: 29 bytes give 0x9D. From 126 on, the marker
    // 126 is followed by two bytes, high one first: 300 gives 0x01 0x2C. Two bytes reach to 65535.
    if (data.size() < 126) {
        frame.append(char(0x80 | data.size()));
    } else {
        frame.append(char(0x80 | 126));
        frame.append(char(data.size() >> 8));
        frame.append(char(data.size() & 0xff));
    }
    // The byte order of the machine does not matter, as the same four bytes are sent and used for
    // masking.
    const quint32 mask = QRandomGenerator::global()->generate();
    const char *maskBytes = reinterpret_cast<const char *>(&mask);
    frame.append(maskBytes, 4);
    for (int i = 0; i < data.size(); ++i)
        frame.append(char(data.at(i) ^ maskBytes[i % 4]));
    m_socket.write(frame);
    m_socket.flush();
}

// The next text message, or an empty one when none comes within 3 s.
QString QlcDesk::receive()
{
    for (;;) {
        if (m_buffer.size() >= 2) {
            qint64 length = quint8(m_buffer.at(1)) & 0x7f;
            int offset = 2;
            bool known = true;
            // The markers 126 and 127 announce a length of two or eight bytes. Until those bytes
            // are here, known is false and the loop reads on.
            if (length == 126) {
                known = m_buffer.size() >= 4;
                if (known)
                    length = qFromBigEndian<quint16>(m_buffer.constData() + 2);
                offset = 4;
            } else if (length == 127) {
                known = m_buffer.size() >= 10;
                if (known)
                    length = qint64(qFromBigEndian<quint64>(m_buffer.constData() + 2));
                offset = 10;
            }
            if (known && m_buffer.size() >= offset + length) {
                const QByteArray text = m_buffer.mid(offset, int(length));
                // Removes this frame only; a following one stays for the next call.
                m_buffer.remove(0, offset + int(length));
                return QString::fromUtf8(text);
            }
        }
        if (!m_socket.waitForReadyRead(3000))
            return QString();
        m_buffer += m_socket.readAll();
    }
}

QVector<QlcDesk::Channel> QlcDesk::universe(int universe)
{
    // The desk counts universes from 1, this class from 0.
    send(QStringLiteral("QLC+API|getChannelsValues|%1|1|512").arg(universe + 1));
    const QStringList fields = receive().split(QLatin1Char('|'));
    QVector<Channel> channels;
    if (fields.size() < 2 + 3 * 512 || fields.at(1) != QLatin1String("getChannelsValues"))
        return channels;
    channels.resize(512);
    // Two leading fields, then number, value and kind for each channel: "1|255|#FF0000" in fields
    // 2 to 4 fills channels[0]. A number that does not parse becomes -1 and is skipped.
    for (int i = 2; i + 2 < fields.size(); i += 3) {
        const int channel = fields.at(i).toInt() - 1;
        if (channel < 0 || channel >= 512)
            continue;
        channels[channel].value = fields.at(i + 1).toInt();
        channels[channel].kind = fields.at(i + 2);
    }
    return channels;
}

void QlcDesk::startFunction(int id)
{
    send(QStringLiteral("QLC+API|setFunctionStatus|%1|1").arg(id));
}

QColor QlcDesk::cellColour(int z, int column, int row)
{
    // Layer 1, column 6, row 5 gives (50, 40, 160). Colours repeat after 11 columns, 23 rows or 19
    // layers, so they are distinct only within that range.
    return QColor(30 + (column * 40) % 220, 20 + (row * 50) % 230, 60 + (z * 100) % 190);
}

QByteArray QlcDesk::withPictureMatrices(const QByteArray &workspace, const PatchData &patch,
                                        const QString &folder)
{
    QByteArray functions;
    int groupId = 0;
    for (const MapData &map : patch.maps) {
        // A cell is 40 units wide and high, and becomes one pixel of the picture.
        const int columns = int(map.width / 40);
        const int rows = int(map.height / 40);
        QImage picture(columns, rows, QImage::Format_RGB32);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                picture.setPixelColor(c, r, cellColour(map.z, c, r));
        const QString file = QDir(folder).filePath(QStringLiteral("layer%1.png").arg(map.z));
        picture.save(file);
        functions += QStringLiteral("  <Function ID=\"%1\" Type=\"RGBMatrix\" Name=\"Matrix %1\">\n"
                                    "   <Speed FadeIn=\"0\" FadeOut=\"0\" Duration=\"500\"/>\n"
                                    "   <Direction>Forward</Direction>\n"
                                    "   <RunOrder>Loop</RunOrder>\n"
                                    "   <Algorithm Type=\"Image\">\n"
                                    "    <Filename>%2</Filename>\n"
                                    "    <Animation>Static</Animation>\n"
                                    "    <Offset X=\"0\" Y=\"0\"/>\n"
                                    "   </Algorithm>\n"
                                    "   <FixtureGroup>%1</FixtureGroup>\n"
                                    "  </Function>\n")
                             .arg(groupId++)
                             .arg(file)
                             .toUtf8();
    }
    QByteArray xml = workspace;
    // The functions go in just before the engine's closing tag, indentation included; a workspace
    // without that exact text comes back unchanged.
    xml.replace(" </Engine>", functions + " </Engine>");
    return xml;
}
