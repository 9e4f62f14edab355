#pragma once

#include <QCoreApplication>
#include <QString>

// The size of a new map as the user types it: a whole count of grid cells per side, from 1 to
// MAX_CELLS. The new-layer dialog shows the problem of each side and makes the map from the
// units.
class NewMapSize
{
    Q_DECLARE_TR_FUNCTIONS(NewMapSize)
public:
    static constexpr int MAX_CELLS = 1000;
    enum class Side { Width, Height };

    // The count in a text of digits alone, spaces around them allowed; -1 for any other text.
    static int cells(const QString &text);
    // Why the text is not a usable count, in the interface's language; empty when it is.
    static QString problem(const QString &text, Side side);
    // The side's length in map units, 0 while the text is not a usable count.
    static double units(const QString &text);
};
