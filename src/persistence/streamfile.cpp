#include "persistence/streamfile.h"

#include <QSaveFile>

bool writeStreamFile(const QString &path, qint32 magic, qint32 version,
                     const std::function<void(QDataStream &)> &writeBody)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream stream(&file);
    stream << magic << version;
    stream.setVersion(17);
    writeBody(stream);
    if (stream.status() != QDataStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
