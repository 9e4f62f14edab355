#include "persistence/pixelrecords.h"

#include "core/patchdata.h"
#include "core/patchlimits.h"

#include <QCoreApplication>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const QString bundleTag = QStringLiteral("ZorPixelBundle");
const QString groupTag = QStringLiteral("ZorUniversePixels");

// A class scope, so that the translation tools find the context: they skip a free tr().
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(PatchFile)
};

bool usableCoordinate(double c)
{
    return std::isfinite(c) && std::fabs(c) <= PatchLimits::MAX_COORDINATE;
}

// A pixel record as the stream writes it, all big-endian: universe and channel (qint32), the
// position (two doubles), the colour (a qint8 spec, then alpha, three components and padding as
// quint16), channels per pixel (qint32) and the selection (one byte).
constexpr int RECORD_SIZE = 4 + 4 + 16 + 11 + 4 + 1;
constexpr int RECORDS_PER_READ = 4096;

double doubleAt(const uchar *p)
{
    const quint64 bits = qFromBigEndian<quint64>(p);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The stream's own colour reader keeps any spec byte, so an unknown one would come back as a
// colour no part of the editor can draw or write again as it was. RGB, which the editor
// writes, is decoded here; the other known kinds go through the stream's reader.
bool decodeColor(const uchar *c, QColor &color, RecordCheck &check, QDataStream &stream)
{
    const qint8 spec = qint8(c[0]);
    if (spec < qint8(QColor::Invalid) || spec > qint8(QColor::ExtendedRgb)) {
        check.refuse(stream, Texts::tr("A colour has the unknown kind %1.").arg(int(spec)));
        return false;
    }
    if (spec == qint8(QColor::Rgb)) {
        color = QColor::fromRgba64(qFromBigEndian<quint16>(c + 3), qFromBigEndian<quint16>(c + 5),
                                   qFromBigEndian<quint16>(c + 7), qFromBigEndian<quint16>(c + 1));
        return true;
    }
    QDataStream colorStream(QByteArray::fromRawData(reinterpret_cast<const char *>(c), 11));
    colorStream.setVersion(stream.version());
    colorStream >> color;
    return true;
}

// One record's values, refused where the editor could not use them.
bool decodePixel(const uchar *p, PixelData &pixel, RecordCheck &check, QDataStream &stream)
{
    const qint32 universe = qFromBigEndian<qint32>(p);
    const qint32 channel = qFromBigEndian<qint32>(p + 4);
    const QPointF position(doubleAt(p + 8), doubleAt(p + 16));
    const qint32 channelsPerPixel = qFromBigEndian<qint32>(p + 35);
    if (!decodeColor(p + 24, pixel.color, check, stream))
        return false;
    if (!usableCoordinate(position.x()) || !usableCoordinate(position.y())) {
        check.refuse(stream,
                     Texts::tr("A pixel lies at (%1, %2), beyond the %3 units a map reaches.")
                             .arg(position.x())
                             .arg(position.y())
                             .arg(PatchLimits::MAX_COORDINATE, 0, 'f', 0));
        return false;
    }
    if (channel < 0 || channel >= PatchLimits::DMX_CHANNELS) {
        check.refuse(stream,
                     Texts::tr("A pixel starts at channel %1; channels run from 0 to 511.")
                             .arg(channel));
        return false;
    }
    if (channelsPerPixel < 1 || channelsPerPixel > PatchLimits::DMX_CHANNELS) {
        check.refuse(stream,
                     Texts::tr("A pixel takes %1 channels; a pixel takes 1 to 512.")
                             .arg(channelsPerPixel));
        return false;
    }
    pixel.universe = universe;
    pixel.channel = channel;
    pixel.position = position;
    pixel.channelsPerPixel = channelsPerPixel;
    pixel.selected = p[39] != 0;
    return true;
}

// The records decoded from the bytes in blocks: streaming them value by value costs a device
// read per value, several times what decoding them costs. The blocks keep a damaged count from
// asking for more memory than the file holds.
void readPixels(QDataStream &stream, quint32 count, QVector<PixelData> &pixels, RecordCheck &check)
{
    QByteArray block;
    quint32 done = 0;
    while (done < count && stream.status() == QDataStream::Ok) {
        const int n = int(std::min<quint32>(count - done, RECORDS_PER_READ));
        block.resize(n * RECORD_SIZE);
        const int got = stream.readRawData(block.data(), block.size());
        // The whole records of a short block are still checked as a record-by-record reader
        // would meet them, so that a wrong value is named before the missing end.
        const int whole = got == block.size() ? n : qMax(got, 0) / RECORD_SIZE;
        if (done == 0)
            pixels.reserve(int(std::min<quint32>(count, quint32(whole) * 16)));
        const auto *p = reinterpret_cast<const uchar *>(block.constData());
        for (int i = 0; i < whole; ++i, p += RECORD_SIZE) {
            if (check.pixelsLeft <= 0) {
                check.refuse(stream,
                             Texts::tr("The patch holds more than %1 pixels.")
                                     .arg(PatchLimits::MAX_PIXELS));
                return;
            }
            PixelData pixel;
            if (!decodePixel(p, pixel, check, stream))
                return;
            pixels.append(pixel);
            --check.pixelsLeft;
        }
        if (whole != n) {
            stream.setStatus(QDataStream::ReadPastEnd);
            return;
        }
        done += quint32(n);
    }
}

} // namespace

void RecordCheck::refuse(QDataStream &stream, const QString &why)
{
    if (refusal.isEmpty())
        refusal = why;
    stream.setStatus(QDataStream::ReadCorruptData);
}

bool readTag(QDataStream &stream, const QString &tag)
{
    quint32 bytes = 0;
    stream >> bytes;
    if (stream.status() != QDataStream::Ok)
        return false;
    const QByteArray expected(reinterpret_cast<const char *>(tag.utf16()), tag.size() * 2);
    if (bytes != quint32(expected.size())) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    QByteArray read(expected.size(), Qt::Uninitialized);
    if (stream.readRawData(read.data(), read.size()) != read.size()) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    // The text is stored big-endian; compare it character by character.
    for (int i = 0; i < tag.size(); ++i) {
        const ushort c = ushort(uchar(read.at(2 * i)) << 8 | uchar(read.at(2 * i + 1)));
        if (c != tag.at(i).unicode()) {
            stream.setStatus(QDataStream::ReadCorruptData);
            return false;
        }
    }
    return true;
}

QDataStream &operator<<(QDataStream &stream, const PixelData &pixel)
{
    stream << qint32(pixel.universe) << qint32(pixel.channel) << pixel.position << pixel.color
           << qint32(pixel.channelsPerPixel) << pixel.selected;
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const GroupData &group)
{
    stream << groupTag << qint32(group.channelsPerPixel) << qint32(group.channelsPerUniverse)
           << group.reservedFlag << qint32(group.universe) << quint32(group.pixels.size());
    for (const PixelData &pixel : group.pixels)
        stream << pixel;
    return stream;
}

void readGroup(QDataStream &stream, GroupData &group, RecordCheck &check)
{
    group = GroupData();
    if (!readTag(stream, groupTag))
        return;
    qint32 channelsPerPixel = 3;
    qint32 channelsPerUniverse = PatchLimits::DMX_CHANNELS;
    qint32 universe = -1;
    quint32 count = 0;
    stream >> channelsPerPixel >> channelsPerUniverse >> group.reservedFlag >> universe >> count;
    if (stream.status() != QDataStream::Ok)
        return;
    if (channelsPerUniverse < 0) {
        check.refuse(stream,
                     Texts::tr("A universe holds %1 channels; a count cannot be negative.")
                             .arg(channelsPerUniverse));
        return;
    }
    group.channelsPerPixel = channelsPerPixel;
    // Earlier versions recorded the typed capacity, such as 600; a universe holds 512.
    group.channelsPerUniverse = qMin(int(channelsPerUniverse), PatchLimits::DMX_CHANNELS);
    group.universe = universe;
    readPixels(stream, count, group.pixels, check);
    // A list whose reading failed is dropped whole, as the stream's own list reader does.
    if (stream.status() != QDataStream::Ok)
        group.pixels.clear();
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

void readBundle(QDataStream &stream, QMap<int, GroupData> &groups, RecordCheck &check)
{
    if (!readTag(stream, bundleTag))
        return;
    quint32 count = 0;
    stream >> count;
    QMap<int, GroupData> read;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        qint32 universe = 0;
        GroupData group;
        stream >> universe;
        readGroup(stream, group, check);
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
