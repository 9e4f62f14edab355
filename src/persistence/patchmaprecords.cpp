/*
 * Writes and reads the body of a patch as a run of tagged map records. As no count is stored, the
 * reader goes on until the data ends and reports trouble through the stream's status alone.
 */
#include "persistence/patchmaprecords.h"

#include "persistence/pixelrecords.h"

namespace {

const QString mapTag = QStringLiteral("ZorPatchMap");

} // namespace

QDataStream &operator<<(QDataStream &stream, const PatchData &patch)
{
    stream << qint32(patch.currentUniverse);
    for (auto it = patch.maps.cbegin(); it != patch.maps.cend(); ++it) {
        const MapData &map = it.value();
        stream << mapTag << qint32(it.key()) << map.width << map.height << map.gridOn;
        writeBundle(stream, map.groups);
    }
    return stream;
}

QDataStream &operator>>(QDataStream &stream, PatchData &patch)
{
    qint32 universe = 0;
    stream >> universe;
    if (stream.status() != QDataStream::Ok)
        return stream;
    patch.currentUniverse = universe;
    while (!stream.atEnd() && stream.status() == QDataStream::Ok) {
        QString tag;
        stream >> tag;
        if (stream.status() != QDataStream::Ok)
            break;
        if (tag != mapTag) {
            // Without this the loop would end with the status still Ok and foreign data would pass
            // for a whole body.
            stream.setStatus(QDataStream::ReadCorruptData);
            break;
        }
        MapData map;
        qint32 z = 0;
        stream >> z >> map.width >> map.height >> map.gridOn;
        if (stream.status() != QDataStream::Ok)
            break;
        map.z = z;
        // For a repeated z the first record's size and grid setting stay; only the groups are
        // added.
        auto existing = patch.maps.find(z);
        if (existing == patch.maps.end())
            existing = patch.maps.insert(z, map);
        readBundle(stream, existing->groups);
    }
    return stream;
}
