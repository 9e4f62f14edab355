#pragma once

#include <QColor>
#include <QMap>
#include <QPointF>
#include <QVector>

// The patch as plain values: what the patch file holds, what the command line reads and
// converts, and what the window's items are built from and read back into. Nothing here needs
// an interface or an event loop.

struct PixelData
{
    QPointF position; // top-left corner, map units
    QColor color;
    int universe = -1;
    int channel = -1; // the first of the pixel's channels, from 0
    int channelsPerPixel = 3;
    bool selected = false;
};

// The pixels of one universe on one map, in channel order.
struct GroupData
{
    int universe = -1;
    int channelsPerPixel = 3;
    int channelsPerUniverse = 512;
    bool flag = false; // stored with the group, otherwise unused
    QVector<PixelData> pixels;
};

struct MapData
{
    int z = 0;
    double width = 0;
    double height = 0;
    bool gridOn = false;
    QMap<int, GroupData> groups; // by universe

    int pixelCount() const;
};

struct PatchData
{
    // The universe that automatic assignment fills next.
    int currentUniverse = 0;
    QMap<int, MapData> maps; // by z index

    int pixelCount() const;
    bool isEmpty() const { return maps.isEmpty(); }
};
