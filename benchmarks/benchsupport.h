#pragma once

#include <QByteArray>
#include <QFile>
#include <QTextStream>

// Small pieces every benchmark program prints or measures with.
namespace BenchSupport {

inline QTextStream &out()
{
    static QTextStream stream(stdout);
    static const bool utf8 = (stream.setCodec("UTF-8"), true);
    Q_UNUSED(utf8)
    return stream;
}

// What the process holds in memory now, as the kernel counts it.
inline double residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble();
    }
    return 0;
}

} // namespace BenchSupport
