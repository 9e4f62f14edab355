#pragma once

#include "core/patchdata.h"

#include <QDataStream>

// The body of a patch file after its header: the universe counter, then one record per map in
// ascending z order, each with its pixel bundle; nothing marks the end.
QDataStream &operator<<(QDataStream &stream, const PatchData &patch);
// Reads the counter and every map record up to the end of the data. A map stored twice is
// merged into its first record. The stream's status tells whether the body was whole: it is
// Ok only when the data ended exactly after a complete map record.
QDataStream &operator>>(QDataStream &stream, PatchData &patch);
