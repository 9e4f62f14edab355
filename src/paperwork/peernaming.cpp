#include "paperwork/peernaming.h"

#include <QRegularExpression>

namespace PeerNaming {

QString colourOrder(const MapData &, const GroupData &)
{
    return QStringLiteral("RGB");
}

QString layerName(const MapData &map)
{
    return QStringLiteral("Layer %1").arg(map.z);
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
