#pragma once

#include "persistence/pixelrecords.h"

#include <QDataStream>

struct PatchData;

// The body of a patch file after its header: the universe counter, then one record per map in
// ascending z order, each with its pixel bundle; then, where the patch uses them, the extra
// block of colour orders and layer names (patchextrarecords.h). Nothing marks the end.
QDataStream &operator<<(QDataStream &stream, const PatchData &patch);
// Reads the counter and every map record up to the end of the data. A map stored twice is
// merged into its first record. The stream's status tells whether the body was whole: it is
// Ok only when the data ended exactly after a complete map record. A value the editor cannot
// use (a z outside 0 to 99, a map size that is not finite or beyond the coordinate limit, a
// counter outside 0 to 2^30, and what the pixel records refuse) is written to the check and
// ends the reading.
void readPatchBody(QDataStream &stream, PatchData &patch, RecordCheck &check);
