#include "output/dmxframes.h"

#include "core/gridhelpers.h"
#include "core/patchdata.h"
#include "core/patchlimits.h"
#include "core/pixeladdress.h"

#include <QRectF>

#include <algorithm>

namespace {

int dimmed(int value, int dimmerPercent)
{
    return qRound(value * qBound(0, dimmerPercent, 100) / 100.0);
}

void writePixel(QByteArray &frame, const PixelData &pixel, const QColor &color, bool allChannels,
                int dimmerPercent)
{
    const int components[3] = {color.red(), color.green(), color.blue()};
    for (int i = 0; i < pixel.channelsPerPixel; ++i) {
        const int channel = pixel.channel + i;
        if (channel < 0 || channel >= PatchLimits::DMX_CHANNELS)
            continue;
        const int value = allChannels ? 255 : (i < 3 ? components[i] : 0);
        frame[channel] = static_cast<char>(dimmed(value, dimmerPercent));
    }
}

// The pixels of every universe over all maps, in channel order; maps in z order break ties.
QMap<int, QVector<const PixelData *>> pixelsByUniverse(const PatchData &patch)
{
    QMap<int, QVector<const PixelData *>> universes;
    for (const MapData &map : patch.maps)
        for (const GroupData &group : map.groups)
            for (const PixelData &pixel : group.pixels)
                if (pixel.universe >= 0 && pixel.channel >= 0)
                    universes[pixel.universe].append(&pixel);
    for (QVector<const PixelData *> &pixels : universes)
        std::stable_sort(pixels.begin(), pixels.end(), [](const PixelData *a, const PixelData *b) {
            return a->channel < b->channel;
        });
    return universes;
}

} // namespace

const PixelData *pixelAt(const PatchData &patch, const MapPoint &point)
{
    if (!point.valid)
        return nullptr;
    const auto map = patch.maps.constFind(point.z);
    if (map == patch.maps.constEnd())
        return nullptr;
    for (const GroupData &group : map->groups)
        for (const PixelData &pixel : group.pixels)
            if (QRectF(pixel.position, QSizeF(GRID_PITCH, GRID_PITCH)).contains(point.position))
                return &pixel;
    return nullptr;
}

QMap<int, QByteArray> buildDmxFrames(const PatchData &patch, const DmxFrameSettings &settings)
{
    const QMap<int, QVector<const PixelData *>> universes = pixelsByUniverse(patch);
    const PixelData *pointed
            = settings.pattern == DmxPattern::POINTER ? pixelAt(patch, settings.pointer) : nullptr;
    const QColor white(255, 255, 255);

    QMap<int, QByteArray> frames;
    for (auto it = universes.cbegin(); it != universes.cend(); ++it) {
        QByteArray frame(PatchLimits::DMX_CHANNELS, '\0');
        const QVector<const PixelData *> &pixels = it.value();
        switch (settings.pattern) {
        case DmxPattern::UNIVERSE_COLOR: {
            const QColor color = PixelAddress(it.key(), 0).universeColor();
            for (const PixelData *pixel : pixels)
                writePixel(frame, *pixel, color, false, settings.dimmerPercent);
            break;
        }
        case DmxPattern::CHASE: {
            const qint64 count = pixels.size();
            const qint64 index = ((settings.chaseStep % count) + count) % count;
            writePixel(frame, *pixels[index], white, true, settings.dimmerPercent);
            break;
        }
        case DmxPattern::POINTER:
            if (pointed && pointed->universe == it.key())
                writePixel(frame, *pointed, white, true, settings.dimmerPercent);
            break;
        case DmxPattern::WHITE:
            for (const PixelData *pixel : pixels)
                writePixel(frame, *pixel, white, true, settings.dimmerPercent);
            break;
        case DmxPattern::BLACKOUT:
            break;
        }
        frames.insert(it.key(), frame);
    }
    return frames;
}
