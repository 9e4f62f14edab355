#pragma once

#include "persistence/streamfile.h"

#include <QString>

struct PatchData;

// The patch file (.zorpatch): a header of magic number and format version, then the whole
// patch as a version 17 data stream.
class PatchFile
{
public:
    static constexpr qint32 MAGIC = 0x08D3C7A2;
    static constexpr qint32 VERSION = 100;
    // A pixel record takes 40 bytes; the rest leaves room for map and group records.
    static constexpr qint64 MAX_FILE_BYTES = 4000000LL * 40 + 16 * 1024 * 1024;

    enum Status {
        Ok = 0,
        // The file could not be opened for reading.
        CannotRead,
        // Its header is not a patch file's.
        NotPatchFile,
        // A patch file of an older format.
        WrongVersion,
        // The header is right but the body is truncated or damaged. The patch then holds what
        // was read before the damage, which is no patch to show: callers drop it.
        Damaged,
        // The path names a directory, a pipe, a device or anything else but a plain file;
        // nothing was opened, so nothing can block.
        NotRegularFile,
        // The file is larger than a patch of PatchLimits::MAX_PIXELS pixels can be.
        TooLarge,
        // The file stores a value the editor cannot use (see readPatchBody).
        Refused
    };

    // Why a read failed, in the interface's language, for a message that names the file.
    static QString statusText(Status status);

    // Writes the file as a whole or not at all: an existing file is replaced only once the new
    // one is complete, so a failed save never destroys the last good copy.
    static bool save(const QString &path, const PatchData &patch, WriteStatus *status = nullptr);
    // Reads the file. The patch is replaced only when the status is Ok or Damaged; for any
    // other status it stays as it was. Where reason is given, it receives statusText and,
    // where the file's fault can be named (a refused value, the size), a sentence on it;
    // empty for Ok.
    static Status read(const QString &path, PatchData &patch, QString *reason = nullptr);
};
