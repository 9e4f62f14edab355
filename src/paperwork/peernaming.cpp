#include "paperwork/peernaming.h"

#include "core/pixeltype.h"

#include <QRegularExpression>

namespace PeerNaming {

QString colourOrder(const MapData &, const GroupData &group)
{
    if (group.channelsPerPixel == 1)
        return QStringLiteral("W");
    QString order = PixelType::orderName(group.colourOrder);
    // The white channel of a four-channel strip comes before the colours or after them.
    if (group.channelsPerPixel == 4)
        order = group.whiteFirst ? QLatin1Char('W') + order : order + QLatin1Char('W');
    return order;
}

QString layerName(const MapData &map)
{
    return map.name.isEmpty() ? QStringLiteral("Layer %1").arg(map.z) : map.name;
}

// Windows refuses these characters and a name ending in a dot or a space.
QString fileNamePart(const QString &text)
{
    QString part = text;
    part.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]")),
                 QStringLiteral("_"));
    while (part.endsWith(QLatin1Char('.')) || part.endsWith(QLatin1Char(' ')))
        part.chop(1);
    return part.isEmpty() ? QStringLiteral("_") : part;
}

} // namespace PeerNaming
