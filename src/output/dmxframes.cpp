#include "output/dmxframes.h"

#include "core/gridhelpers.h"
#include "core/patchdata.h"
#include "core/patchlimits.h"
#include "core/pixeladdress.h"
#include "core/pixeltype.h"

#include <QRectF>

#include <algorithm>

namespace {

// Percentages outside 0 to 100 are clamped, so a byte value stays a byte value; 255 at 50 percent
// is 127.5 and rounds to 128.
int dimmed(int value, int dimmerPercent)
{
    return qRound(value * qBound(0, dimmerPercent, 100) / 100.0);
}

struct Lit
{
    const PixelData *pixel;
    PixelType type;
};

// The values of a pixel's channels in its strip's order: red, green and blue where the order
// puts them; a white channel gets the part the three have in common, which the colour channels
// then leave out; a single-colour pixel the brightest of the three. White lights a white
// channel alone, and every channel of a strip without one.
void writePixel(QByteArray &frame, const Lit &lit, const QColor &color, bool white,
                int dimmerPercent)
{
    const PixelData &pixel = *lit.pixel;
    const PixelType &type = lit.type;
    QVector<int> values(std::max(0, pixel.channelsPerPixel), 0);
    const bool known = type.channelsPerPixel == pixel.channelsPerPixel
            && PixelType::isValidChannelCount(type.channelsPerPixel);
    if (!known) {
        // A width the editor does not make: red, green, blue from the first channel on.
        const int components[3] = {color.red(), color.green(), color.blue()};
        for (int i = 0; i < values.size(); ++i)
            values[i] = white ? 255 : (i < 3 ? components[i] : 0);
    } else if (type.channelsPerPixel == 1) {
        values[0] = white ? 255 : std::max({color.red(), color.green(), color.blue()});
    } else {
        int rgb[3] = {color.red(), color.green(), color.blue()};
        int w = 0;
        if (type.channelsPerPixel == 4) {
            w = white ? 255 : std::min({rgb[0], rgb[1], rgb[2]});
            for (int &c : rgb)
                c = white ? 0 : c - w;
        } else if (white) {
            rgb[0] = rgb[1] = rgb[2] = 255;
        }
        for (int component = 0; component < 3; ++component)
            values[type.offsetOf(component)] = rgb[component];
        if (type.channelsPerPixel == 4)
            values[type.offsetOf(3)] = w;
    }
    for (int i = 0; i < values.size(); ++i) {
        const int channel = pixel.channel + i;
        if (channel < 0 || channel >= PatchLimits::DMX_CHANNELS)
            continue;
        frame[channel] = static_cast<char>(dimmed(values.at(i), dimmerPercent));
    }
}

// The pixels of every universe over all maps, in channel order, each with its group's type;
// maps in z order break ties.
QMap<int, QVector<Lit>> pixelsByUniverse(const PatchData &patch)
{
    QMap<int, QVector<Lit>> universes;
    for (const MapData &map : patch.maps)
        for (const GroupData &group : map.groups) {
            const PixelType type {group.channelsPerPixel, group.colourOrder, group.whiteFirst};
            for (const PixelData &pixel : group.pixels)
                if (pixel.universe >= 0 && pixel.channel >= 0)
                    universes[pixel.universe].append(Lit {&pixel, type});
        }
    for (QVector<Lit> &pixels : universes)
        std::stable_sort(pixels.begin(), pixels.end(), [](const Lit &a, const Lit &b) {
            return a.pixel->channel < b.pixel->channel;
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
    // The last one made is drawn on top of any other in its cell, as in the window.
    const PixelData *found = nullptr;
    for (const GroupData &group : map->groups)
        for (const PixelData &pixel : group.pixels)
            if (cellHolds(pixel.position, point.position))
                found = &pixel;
    return found;
}

QMap<int, QByteArray> buildDmxFrames(const PatchData &patch, const DmxFrameSettings &settings)
{
    const QMap<int, QVector<Lit>> universes = pixelsByUniverse(patch);
    const PixelData *pointed
            = settings.pattern == DmxPattern::POINTER ? pixelAt(patch, settings.pointer) : nullptr;
    const QColor white(255, 255, 255);

    QMap<int, QByteArray> frames;
    for (auto it = universes.cbegin(); it != universes.cend(); ++it) {
        QByteArray frame(PatchLimits::DMX_CHANNELS, '\0');
        const QVector<Lit> &pixels = it.value();
        switch (settings.pattern) {
        case DmxPattern::UNIVERSE_COLOR: {
            const QColor color = PixelAddress(it.key(), 0).universeColor();
            for (const Lit &lit : pixels)
                writePixel(frame, lit, color, false, settings.dimmerPercent);
            break;
        }
        case DmxPattern::CHASE: {
            const qint64 count = pixels.size();
            const qint64 index = ((settings.chaseStep % count) + count) % count;
            writePixel(frame, pixels[index], white, true, settings.dimmerPercent);
            break;
        }
        case DmxPattern::POINTER:
            if (pointed && pointed->universe == it.key()) {
                for (const Lit &lit : pixels) {
                    if (lit.pixel == pointed)
                        writePixel(frame, lit, white, true, settings.dimmerPercent);
                }
            }
            break;
        case DmxPattern::WHITE:
            for (const Lit &lit : pixels)
                writePixel(frame, lit, white, true, settings.dimmerPercent);
            break;
        case DmxPattern::BLACKOUT:
            break;
        }
        frames.insert(it.key(), frame);
    }
    return frames;
}
