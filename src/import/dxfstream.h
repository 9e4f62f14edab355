#pragma once

#include <QByteArray>
#include <QFile>

#include <atomic>
#include <streambuf>

// Shared between the thread that reads a drawing and the one that waits for it.
struct DxfReadControl
{
    std::atomic<bool> cancel {false};
    // How far the reading has come, in thousandths.
    std::atomic<int> permille {0};
};

// The file under the DXF reader, handed over one line at a time so that what the reader has
// parsed is exactly what this has delivered. On the way it watches the group codes: the end
// of file marker, values that should be numbers and are not (the reader would take them as 0),
// and declared counts the reader would allocate blindly. It ends the stream early, as if the
// file ended there, when asked to stop (a cancel, a limit the collector met, a count too large).
class DxfStream : public std::streambuf
{
public:
    // Why the stream ended before the file did.
    enum Stop { NOT_STOPPED = 0, CANCELLED, COUNT_TOO_LARGE, LIMIT_REACHED };

    // A declared count of points, knots or vertices above this stops the stream.
    static constexpr int MAX_DECLARED_COUNT = 100000;

    // The control, when given, is asked for a cancel and told the progress at every line.
    DxfStream(const QString &path, DxfReadControl *control);

    bool isOpen() const { return m_file.isOpen(); }
    qint64 size() const { return m_size; }
    qint64 delivered() const { return m_delivered; }

    // Ends the stream at the next line.
    void stop(Stop reason);
    Stop stopReason() const { return m_stop; }

    // The group "0 / EOF" went by.
    bool reachedEnd() const { return m_reachedEnd; }
    // The entity that ended with the last "0" group held a numeric value that is no number
    // (or not a finite one). The reader calls back for an entity as the next one begins.
    bool lastEntityHadBadNumber() const { return m_previousBad; }
    // The name of the entity that began last (its "0" group), for the count checks.
    const QByteArray &currentEntity() const { return m_entity; }

protected:
    int_type underflow() override;

private:
    // Looks at one whole line, trimmed; may put another line in its place.
    void watch(const QByteArray &text);

    QFile m_file;
    DxfReadControl *m_control;
    qint64 m_size = 0;
    qint64 m_delivered = 0;
    QByteArray m_line;
    Stop m_stop = NOT_STOPPED;

    bool m_valueLine = false; // the next line is a group's value, not its code
    int m_code = -1;
    bool m_reachedEnd = false;
    bool m_currentBad = false;
    bool m_previousBad = false;
    QByteArray m_entity;
};
