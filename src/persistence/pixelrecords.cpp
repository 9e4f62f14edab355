#include "persistence/pixelrecords.h"

#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "pixel/universepixels.h"

#include <QMap>

#include <memory>

namespace {

const QString bundleTag = QStringLiteral("ZorPixelBundle");
const QString groupTag = QStringLiteral("ZorUniversePixels");

void deleteGroupPixels(QMap<int, UniversePixels> &groups)
{
    for (UniversePixels &group : groups)
        qDeleteAll(group.pixels);
    groups.clear();
}

} // namespace

QDataStream &operator<<(QDataStream &stream, Pixel &pixel)
{
    pixel.saveState();
    const PixelAddress address = pixel.address();
    stream << qint32(address.universe) << qint32(address.channel) << pixel.savedPosition()
           << pixel.savedColor() << qint32(pixel.channelsPerPixel()) << pixel.selected();
    return stream;
}

QDataStream &operator>>(QDataStream &stream, Pixel &pixel)
{
    qint32 universe = -1;
    qint32 channel = -1;
    QPointF position;
    QColor color;
    qint32 channelsPerPixel = 3;
    bool selected = false;
    stream >> universe >> channel >> position >> color >> channelsPerPixel >> selected;
    PixelAddress address;
    address.universe = universe;
    address.channel = channel;
    pixel.setAddress(address);
    pixel.setSavedPosition(position);
    pixel.setSavedColor(color);
    pixel.setChannelsPerPixel(channelsPerPixel);
    pixel.setSelected(selected);
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const UniversePixels &group)
{
    stream << groupTag << qint32(group.channelsPerPixel) << qint32(group.channelsPerUniverse)
           << group.flag << qint32(group.universe) << quint32(group.pixels.size());
    for (Pixel *pixel : group.pixels)
        stream << *pixel;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, UniversePixels &group)
{
    group = UniversePixels();
    QString tag;
    stream >> tag;
    if (tag != groupTag)
        return stream;
    qint32 channelsPerPixel = 3;
    qint32 channelsPerUniverse = UniversePixels::DMX_CHANNELS;
    qint32 universe = -1;
    quint32 count = 0;
    stream >> channelsPerPixel >> channelsPerUniverse >> group.flag >> universe >> count;
    group.channelsPerPixel = channelsPerPixel;
    group.channelsPerUniverse = channelsPerUniverse;
    group.universe = universe;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        auto pixel = std::make_unique<Pixel>(nullptr);
        stream >> *pixel;
        if (stream.status() != QDataStream::Ok)
            break;
        group.pixels.append(pixel.release());
    }
    // A list whose reading failed is dropped whole, as the stream's own list reader does.
    if (stream.status() != QDataStream::Ok) {
        qDeleteAll(group.pixels);
        group.pixels.clear();
    }
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const PixelBundle &bundle)
{
    const QMap<int, UniversePixels> &groups = bundle.groups();
    stream << bundleTag << quint32(groups.size());
    // Highest universe first, as the stream writes a map.
    for (auto it = groups.cend(); it != groups.cbegin();) {
        --it;
        stream << qint32(it.key()) << it.value();
    }
    return stream;
}

QDataStream &operator>>(QDataStream &stream, PixelBundle &bundle)
{
    QString tag;
    stream >> tag;
    if (tag != bundleTag)
        return stream;
    quint32 count = 0;
    stream >> count;
    QMap<int, UniversePixels> read;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        qint32 universe = 0;
        UniversePixels group;
        stream >> universe >> group;
        if (stream.status() != QDataStream::Ok) {
            qDeleteAll(group.pixels);
            break;
        }
        if (read.contains(universe))
            qDeleteAll(read[universe].pixels);
        read.insert(universe, group);
    }
    if (stream.status() != QDataStream::Ok) {
        deleteGroupPixels(read);
        return stream;
    }
    // attachPixels places every pixel of the bundle from its saved state; the ones already
    // on the map stay where they are.
    for (UniversePixels &group : bundle.groups()) {
        for (Pixel *pixel : qAsConst(group.pixels))
            pixel->saveState();
    }
    // Merged into what the bundle already holds (a file may store the same map twice), so no
    // pixel of the map is left outside a group.
    for (auto it = read.begin(); it != read.end(); ++it) {
        if (bundle.groups().contains(it.key())) {
            bundle.group(it.key()).pixels.append(it.value().pixels);
        } else {
            bundle.groups().insert(it.key(), it.value());
        }
    }
    bundle.attachPixels();
    return stream;
}
