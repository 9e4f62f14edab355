#include "import/dxfstream.h"

#include <cmath>

namespace {

// A line longer than any DXF line is handed over in pieces; the reader then fails on it.
constexpr qint64 MAX_LINE = 4096;

bool isRealCode(int code)
{
    return (code >= 10 && code <= 59) || (code >= 110 && code <= 149)
            || (code >= 210 && code <= 239) || (code >= 460 && code <= 469)
            || (code >= 1010 && code <= 1059);
}

bool isIntegerCode(int code)
{
    return (code >= 60 && code <= 79) || (code >= 90 && code <= 99);
}

// The counts the reader sizes its arrays by, before any point arrives.
bool isDeclaredCount(const QByteArray &entity, int code)
{
    if (entity == "LWPOLYLINE")
        return code == 90;
    if (entity == "SPLINE")
        return code == 72 || code == 73 || code == 74;
    if (entity == "LEADER")
        return code == 76;
    return false;
}

} // namespace

DxfStream::DxfStream(const QString &path, DxfReadControl *control)
    : m_file(path), m_control(control)
{
    if (m_file.open(QIODevice::ReadOnly))
        m_size = m_file.size();
}

void DxfStream::stop(Stop reason)
{
    if (m_stop == NOT_STOPPED)
        m_stop = reason;
}

DxfStream::int_type DxfStream::underflow()
{
    if (m_control && m_control->cancel.load(std::memory_order_relaxed))
        stop(CANCELLED);
    if (m_stop != NOT_STOPPED || !m_file.isOpen())
        return traits_type::eof();
    m_line = m_file.readLine(MAX_LINE);
    if (m_line.isEmpty())
        return traits_type::eof();
    m_delivered += m_line.size();
    // Reading is most of the work; the rest of the way is left for expanding the blocks.
    if (m_control && m_size > 0)
        m_control->permille.store(int(900 * m_delivered / m_size), std::memory_order_relaxed);
    if (m_line.endsWith('\n'))
        watch(m_line.trimmed());
    char *begin = m_line.data();
    setg(begin, begin, begin + m_line.size());
    return traits_type::to_int_type(*begin);
}

// Codes and values alternate line by line, as the reader takes them.
void DxfStream::watch(const QByteArray &text)
{
    if (!m_valueLine) {
        bool ok = false;
        m_code = text.toInt(&ok);
        if (!ok)
            m_code = -1;
        m_valueLine = true;
        return;
    }
    m_valueLine = false;
    if (m_code == 0) {
        m_previousBad = m_currentBad;
        m_currentBad = false;
        m_entity = text;
        m_reachedEnd = m_reachedEnd || text == "EOF";
        return;
    }
    if (isRealCode(m_code)) {
        // The reader takes a decimal comma as a point.
        QByteArray number = text;
        number.replace(',', '.');
        bool ok = false;
        const double value = number.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            m_currentBad = true;
    } else if (isIntegerCode(m_code)) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            m_currentBad = true;
        else if (isDeclaredCount(m_entity, m_code) && value > MAX_DECLARED_COUNT) {
            // The reader would size its arrays by this line: it gets a harmless one instead.
            stop(COUNT_TOO_LARGE);
            m_line = QByteArrayLiteral("0\n");
        }
    }
}
