/*
 * Runs a timer-driven loop that connects to the daemon when there is no client, handles what the
 * daemon sent back, and then builds and sends one frame per universe. The client, its socket and
 * the select server exist together only while connected, and the presence of the client is what
 * tells the loop that it is. The universes last written are remembered so they can be darkened
 * when they drop out, when the address or offset changes, or on stopping. All methods are meant
 * for the object's own thread, so nothing is locked.
 */
#include "output/dmxsender.h"

#include <ola/Callback.h>
#include <ola/DmxBuffer.h>
#include <ola/client/OlaClient.h>
#include <ola/io/SelectServer.h>
#include <ola/network/TCPSocket.h>

#include <QElapsedTimer>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A host that does not answer must not hold the sending thread for a minute.
constexpr int CONNECT_TIMEOUT_MS = 1000;
// Measured from the start of an attempt, or from the moment a connection is lost.
constexpr int RETRY_INTERVAL_MS = 1000;
constexpr int REPORT_INTERVAL_MS = 250;
// Longest wait for the daemon's last answer before disconnecting, so a silent daemon cannot hold
// up stopping.
constexpr int FLUSH_TIMEOUT_MS = 500;

// Rounded up, so that the top rate stays within what a DMX line carries.
int frameInterval(int frameRate)
{
    // 44 frames a second give 23 ms, about 43.5 a second; rounding down to 22 ms would give more
    // than 45. The lower bound also keeps the division away from zero.
    const int rate = qBound(1, frameRate, 44);
    return (1000 + rate - 1) / rate;
}

// A blocking TCP socket connected to host:port, or -1 with the reason.
int connectSocket(const QString &host, int port, QString *reason)
{
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *addresses = nullptr;
    const int lookup = getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(),
                                   &hints, &addresses);
    // The lookup has error codes of its own, which errno and strerror do not cover.
    if (lookup != 0) {
        *reason = QString::fromLocal8Bit(gai_strerror(lookup));
        return -1;
    }
    int fd = -1;
    // Addresses are tried in turn until one connects; each gets the full time limit.
    for (addrinfo *address = addresses; address; address = address->ai_next) {
        fd = ::socket(address->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            continue;
        int error = 0;
        // On a non-blocking socket the call usually returns at once with EINPROGRESS, and the
        // outcome is known only when the socket becomes writable.
        if (::connect(fd, address->ai_addr, address->ai_addrlen) != 0) {
            error = errno;
            if (error == EINPROGRESS) {
                pollfd waiting {fd, POLLOUT, 0};
                const int ready = ::poll(&waiting, 1, CONNECT_TIMEOUT_MS);
                // A refused connection wakes the poll too, so being writable proves nothing;
                // SO_ERROR replaces the error with 0 or the real cause.
                socklen_t length = sizeof(error);
                if (ready <= 0)
                    error = ETIMEDOUT;
                else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                    error = errno;
            }
        }
        if (error == 0) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            break;
        }
        *reason = QString::fromLocal8Bit(std::strerror(error));
        ::close(fd);
        // Leaves -1 as the result if this was the last address.
        fd = -1;
    }
    freeaddrinfo(addresses);
    return fd;
}

} // namespace

DmxSender::DmxSender(QObject *parent) : QObject(parent) { }

// Defined here because the smart pointers need the complete OLA types to destroy them. No dark
// frames are sent from here; that is the work of stop().
DmxSender::~DmxSender()
{
    disconnectFromDaemon();
}

void DmxSender::configure(const DmxSenderSettings &settings)
{
    // Compared before the new settings replace the old ones below.
    const bool addressChanged
            = settings.host != m_settings.host || settings.port != m_settings.port;
    const bool offsetChanged = settings.universeOffset != m_settings.universeOffset;
    if (settings.pattern == DmxPattern::CHASE && m_settings.pattern != DmxPattern::CHASE)
        m_chaseClock.restart();
    // The universes of the old offset would keep their last frame.
    if (offsetChanged)
        darkenLitUniverses();
    m_settings = settings;
    // The timer exists only after the first start; until then start() picks up the rate.
    if (m_frameTimer)
        m_frameTimer->setInterval(frameInterval(m_settings.frameRate));
    if (m_running && addressChanged) {
        // The old daemon would otherwise keep the last frame lit.
        darkenLitUniverses();
        if (m_client)
            waitForDaemon();
        disconnectFromDaemon();
        setState(DmxConnection::CONNECTING);
        // An invalid clock skips the retry pause, so the next tick tries the new address at once.
        m_retryClock.invalidate();
    }
}

void DmxSender::setPatch(const PatchData &patch)
{
    // Only stored; the next tick builds its frames from it.
    m_patch = patch;
}

void DmxSender::setPointer(const MapPoint &pointer)
{
    m_pointer = pointer;
}

void DmxSender::start()
{
    if (m_running)
        return;
    m_running = true;
    // Created on the first start and reused afterwards. The precise type matters because a coarse
    // timer may drift by several percent of such short intervals.
    if (!m_frameTimer) {
        m_frameTimer = new QTimer(this);
        m_frameTimer->setTimerType(Qt::PreciseTimer);
        connect(m_frameTimer, &QTimer::timeout, this, &DmxSender::tick);
    }
    m_frameTimer->start(frameInterval(m_settings.frameRate));
    m_chaseClock.start();
    m_retryClock.invalidate();
    m_reportClock.start();
    setState(DmxConnection::CONNECTING);
    // The first attempt is made now instead of one interval later.
    tick();
}

void DmxSender::stop()
{
    if (!m_running)
        return;
    m_running = false;
    m_frameTimer->stop();
    // The order matters: the dark frames need the client, and the wait gives the daemon time to
    // take them before the socket closes.
    darkenLitUniverses();
    if (m_client)
        waitForDaemon();
    disconnectFromDaemon();
    // Reports are spaced out while running, so the final count would otherwise be missing.
    emit framesSentChanged(m_framesSent);
    setState(DmxConnection::OFF);
}

void DmxSender::tick()
{
    if (!m_client) {
        if (m_retryClock.isValid() && m_retryClock.elapsed() < RETRY_INTERVAL_MS)
            return;
        m_retryClock.start();
        if (!connectToDaemon())
            return;
    }
    // A zero timeout handles whatever has arrived without waiting, so the frame rate does not
    // depend on the daemon's replies.
    m_selectServer->RunOnce(ola::TimeInterval(0, 0));
    // The close handler only sets a flag, and the objects are torn down here, once the call that
    // ran the handler has returned.
    if (m_socketClosed) {
        disconnectFromDaemon();
        setState(DmxConnection::LOST);
        m_retryClock.start();
        return;
    }
    sendFrames();
    // At 30 frames a second the ticks are 34 ms apart, so about every eighth one reports.
    if (m_reportClock.elapsed() >= REPORT_INTERVAL_MS) {
        m_reportClock.restart();
        emit framesSentChanged(m_framesSent);
    }
}

bool DmxSender::connectToDaemon()
{
    QString reason;
    const int fd = connectSocket(m_settings.host, m_settings.port, &reason);
    if (fd < 0) {
        // After a loss the state stays "lost" until the daemon is back, so the reason shown is
        // what happened, not the refusal that follows it.
        if (m_state != DmxConnection::LOST)
            setState(DmxConnection::UNREACHABLE, reason);
        return false;
    }
    m_selectServer = std::make_unique<ola::io::SelectServer>();
    m_socket = std::make_unique<ola::network::TCPSocket>(fd);
    m_socket->SetNoDelay();
    // The client keeps a plain pointer to the socket, which must therefore outlive it.
    m_client = std::make_unique<ola::client::OlaClient>(m_socket.get());
    m_socketClosed = false;
    if (!m_client->Setup()) {
        disconnectFromDaemon();
        setState(DmxConnection::UNREACHABLE, QStringLiteral("client setup failed"));
        return false;
    }
    m_client->SetCloseHandler(ola::NewSingleCallback(this, &DmxSender::markSocketClosed));
    // Without this the select server would see neither the daemon's answers nor the closing of the
    // connection.
    m_selectServer->AddReadDescriptor(m_socket.get());
    // A new daemon holds nothing of what the old one was sent.
    m_litUniverses.clear();
    setState(DmxConnection::CONNECTED);
    return true;
}

void DmxSender::darkenLitUniverses()
{
    if (m_client) {
        ola::DmxBuffer zeros;
        // A new buffer is empty; Blackout fills it with 512 zeros.
        zeros.Blackout();
        for (unsigned int universe : qAsConst(m_litUniverses))
            m_client->SendDMX(universe, zeros, ola::client::SendDMXArgs());
    }
    // Cleared even without a client, and a second call in a row sends nothing.
    m_litUniverses.clear();
}

void DmxSender::waitForDaemon()
{
    // The daemon answers requests in order, so once it answers this one it has taken every
    // frame before it; closing the socket earlier may drop them.
    m_answered = false;
    // Needs a client. Which universe is asked for is irrelevant, and an error counts as an answer
    // too, since the callback ignores what it is given.
    m_client->FetchDMX(0, ola::NewSingleCallback(this, &DmxSender::markAnswered));
    QElapsedTimer clock;
    clock.start();
    // Each pass waits at most 10 ms, so the time limit is checked often; a closed connection ends
    // the wait early.
    while (!m_answered && !m_socketClosed && clock.elapsed() < FLUSH_TIMEOUT_MS)
        m_selectServer->RunOnce(ola::TimeInterval(0, 10000));
}

void DmxSender::markAnswered(const ola::client::Result &, const ola::client::DMXMetadata &,
                             const ola::DmxBuffer &)
{
    m_answered = true;
}

void DmxSender::markSocketClosed()
{
    m_socketClosed = true;
}

void DmxSender::disconnectFromDaemon()
{
    // Works on a partly built connection and when called twice, as each object is checked first.
    // The socket leaves the select server before it is destroyed.
    if (m_selectServer && m_socket)
        m_selectServer->RemoveReadDescriptor(m_socket.get());
    if (m_client)
        m_client->Stop();
    // The client goes before the socket it uses.
    m_client.reset();
    m_socket.reset();
    m_selectServer.reset();
    m_socketClosed = false;
}

void DmxSender::sendFrames()
{
    DmxFrameSettings frameSettings;
    frameSettings.pattern = m_settings.pattern;
    frameSettings.dimmerPercent = m_settings.dimmerPercent;
    // Whole pixels since the clock started: 2500 ms at 2 pixels a second is step 5.
    frameSettings.chaseStep = m_chaseClock.elapsed() * m_settings.chaseSpeed / 1000;
    frameSettings.pointer = m_pointer;
    const QMap<int, QByteArray> frames = buildDmxFrames(m_patch, frameSettings);

    QSet<unsigned int> sent;
    ola::DmxBuffer buffer;
    for (auto it = frames.cbegin(); it != frames.cend(); ++it) {
        // Added in 64 bits so that a large offset cannot overflow; with offset 1, universe 0 of
        // the patch goes out as 1. Sums that are no valid universe number are skipped.
        const qint64 universe = qint64(it.key()) + m_settings.universeOffset;
        if (universe < 0 || universe > UINT32_MAX)
            continue;
        buffer.Set(reinterpret_cast<const uint8_t *>(it.value().constData()), it.value().size());
        m_client->SendDMX(static_cast<unsigned int>(universe), buffer, ola::client::SendDMXArgs());
        sent.insert(static_cast<unsigned int>(universe));
    }
    // A universe written last time but not now gets one dark frame and is then forgotten: after 1
    // and 2, a round with only 1 darkens 2.
    buffer.Blackout();
    for (unsigned int universe : qAsConst(m_litUniverses))
        if (!sent.contains(universe))
            m_client->SendDMX(universe, buffer, ola::client::SendDMXArgs());
    m_litUniverses = sent;
    // Counts rounds, not universes: three universes sent together add one. Restarting does not
    // reset it.
    ++m_framesSent;
}

void DmxSender::setState(DmxConnection::State state, const QString &detail)
{
    // Repeated failures with the same reason stay silent, so retrying does not flood the
    // interface.
    if (state == m_state && detail == m_detail)
        return;
    m_state = state;
    m_detail = detail;
    emit stateChanged(state, detail);
}
