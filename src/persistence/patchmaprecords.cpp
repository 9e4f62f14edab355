/*
 * Writes and reads the body of a patch: the universe counter, the map records and, where needed,
 * the extra block. The reader loops over the records, trying the extra block's tag before the map
 * tag, and checks the counter, z and map sizes before using them. Maps go straight into the
 * caller's patch, so after damage or a refusal it holds what was read until then.
 */
#include "persistence/patchmaprecords.h"

#include "core/patchdata.h"
#include "core/patchlimits.h"
#include "persistence/patchextrarecords.h"

#include <QCoreApplication>

#include <cmath>

namespace {

const QString mapTag = QStringLiteral("ZorPatchMap");

// A class scope, so that the translation tools find the context: they skip a free tr().
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(PatchFile)
};

// Zero passes; NaN and the infinities fail at isfinite.
bool usableSize(double s)
{
    return std::isfinite(s) && s >= 0 && s <= PatchLimits::MAX_COORDINATE;
}

// True for the extra block's tag where a map record could start; the stream is left where it was
// for anything else, so that the map reader reports it as before.
bool atExtraBlock(QDataStream &stream)
{
    QIODevice *device = stream.device();
    // The tag can only be tried where the stream can go back, so on a sequential device the block
    // is not recognised.
    if (!device || device->isSequential())
        return false;
    const qint64 start = device->pos();
    if (readTag(stream, PatchExtraRecords::TAG))
        return true;
    // The failed try may have changed the status. Resetting it hides no earlier error, because
    // readPatchBody calls this only while the status is Ok.
    stream.resetStatus();
    device->seek(start);
    return false;
}

} // namespace

QDataStream &operator<<(QDataStream &stream, const PatchData &patch)
{
    stream << qint32(patch.currentUniverse);
    for (auto it = patch.maps.cbegin(); it != patch.maps.cend(); ++it) {
        const MapData &map = it.value();
        stream << mapTag << qint32(it.key()) << map.width << map.height << map.gridOn;
        writeBundle(stream, map.groups);
    }
    if (PatchExtraRecords::needed(patch))
        PatchExtraRecords::write(stream, patch);
    return stream;
}

void readPatchBody(QDataStream &stream, PatchData &patch, RecordCheck &check)
{
    qint32 universe = 0;
    stream >> universe;
    if (stream.status() != QDataStream::Ok)
        return;
    if (universe < 0 || universe > PatchLimits::MAX_UNIVERSE_COUNTER) {
        check.refuse(stream,
                     Texts::tr("The next universe is %1, outside 0 to %2.")
                             .arg(universe)
                             .arg(PatchLimits::MAX_UNIVERSE_COUNTER));
        return;
    }
    patch.currentUniverse = universe;
    while (!stream.atEnd() && stream.status() == QDataStream::Ok) {
        if (atExtraBlock(stream)) {
            PatchExtraRecords::read(stream, patch, check);
            // The block is the last thing written; anything after it is damage.
            if (stream.status() == QDataStream::Ok && !check.refused() && !stream.atEnd())
                stream.setStatus(QDataStream::ReadCorruptData);
            break;
        }
        if (!readTag(stream, mapTag))
            break;
        MapData map;
        qint32 z = 0;
        stream >> z >> map.width >> map.height >> map.gridOn;
        if (stream.status() != QDataStream::Ok)
            break;
        if (z < PatchLimits::MIN_Z || z > PatchLimits::MAX_Z) {
            check.refuse(stream,
                         Texts::tr("A map has the z index %1; maps are stacked from %2 to %3.")
                                 .arg(z)
                                 .arg(PatchLimits::MIN_Z)
                                 .arg(PatchLimits::MAX_Z));
            break;
        }
        if (!usableSize(map.width) || !usableSize(map.height)) {
            check.refuse(stream,
                         Texts::tr("Map %1 measures %2 by %3 units, beyond what a map can be.")
                                 .arg(z)
                                 .arg(map.width)
                                 .arg(map.height));
            break;
        }
        map.z = z;
        // The map is inserted before its groups are read, so a bundle cut short still leaves the
        // map in the patch. For a z stored twice, the first record's width, height and grid flag
        // stay, and the second contributes only its groups.
        auto existing = patch.maps.find(z);
        if (existing == patch.maps.end())
            existing = patch.maps.insert(z, map);
        readBundle(stream, existing->groups, check);
    }
}
