#include "persistence/patchmaprecords.h"

#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "persistence/pixelrecords.h"

namespace {

const QString mapTag = QStringLiteral("ZorPatchMap");

} // namespace

QDataStream &operator<<(QDataStream &stream, const PatchMapCollection &collection)
{
    stream << qint32(collection.currentUniverse());
    for (PatchMap *map : collection.patchMaps()) {
        stream << mapTag << qint32(map->zIndex()) << map->width() << map->height()
               << (map->gridOn() != 0) << *map->pixelBundle();
    }
    return stream;
}

QDataStream &operator>>(QDataStream &stream, PatchMapCollection &collection)
{
    qint32 universe = 0;
    stream >> universe;
    if (stream.status() != QDataStream::Ok)
        return stream;
    collection.setCurrentUniverse(universe);
    QString tag;
    stream >> tag;
    while (tag == mapTag && stream.status() == QDataStream::Ok) {
        qint32 z = 0;
        double width = 0;
        double height = 0;
        bool gridOn = false;
        stream >> z >> width >> height >> gridOn;
        if (stream.status() != QDataStream::Ok)
            break;
        emit collection.createPatchMap(z, width, height, gridOn);
        PatchMap *map = collection.findPatchMap(z);
        if (!map)
            break;
        stream >> *map->pixelBundle();
        tag.clear();
        stream >> tag;
    }
    return stream;
}
