#include "pixel/childorder.h"

#include <QtCore/private/qobject_p.h>
#include <QtQuick/private/qquickitem_p.h>

#include <algorithm>

QVector<QQuickItem *> bringChildrenToFront(QQuickItem *owner, const QSet<QQuickItem *> &children)
{
    QVector<QQuickItem *> front;
    if (!owner || children.isEmpty())
        return front;

    QQuickItemPrivate *item = QQuickItemPrivate::get(owner);
    QList<QQuickItem *> &items = item->childItems;
    const auto itemsEnd
            = std::stable_partition(items.begin(), items.end(), [&children](QQuickItem *child) {
                  return children.contains(child);
              });
    front.reserve(int(itemsEnd - items.begin()));
    for (auto it = items.begin(); it != itemsEnd; ++it)
        front.append(*it);
    // The stacking order among equal z is the child order, which has just changed.
    if (item->sortedChildItems != &item->childItems) {
        delete item->sortedChildItems;
        item->sortedChildItems = nullptr;
    }

    QObjectList &objects = QObjectPrivate::get(owner)->children;
    std::stable_partition(objects.begin(), objects.end(), [&children](QObject *child) {
        auto *asItem = qobject_cast<QQuickItem *>(child);
        return asItem && children.contains(asItem);
    });
    return front;
}
