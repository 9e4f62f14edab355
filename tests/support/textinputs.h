#pragma once

#include <QQuickItem>

// The first visible text input below item, depth first: the path field of a file dialog.
inline QQuickItem *firstVisibleTextInput(QQuickItem *item)
{
    if (item->inherits("QQuickTextInput") && item->isVisible())
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = firstVisibleTextInput(child))
            return found;
    }
    return nullptr;
}
