/*
 * Builds the whole cell array in memory first, then has writeStreamFile put it behind the header.
 */
#include "persistence/pixelexportfile.h"

#include "persistence/pixelarray3d.h"
#include "persistence/streamfile.h"

bool PixelExportFile::write(const QString &path, const PatchData &patch, WriteStatus *status)
{
    const PixelArray3D array = PixelArray3D::fromPatch(patch);
    return writeStreamFile(
            path, MAGIC, VERSION, [&array](QDataStream &stream) { stream << array; }, status);
}
