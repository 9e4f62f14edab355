#pragma once

#include <QHash>
#include <QString>
#include <QVector>

struct PatchData;

// One pixel of a patch, by where it sits in the plain values.
struct PatchPixelRef
{
    int z = 0;
    int universe = 0; // the key of its group
    int index = 0; // its place in the group's channel order

    bool operator==(const PatchPixelRef &o) const
    {
        return z == o.z && universe == o.universe && index == o.index;
    }
};

inline uint qHash(const PatchPixelRef &ref, uint seed = 0)
{
    return ::qHash(ref.z, seed) ^ (::qHash(ref.universe, seed) * 31u)
            ^ (::qHash(ref.index, seed) * 1031u);
}

// The figures of one universe group of one map.
struct UniverseSummary
{
    int z = 0;
    int universe = 0;
    int pixelCount = 0;
    int firstChannel = -1; // lowest channel any pixel starts at; -1 without pixels
    int lastChannel = -1; // highest channel any pixel occupies; -1 without pixels
    int capacity = 0; // channels the group may fill, at most 512
    int freeChannels = 0; // channels left under the capacity after the last one used
};

// Something a controller would not drive as the patch means it.
struct AddressWarning
{
    enum Kind {
        // The same universe and channel used on two or more maps.
        SharedAddress,
        // Two or more pixels on one grid cell of a map.
        StackedPixels,
        // A pixel past its group's capacity or past channel 511.
        OverCapacity,
        // A universe whose channels do not run on without a hole from its first channel.
        ChannelGap
    };

    Kind kind = SharedAddress;
    int z = 0; // the (first) map concerned
    int universe = 0; // the universe concerned; -1 when the warning is not about one
    QVector<PatchPixelRef> pixels;

    // Whether a controller would light the wrong pixels; a gap only wastes channels.
    bool isConflict() const { return kind != ChannelGap; }
};

// The figures and warnings of a whole patch, worked out once from its plain values.
class PatchCheck
{
public:
    explicit PatchCheck(const PatchData &patch);

    // Sorted by z, then universe.
    const QVector<UniverseSummary> &universes() const { return m_universes; }
    // Sorted by kind, then z, then universe.
    const QVector<AddressWarning> &warnings() const { return m_warnings; }
    int mapCount() const { return m_mapCount; }
    int pixelCount() const { return m_pixelCount; }
    // Distinct universe numbers across all maps.
    int universeCount() const { return m_universeCount; }
    bool hasConflicts() const;

    // A short English name of the kind, as the command line and JSON output use it.
    static QString kindName(AddressWarning::Kind kind);

private:
    void summarise(const PatchData &patch);
    void findSharedAddresses(const PatchData &patch);
    void findStackedPixels(const PatchData &patch);
    void findOverCapacity(const PatchData &patch);
    void findGaps(const PatchData &patch);

    QVector<UniverseSummary> m_universes;
    QVector<AddressWarning> m_warnings;
    int m_mapCount = 0;
    int m_pixelCount = 0;
    int m_universeCount = 0;
};
