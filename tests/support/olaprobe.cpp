/*
 * Talks to the lighting daemon over a loopback TCP connection and turns the OLA client's
 * asynchronous requests into blocking calls. Each request clears m_answered, is sent, and then
 * runs the select server until a callback sets the flag or the time runs out, so only one request
 * may be in flight. Callbacks run inside those RunOnce calls on the caller's thread, which is why
 * the shared answer fields need no lock. connectToDaemon must have succeeded before anything is
 * fetched, counted, patched or pumped.
 */
#include "olaprobe.h"

#include <ola/Callback.h>
#include <ola/DmxBuffer.h>
#include <ola/client/OlaClient.h>
#include <ola/io/SelectServer.h>
#include <ola/network/TCPSocket.h>
#include <ola/plugin_id.h>

#include <QElapsedTimer>
#include <QProcess>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The limit for one answer, not for one call: patchPort makes two requests and can take up to
// about 10 s.
constexpr int ANSWER_TIMEOUT_MS = 5000;

} // namespace

// Defined here, as is the destructor, because the smart pointers in the header hold types that are
// complete only in this file.
OlaProbe::OlaProbe() = default;

OlaProbe::~OlaProbe()
{
    disconnectFromDaemon();
}

void OlaProbe::disconnectFromDaemon()
{
    // A client exists only if its setup succeeded, and only then was the socket added to the
    // select server, so after a failed connect there is nothing to unregister.
    if (m_client) {
        m_selectServer->RemoveReadDescriptor(m_socket.get());
        m_client->Stop();
    }
    // The client works on a raw pointer to the socket, so it goes first.
    m_client.reset();
    m_socket.reset();
    m_selectServer.reset();
    // Registrations end with the connection. Emptying the map makes fetchDmx register again after
    // a reconnect.
    m_framesReceived.clear();
}

int OlaProbe::daemonPort()
{
    // An unset or non-numeric variable gives 0.
    return qEnvironmentVariableIntValue("OLA_TEST_PORT");
}

bool OlaProbe::controlDaemon(const QString &action)
{
    const QString control = qEnvironmentVariable("OLA_TEST_CONTROL");
    if (control.isEmpty())
        return false;
    // Blocks until the command ends. A failed start, a crash or a non-zero exit all count as
    // failure.
    return QProcess::execute(control, {action}) == 0;
}

bool OlaProbe::privateNetwork()
{
    return qEnvironmentVariable("OLA_TEST_NETWORK") == QLatin1String("private");
}

bool OlaProbe::connectToDaemon()
{
    disconnectFromDaemon();
    // A receive buffer far larger than a test's network may give new sockets: olad 0.10 ends
    // with a segmentation fault when a receiver's socket is full as it sends it a frame, which
    // a probe that reads only while it waits for an answer would otherwise risk.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int receiveBuffer = 4 * 1024 * 1024;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(daemonPort()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The buffer is set before connecting because TCP settles its window scaling during the
    // handshake.
    if (fd < 0
        || ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer)) != 0
        || ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
        if (fd >= 0)
            ::close(fd);
        m_lastError = QStringLiteral("no daemon listens on port %1").arg(daemonPort());
        return false;
    }
    // From here the socket object holds the descriptor, so the failure path below does not close
    // it by hand.
    m_socket = std::make_unique<ola::network::TCPSocket>(fd);
    m_selectServer = std::make_unique<ola::io::SelectServer>();
    m_client = std::make_unique<ola::client::OlaClient>(m_socket.get());
    if (!m_client->Setup()) {
        m_lastError = QStringLiteral("client setup failed");
        // Makes isConnected false; the socket and select server stay until the next connect or
        // disconnect clears them.
        m_client.reset();
        return false;
    }
    m_selectServer->AddReadDescriptor(m_socket.get());
    // A permanent callback, since it runs for every frame. The requests use single callbacks,
    // which delete themselves after one run.
    m_client->SetDMXCallback(ola::NewCallback(this, &OlaProbe::onDmx));
    return true;
}

template<typename Predicate>
bool OlaProbe::pumpUntil(Predicate done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so an answer that arrived in the last round still
    // counts. A round waits at most 20 ms for input, which bounds how far an idle wait overruns
    // the limit.
    while (!done()) {
        if (clock.elapsed() >= timeoutMs)
            return false;
        m_selectServer->RunOnce(ola::TimeInterval(0, 20000));
    }
    return true;
}

void OlaProbe::pump(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // Rounds of at most 10 ms keep the end close to the time asked for. With 0 no message is
    // handled.
    while (clock.elapsed() < milliseconds)
        m_selectServer->RunOnce(ola::TimeInterval(0, 10000));
}

void OlaProbe::onDone(const ola::client::Result &result)
{
    // Set on failure as well, so that a refused request ends the wait at once instead of running
    // into the timeout.
    m_answered = true;
    m_succeeded = result.Success();
    if (!m_succeeded)
        m_lastError = QString::fromStdString(result.Error());
}

void OlaProbe::onFetched(const ola::client::Result &result, const ola::client::DMXMetadata &,
                         const ola::DmxBuffer &data)
{
    onDone(result);
    // Copies the channels, because the buffer is only lent to the callback.
    if (m_succeeded)
        m_fetched = QByteArray(reinterpret_cast<const char *>(data.GetRaw()), int(data.Size()));
}

void OlaProbe::onDevices(const ola::client::Result &result,
                         const std::vector<ola::client::OlaDevice> &devices)
{
    onDone(result);
    if (!m_succeeded)
        return;
    for (const ola::client::OlaDevice &device : devices) {
        // Takes the first device with enough ports: for input port 1 it needs at least two, so a
        // device with a single input port is passed over.
        if (m_inputPort >= 0 && int(device.InputPorts().size()) > m_inputPort) {
            m_deviceAlias = device.Alias();
            m_devicePort = int(device.InputPorts().at(size_t(m_inputPort)).Id());
            return;
        }
        if (m_inputPort < 0 && !device.OutputPorts().empty()) {
            m_deviceAlias = device.Alias();
            m_devicePort = int(device.OutputPorts().front().Id());
            return;
        }
    }
    // The request itself succeeded, but no device fits. Turning that into a failure stops
    // patchPort before it would use the port number -1.
    m_succeeded = false;
    m_lastError = m_inputPort >= 0
            ? QStringLiteral("the plugin has no device with input port %1").arg(m_inputPort)
            : QStringLiteral("the plugin has no device with an output port");
}

QByteArray OlaProbe::fetchDmx(unsigned int universe)
{
    // The daemon forgets a universe that no port and no receiver uses.
    if (!m_framesReceived.contains(universe) && !countFrames(universe))
        return QByteArray();
    return fetchPatchedDmx(universe);
}

QByteArray OlaProbe::fetchPatchedDmx(unsigned int universe)
{
    m_answered = false;
    m_fetched = QByteArray();
    m_client->FetchDMX(universe, ola::NewSingleCallback(this, &OlaProbe::onFetched));
    if (!pumpUntil([this] { return m_answered; }, ANSWER_TIMEOUT_MS))
        m_lastError = QStringLiteral("no answer to FetchDMX");
    // m_succeeded may still hold the result of an earlier request when no answer came, so it
    // counts only together with m_answered.
    return m_succeeded && m_answered ? m_fetched : QByteArray();
}

bool OlaProbe::countFrames(unsigned int universe)
{
    m_answered = false;
    // The entry comes before the request because onDmx drops frames of universes that are not in
    // the map. Calling this again for a universe restarts its count at 0.
    m_framesReceived.insert(universe, 0);
    m_client->RegisterUniverse(universe, ola::client::REGISTER,
                               ola::NewSingleCallback(this, &OlaProbe::onDone));
    return pumpUntil([this] { return m_answered; }, ANSWER_TIMEOUT_MS) && m_succeeded;
}

bool OlaProbe::patchInputPort(int pluginId, int port, unsigned int universe)
{
    return patchPort(pluginId, port, universe);
}

// The plugin's device is looked up first: the daemon patches a port by the device's alias.
bool OlaProbe::patchPort(int pluginId, int inputPort, unsigned int universe)
{
    // Tells onDevices what to look for, since the device list's callback carries no arguments of
    // its own.
    m_inputPort = inputPort;
    m_answered = false;
    m_devicePort = -1;
    m_client->FetchDeviceInfo(static_cast<ola::ola_plugin_id>(pluginId),
                              ola::NewSingleCallback(this, &OlaProbe::onDevices));
    if (!pumpUntil([this] { return m_answered; }, ANSWER_TIMEOUT_MS) || !m_succeeded)
        return false;
    // The second request reuses the flag. Left set from the lookup, it would end the wait at once
    // with the lookup's result.
    m_answered = false;
    m_client->Patch(m_deviceAlias, unsigned(m_devicePort),
                    inputPort >= 0 ? ola::client::INPUT_PORT : ola::client::OUTPUT_PORT,
                    ola::client::PATCH, universe, ola::NewSingleCallback(this, &OlaProbe::onDone));
    return pumpUntil([this] { return m_answered; }, ANSWER_TIMEOUT_MS) && m_succeeded;
}

// Runs while any wait or pump handles messages, so frames are counted during other requests too.
// The channel values are not used.
void OlaProbe::onDmx(const ola::client::DMXMetadata &metadata, const ola::DmxBuffer &)
{
    if (m_framesReceived.contains(metadata.universe))
        ++m_framesReceived[metadata.universe];
}

bool OlaProbe::patchFirstOutputPort(int pluginId, unsigned int universe)
{
    // A negative index selects the output branch, both in the device search and in the patch
    // request.
    return patchPort(pluginId, -1, universe);
}
