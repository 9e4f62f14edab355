#pragma once

#include <QString>

class PatchMapCollection;

// The patch file (.zorpatch): a header of magic number and format version, then the whole
// patch as a version 17 data stream.
class PatchFile
{
public:
    static constexpr qint32 MAGIC = 0x08D3C7A2;
    static constexpr qint32 VERSION = 100;

    // Writes the file as a whole or not at all: an existing file is replaced only once the new
    // one is complete, so a failed save never destroys the last good copy.
    static bool save(const QString &path, const PatchMapCollection &collection);
    // A file that cannot be read or fails its header check leaves the collection untouched;
    // otherwise the collection is cleared and refilled from the file, as far as it is intact.
    static bool open(const QString &path, PatchMapCollection &collection);
};
