#pragma once

#include "core/patchdata.h"
#include "core/pixeladdress.h"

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

// One map of the given pixels in rows of 300 cells, 170 to a universe on three channels each,
// numbered as automatic addressing numbers them.
inline PatchData gridPatch(int pixels)
{
    PatchData patch;
    MapData &base = patch.maps[0];
    base.z = 0;
    base.width = base.height = 40.0 * 1000;
    int universe = 0;
    GroupData *group = nullptr;
    for (int i = 0; i < pixels; ++i) {
        if (!group || group->pixels.size() == 170) {
            group = &base.groups[universe];
            group->universe = universe++;
        }
        PixelData pixel;
        pixel.position = QPointF(40.0 * (i % 300), 40.0 * (i / 300));
        pixel.color = PixelAddress(group->universe, 0).universeColor();
        pixel.universe = group->universe;
        pixel.channel = 3 * group->pixels.size();
        group->pixels.append(pixel);
    }
    patch.currentUniverse = universe;
    return patch;
}

} // namespace BenchSupport
