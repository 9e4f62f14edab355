#include "output/dmxsender.h"

#include "core/patchlimits.h"

#include <ola/Callback.h>
#include <ola/DmxBuffer.h>
#include <ola/client/OlaClient.h>
#include <ola/io/SelectServer.h>
#include <ola/network/TCPSocket.h>

#include <QElapsedTimer>
#include <QMutex>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <linux/sockios.h>
#include <netdb.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

// A host name looked up on the C library's own thread, so that a slow name server holds no
// frame and no shutdown.
struct DmxHostLookup
{
    gaicb request {};
    QByteArray host;
    QByteArray service;
    addrinfo hints {};
};

namespace {

constexpr int LOOKUP_TIMEOUT_MS = 5000;
constexpr int CONNECT_TIMEOUT_MS = 1000;
constexpr int RETRY_INTERVAL_MS = 1000;
constexpr int REPORT_INTERVAL_MS = 250;
// The longest a switch-off or an address change waits for the daemon to take the dark frame.
constexpr int FLUSH_TIMEOUT_MS = 300;
// Below the shortest frame interval, 1000 / 44 ms: a send that cannot go out by then fails.
constexpr int SEND_TIMEOUT_MS = 20;
// How often the daemon is asked for an answer that proves it reads.
constexpr int REQUEST_INTERVAL_MS = 250;
// A daemon that has answered nothing for this long has stopped reading.
constexpr int NOT_ANSWERING_MS = 3000;
// A daemon slower than this to answer is not waited for at a switch-off.
constexpr int SLOW_ANSWER_MS = 500;
// The RPC framing around one universe's channels, generously.
constexpr int MESSAGE_OVERHEAD_BYTES = 64;

// Lookups that could not be cancelled stay here, reachable, until the C library is done with
// them.
QMutex abandonedLookupsMutex;
std::vector<DmxHostLookup *> abandonedLookups;

void freeLookup(DmxHostLookup *lookup)
{
    if (lookup->request.ar_result)
        freeaddrinfo(lookup->request.ar_result);
    delete lookup;
}

void reapAbandonedLookups()
{
    QMutexLocker locker(&abandonedLookupsMutex);
    const auto done = [](DmxHostLookup *lookup) {
        if (gai_error(&lookup->request) == EAI_INPROGRESS)
            return false;
        freeLookup(lookup);
        return true;
    };
    abandonedLookups.erase(std::remove_if(abandonedLookups.begin(), abandonedLookups.end(), done),
                           abandonedLookups.end());
}

void abandonLookup(DmxHostLookup *lookup)
{
    if (gai_cancel(&lookup->request) == EAI_NOTCANCELED) {
        QMutexLocker locker(&abandonedLookupsMutex);
        abandonedLookups.push_back(lookup);
        return;
    }
    freeLookup(lookup);
}

// Rounded up, so that the top rate stays within what a DMX line carries.
int frameInterval(int frameRate)
{
    // 44 frames a second give 23 ms, about 43.5 a second; rounding down to 22 ms would give more
    // than 45. The lower bound also keeps the division away from zero.
    const int rate = qBound(1, frameRate, 44);
    return (1000 + rate - 1) / rate;
}

int messageBytes(int channels)
{
    return channels + MESSAGE_OVERHEAD_BYTES;
}

} // namespace

DmxSender::DmxSender(QObject *parent) : QObject(parent) { }

DmxSender::~DmxSender()
{
    disconnectFromDaemon();
    cancelConnecting();
}

void DmxSender::configure(const DmxSenderSettings &settings)
{
    const bool addressChanged
            = settings.host != m_settings.host || settings.port != m_settings.port;
    const bool offsetChanged = settings.universeOffset != m_settings.universeOffset;
    if (settings.pattern == DmxPattern::CHASE && m_settings.pattern != DmxPattern::CHASE)
        m_chaseClock.restart();
    // The universes of the old offset would keep their last frame.
    if (offsetChanged)
        darkenLitUniverses();
    m_settings = settings;
    if (m_frameTimer)
        m_frameTimer->setInterval(frameInterval(m_settings.frameRate));
    if (m_running && addressChanged) {
        // The old daemon would otherwise keep the last frame lit.
        darkenLitUniverses();
        if (m_client && daemonKeepsUp())
            waitForDaemon();
        disconnectFromDaemon();
        cancelConnecting();
        setState(DmxConnection::CONNECTING);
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
    darkenLitUniverses();
    if (m_client && daemonKeepsUp())
        waitForDaemon();
    disconnectFromDaemon();
    cancelConnecting();
    emit framesSentChanged(m_framesSent, m_framesDropped);
    setState(DmxConnection::OFF);
}

void DmxSender::tick()
{
    if (!m_client && !advanceConnection())
        return;
    m_selectServer->RunOnce(ola::TimeInterval(0, 0));
    if (m_socketClosed) {
        const DmxConnection::State state = closedState();
        if (state == DmxConnection::NOT_ANSWERING)
            abandonConnection();
        else
            disconnectFromDaemon();
        setState(state);
        m_retryClock.start();
        return;
    }
    if (m_progressClock.elapsed() >= NOT_ANSWERING_MS) {
        abandonConnection();
        setState(DmxConnection::NOT_ANSWERING);
        m_retryClock.start();
        return;
    }
    pingDaemon();
    sendFrames();
    if (m_reportClock.elapsed() >= REPORT_INTERVAL_MS) {
        m_reportClock.restart();
        emit framesSentChanged(m_framesSent, m_framesDropped);
    }
}

bool DmxSender::advanceConnection()
{
    if (!m_lookup && m_connectingFd < 0) {
        if (m_retryClock.isValid() && m_retryClock.elapsed() < RETRY_INTERVAL_MS)
            return false;
        m_retryClock.start();
        startLookup();
        if (!m_lookup)
            return false;
    }
    if (m_lookup) {
        const int lookup = gai_error(&m_lookup->request);
        if (lookup == EAI_INPROGRESS) {
            if (m_lookupClock.elapsed() < LOOKUP_TIMEOUT_MS)
                return false;
            abandonLookup(m_lookup);
            m_lookup = nullptr;
            connectionFailed(tr("the name server did not answer"), true);
            return false;
        }
        addrinfo *addresses = lookup == 0 ? m_lookup->request.ar_result : nullptr;
        sockaddr_storage address {};
        unsigned int length = 0;
        if (addresses && addresses->ai_addrlen <= sizeof(address)) {
            std::memcpy(&address, addresses->ai_addr, addresses->ai_addrlen);
            length = addresses->ai_addrlen;
        }
        freeLookup(m_lookup);
        m_lookup = nullptr;
        if (length == 0) {
            connectionFailed(
                    QString::fromLocal8Bit(gai_strerror(lookup == 0 ? EAI_NONAME : lookup)), false);
            return false;
        }
        startConnect(address, length);
        if (m_connectingFd < 0)
            return false;
    }

    pollfd waiting {m_connectingFd, POLLOUT, 0};
    if (::poll(&waiting, 1, 0) == 0) {
        if (m_connectClock.elapsed() < CONNECT_TIMEOUT_MS)
            return false;
        cancelConnecting();
        connectionFailed(QString::fromLocal8Bit(std::strerror(ETIMEDOUT)), true);
        return false;
    }
    int error = 0;
    socklen_t errorLength = sizeof(error);
    if (::getsockopt(m_connectingFd, SOL_SOCKET, SO_ERROR, &error, &errorLength) != 0)
        error = errno;
    if (error != 0) {
        cancelConnecting();
        connectionFailed(QString::fromLocal8Bit(std::strerror(error)), false);
        return false;
    }
    const int fd = m_connectingFd;
    m_connectingFd = -1;
    return setUpClient(fd);
}

void DmxSender::startLookup()
{
    reapAbandonedLookups();
    auto *lookup = new DmxHostLookup;
    lookup->host = m_settings.host.toUtf8();
    lookup->service = QByteArray::number(m_settings.port);
    lookup->hints.ai_family = AF_INET;
    lookup->hints.ai_socktype = SOCK_STREAM;
    lookup->request.ar_name = lookup->host.constData();
    lookup->request.ar_service = lookup->service.constData();
    lookup->request.ar_request = &lookup->hints;
    gaicb *requests[] = {&lookup->request};
    const int started = getaddrinfo_a(GAI_NOWAIT, requests, 1, nullptr);
    if (started != 0) {
        delete lookup;
        connectionFailed(QString::fromLocal8Bit(gai_strerror(started)), false);
        return;
    }
    m_lookup = lookup;
    m_lookupClock.start();
}

void DmxSender::startConnect(const sockaddr_storage &address, unsigned int length)
{
    const int fd = ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        connectionFailed(QString::fromLocal8Bit(std::strerror(errno)), false);
        return;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) != 0
        && errno != EINPROGRESS) {
        const int error = errno;
        ::close(fd);
        connectionFailed(QString::fromLocal8Bit(std::strerror(error)), false);
        return;
    }
    m_connectingFd = fd;
    m_connectClock.start();
}

void DmxSender::connectionFailed(const QString &reason, bool timedOut)
{
    // After a loss the state stays "lost" until the daemon is back, so the reason shown is what
    // happened, not the refusal that follows it; a daemon that stopped answering may also stop
    // taking connections.
    if (m_state == DmxConnection::LOST)
        return;
    if (m_state == DmxConnection::NOT_ANSWERING && timedOut)
        return;
    setState(DmxConnection::UNREACHABLE, reason);
}

bool DmxSender::setUpClient(int fd)
{
    // Blocking, so that the client library writes each message whole, but never for longer than
    // a frame: a daemon that stops reading must not hold the thread.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    timeval sendTimeout {0, SEND_TIMEOUT_MS * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof(sendTimeout));
    m_selectServer = std::make_unique<ola::io::SelectServer>();
    m_socket = std::make_unique<ola::network::TCPSocket>(fd);
    m_socket->SetNoDelay();
    m_client = std::make_unique<ola::client::OlaClient>(m_socket.get());
    m_socketClosed = false;
    if (!m_client->Setup()) {
        disconnectFromDaemon();
        setState(DmxConnection::UNREACHABLE, QStringLiteral("client setup failed"));
        return false;
    }
    // The client runs the handler once the socket closes and never deletes one it did not
    // run: the sender keeps it until then.
    m_closeHandler = ola::NewSingleCallback(this, &DmxSender::markSocketClosed);
    m_client->SetCloseHandler(m_closeHandler);
    m_selectServer->AddReadDescriptor(m_socket.get());
    // A new daemon holds nothing of what the old one was sent.
    m_litUniverses.clear();
    ++m_connectionNumber;
    m_requestInFlight = false;
    m_answeredOnThisConnection = false;
    m_requestClock.invalidate();
    m_progressClock.start();
    // "Connected" waits for the first answer: a frozen daemon still completes connections.
    return true;
}

void DmxSender::darkenLitUniverses()
{
    if (m_client && !m_socketClosed
        && socketHasRoom(m_litUniverses.size() * messageBytes(PatchLimits::DMX_CHANNELS))) {
        ola::DmxBuffer zeros;
        zeros.Blackout();
        for (unsigned int universe : qAsConst(m_litUniverses))
            m_client->SendDMX(universe, zeros, ola::client::SendDMXArgs());
    }
    m_litUniverses.clear();
}

bool DmxSender::socketHasRoom(int bytes) const
{
    if (!m_socket)
        return false;
    const int fd = m_socket->WriteDescriptor();
    int unsent = 0;
    int queued = 0;
    int capacity = 0;
    socklen_t length = sizeof(capacity);
    if (::ioctl(fd, SIOCOUTQNSD, &unsent) != 0 || ::ioctl(fd, SIOCOUTQ, &queued) != 0
        || ::getsockopt(fd, SOL_SOCKET, SO_SNDBUF, &capacity, &length) != 0)
        return true; // the send timeout still bounds the wait
    // Data still waiting from the last frame means the daemon, or the link, does not keep up.
    // A message larger than the whole buffer is tried on an empty one, under the send timeout.
    return unsent == 0 && (queued == 0 || queued + bytes <= capacity);
}

bool DmxSender::daemonKeepsUp() const
{
    return !m_socketClosed && (!m_requestInFlight || m_requestClock.elapsed() < SLOW_ANSWER_MS);
}

void DmxSender::waitForDaemon()
{
    // The daemon answers requests in order, so once it answers this one it has taken every
    // frame before it; closing the socket earlier may drop them.
    if (!socketHasRoom(MESSAGE_OVERHEAD_BYTES))
        return;
    const unsigned int connection = m_connectionNumber;
    m_requestInFlight = true;
    m_requestClock.start();
    m_client->FetchDMX(0, ola::NewSingleCallback(this, &DmxSender::markAnswered, connection));
    QElapsedTimer clock;
    clock.start();
    while (m_requestInFlight && !m_socketClosed && clock.elapsed() < FLUSH_TIMEOUT_MS)
        m_selectServer->RunOnce(ola::TimeInterval(0, 10000));
}

void DmxSender::pingDaemon()
{
    if (m_requestInFlight
        || (m_requestClock.isValid() && m_requestClock.elapsed() < REQUEST_INTERVAL_MS)
        || !socketHasRoom(MESSAGE_OVERHEAD_BYTES))
        return;
    m_requestInFlight = true;
    m_requestClock.start();
    m_client->FetchDMX(0,
                       ola::NewSingleCallback(this, &DmxSender::markAnswered, m_connectionNumber));
}

void DmxSender::markAnswered(unsigned int connection, const ola::client::Result &,
                             const ola::client::DMXMetadata &, const ola::DmxBuffer &)
{
    // A request whose send failed is answered at once by the client library itself, after it
    // closed the socket; that answer proves nothing.
    if (connection != m_connectionNumber || m_socketClosed)
        return;
    m_requestInFlight = false;
    m_progressClock.restart();
    if (!m_answeredOnThisConnection) {
        m_answeredOnThisConnection = true;
        if (m_running)
            setState(DmxConnection::CONNECTED);
    }
}

void DmxSender::markSocketClosed()
{
    // A single-use handler deletes itself once it has run.
    m_closeHandler = nullptr;
    m_socketClosed = true;
}

DmxConnection::State DmxSender::closedState() const
{
    // The client library closes the socket when the daemon hangs up, but only forgets it when
    // its own send failed: a socket still open that the daemon has not hung up means the
    // daemon stopped taking what was sent.
    if (!m_socket || !m_socket->ValidReadDescriptor())
        return DmxConnection::LOST;
    char byte = 0;
    const ssize_t peeked = ::recv(m_socket->ReadDescriptor(), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (peeked > 0 || (peeked < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)))
        return DmxConnection::NOT_ANSWERING;
    return DmxConnection::LOST;
}

void DmxSender::abandonConnection()
{
    // A reset, not a close: the kernel would otherwise keep the unsent frames and deliver them,
    // stale, whenever the daemon reads again.
    if (m_socket && m_socket->ValidReadDescriptor()) {
        linger reset {1, 0};
        ::setsockopt(m_socket->ReadDescriptor(), SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
    }
    disconnectFromDaemon();
}

void DmxSender::disconnectFromDaemon()
{
    if (m_selectServer && m_socket)
        m_selectServer->RemoveReadDescriptor(m_socket.get());
    if (m_client)
        m_client->Stop();
    m_client.reset();
    delete m_closeHandler;
    m_closeHandler = nullptr;
    m_socket.reset();
    m_selectServer.reset();
    m_socketClosed = false;
    // Answers still on their way belong to this connection.
    ++m_connectionNumber;
    m_requestInFlight = false;
}

void DmxSender::cancelConnecting()
{
    if (m_lookup) {
        abandonLookup(m_lookup);
        m_lookup = nullptr;
    }
    if (m_connectingFd >= 0) {
        ::close(m_connectingFd);
        m_connectingFd = -1;
    }
}

void DmxSender::sendFrames()
{
    DmxFrameSettings frameSettings;
    frameSettings.pattern = m_settings.pattern;
    frameSettings.dimmerPercent = m_settings.dimmerPercent;
    frameSettings.chaseStep = m_chaseClock.elapsed() * m_settings.chaseSpeed / 1000;
    frameSettings.pointer = m_pointer;
    const QMap<int, QByteArray> frames = buildDmxFrames(m_patch, frameSettings);

    QSet<unsigned int> universes;
    int bytes = 0;
    for (auto it = frames.cbegin(); it != frames.cend(); ++it) {
        const qint64 universe = qint64(it.key()) + m_settings.universeOffset;
        if (universe < 0 || universe > UINT32_MAX)
            continue;
        universes.insert(static_cast<unsigned int>(universe));
        bytes += messageBytes(it.value().size());
    }
    for (unsigned int universe : qAsConst(m_litUniverses))
        if (!universes.contains(universe))
            bytes += messageBytes(PatchLimits::DMX_CHANNELS);
    // A frame the daemon cannot take now is dropped whole; the next one carries the same.
    if (!socketHasRoom(bytes)) {
        ++m_framesDropped;
        return;
    }

    QSet<unsigned int> sent;
    ola::DmxBuffer buffer;
    for (auto it = frames.cbegin(); it != frames.cend(); ++it) {
        const qint64 universe = qint64(it.key()) + m_settings.universeOffset;
        if (universe < 0 || universe > UINT32_MAX)
            continue;
        buffer.Set(reinterpret_cast<const uint8_t *>(it.value().constData()), it.value().size());
        m_client->SendDMX(static_cast<unsigned int>(universe), buffer, ola::client::SendDMXArgs());
        sent.insert(static_cast<unsigned int>(universe));
    }
    buffer.Blackout();
    for (unsigned int universe : qAsConst(m_litUniverses))
        if (!sent.contains(universe))
            m_client->SendDMX(universe, buffer, ola::client::SendDMXArgs());
    m_litUniverses = sent;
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
