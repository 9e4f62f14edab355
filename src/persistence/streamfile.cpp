#include "persistence/streamfile.h"

#include <QSaveFile>

bool writeStreamFile(const QString &path, qint32 magic, qint32 version,
                     const std::function<void(QDataStream &)> &writeBody, QString *error)
{
    QSaveFile file(path);
    const auto fail = [&file, error] {
        if (error)
            *error = file.errorString();
        // Removes the temporary file the data went to.
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    QDataStream stream(&file);
    stream << magic << version;
    stream.setVersion(17);
    writeBody(stream);
    if (stream.status() != QDataStream::Ok)
        return fail();
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
