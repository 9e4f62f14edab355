#pragma once

#include "core/colourorder.h"

#include <QString>
#include <QStringList>

// What a strip makes of a pixel's channels: one channel of a single colour, red, green and blue
// in the strip's order, or those three with a white channel before or after them. A plain
// value shared by the output, the paperwork, the command line and the editor's pages.
struct PixelType
{
    int channelsPerPixel = 3;
    ColourOrder colourOrder = ColourOrder::RGB;
    bool whiteFirst = false;

    // The channel counts a strip can have.
    static bool isValidChannelCount(int channels)
    {
        return channels == 1 || channels == 3 || channels == 4;
    }

    // "RGB", "GRB" …; the enumerators' order.
    static const QStringList &orderNames();
    static QString orderName(ColourOrder order);
    // False for a name that is none of the six (letter case is ignored).
    static bool parseOrder(const QString &name, ColourOrder *order);

    // What the paperwork calls the type: "single colour", "GRB", "RGBW", "WGRB".
    QString text() const;
    // Parses "1", "RGB", "GRB", "RGBW", "WRGB", "BGRW" …: three letters give three channels,
    // four letters (a W first or last) four, "1" or "W" one. False for anything else.
    static bool parse(const QString &text, PixelType *type);

    // The channel offset, within the pixel, of red (0), green (1), blue (2) and white (3);
    // -1 where the pixel has no such channel. A single-colour pixel takes its one channel as
    // white.
    int offsetOf(int component) const;

    bool operator==(const PixelType &o) const
    {
        return channelsPerPixel == o.channelsPerPixel && colourOrder == o.colourOrder
                && whiteFirst == o.whiteFirst;
    }
    bool operator!=(const PixelType &o) const { return !(*this == o); }
};
