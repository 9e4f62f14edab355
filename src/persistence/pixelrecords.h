#pragma once

#include <QDataStream>
#include <QString>

struct GroupData;
struct PixelData;

// The data-stream records of a map's pixels in the patch file: a bundle holds its universe
// groups (highest universe first), a group its pixels in channel order.
//
// Reading never trusts a stored count: records are read one by one while the stream stays
// good, so a damaged or truncated file cannot make the reader allocate without bound. Tags
// are compared by their stored length before any text is read, for the same reason.

// What reading found wrong with a stored value, and how many pixels it may still take. A
// refused value also marks the stream as corrupt, which ends the reading.
struct RecordCheck
{
    QString refusal; // empty while every value read so far is one the editor can use
    qint64 pixelsLeft = 0;

    bool refused() const { return !refusal.isEmpty(); }
    void refuse(QDataStream &stream, const QString &why);
};

// Reads a tag written as a string; a different tag or length marks the stream as corrupt.
bool readTag(QDataStream &stream, const QString &tag);

QDataStream &operator<<(QDataStream &stream, const PixelData &pixel);

QDataStream &operator<<(QDataStream &stream, const GroupData &group);
// A group whose pixel list fails to read comes back without pixels. A negative capacity is
// refused; one above 512 reads as 512, which is all a universe holds. Its pixel records are
// read as the patch file's stream writes them (big-endian, doubles at double precision);
// positions that are not finite or lie beyond PatchLimits::MAX_COORDINATE, channels outside a
// DMX universe, channel counts outside 1 to 512 and colours of an unknown spec are refused.
void readGroup(QDataStream &stream, GroupData &group, RecordCheck &check);

// A map's groups, keyed by universe.
void writeBundle(QDataStream &stream, const QMap<int, GroupData> &groups);
// Adds the stored groups to the ones given; a universe already there gets the stored pixels
// after its own (a file may store the same map twice). Nothing is added when the bundle
// fails to read.
void readBundle(QDataStream &stream, QMap<int, GroupData> &groups, RecordCheck &check);
