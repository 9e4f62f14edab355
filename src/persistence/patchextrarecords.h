#pragma once

#include "persistence/pixelrecords.h"

#include <QDataStream>

struct PatchData;

// What the patch file holds beyond the maps, in one tagged block after the last map record:
// the strips' colour orders and the layers' names and flags. A reader that knows only map
// records stops at the block's tag and still has every map. The block is written only when a
// value differs from its default, so a patch that uses none stays byte for byte as before.
//
// Layout: the tag "ZorPatchExtras", a format number (quint32, 1), the number of sections, and
// per section its name and its data as a byte array. Sections this reader does not know are
// skipped, so a later editor can add one without breaking this one.
namespace PatchExtraRecords {

extern const QString TAG;

bool needed(const PatchData &patch);
void write(QDataStream &stream, const PatchData &patch);
// Reads the block after its tag into the maps and groups already read. A value the editor
// cannot use (an unknown colour order, a name beyond MAX_NAME_LENGTH, a section longer than
// what is left, an entry for a map or group the file does not hold) is refused through the
// check; nothing of the block is applied then.
void read(QDataStream &stream, PatchData &patch, RecordCheck &check);

constexpr int MAX_NAME_LENGTH = 256;

} // namespace PatchExtraRecords
