/*
 * Turns a pixel's stored universe and channel into its label texts and picks its colour from a
 * fixed table of sixteen.
 */
#include "core/pixeladdress.h"

#include "core/universenumbering.h"

const std::array<QColor, 16> UNIVERSE_COLORS
        = {QColor("midnightblue"),  QColor("limegreen"),      QColor("chocolate"),
           QColor("sandybrown"),    QColor("goldenrod"),      QColor("olivedrab"),
           QColor("lightseagreen"), QColor("purple"),         QColor("sienna"),
           QColor("navy"),          QColor("orangered"),      QColor("firebrick"),
           QColor("teal"),          QColor("darkolivegreen"), QColor("crimson"),
           QColor("indigo")};

QString PixelAddress::universeText() const
{
    return UniverseNumbering::text(universe);
}

QString PixelAddress::channelText() const
{
    return QLatin1Char('C') + QString::number(channel);
}

QColor PixelAddress::universeColor() const
{
    // The unsigned cast and the mask keep the index within 0 to 15: universe 18 takes entry 2.
    return UNIVERSE_COLORS[static_cast<unsigned>(universe) & 15u];
}
