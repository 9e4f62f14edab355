#pragma once

#include "core/patchdata.h"
#include "output/dmxframes.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

#include <sys/socket.h>

class QTimer;
struct DmxHostLookup;

namespace ola {
class DmxBuffer;
template<typename ReturnType>
class SingleUseCallback0;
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
    LOST = 4,
    // The daemon keeps the connection open but has taken nothing for a few seconds: frames are
    // dropped, and the sender reconnects.
    NOT_ANSWERING = 5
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
// Nothing it does waits for the network longer than a frame: the host is looked up and the
// connection made across frames, a frame that the socket has no room for is dropped, and a
// daemon that has not answered for a few seconds is given up and connected to afresh.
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
    void framesSentChanged(qint64 framesSent, qint64 framesDropped);

private:
    void tick();
    // Moves the lookup and the connection on; true once a client is set up.
    bool advanceConnection();
    void startLookup();
    void startConnect(const sockaddr_storage &address, unsigned int length);
    void connectionFailed(const QString &reason, bool timedOut);
    bool setUpClient(int fd);
    void abandonConnection();
    void disconnectFromDaemon();
    void cancelConnecting();
    void markSocketClosed();
    // After the client reported its socket closed: whether the daemon went away or stopped
    // taking what was sent.
    DmxConnection::State closedState() const;
    // Whether a message of that many bytes fits the socket now without waiting.
    bool socketHasRoom(int bytes) const;
    // Whether the daemon answered recently enough to be worth waiting for.
    bool daemonKeepsUp() const;
    void darkenLitUniverses();
    void waitForDaemon();
    void pingDaemon();
    void markAnswered(unsigned int connection, const ola::client::Result &result,
                      const ola::client::DMXMetadata &metadata, const ola::DmxBuffer &data);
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
    // The close handler given to the client, until it runs or the client is gone.
    ola::SingleUseCallback0<void> *m_closeHandler = nullptr;

    // The host lookup in flight, if any.
    DmxHostLookup *m_lookup = nullptr;
    QElapsedTimer m_lookupClock;
    // The socket whose connection is in progress, or -1.
    int m_connectingFd = -1;
    QElapsedTimer m_connectClock;

    // Answers prove that the daemon reads: one request at a time is in flight, and an answer
    // from an earlier connection is not counted.
    unsigned int m_connectionNumber = 0;
    bool m_requestInFlight = false;
    bool m_answeredOnThisConnection = false;
    QElapsedTimer m_requestClock;
    QElapsedTimer m_progressClock;
    qint64 m_framesDropped = 0;
};
