#pragma once

#include <QMetaObject>

class PixelBundle;
class QQuickItem;
class QQuickWindow;
class QSGNode;

// The drawing of one map's pixels between frames: it takes the bundle's sprites into a
// PixelLayerNode when the pixels changed or the way of drawing them did. Zooming the item by
// its own scale across the line where labels come from whole-line cells has it build the nodes
// again, as the other way of drawing then applies.
class PixelLayer
{
public:
    // The item is the one the pixels are drawn in (the map); neither is owned.
    PixelLayer(QQuickItem *item, PixelBundle *bundle);
    ~PixelLayer();
    PixelLayer(const PixelLayer &) = delete;
    PixelLayer &operator=(const PixelLayer &) = delete;

    // For the item's updatePaintNode (render thread, GUI thread blocked): the subtree drawing
    // every pixel in the item's coordinates, rebuilt only when something changed.
    QSGNode *updateNode(QSGNode *oldNode, QQuickWindow *window);

private:
    QQuickItem *m_item;
    PixelBundle *m_bundle;
    QMetaObject::Connection m_scaleWatch;
    // Whether the nodes were last built zoomed out (PixelLayerNode::Mode::Lines).
    bool m_zoomedOut = false;
    bool m_canZoomOut = false; // the renderer draws both ways
};
