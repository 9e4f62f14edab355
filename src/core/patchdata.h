#pragma once

#include "core/colourorder.h"
#include "core/patchlimits.h"

#include <QColor>
#include <QMap>
#include <QPointF>
#include <QString>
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

    bool operator==(const PixelData &o) const
    {
        return position == o.position && color == o.color && universe == o.universe
                && channel == o.channel && channelsPerPixel == o.channelsPerPixel
                && selected == o.selected;
    }
    bool operator!=(const PixelData &o) const { return !(*this == o); }
};

// The pixels of one universe on one map, in channel order.
struct GroupData
{
    int universe = -1;
    int channelsPerPixel = 3;
    int channelsPerUniverse = PatchLimits::DMX_CHANNELS;
    // A field of the group record that the file keeps for every group: written as read (false
    // for every group made here) and read by nothing else.
    bool reservedFlag = false;
    // How the strip takes the colour; with four channels per pixel, where its white channel
    // sits. Stored after the maps, so that older readers still open the file.
    ColourOrder colourOrder = ColourOrder::RGB;
    bool whiteFirst = false;
    QVector<PixelData> pixels;

    bool hasDefaultType() const { return colourOrder == ColourOrder::RGB && !whiteFirst; }

    bool operator==(const GroupData &o) const
    {
        return universe == o.universe && channelsPerPixel == o.channelsPerPixel
                && channelsPerUniverse == o.channelsPerUniverse && reservedFlag == o.reservedFlag
                && colourOrder == o.colourOrder && whiteFirst == o.whiteFirst && pixels == o.pixels;
    }
    bool operator!=(const GroupData &o) const { return !(*this == o); }
};

struct MapData
{
    int z = 0;
    double width = 0;
    double height = 0;
    bool gridOn = false;
    // Empty for the default name the interface shows ("Layer z"). The name and the flags are
    // stored after the maps, so that older readers still open the file.
    QString name;
    bool hidden = false;
    bool locked = false;
    QMap<int, GroupData> groups; // by universe

    int pixelCount() const;
    // The name, or the default "Layer z" in the interface's language.
    QString displayName() const;
    bool hasDefaultLayerState() const { return name.isEmpty() && !hidden && !locked; }

    bool operator==(const MapData &o) const
    {
        return z == o.z && width == o.width && height == o.height && gridOn == o.gridOn
                && name == o.name && hidden == o.hidden && locked == o.locked && groups == o.groups;
    }
    bool operator!=(const MapData &o) const { return !(*this == o); }
};

struct PatchData
{
    // The universe that automatic assignment fills next.
    int currentUniverse = 0;
    QMap<int, MapData> maps; // by z index

    int pixelCount() const;
    bool isEmpty() const { return maps.isEmpty(); }

    bool operator==(const PatchData &o) const
    {
        return currentUniverse == o.currentUniverse && maps == o.maps;
    }
    bool operator!=(const PatchData &o) const { return !(*this == o); }
};
