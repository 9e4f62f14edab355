/*
 * Turns the typed side of a new map into a cell count, a message or a length; problem() and
 * units() both rely on cells() to read the text.
 */
#include "patchmap/newmapsize.h"

#include "core/gridhelpers.h"

#include <QRegularExpression>

int NewMapSize::cells(const QString &text)
{
    // A sign or a point fails the match: " 12 " gives 12, while "-5" and "2.5" give -1.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return -1;
    // Digits beyond an int's range are still a count, just far too many.
    bool ok = false;
    const int count = trimmed.toInt(&ok);
    // "99999999999" overflows and becomes 1001, so problem() answers with the range rather than
    // asking for a whole number.
    return ok ? count : MAX_CELLS + 1;
}

QString NewMapSize::problem(const QString &text, Side side)
{
    const bool width = side == Side::Width;
    if (text.trimmed().isEmpty())
        return width ? tr("Enter the width in cells, from 1 to 1000.")
                     : tr("Enter the height in cells, from 1 to 1000.");
    const int count = cells(text);
    if (count < 0)
        return width ? tr("The width must be a whole number of cells.")
                     : tr("The height must be a whole number of cells.");
    if (count < 1 || count > MAX_CELLS)
        return width ? tr("The width must be from 1 to 1000 cells.")
                     : tr("The height must be from 1 to 1000 cells.");
    return QString();
}

double NewMapSize::units(const QString &text)
{
    const int count = cells(text);
    return count >= 1 && count <= MAX_CELLS ? double(count) * GRID_PITCH : 0.0;
}
