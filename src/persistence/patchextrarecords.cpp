/*
 * Stores the values of a patch that lie outside its map and pixel records as named sections in one
 * block, and reads them back into maps and groups that already exist. Each section is built as its
 * own byte array on writing and decoded through a stream of its own on reading, so a bad section
 * cannot run on into the next. The map records must be read first, because entries are matched to
 * them by z and universe.
 */
#include "persistence/patchextrarecords.h"

#include "core/patchdata.h"
#include "core/patchlimits.h"

#include <QBuffer>
#include <QCoreApplication>

namespace {

// A class scope, so that the translation tools find the context: they skip a free tr().
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(PatchFile)
};

constexpr quint32 FORMAT = 1;
const QString groupTypesSection = QStringLiteral("groupTypes");
const QString layersSection = QStringLiteral("layers");
// Far more than the two sections there are; a count beyond it is damage, not data.
constexpr quint32 MAX_SECTIONS = 64;
constexpr int MAX_SECTION_NAME = 64;

// Entry sizes as the stream writes them, for bounding a count by the bytes that hold it.
constexpr qint64 GROUP_TYPE_ENTRY = 4 + 4 + 1 + 1;
// The least an entry takes: z, the name's length and two flags. An empty or null name adds no
// bytes after its length, so the bound never turns away a true count.
constexpr qint64 LAYER_ENTRY_MIN = 4 + 4 + 1 + 1;

// Empty when every group has the default type, which write takes as the sign to leave the section
// out. The groups are gathered first because their number goes ahead of the entries.
QByteArray groupTypes(const PatchData &patch)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    QVector<const GroupData *> typed;
    QVector<int> zs;
    for (const MapData &map : patch.maps) {
        for (const GroupData &group : map.groups) {
            if (!group.hasDefaultType()) {
                typed.append(&group);
                zs.append(map.z);
            }
        }
    }
    if (typed.isEmpty())
        return bytes;
    out << quint32(typed.size());
    for (int i = 0; i < typed.size(); ++i)
        out << qint32(zs.at(i)) << qint32(typed.at(i)->universe) << quint8(typed.at(i)->colourOrder)
            << typed.at(i)->whiteFirst;
    return bytes;
}

// The count precedes the entries, so the maps are passed over twice; both passes must use the same
// test.
QByteArray layers(const PatchData &patch)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    quint32 count = 0;
    for (const MapData &map : patch.maps)
        count += map.hasDefaultLayerState() ? 0 : 1;
    if (count == 0)
        return bytes;
    out << count;
    for (const MapData &map : patch.maps) {
        if (!map.hasDefaultLayerState())
            out << qint32(map.z) << map.name << map.hidden << map.locked;
    }
    return bytes;
}

// A string whose stored length is checked before anything is allocated for it.
bool readBoundedString(QDataStream &stream, int maxChars, QString &text)
{
    quint32 bytes = 0;
    stream >> bytes;
    if (stream.status() != QDataStream::Ok)
        return false;
    // This has to come before the length check, which would turn the marker away as an odd length.
    if (bytes == 0xffffffffu) { // a null string
        text.clear();
        return true;
    }
    // Two bytes per character: with a limit of 64, a length of 128 passes, while 130 or an odd 7
    // is marked corrupt before the buffer is made.
    if (bytes % 2 != 0 || bytes > quint32(maxChars) * 2) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    QByteArray raw(int(bytes), Qt::Uninitialized);
    if (stream.readRawData(raw.data(), raw.size()) != raw.size()) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    text.resize(raw.size() / 2);
    // UTF-16 with the high byte first, the stream's default order: the bytes 0x00 0x41 become
    // 0x0041, the letter A. The casts to uchar keep a byte above 0x7f from being sign-extended
    // into the high half.
    for (int i = 0; i < text.size(); ++i)
        text[i] = QChar(ushort(uchar(raw.at(2 * i)) << 8 | uchar(raw.at(2 * i + 1))));
    return true;
}

qint64 bytesLeft(QDataStream &stream)
{
    return stream.device() ? stream.device()->bytesAvailable() : 0;
}

// Returns false for a refused value and for cut-off data alike; read tells them apart by the
// check. Refusals are reported on outer, the stream of the file, since in covers just this
// section's bytes.
bool readGroupTypes(QDataStream &in, PatchData &patch, RecordCheck &check, QDataStream &outer)
{
    quint32 count = 0;
    in >> count;
    // A count must fit the bytes that remain: with 20 left, 2 entries of 10 bytes pass and 3 do
    // not. The product is taken in 64 bits, so even the largest count cannot wrap round.
    if (in.status() != QDataStream::Ok || qint64(count) * GROUP_TYPE_ENTRY > bytesLeft(in))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        qint32 z = 0;
        qint32 universe = 0;
        quint8 order = 0;
        bool whiteFirst = false;
        in >> z >> universe >> order >> whiteFirst;
        if (in.status() != QDataStream::Ok)
            return false;
        if (order >= COLOUR_ORDER_COUNT) {
            check.refuse(outer,
                         Texts::tr("A universe has the unknown colour order %1.").arg(order));
            return false;
        }
        auto map = patch.maps.find(z);
        auto group = map == patch.maps.end() ? QMap<int, GroupData>::iterator()
                                             : map->groups.find(universe);
        if (map == patch.maps.end() || group == map->groups.end()) {
            check.refuse(outer,
                         Texts::tr("A colour order names universe %1 on map %2, which the file "
                                   "does not hold.")
                                 .arg(universe)
                                 .arg(z));
            return false;
        }
        group->colourOrder = ColourOrder(order);
        group->whiteFirst = whiteFirst;
    }
    return true;
}

bool readLayers(QDataStream &in, PatchData &patch, RecordCheck &check, QDataStream &outer)
{
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || qint64(count) * LAYER_ENTRY_MIN > bytesLeft(in))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        qint32 z = 0;
        in >> z;
        QString name;
        if (!readBoundedString(in, PatchExtraRecords::MAX_NAME_LENGTH, name)) {
            if (in.status() == QDataStream::ReadCorruptData)
                check.refuse(outer,
                             Texts::tr("A layer's name is longer than %1 characters.")
                                     .arg(PatchExtraRecords::MAX_NAME_LENGTH));
            return false;
        }
        bool hidden = false;
        bool locked = false;
        in >> hidden >> locked;
        if (in.status() != QDataStream::Ok)
            return false;
        auto map = patch.maps.find(z);
        if (map == patch.maps.end()) {
            check.refuse(outer,
                         Texts::tr("A layer name belongs to map %1, which the file does not "
                                   "hold.")
                                 .arg(z));
            return false;
        }
        map->name = name;
        map->hidden = hidden;
        map->locked = locked;
    }
    return true;
}

} // namespace

namespace PatchExtraRecords {

const QString TAG = QStringLiteral("ZorPatchExtras");

// Uses the same two tests that groupTypes and layers select by, so a true result means write has
// at least one section to store.
bool needed(const PatchData &patch)
{
    for (const MapData &map : patch.maps) {
        if (!map.hasDefaultLayerState())
            return true;
        for (const GroupData &group : map.groups) {
            if (!group.hasDefaultType())
                return true;
        }
    }
    return false;
}

void write(QDataStream &stream, const PatchData &patch)
{
    QVector<QPair<QString, QByteArray>> sections;
    const QByteArray types = groupTypes(patch);
    if (!types.isEmpty())
        sections.append({groupTypesSection, types});
    const QByteArray names = layers(patch);
    if (!names.isEmpty())
        sections.append({layersSection, names});
    stream << TAG << FORMAT << quint32(sections.size());
    for (const auto &section : sections)
        stream << section.first << section.second;
}

void read(QDataStream &stream, PatchData &patch, RecordCheck &check)
{
    quint32 format = 0;
    quint32 count = 0;
    stream >> format >> count;
    if (stream.status() != QDataStream::Ok)
        return;
    if (format != FORMAT || count > MAX_SECTIONS) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    // Applied to a copy: a block refused halfway leaves nothing of itself behind.
    PatchData extended = patch;
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        if (!readBoundedString(stream, MAX_SECTION_NAME, name))
            return;
        quint32 size = 0;
        stream >> size;
        if (stream.status() != QDataStream::Ok)
            return;
        if (qint64(size) > bytesLeft(stream)) {
            stream.setStatus(QDataStream::ReadPastEnd);
            return;
        }
        QByteArray data(int(size), Qt::Uninitialized);
        if (stream.readRawData(data.data(), data.size()) != data.size()) {
            stream.setStatus(QDataStream::ReadPastEnd);
            return;
        }
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        in.setVersion(stream.version());
        bool whole = true;
        // The section's bytes are already taken from the stream, so skipping an unknown name
        // leaves the stream at the next section.
        if (name == groupTypesSection)
            whole = readGroupTypes(in, extended, check, stream);
        else if (name == layersSection)
            whole = readLayers(in, extended, check, stream);
        else
            continue; // a later editor's section
        // Asked before the damage test, since a refusal also makes whole false and would otherwise
        // be reported as corrupt data.
        if (check.refused())
            return;
        // Bytes left over are damage too: a groupTypes section of 24 bytes whose count says 1 is
        // read up to byte 14 and leaves 10.
        if (!whole || !in.atEnd()) {
            stream.setStatus(QDataStream::ReadCorruptData);
            return;
        }
    }
    patch = extended;
}

} // namespace PatchExtraRecords
