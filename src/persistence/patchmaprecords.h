#pragma once

#include <QDataStream>

class PatchMapCollection;

// The body of a patch file after its header: the universe counter, then one record per map in
// ascending z order, each with its pixel bundle; nothing marks the end.
QDataStream &operator<<(QDataStream &stream, const PatchMapCollection &collection);
// Restores the counter and has the UI re-create every stored map (the collection's
// createPatchMap signal) before its pixels are read into it. The collection is not cleared.
QDataStream &operator>>(QDataStream &stream, PatchMapCollection &collection);
