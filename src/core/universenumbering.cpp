/*
 * Keeps the process-wide choice of counting universes from 0 or 1 and converts between stored and
 * shown numbers. The live value and the saved setting are separate, so a start-up has to pass
 * storedBase() to setBase() itself.
 */
#include "core/universenumbering.h"

#include <QSettings>

#include <atomic>

namespace {

// Read by the render thread's labels while the GUI thread may change it.
std::atomic<int> g_base {0};

const char SETTINGS_KEY[] = "numbering/universeBase";

} // namespace

namespace UniverseNumbering {

int base()
{
    return g_base.load(std::memory_order_relaxed);
}

void setBase(int base)
{
    g_base.store(base == 1 ? 1 : 0, std::memory_order_relaxed);
}

int shown(int universe)
{
    return universe < 0 ? universe : universe + base();
}

int stored(int shownUniverse)
{
    // Counted from 1, a typed 0 gives -1, so callers have to deal with a negative result.
    return shownUniverse - base();
}

QString text(int universe)
{
    return QLatin1Char('U') + QString::number(shown(universe));
}

int storedBase()
{
    return QSettings().value(QLatin1String(SETTINGS_KEY), 0).toInt() == 1 ? 1 : 0;
}

void rememberBase(int base)
{
    QSettings().setValue(QLatin1String(SETTINGS_KEY), base == 1 ? 1 : 0);
}

} // namespace UniverseNumbering
