#include "core/universenumbering.h"

#include <atomic>

namespace {

// Read by the render thread's labels while the GUI thread may change it.
std::atomic<int> g_base {0};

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
    return shownUniverse - base();
}

QString text(int universe)
{
    return QLatin1Char('U') + QString::number(shown(universe));
}

} // namespace UniverseNumbering
