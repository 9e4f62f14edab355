/*
 * Decides for each frame whether the PixelLayerNode can be kept or must be rebuilt, and requests a
 * frame when a scale change would alter the way of drawing. updateNode() records the state that
 * the scale handler compares against.
 */
#include "render/pixellayer.h"

#include "pixel/pixelbundle.h"
#include "render/pixellayernode.h"

#include <QQuickItem>

PixelLayer::PixelLayer(QQuickItem *item, PixelBundle *bundle) : m_item(item), m_bundle(bundle)
{
    if (!item)
        return;
    m_scaleWatch = QObject::connect(item, &QQuickItem::scaleChanged, item, [this] {
        const bool zoomedOut
                = PixelLayerNode::pixelsPerUnit(m_item) <= PixelLineAtlas::MAX_PIXELS_PER_UNIT;
        if (m_canZoomOut && zoomedOut != m_zoomedOut) {
            m_bundle->markDirty();
            m_item->update();
        }
    });
}

PixelLayer::~PixelLayer()
{
    // The handler captures this but is tied to the item, which may outlive the layer.
    QObject::disconnect(m_scaleWatch);
}

QSGNode *PixelLayer::updateNode(QSGNode *oldNode, QQuickWindow *window)
{
    auto *node = static_cast<PixelLayerNode *>(oldNode);
    // Read before the other conditions, so the flag is consumed whichever of them causes the
    // rebuild.
    const bool changed = m_bundle->takeDirty();
    const bool fresh = !node;
    if (fresh)
        node = new PixelLayerNode;
    const PixelLayerNode::Mode mode
            = PixelLayerNode::modeFor(window, PixelLayerNode::pixelsPerUnit(m_item));
    m_zoomedOut = mode == PixelLayerNode::Mode::Lines;
    m_canZoomOut = m_zoomedOut || mode == PixelLayerNode::Mode::Shader;
    if (changed || fresh || node->mode() != mode)
        node->rebuild(m_bundle->sprites(), window, mode);
    return node;
}
