#pragma once

#include "core/patchdata.h"
#include "persistence/streamfile.h"

#include <QString>

// The pixel export file (.zorpixel) for lighting controllers: a header of magic number and
// format version, then the pixel array of all maps as a version 17 data stream.
class PixelExportFile
{
public:
    static constexpr qint32 MAGIC = 0x01A8776B;
    static constexpr qint32 VERSION = 100;

    // Replaces an existing file only once the new one is complete.
    static bool write(const QString &path, const PatchData &patch, WriteStatus *status = nullptr);
};
