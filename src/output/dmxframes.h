#pragma once

#include <QByteArray>
#include <QMap>
#include <QPointF>

struct PatchData;
struct PixelData;

// What the lights show while the editor drives them. Every pattern sends every universe of the
// patch, with the channels no pixel uses at 0.
namespace DmxPattern {

enum Pattern {
    // Each pixel in its universe's colour of the colour table.
    UNIVERSE_COLOR = 0,
    // One pixel per universe at a time, in channel order, the rest dark.
    CHASE = 1,
    // The pixel under the pointer white, the rest dark.
    POINTER = 2,
    WHITE = 3,
    BLACKOUT = 4
};

constexpr int FIRST = UNIVERSE_COLOR;
constexpr int LAST = BLACKOUT;

} // namespace DmxPattern

// A point on one map, where the pointer rests.
struct MapPoint
{
    bool valid = false;
    int z = 0;
    QPointF position;
};

struct DmxFrameSettings
{
    DmxPattern::Pattern pattern = DmxPattern::UNIVERSE_COLOR;
    int dimmerPercent = 100;
    // Which pixel of each universe the chase lights: the step modulo the universe's pixels.
    qint64 chaseStep = 0;
    MapPoint pointer;
};

// One frame of 512 channel values per universe of the patch, keyed by the patch's universe
// (unassigned pixels have none). A pixel's channels are its first channel and the next ones, in
// its group's colour order; a four-channel pixel's white channel takes the common part of red,
// green and blue, and white lights it alone. Channels past the universe's end are dropped.
QMap<int, QByteArray> buildDmxFrames(const PatchData &patch, const DmxFrameSettings &settings);

// The pixel of the map at z whose cell holds the point (cellHolds), the last one made where
// several share the cell, or nullptr.
const PixelData *pixelAt(const PatchData &patch, const MapPoint &point);
