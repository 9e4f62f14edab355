#pragma once

#include "core/patchdata.h"
#include "persistence/streamfile.h"

#include <QString>

// The patch file (.zorpatch): a header of magic number and format version, then the whole
// patch as a version 17 data stream.
class PatchFile
{
public:
    static constexpr qint32 MAGIC = 0x08D3C7A2;
    static constexpr qint32 VERSION = 100;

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
        Damaged
    };

    // Why a read failed, in the interface's language, for a message that names the file.
    static QString statusText(Status status);

    // Writes the file as a whole or not at all: an existing file is replaced only once the new
    // one is complete, so a failed save never destroys the last good copy.
    static bool save(const QString &path, const PatchData &patch, WriteStatus *status = nullptr);
    // Reads the file into an empty patch. Where the header check fails, the patch stays empty.
    static Status read(const QString &path, PatchData &patch);
};
