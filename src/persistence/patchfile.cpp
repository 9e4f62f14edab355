#include "persistence/patchfile.h"

#include "patchmap/patchmapcollection.h"
#include "persistence/patchmaprecords.h"
#include "persistence/streamfile.h"

#include <QDataStream>
#include <QFile>

bool PatchFile::save(const QString &path, const PatchMapCollection &collection)
{
    return writeStreamFile(path, MAGIC, VERSION,
                           [&collection](QDataStream &stream) { stream << collection; });
}

bool PatchFile::open(const QString &path, PatchMapCollection &collection)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream stream(&file);
    qint32 magic = 0;
    qint32 version = 0;
    stream >> magic >> version;
    if (stream.status() != QDataStream::Ok || magic != MAGIC || quint32(version) < quint32(VERSION))
        return false;
    collection.clearPatchMaps();
    stream.setVersion(17);
    stream >> collection;
    return true;
}
