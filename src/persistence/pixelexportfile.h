#pragma once

#include <QString>

struct PatchData;

// The pixel export file (.zorpixel) for lighting controllers: a header of magic number and
// format version, then the pixel array of all maps as a version 17 data stream.
class PixelExportFile
{
public:
    static constexpr qint32 MAGIC = 0x01A8776B;
    static constexpr qint32 VERSION = 100;
    // No export is larger: controllers read the file whole.
    static constexpr quint64 MAX_BYTES = 4ULL * 1024 * 1024 * 1024;

    // The size of the file the patch exports to, header included; the largest quint64 where
    // the figure itself would not fit.
    static quint64 fileBytes(const PatchData &patch);

    // Writes the file, replacing an existing one only once the new one is complete. The size
    // is computed first: above MAX_BYTES, or above the free space of the target's file
    // system, nothing is written. Where writing fails part way (the disk fills up), the
    // partial file is removed and an earlier file stays as it was. On failure, problem receives a
    // translated sentence for the user with the size and the reason.
    static bool write(const QString &path, const PatchData &patch, QString *problem = nullptr);
    // The same, measured against the given free space rather than the file system's. The
    // space may change between the measurement and the write; this is how that case is run.
    static bool writeWithin(const QString &path, const PatchData &patch, qint64 bytesAvailable,
                            QString *problem = nullptr);
};
