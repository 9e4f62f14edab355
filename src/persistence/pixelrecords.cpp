#include "persistence/pixelrecords.h"

namespace {

const QString bundleTag = QStringLiteral("ZorPixelBundle");
const QString groupTag = QStringLiteral("ZorUniversePixels");

} // namespace

QDataStream &operator<<(QDataStream &stream, const PixelData &pixel)
{
    stream << qint32(pixel.universe) << qint32(pixel.channel) << pixel.position << pixel.color
           << qint32(pixel.channelsPerPixel) << pixel.selected;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, PixelData &pixel)
{
    qint32 universe = -1;
    qint32 channel = -1;
    qint32 channelsPerPixel = 3;
    stream >> universe >> channel >> pixel.position >> pixel.color >> channelsPerPixel
            >> pixel.selected;
    pixel.universe = universe;
    pixel.channel = channel;
    pixel.channelsPerPixel = channelsPerPixel;
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const GroupData &group)
{
    stream << groupTag << qint32(group.channelsPerPixel) << qint32(group.channelsPerUniverse)
           << group.flag << qint32(group.universe) << quint32(group.pixels.size());
    for (const PixelData &pixel : group.pixels)
        stream << pixel;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, GroupData &group)
{
    group = GroupData();
    QString tag;
    stream >> tag;
    if (tag != groupTag) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    qint32 channelsPerPixel = 3;
    qint32 channelsPerUniverse = 512;
    qint32 universe = -1;
    quint32 count = 0;
    stream >> channelsPerPixel >> channelsPerUniverse >> group.flag >> universe >> count;
    group.channelsPerPixel = channelsPerPixel;
    group.channelsPerUniverse = channelsPerUniverse;
    group.universe = universe;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        PixelData pixel;
        stream >> pixel;
        if (stream.status() == QDataStream::Ok)
            group.pixels.append(pixel);
    }
    // A list whose reading failed is dropped whole, as the stream's own list reader does.
    if (stream.status() != QDataStream::Ok)
        group.pixels.clear();
    return stream;
}

void writeBundle(QDataStream &stream, const QMap<int, GroupData> &groups)
{
    stream << bundleTag << quint32(groups.size());
    // Highest universe first, as the stream writes a map.
    for (auto it = groups.cend(); it != groups.cbegin();) {
        --it;
        stream << qint32(it.key()) << it.value();
    }
}

void readBundle(QDataStream &stream, QMap<int, GroupData> &groups)
{
    QString tag;
    stream >> tag;
    if (tag != bundleTag) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    quint32 count = 0;
    stream >> count;
    QMap<int, GroupData> read;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        qint32 universe = 0;
        GroupData group;
        stream >> universe >> group;
        // A universe stored twice in one bundle keeps its last record.
        if (stream.status() == QDataStream::Ok)
            read.insert(universe, group);
    }
    if (stream.status() != QDataStream::Ok)
        return;
    for (auto it = read.begin(); it != read.end(); ++it) {
        auto existing = groups.find(it.key());
        if (existing == groups.end())
            groups.insert(it.key(), it.value());
        else
            existing->pixels += it->pixels;
    }
}
