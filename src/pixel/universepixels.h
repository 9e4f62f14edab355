#pragma once

#include "core/colourorder.h"
#include "core/patchlimits.h"

#include <QList>
#include <QPainterPath>
#include <QVector>

class Pixel;

// The pixels of one universe on one patch map, in channel order. A plain value type, but the
// pixels point back at the group that holds them, so a group in use must stay where it is.
class UniversePixels
{
public:
    UniversePixels() = default;
    UniversePixels(int universe, int channelsPerPixel, int channelsPerUniverse,
                   int firstChannel = 0);

    // Appends the pixel after the last one (at firstChannel in an empty group), gives it its
    // address, this group and its universe colour, and returns its index.
    int append(Pixel *pixel);
    // Removes the pixel and renumbers the rest from firstChannel; the pixel is not deleted.
    void remove(Pixel *pixel);
    // The same for many pixels at once, renumbering only once; returns how many were removed.
    // The doomed pixels come sorted by address (std::sort) and may hold other groups' pixels.
    int removePixels(const QVector<Pixel *> &sortedDoomed);
    void renumber();

    // -1 for an empty group, else the channel after the last pixel's channels.
    int nextChannel() const;
    // The channel that the next appended pixel gets.
    int candidateChannel() const;
    // The channels automatic assignment may fill: channelsPerUniverse within 0 and
    // PatchLimits::DMX_CHANNELS.
    int capacity() const;
    // Whether the candidate's last channel would lie beyond the capacity.
    bool isFull(const Pixel *candidate) const;

    // Marks the pixels whose top-left corner the path contains as selected and the others as
    // not selected; returns the selected ones in list order.
    QList<Pixel *> pixelsInPath(const QPainterPath &path);
    void setFillAlpha(double alpha);

    // For a group read from a file: numbering starts at the channel of its first pixel.
    void takeFirstChannelFromPixels();

    int channelsPerPixel = 3;
    int channelsPerUniverse = PatchLimits::DMX_CHANNELS;
    // A field of the group record that the file keeps for every group: written as read (false
    // for every group made here) and read by nothing else.
    bool reservedFlag = false;
    // The strip's order of red, green and blue, and where a fourth channel's white goes.
    ColourOrder colourOrder = ColourOrder::RGB;
    bool whiteFirst = false;
    int universe = -1;
    QList<Pixel *> pixels;
    // Channel of the pixel at index 0; renumbering starts here again.
    int firstChannel = 0;
};
