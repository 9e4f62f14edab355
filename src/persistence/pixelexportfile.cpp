#include "persistence/pixelexportfile.h"

#include "persistence/pixelarray3d.h"

#include <QDataStream>
#include <QSaveFile>

bool PixelExportFile::write(const QString &path, const PatchMapCollection &collection)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream stream(&file);
    stream << MAGIC << VERSION;
    stream.setVersion(17);
    stream << PixelArray3D::fromCollection(collection);
    if (stream.status() != QDataStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
