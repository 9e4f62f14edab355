#include "persistence/patchfile.h"

#include "persistence/patchmaprecords.h"
#include "persistence/streamfile.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>

bool PatchFile::save(const QString &path, const PatchData &patch, WriteStatus *status)
{
    return writeStreamFile(
            path, MAGIC, VERSION, [&patch](QDataStream &stream) { stream << patch; }, status);
}

PatchFile::Status PatchFile::read(const QString &path, PatchData &patch)
{
    patch = PatchData();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return CannotRead;
    // Read whole and streamed from memory: a stream on the file goes through the device for
    // every value, which costs more than the values themselves.
    const QByteArray bytes = file.readAll();
    file.close();
    QDataStream stream(bytes);
    qint32 magic = 0;
    qint32 version = 0;
    stream >> magic >> version;
    if (stream.status() != QDataStream::Ok || magic != MAGIC)
        return NotPatchFile;
    // Unsigned: a negative stored version counts as a newer one.
    if (quint32(version) < quint32(VERSION))
        return WrongVersion;
    stream.setVersion(17);
    stream >> patch;
    return stream.status() == QDataStream::Ok ? Ok : Damaged;
}

QString PatchFile::statusText(Status status)
{
    switch (status) {
    case Ok:
        return QString();
    case CannotRead:
        return QCoreApplication::translate("PatchFile", "The file cannot be read.");
    case NotPatchFile:
        return QCoreApplication::translate("PatchFile", "The file is not a patch file.");
    case WrongVersion:
        return QCoreApplication::translate("PatchFile",
                                           "The patch file is of an older, unsupported version.");
    case Damaged:
        return QCoreApplication::translate("PatchFile", "The patch file is truncated or damaged.");
    }
    return QString();
}
