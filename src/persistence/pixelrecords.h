#pragma once

#include <QDataStream>

class Pixel;
class PixelBundle;
class UniversePixels;

// The data-stream records of a map's pixels in the patch file: a bundle holds its universe
// groups (highest universe first), a group its pixels in channel order.
//
// Reading never trusts a stored count: records are read one by one while the stream stays
// good, so a damaged or truncated file cannot make the reader allocate without bound.

QDataStream &operator<<(QDataStream &stream, Pixel &pixel);
QDataStream &operator>>(QDataStream &stream, Pixel &pixel);

QDataStream &operator<<(QDataStream &stream, const UniversePixels &group);
QDataStream &operator>>(QDataStream &stream, UniversePixels &group);

QDataStream &operator<<(QDataStream &stream, const PixelBundle &bundle);
// Adds the stored groups to the bundle and attaches their pixels to its map.
QDataStream &operator>>(QDataStream &stream, PixelBundle &bundle);
