#pragma once

#include "core/patchdata.h"

#include <QDataStream>

// The data-stream records of a map's pixels in the patch file: a bundle holds its universe
// groups (highest universe first), a group its pixels in channel order.
//
// Reading never trusts a stored count: records are read one by one while the stream stays
// good, so a damaged or truncated file cannot make the reader allocate without bound.

QDataStream &operator<<(QDataStream &stream, const PixelData &pixel);
QDataStream &operator>>(QDataStream &stream, PixelData &pixel);

QDataStream &operator<<(QDataStream &stream, const GroupData &group);
// A group whose pixel list fails to read comes back without pixels.
QDataStream &operator>>(QDataStream &stream, GroupData &group);

// A map's groups, keyed by universe.
void writeBundle(QDataStream &stream, const QMap<int, GroupData> &groups);
// Adds the stored groups to the ones given; a universe already there gets the stored pixels
// after its own (a file may store the same map twice). Nothing is added when the bundle
// fails to read.
void readBundle(QDataStream &stream, QMap<int, GroupData> &groups);
