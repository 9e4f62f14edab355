/*
 * Writes the header and the caller's body through one stream, and commits the file only if the
 * stream is still good.
 */
#include "persistence/streamfile.h"

bool writeStreamFile(const QString &path, qint32 magic, qint32 version,
                     const std::function<void(QDataStream &)> &writeBody, WriteStatus *status)
{
    WholeFile file(path);
    bool written = file.open();
    if (written) {
        QDataStream stream(&file);
        stream << magic << version;
        stream.setVersion(17);
        writeBody(stream);
        written = stream.status() == QDataStream::Ok && file.commit();
    }
    // A stream can fail while the file itself reports no error; that case becomes CannotWrite, so
    // failure never reads as Written.
    if (status)
        *status = written ? WriteStatus::Written
                          : (file.status() == WriteStatus::Written ? WriteStatus::CannotWrite
                                                                   : file.status());
    return written;
}
