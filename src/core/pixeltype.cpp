/*
 * Converts a pixel type to and from its short text and works out where each colour component sits
 * within a pixel. Both directions rest on the list of order names, whose index is the enumerator's
 * value, so the list and the enumeration have to stay in the same order.
 */
#include "core/pixeltype.h"

const QStringList &PixelType::orderNames()
{
    static const QStringList names {QStringLiteral("RGB"), QStringLiteral("RBG"),
                                    QStringLiteral("GRB"), QStringLiteral("GBR"),
                                    QStringLiteral("BRG"), QStringLiteral("BGR")};
    return names;
}

QString PixelType::orderName(ColourOrder order)
{
    // A value outside the list reads as the first name, RGB, instead of running past the end.
    return orderNames().value(int(order), orderNames().constFirst());
}

bool PixelType::parseOrder(const QString &name, ColourOrder *order)
{
    const int index = orderNames().indexOf(name.trimmed().toUpper());
    if (index < 0)
        return false;
    if (order)
        *order = ColourOrder(index);
    return true;
}

QString PixelType::text() const
{
    if (channelsPerPixel == 1)
        return QStringLiteral("single colour");
    const QString order = orderName(colourOrder);
    if (channelsPerPixel == 4)
        return whiteFirst ? QLatin1Char('W') + order : order + QLatin1Char('W');
    if (channelsPerPixel == 3)
        return order;
    return QStringLiteral("%1 channels").arg(channelsPerPixel);
}

bool PixelType::parse(const QString &text, PixelType *type)
{
    const QString t = text.trimmed().toUpper();
    // Parsing fills a local value, so the caller's type stays untouched when the text is refused.
    PixelType parsed;
    if (t == QLatin1String("1") || t == QLatin1String("W")) {
        parsed.channelsPerPixel = 1;
    } else if (t.size() == 3) {
        // Three letters keep the default of three channels; only the order has to be read.
        if (!parseOrder(t, &parsed.colourOrder))
            return false;
    } else if (t.size() == 4 && (t.startsWith(QLatin1Char('W')) || t.endsWith(QLatin1Char('W')))) {
        parsed.channelsPerPixel = 4;
        parsed.whiteFirst = t.startsWith(QLatin1Char('W'));
        if (!parseOrder(parsed.whiteFirst ? t.mid(1) : t.left(3), &parsed.colourOrder))
            return false;
    } else {
        return false;
    }
    if (type)
        *type = parsed;
    return true;
}

int PixelType::offsetOf(int component) const
{
    if (channelsPerPixel == 1)
        return component == 3 ? 0 : -1;
    if (channelsPerPixel < 3 || component < 0 || component > 3)
        return -1;
    const bool hasWhite = channelsPerPixel >= 4;
    if (component == 3)
        return hasWhite ? (whiteFirst ? 0 : 3) : -1;
    const QString order = orderName(colourOrder);
    // For WGRB, green (1) is found at place 0 of "GRB" and moves to 1 behind the white channel.
    const int place = order.indexOf(QLatin1Char("RGB"[component]));
    return place + (hasWhite && whiteFirst ? 1 : 0);
}
