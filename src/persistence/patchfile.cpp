#include "persistence/patchfile.h"

#include "core/patchdata.h"
#include "core/patchlimits.h"
#include "persistence/patchmaprecords.h"
#include "persistence/streamfile.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

// A class scope, so that the translation tools find the context: they skip a free tr().
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(PatchFile)
};

} // namespace

bool PatchFile::save(const QString &path, const PatchData &patch, WriteStatus *status)
{
    return writeStreamFile(
            path, MAGIC, VERSION, [&patch](QDataStream &stream) { stream << patch; }, status);
}

PatchFile::Status PatchFile::read(const QString &path, PatchData &patch, QString *reason)
{
    QString detail;
    const auto finish = [&](Status status) {
        if (reason)
            *reason = detail.isEmpty() ? statusText(status)
                                       : statusText(status) + QLatin1Char(' ') + detail;
        return status;
    };

    // Checked before opening: opening a pipe for reading waits for a writer.
    const QFileInfo info(path);
    if (!info.exists())
        return finish(CannotRead);
    if (!info.isFile())
        return finish(NotRegularFile);
    if (info.size() > MAX_FILE_BYTES) {
        detail = Texts::tr("It has %1 bytes; a patch of %2 pixels takes at most %3.")
                         .arg(QLocale().toString(info.size()))
                         .arg(QLocale().toString(PatchLimits::MAX_PIXELS))
                         .arg(QLocale().toString(MAX_FILE_BYTES));
        return finish(TooLarge);
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return finish(CannotRead);
    if (file.isSequential())
        return finish(NotRegularFile);
    // Read whole and streamed from memory: a stream on the file goes through the device for
    // every value, which costs more than the values themselves. The size is bounded above.
    const QByteArray bytes = file.readAll();
    file.close();
    QDataStream stream(bytes);
    qint32 magic = 0;
    qint32 version = 0;
    stream >> magic >> version;
    if (stream.status() != QDataStream::Ok || magic != MAGIC)
        return finish(NotPatchFile);
    // Unsigned: a negative stored version counts as a newer one.
    if (quint32(version) < quint32(VERSION))
        return finish(WrongVersion);
    stream.setVersion(17);
    PatchData read;
    RecordCheck check;
    check.pixelsLeft = PatchLimits::MAX_PIXELS;
    readPatchBody(stream, read, check);
    if (check.refused()) {
        detail = check.refusal;
        return finish(Refused);
    }
    patch = read;
    return finish(stream.status() == QDataStream::Ok ? Ok : Damaged);
}

QString PatchFile::statusText(Status status)
{
    switch (status) {
    case Ok:
        return QString();
    case CannotRead:
        return QCoreApplication::translate("PatchFile",
                                           "The file cannot be read. It may be missing, a folder, "
                                           "or not readable for you.");
    case NotPatchFile:
        return QCoreApplication::translate("PatchFile", "The file is not a patch file.");
    case WrongVersion:
        return QCoreApplication::translate("PatchFile",
                                           "The patch file is of an older format version that "
                                           "this editor does not read.");
    case Damaged:
        return QCoreApplication::translate("PatchFile", "The patch file is truncated or damaged.");
    case NotRegularFile:
        return Texts::tr("This is not a plain file (it is a folder, a pipe or a device).");
    case TooLarge:
        return Texts::tr("The file is larger than any patch the editor can hold.");
    case Refused:
        return Texts::tr("The file holds values the editor cannot use.");
    }
    return QString();
}
