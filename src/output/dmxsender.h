#pragma once

#include "core/patchdata.h"
#include "output/dmxframes.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

class QTimer;

namespace ola {
class DmxBuffer;
namespace io {
class SelectServer;
}
namespace network {
class TCPSocket;
}
namespace client {
class OlaClient;
class Result;
struct DMXMetadata;
} // namespace client
} // namespace ola

namespace DmxConnection {

enum State {
    // Not sending.
    OFF = 0,
    CONNECTING = 1,
    CONNECTED = 2,
    // Nothing accepts connections at the host and port, or the host is unknown.
    UNREACHABLE = 3,
    // The daemon closed the connection while frames were being sent.
    LOST = 4
};

} // namespace DmxConnection

struct DmxSenderSettings
{
    QString host = QStringLiteral("localhost");
    int port = 9010;
    int universeOffset = 1;
    int frameRate = 30;
    int dimmerPercent = 100;
    DmxPattern::Pattern pattern = DmxPattern::UNIVERSE_COLOR;
    // Pixels per second.
    int chaseSpeed = 2;
};

// Sends the frames to the lighting daemon through its client library, from the thread it lives
// on; it keeps trying to connect while it runs and reports every change of its connection.
class DmxSender : public QObject
{
    Q_OBJECT
public:
    explicit DmxSender(QObject *parent = nullptr);
    ~DmxSender() override;

    void configure(const DmxSenderSettings &settings);
    void setPatch(const PatchData &patch);
    void setPointer(const MapPoint &pointer);
    void start();
    // Sends one dark frame to every universe lit so far, then disconnects.
    void stop();

signals:
    void stateChanged(int state, const QString &detail);
    void framesSentChanged(qint64 framesSent);

private:
    void tick();
    bool connectToDaemon();
    void disconnectFromDaemon();
    void markSocketClosed();
    void darkenLitUniverses();
    void waitForDaemon();
    void markAnswered(const ola::client::Result &result, const ola::client::DMXMetadata &metadata,
                      const ola::DmxBuffer &data);
    void sendFrames();
    void setState(DmxConnection::State state, const QString &detail = QString());

    DmxSenderSettings m_settings;
    PatchData m_patch;
    MapPoint m_pointer;
    bool m_running = false;
    QTimer *m_frameTimer = nullptr;
    QElapsedTimer m_chaseClock;
    QElapsedTimer m_retryClock;
    QElapsedTimer m_reportClock;
    // OLA universes written so far, so that a universe that leaves the patch goes dark.
    QSet<unsigned int> m_litUniverses;
    qint64 m_framesSent = 0;
    DmxConnection::State m_state = DmxConnection::OFF;
    QString m_detail;

    std::unique_ptr<ola::io::SelectServer> m_selectServer;
    std::unique_ptr<ola::network::TCPSocket> m_socket;
    std::unique_ptr<ola::client::OlaClient> m_client;
    bool m_socketClosed = false;
    bool m_answered = false;
};
