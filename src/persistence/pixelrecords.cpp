#include "persistence/pixelrecords.h"

#include "core/patchlimits.h"

#include <QCoreApplication>

#include <cmath>

namespace {

const QString bundleTag = QStringLiteral("ZorPixelBundle");
const QString groupTag = QStringLiteral("ZorUniversePixels");

QString tr(const char *text)
{
    return QCoreApplication::translate("PatchFile", text);
}

bool usableCoordinate(double c)
{
    return std::isfinite(c) && std::fabs(c) <= PatchLimits::MAX_COORDINATE;
}

// A colour as the stream stores it: a spec byte, then alpha, three components and padding.
// The stream's own reader keeps any spec byte, so an unknown one would come back as a colour
// no part of the editor can draw or write again as it was.
void readColor(QDataStream &stream, QColor &color, RecordCheck &check)
{
    char raw[11];
    if (stream.readRawData(raw, int(sizeof raw)) != int(sizeof raw)) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return;
    }
    const qint8 spec = qint8(raw[0]);
    if (spec < qint8(QColor::Invalid) || spec > qint8(QColor::ExtendedRgb)) {
        check.refuse(stream, tr("A colour has the unknown kind %1.").arg(int(spec)));
        return;
    }
    QDataStream colorStream(QByteArray::fromRawData(raw, int(sizeof raw)));
    colorStream.setVersion(stream.version());
    colorStream >> color;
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

void readPixel(QDataStream &stream, PixelData &pixel, RecordCheck &check)
{
    qint32 universe = -1;
    qint32 channel = -1;
    qint32 channelsPerPixel = 3;
    stream >> universe >> channel >> pixel.position;
    readColor(stream, pixel.color, check);
    stream >> channelsPerPixel >> pixel.selected;
    if (stream.status() != QDataStream::Ok)
        return;
    const QPointF p = pixel.position;
    if (!usableCoordinate(p.x()) || !usableCoordinate(p.y())) {
        check.refuse(stream,
                     tr("A pixel lies at (%1, %2), beyond the %3 units a map reaches.")
                             .arg(p.x())
                             .arg(p.y())
                             .arg(PatchLimits::MAX_COORDINATE, 0, 'f', 0));
        return;
    }
    if (channel < 0 || channel >= PatchLimits::DMX_CHANNELS) {
        check.refuse(stream,
                     tr("A pixel starts at channel %1; channels run from 0 to 511.").arg(channel));
        return;
    }
    if (channelsPerPixel < 1 || channelsPerPixel > PatchLimits::DMX_CHANNELS) {
        check.refuse(
                stream,
                tr("A pixel takes %1 channels; a pixel takes 1 to 512.").arg(channelsPerPixel));
        return;
    }
    pixel.universe = universe;
    pixel.channel = channel;
    pixel.channelsPerPixel = channelsPerPixel;
}

QDataStream &operator<<(QDataStream &stream, const GroupData &group)
{
    stream << groupTag << qint32(group.channelsPerPixel) << qint32(group.channelsPerUniverse)
           << group.flag << qint32(group.universe) << quint32(group.pixels.size());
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
    qint32 channelsPerUniverse = 512;
    qint32 universe = -1;
    quint32 count = 0;
    stream >> channelsPerPixel >> channelsPerUniverse >> group.flag >> universe >> count;
    if (stream.status() != QDataStream::Ok)
        return;
    if (channelsPerUniverse < 0) {
        check.refuse(stream,
                     tr("A universe holds %1 channels; a count cannot be negative.")
                             .arg(channelsPerUniverse));
        return;
    }
    group.channelsPerPixel = channelsPerPixel;
    // Earlier versions recorded the typed capacity, such as 600; a universe holds 512.
    group.channelsPerUniverse = qMin(int(channelsPerUniverse), PatchLimits::DMX_CHANNELS);
    group.universe = universe;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        if (check.pixelsLeft <= 0) {
            check.refuse(stream,
                         tr("The patch holds more than %1 pixels.").arg(PatchLimits::MAX_PIXELS));
            break;
        }
        PixelData pixel;
        readPixel(stream, pixel, check);
        if (stream.status() == QDataStream::Ok) {
            group.pixels.append(pixel);
            --check.pixelsLeft;
        }
    }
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
