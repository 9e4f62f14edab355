/*
 * Holds the output settings for the interface and steers a DmxSender that lives on a thread of its
 * own. Setters bound or refuse a value, ignore one that changes nothing, and then let
 * applySettings() pass on a copy, save it and signal. Once the sender has moved to its thread, its
 * methods are called only through its event loop, in the order they were posted. Its state and
 * counters come back as signals and are kept here for the getters.
 */
#include "output/dmxoutput.h"

#include "core/universenumbering.h"

#include <QMetaObject>
#include <QSettings>

#include <csignal>

namespace {

// The constructor reads and applySettings() writes under this group; both must use the same group
// and keys, or saved values are lost.
const char SETTINGS_GROUP[] = "output";

} // namespace

DmxOutput::DmxOutput(QObject *parent) : QObject(parent)
{
    // A daemon that goes away mid-frame would end the editor through the write's signal.
    std::signal(SIGPIPE, SIG_IGN);

    QSettings store;
    store.beginGroup(QLatin1String(SETTINGS_GROUP));
    m_settings.host = store.value(QStringLiteral("host"), m_settings.host).toString();
    // The default applies only when the key is absent; stored text that is no number reads as 0
    // and becomes port 1.
    m_settings.port = qBound(1, store.value(QStringLiteral("port"), DEFAULT_PORT).toInt(), 65535);
    // Never set, the offset matches how the user counts universes: what they read is what the
    // controller receives.
    m_settings.universeOffset = qMax(
            0,
            store.value(QStringLiteral("universeOffset"), UniverseNumbering::storedBase()).toInt());
    m_settings.dimmerPercent = qBound(
            0, store.value(QStringLiteral("dimmer"), m_settings.dimmerPercent).toInt(), 100);
    m_settings.frameRate = qBound(
            MIN_FRAME_RATE, store.value(QStringLiteral("frameRate"), m_settings.frameRate).toInt(),
            MAX_FRAME_RATE);
    const int pattern = store.value(QStringLiteral("pattern"), int(m_settings.pattern)).toInt();
    // Checked before the cast, so a stored number outside the enum leaves the default pattern in
    // place.
    if (pattern >= DmxPattern::FIRST && pattern <= DmxPattern::LAST)
        m_settings.pattern = static_cast<DmxPattern::Pattern>(pattern);
    m_settings.chaseSpeed
            = qBound(MIN_CHASE_SPEED,
                     store.value(QStringLiteral("chaseSpeed"), m_settings.chaseSpeed).toInt(),
                     MAX_CHASE_SPEED);
    store.endGroup();

    // Created without a parent, because Qt does not move an object that has one to another thread.
    m_sender = new DmxSender;
    m_sender->moveToThread(&m_thread);
    // With no parent to delete it, the sender is freed when its thread finishes.
    connect(&m_thread, &QThread::finished, m_sender, &QObject::deleteLater);
    connect(m_sender, &DmxSender::stateChanged, this, &DmxOutput::updateConnection);
    // Passing this as context makes the lambda run on this object's thread; without it, the
    // counters would be written from the sender's thread.
    connect(m_sender, &DmxSender::framesSentChanged, this,
            [this](qint64 framesSent, qint64 framesDropped) {
                m_framesSent = framesSent;
                m_framesDropped = framesDropped;
                emit framesSentChanged();
            });
    m_thread.setObjectName(QStringLiteral("DMX output"));
    m_thread.start();
    // Posted before any setEnabled() can post start(), so the sender has its settings by the time
    // it starts.
    pushSettings();
}

DmxOutput::~DmxOutput()
{
    DmxSender *sender = m_sender;
    // Waits until the sender has stopped, which needs its event loop still running: after quit()
    // this call would block forever. For the same reason this object must not be destroyed on the
    // sender's thread.
    QMetaObject::invokeMethod(
            sender, [sender] { sender->stop(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    // A QThread must not be destroyed while it still runs.
    m_thread.wait();
}

void DmxOutput::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    // Taken before m_enabled changes, to see whether tracking flips: with POINTER chosen,
    // switching on turns it from false to true, while with another pattern it stays false.
    const bool wasTracking = pointerTracking();
    m_enabled = enabled;
    DmxSender *sender = m_sender;
    if (enabled)
        QMetaObject::invokeMethod(
                sender, [sender] { sender->start(); }, Qt::QueuedConnection);
    else
        QMetaObject::invokeMethod(
                sender, [sender] { sender->stop(); }, Qt::QueuedConnection);
    emit enabledChanged();
    if (wasTracking != pointerTracking())
        emit pointerTrackingChanged();
}

void DmxOutput::setHost(const QString &host)
{
    // A blank host is ignored and the old one stays, without a signal.
    const QString trimmed = host.trimmed();
    if (trimmed.isEmpty() || trimmed == m_settings.host)
        return;
    m_settings.host = trimmed;
    applySettings();
}

void DmxOutput::setPort(int port)
{
    // Bounded before comparing, so 70000 while the port is 65535 counts as no change and is
    // neither sent nor saved.
    port = qBound(1, port, 65535);
    if (port == m_settings.port)
        return;
    m_settings.port = port;
    applySettings();
}

void DmxOutput::setUniverseOffset(int offset)
{
    offset = qMax(0, offset);
    if (offset == m_settings.universeOffset)
        return;
    m_settings.universeOffset = offset;
    applySettings();
}

void DmxOutput::setDimmer(int percent)
{
    percent = qBound(0, percent, 100);
    if (percent == m_settings.dimmerPercent)
        return;
    m_settings.dimmerPercent = percent;
    applySettings();
}

void DmxOutput::setFrameRate(int framesPerSecond)
{
    // A rate of 60 becomes 44, and 0 becomes 1.
    framesPerSecond = qBound(MIN_FRAME_RATE, framesPerSecond, MAX_FRAME_RATE);
    if (framesPerSecond == m_settings.frameRate)
        return;
    m_settings.frameRate = framesPerSecond;
    applySettings();
}

void DmxOutput::setPattern(int pattern)
{
    // Ignored rather than bounded, since the nearest valid number would select an unrelated
    // pattern.
    if (pattern < DmxPattern::FIRST || pattern > DmxPattern::LAST || pattern == m_settings.pattern)
        return;
    const bool wasTracking = pointerTracking();
    m_settings.pattern = static_cast<DmxPattern::Pattern>(pattern);
    applySettings();
    if (wasTracking != pointerTracking())
        emit pointerTrackingChanged();
}

void DmxOutput::setChaseSpeed(int pixelsPerSecond)
{
    pixelsPerSecond = qBound(MIN_CHASE_SPEED, pixelsPerSecond, MAX_CHASE_SPEED);
    if (pixelsPerSecond == m_settings.chaseSpeed)
        return;
    m_settings.chaseSpeed = pixelsPerSecond;
    applySettings();
}

// Worked out from two members and not stored, so whatever changes either of them must compare
// before and after and emit the signal itself.
bool DmxOutput::pointerTracking() const
{
    return m_enabled && m_settings.pattern == DmxPattern::POINTER;
}

// The lambda holds its own copy of the patch, so later edits reach the sender only through another
// call.
void DmxOutput::setPatch(const PatchData &patch)
{
    DmxSender *sender = m_sender;
    QMetaObject::invokeMethod(
            sender, [sender, patch] { sender->setPatch(patch); }, Qt::QueuedConnection);
}

// Posted whether or not tracking is on; each call queues its own update.
void DmxOutput::setPointer(int z, qreal x, qreal y)
{
    MapPoint point;
    point.valid = true;
    point.z = z;
    point.position = QPointF(x, y);
    DmxSender *sender = m_sender;
    QMetaObject::invokeMethod(
            sender, [sender, point] { sender->setPointer(point); }, Qt::QueuedConnection);
}

// A default MapPoint is not valid, and pixelAt() finds no pixel for it.
void DmxOutput::clearPointer()
{
    DmxSender *sender = m_sender;
    QMetaObject::invokeMethod(
            sender, [sender] { sender->setPointer(MapPoint()); }, Qt::QueuedConnection);
}

// The copy keeps the sender's thread from reading m_settings while a setter changes it.
void DmxOutput::pushSettings()
{
    const DmxSenderSettings settings = m_settings;
    DmxSender *sender = m_sender;
    QMetaObject::invokeMethod(
            sender, [sender, settings] { sender->configure(settings); }, Qt::QueuedConnection);
}

// Writes all the settings even when one changed, and signals last, so listeners find the new
// values in place.
void DmxOutput::applySettings()
{
    pushSettings();
    const DmxSenderSettings &settings = m_settings;

    QSettings store;
    store.beginGroup(QLatin1String(SETTINGS_GROUP));
    store.setValue(QStringLiteral("host"), settings.host);
    store.setValue(QStringLiteral("port"), settings.port);
    store.setValue(QStringLiteral("universeOffset"), settings.universeOffset);
    store.setValue(QStringLiteral("dimmer"), settings.dimmerPercent);
    store.setValue(QStringLiteral("frameRate"), settings.frameRate);
    // Saved as a number, so renumbering the patterns would change what a stored setting means.
    store.setValue(QStringLiteral("pattern"), int(settings.pattern));
    store.setValue(QStringLiteral("chaseSpeed"), settings.chaseSpeed);
    store.endGroup();
    emit settingsChanged();
}

// Runs on this object's thread through the queued connection, and stores both values before
// signalling so that they are read as a pair.
void DmxOutput::updateConnection(int state, const QString &detail)
{
    m_connectionState = state;
    m_connectionDetail = detail;
    emit connectionChanged();
}
