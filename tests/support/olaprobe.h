#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <memory>
#include <vector>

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
struct DMXMetadata;
class OlaDevice;
class Result;
} // namespace client
} // namespace ola

// A client of the private lighting daemon that scripts/with-olad.sh starts for a test: reads
// back what a universe holds, counts the frames a universe receives, patches ports. Every call
// waits for the daemon's answer for at most a few seconds.
class OlaProbe
{
public:
    OlaProbe();
    ~OlaProbe();

    // The RPC port of the private daemon, from the environment; 0 when the test runs without it.
    static int daemonPort();
    // Runs the with-olad.sh control command ("--stop", "--start", "--freeze", "--thaw" or
    // "--small-buffers"); true when it succeeded.
    static bool controlDaemon(const QString &action);
    // True when the daemon and the test run in a network namespace of their own, where the
    // test may change the network's settings.
    static bool privateNetwork();

    bool connectToDaemon();
    void disconnectFromDaemon();
    bool isConnected() const { return m_client != nullptr; }
    QString lastError() const { return m_lastError; }

    // The channel values the daemon holds for the universe; a null array when it holds none.
    // The probe registers as a receiver of the universe first, since the daemon keeps only
    // universes that a port or a receiver uses.
    QByteArray fetchDmx(unsigned int universe);
    // The same for a universe that a port keeps (see patchFirstOutputPort), without registering:
    // the daemon then streams nothing to the probe between its requests.
    QByteArray fetchPatchedDmx(unsigned int universe);

    // After this, every frame the daemon receives for the universe is counted.
    bool countFrames(unsigned int universe);
    int framesReceived(unsigned int universe) const { return m_framesReceived.value(universe); }
    // Handles the daemon's messages for that long.
    void pump(int milliseconds);

    // Patches the first output port of the plugin's first device to the universe.
    bool patchFirstOutputPort(int pluginId, unsigned int universe);
    // The same for an input port of that device, counted from 0: what the plugin receives
    // there goes into the universe.
    bool patchInputPort(int pluginId, int port, unsigned int universe);

private:
    // An input port by its index, or the first output port for -1.
    bool patchPort(int pluginId, int inputPort, unsigned int universe);
    template<typename Predicate>
    bool pumpUntil(Predicate done, int timeoutMs);
    void onDmx(const ola::client::DMXMetadata &metadata, const ola::DmxBuffer &data);
    void onFetched(const ola::client::Result &result, const ola::client::DMXMetadata &metadata,
                   const ola::DmxBuffer &data);
    void onDone(const ola::client::Result &result);
    void onDevices(const ola::client::Result &result,
                   const std::vector<ola::client::OlaDevice> &devices);
    // The answer to the request in flight.
    bool m_answered = false;
    bool m_succeeded = false;
    QByteArray m_fetched;
    unsigned int m_deviceAlias = 0;
    int m_devicePort = -1;
    int m_inputPort = -1; // the input port wanted, or -1 for the first output port

    std::unique_ptr<ola::io::SelectServer> m_selectServer;
    std::unique_ptr<ola::network::TCPSocket> m_socket;
    std::unique_ptr<ola::client::OlaClient> m_client;
    QMap<unsigned int, int> m_framesReceived;
    QString m_lastError;
};
