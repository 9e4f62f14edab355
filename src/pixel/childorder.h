#pragma once

#include <QVector>

class QQuickItem;

// Qt finds a child in its parent's child lists by a search from the front, so deleting k of
// the n children of one item costs O(n k) unless each one is at the front when it goes. This
// moves the given children of the owner to the front of both its object and item child lists,
// keeping the order of all children among themselves, and returns them in that order: deleting
// them in it costs O(n + k) whatever their places were. Items not children of the owner are
// left out. The children come sorted by address (std::sort), so that finding one is a binary
// search and takes no set to be built.
QVector<QQuickItem *> bringChildrenToFront(QQuickItem *owner,
                                           const QVector<QQuickItem *> &sortedChildren);
