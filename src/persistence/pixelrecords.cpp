#include "persistence/pixelrecords.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

const QString bundleTag = QStringLiteral("ZorPixelBundle");
const QString groupTag = QStringLiteral("ZorUniversePixels");

// A pixel record as the stream writes it: universe and channel (qint32), the position (two
// doubles), the colour (qint8 spec, five quint16: alpha, red, green, blue, padding), channels
// per pixel (qint32) and the selection (one byte), all big-endian.
constexpr int RECORD_SIZE = 4 + 4 + 16 + 11 + 4 + 1;
constexpr int RECORDS_PER_READ = 4096;

double doubleAt(const uchar *p)
{
    const quint64 bits = qFromBigEndian<quint64>(p);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The records decoded straight from the bytes, read in blocks: streaming them value by value
// costs a device read per value, several times what decoding them costs. The blocks keep a
// damaged count from asking for more memory than the file holds. Colours of a spec other than
// RGB go through the stream's own reader.
void readPixelRecords(QDataStream &stream, quint32 count, QVector<PixelData> &pixels)
{
    QByteArray block;
    quint32 done = 0;
    while (done < count && stream.status() == QDataStream::Ok) {
        const int n = int(std::min<quint32>(count - done, RECORDS_PER_READ));
        block.resize(n * RECORD_SIZE);
        if (stream.readRawData(block.data(), block.size()) != block.size()) {
            stream.setStatus(QDataStream::ReadPastEnd);
            return;
        }
        if (done == 0)
            pixels.reserve(int(std::min<quint32>(count, quint32(n) * 16)));
        const auto *p = reinterpret_cast<const uchar *>(block.constData());
        for (int i = 0; i < n; ++i, p += RECORD_SIZE) {
            PixelData pixel;
            pixel.universe = qFromBigEndian<qint32>(p);
            pixel.channel = qFromBigEndian<qint32>(p + 4);
            pixel.position = QPointF(doubleAt(p + 8), doubleAt(p + 16));
            const uchar *c = p + 24;
            const auto spec = QColor::Spec(qint8(c[0]));
            if (spec == QColor::Rgb) {
                pixel.color = QColor::fromRgba64(
                        qFromBigEndian<quint16>(c + 3), qFromBigEndian<quint16>(c + 5),
                        qFromBigEndian<quint16>(c + 7), qFromBigEndian<quint16>(c + 1));
            } else if (spec != QColor::Invalid) {
                QDataStream colour(QByteArray::fromRawData(reinterpret_cast<const char *>(c), 11));
                colour.setVersion(stream.version());
                colour >> pixel.color;
            }
            pixel.channelsPerPixel = qFromBigEndian<qint32>(p + 35);
            pixel.selected = p[39] != 0;
            pixels.append(pixel);
        }
        done += quint32(n);
    }
}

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
    if (stream.byteOrder() == QDataStream::BigEndian
        && stream.floatingPointPrecision() == QDataStream::DoublePrecision
        && stream.version() >= QDataStream::Qt_4_0) {
        readPixelRecords(stream, count, group.pixels);
    } else {
        for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
            PixelData pixel;
            stream >> pixel;
            if (stream.status() == QDataStream::Ok)
                group.pixels.append(pixel);
        }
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
