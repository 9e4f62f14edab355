#include "persistence/streamfile.h"

#include <QSaveFile>

namespace {

// The file engine reports a write that ran out of space (ENOSPC) as a resource error.
WriteStatus failure(const QSaveFile &file)
{
    return file.error() == QFileDevice::ResourceError ? WriteStatus::DiskFull
                                                       : WriteStatus::CannotWrite;
}

} // namespace

bool writeStreamFile(const QString &path, qint32 magic, qint32 version,
                     const std::function<void(QDataStream &)> &writeBody, WriteStatus *status)
{
    WriteStatus dummy;
    WriteStatus &result = status ? *status : dummy;
    result = WriteStatus::Written;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result = failure(file);
        return false;
    }
    QDataStream stream(&file);
    stream << magic << version;
    stream.setVersion(17);
    writeBody(stream);
    if (stream.status() != QDataStream::Ok || file.error() != QFileDevice::NoError) {
        result = failure(file);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        result = failure(file);
        return false;
    }
    return true;
}
