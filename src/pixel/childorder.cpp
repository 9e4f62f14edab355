/*
 * Reorders an item's two private Qt child lists, the visual one and the QObject one, with the same
 * stable partition, and returns the matches found in the visual list.
 */
#include "pixel/childorder.h"

#include <QtCore/private/qobject_p.h>
#include <QtQuick/private/qquickitem_p.h>

#include <algorithm>

QVector<QQuickItem *> bringChildrenToFront(QQuickItem *owner,
                                           const QVector<QQuickItem *> &sortedChildren)
{
    QVector<QQuickItem *> front;
    if (!owner || sortedChildren.isEmpty())
        return front;
    const auto isGiven = [&sortedChildren](QQuickItem *item) {
        return std::binary_search(sortedChildren.cbegin(), sortedChildren.cend(), item);
    };

    QQuickItemPrivate *item = QQuickItemPrivate::get(owner);
    QList<QQuickItem *> &items = item->childItems;
    const auto itemsEnd = std::stable_partition(items.begin(), items.end(), isGiven);
    front.reserve(int(itemsEnd - items.begin()));
    for (auto it = items.begin(); it != itemsEnd; ++it)
        front.append(*it);
    // The stacking order among equal z is the child order, which has just changed.
    if (item->sortedChildItems != &item->childItems) {
        // Qt points this cache at childItems itself when no sorting by z is needed, so only a
        // separately allocated list may be deleted. Null makes Qt build the order anew on demand.
        delete item->sortedChildItems;
        item->sortedChildItems = nullptr;
    }

    QObjectList &objects = QObjectPrivate::get(owner)->children;
    std::stable_partition(objects.begin(), objects.end(), [&isGiven](QObject *child) {
        // Children that are not items cast to null and end up behind the given ones.
        auto *asItem = qobject_cast<QQuickItem *>(child);
        return asItem && isGiven(asItem);
    });
    return front;
}
