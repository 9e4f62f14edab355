#include "persistence/streamfile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>

namespace {

// Called right after the failing call, while errno still tells why. A buffered write that
// ran out of space may come back as a plain write error, so the room left on the disk is
// asked as well.
WriteStatus failure(const QSaveFile &file, const QString &path)
{
    const int cause = errno;
    if (file.error() == QFileDevice::ResourceError || cause == ENOSPC)
        return WriteStatus::DiskFull;
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    if (storage.isValid() && storage.isReady() && !storage.isReadOnly()
        && storage.bytesAvailable() == 0)
        return WriteStatus::DiskFull;
    return WriteStatus::CannotWrite;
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
        result = failure(file, path);
        return false;
    }
    QDataStream stream(&file);
    stream << magic << version;
    stream.setVersion(17);
    writeBody(stream);
    if (stream.status() != QDataStream::Ok || file.error() != QFileDevice::NoError) {
        result = failure(file, path);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        result = failure(file, path);
        return false;
    }
    return true;
}
