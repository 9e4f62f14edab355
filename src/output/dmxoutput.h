#pragma once

#include "output/dmxframes.h"
#include "output/dmxsender.h"

#include <QObject>
#include <QString>
#include <QThread>

struct PatchData;

// Drives the lights of the open patch through the lighting daemon, for checking a patch on
// site. The settings are remembered; sending itself is off at every start. Frames are built
// and sent on a thread of their own, so the interface never waits on the network; a patch
// handed over here is picked up at the next frame.
class DmxOutput : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(QString host READ host WRITE setHost NOTIFY settingsChanged)
    Q_PROPERTY(int port READ port WRITE setPort NOTIFY settingsChanged)
    Q_PROPERTY(
            int universeOffset READ universeOffset WRITE setUniverseOffset NOTIFY settingsChanged)
    Q_PROPERTY(int dimmer READ dimmer WRITE setDimmer NOTIFY settingsChanged)
    Q_PROPERTY(int frameRate READ frameRate WRITE setFrameRate NOTIFY settingsChanged)
    Q_PROPERTY(int pattern READ pattern WRITE setPattern NOTIFY settingsChanged)
    Q_PROPERTY(int chaseSpeed READ chaseSpeed WRITE setChaseSpeed NOTIFY settingsChanged)
    Q_PROPERTY(bool pointerTracking READ pointerTracking NOTIFY pointerTrackingChanged)
    Q_PROPERTY(int connectionState READ connectionState NOTIFY connectionChanged)
    Q_PROPERTY(bool connected READ connected NOTIFY connectionChanged)
    Q_PROPERTY(QString connectionDetail READ connectionDetail NOTIFY connectionChanged)
    Q_PROPERTY(qint64 framesSent READ framesSent NOTIFY framesSentChanged)
    // Frames left out because the daemon did not take the ones before them.
    Q_PROPERTY(qint64 framesDropped READ framesDropped NOTIFY framesSentChanged)
public:
    enum Pattern {
        PATTERN_UNIVERSE_COLOR = DmxPattern::UNIVERSE_COLOR,
        PATTERN_CHASE = DmxPattern::CHASE,
        PATTERN_POINTER = DmxPattern::POINTER,
        PATTERN_WHITE = DmxPattern::WHITE,
        PATTERN_BLACKOUT = DmxPattern::BLACKOUT
    };
    Q_ENUM(Pattern)
    enum ConnectionState {
        CONNECTION_OFF = DmxConnection::OFF,
        CONNECTION_CONNECTING = DmxConnection::CONNECTING,
        CONNECTION_CONNECTED = DmxConnection::CONNECTED,
        CONNECTION_UNREACHABLE = DmxConnection::UNREACHABLE,
        CONNECTION_LOST = DmxConnection::LOST,
        CONNECTION_NOT_ANSWERING = DmxConnection::NOT_ANSWERING
    };
    Q_ENUM(ConnectionState)

    static constexpr int DEFAULT_PORT = 9010;
    static constexpr int MIN_FRAME_RATE = 1;
    static constexpr int MAX_FRAME_RATE = 44;
    static constexpr int MIN_CHASE_SPEED = 1;
    static constexpr int MAX_CHASE_SPEED = 40;

    explicit DmxOutput(QObject *parent = nullptr);
    ~DmxOutput() override;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    QString host() const { return m_settings.host; }
    void setHost(const QString &host);
    int port() const { return m_settings.port; }
    void setPort(int port);
    int universeOffset() const { return m_settings.universeOffset; }
    void setUniverseOffset(int offset);
    int dimmer() const { return m_settings.dimmerPercent; }
    void setDimmer(int percent);
    int frameRate() const { return m_settings.frameRate; }
    void setFrameRate(int framesPerSecond);
    int pattern() const { return m_settings.pattern; }
    void setPattern(int pattern);
    int chaseSpeed() const { return m_settings.chaseSpeed; }
    void setChaseSpeed(int pixelsPerSecond);

    // True while the lights follow the pointer: only then do the maps report it.
    bool pointerTracking() const;
    int connectionState() const { return m_connectionState; }
    bool connected() const { return m_connectionState == CONNECTION_CONNECTED; }
    QString connectionDetail() const { return m_connectionDetail; }
    qint64 framesSent() const { return m_framesSent; }
    qint64 framesDropped() const { return m_framesDropped; }

    void setPatch(const PatchData &patch);
    // The pointer rests at a point of the map at z, in map units.
    Q_INVOKABLE void setPointer(int z, qreal x, qreal y);
    Q_INVOKABLE void clearPointer();

signals:
    void enabledChanged();
    void settingsChanged();
    void pointerTrackingChanged();
    void connectionChanged();
    void framesSentChanged();

private:
    void pushSettings();
    // Hands the settings to the sender and remembers them.
    void applySettings();
    void updateConnection(int state, const QString &detail);

    bool m_enabled = false;
    DmxSenderSettings m_settings;
    int m_connectionState = CONNECTION_OFF;
    QString m_connectionDetail;
    qint64 m_framesSent = 0;
    qint64 m_framesDropped = 0;
    QThread m_thread;
    DmxSender *m_sender = nullptr;
};
