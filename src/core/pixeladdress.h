#pragma once

#include <QColor>
#include <QString>

#include <array>

// Colours of the universes, indexed by the low four bits of the universe number.
extern const std::array<QColor, 16> UNIVERSE_COLORS;

// A pixel's DMX address: its universe and the first of its channels, both counted from 0 and
// stored so; -1 while unassigned. The universe's text counts as the user chose
// (UniverseNumbering), the channel's from 0.
class PixelAddress
{
public:
    PixelAddress() = default;
    PixelAddress(int universe, int channel) : universe(universe), channel(channel) { }

    QString universeText() const;
    QString channelText() const;
    // Universe -1 takes the last entry, as the low bits of its two's complement say.
    QColor universeColor() const;

    bool operator==(const PixelAddress &other) const
    {
        return universe == other.universe && channel == other.channel;
    }
    bool operator!=(const PixelAddress &other) const { return !(*this == other); }

    int universe = -1;
    int channel = -1;
};
