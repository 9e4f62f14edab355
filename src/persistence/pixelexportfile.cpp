/*
 * Builds a pixel array from a patch, works out the file size from it and writes the file only if
 * that size passes two limits. write() measures the free space on the target's file system and
 * hands it to writeWithin(), which checks the fixed maximum first, then the space, and only then
 * streams the array. Failures go through one helper that fills in the optional message and returns
 * false.
 */
#include "persistence/pixelexportfile.h"

#include "persistence/pixelarray3d.h"
#include "persistence/streamfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

namespace {

// A class scope, so that the translation tools find the context: they skip a free tr().
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(PixelExportFile)
};

// Magic number and format version at 4 bytes each, which streamBytes() leaves out.
constexpr quint64 HEADER_BYTES = 8;

QString sizeText(quint64 bytes)
{
    // The largest quint64 marks a size that would not fit, so the text names the export limit
    // instead of a figure.
    if (bytes == std::numeric_limits<quint64>::max())
        return Texts::tr("more than %1")
                .arg(QLocale().formattedDataSize(qint64(PixelExportFile::MAX_BYTES)));
    // formattedDataSize() takes a signed number; without the clamp a larger value would turn
    // negative.
    if (bytes > quint64(std::numeric_limits<qint64>::max()))
        bytes = quint64(std::numeric_limits<qint64>::max());
    return QLocale().formattedDataSize(qint64(bytes));
}

} // namespace

quint64 PixelExportFile::fileBytes(const PatchData &patch)
{
    const quint64 body = PixelArray3D::fromPatch(patch).streamBytes();
    // Adds the header only where the sum cannot wrap round: a body of 100 bytes gives 108, the
    // largest quint64 stays as it is.
    return body > std::numeric_limits<quint64>::max() - HEADER_BYTES ? body : body + HEADER_BYTES;
}

bool PixelExportFile::write(const QString &path, const PatchData &patch, QString *problem)
{
    // Asks about the directory, since the file itself may not exist yet.
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    // An unknown file system leaves the judgement to the write itself.
    const qint64 available = storage.isValid() ? storage.bytesAvailable() : -1;
    return writeWithin(path, patch, available, problem);
}

bool PixelExportFile::writeWithin(const QString &path, const PatchData &patch,
                                  qint64 bytesAvailable, QString *problem)
{
    const PixelArray3D array = PixelArray3D::fromPatch(patch);
    const quint64 body = array.streamBytes();
    const quint64 bytes = body == std::numeric_limits<quint64>::max() ? body : body + HEADER_BYTES;
    const auto fail = [problem](const QString &why) {
        if (problem)
            *problem = why;
        return false;
    };
    if (bytes > MAX_BYTES) {
        const bool oneLayer = array.sizeZ() == 1;
        QString text = (oneLayer ? Texts::tr("The export would take %1, more than the %2 an export "
                                             "may take: its pixels span %3 × %4 cells on 1 "
                                             "layer. Nothing was written.")
                                 : Texts::tr("The export would take %1, more than the %2 an export "
                                             "may take: its pixels span %3 × %4 cells on %5 "
                                             "layers. Nothing was written."))
                               .arg(sizeText(bytes), sizeText(MAX_BYTES))
                               .arg(array.sizeX())
                               .arg(array.sizeY());
        return fail(oneLayer ? text : text.arg(array.sizeZ()));
    }
    // A negative figure means the free space is unknown and skips this check; an exact fit passes.
    if (bytesAvailable >= 0 && bytes > quint64(bytesAvailable)) {
        return fail(
                Texts::tr("The export would take %1, but the disk has only %2 free. Nothing was "
                          "written.")
                        .arg(sizeText(bytes), sizeText(quint64(bytesAvailable))));
    }
    WriteStatus status = WriteStatus::Written;
    if (!writeStreamFile(
                path, MAGIC, VERSION, [&array](QDataStream &stream) { stream << array; },
                &status)) {
        return fail(Texts::tr("The export of %1 could not be written. %2")
                            .arg(sizeText(bytes), WholeFile::statusText(status)));
    }
    if (problem)
        problem->clear();
    return true;
}
