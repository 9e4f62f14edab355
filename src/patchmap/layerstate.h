#pragma once

#include <QString>

// What the user sets on a layer besides its pixels: its name (empty for the default) and
// whether it is hidden or locked.
struct LayerState
{
    QString name;
    bool hidden = false;
    bool locked = false;

    bool operator==(const LayerState &o) const
    {
        return name == o.name && hidden == o.hidden && locked == o.locked;
    }
    bool operator!=(const LayerState &o) const { return !(*this == o); }
};
