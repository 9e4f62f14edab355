#include "pixel/pixel.h"

#include "pixel/pixelhost.h"
#include "pixel/universepixels.h"

#include <QtQuick/private/qquickitem_p.h>

#include <algorithm>

Pixel::Pixel(QQuickItem *parent) : QQuickItem(parent)
{
    setUp(position(), DEFAULT_CHANNELS_PER_PIXEL);
}

Pixel::Pixel(const QPointF &position, QQuickItem *parent, int channelsPerPixel) : QQuickItem(parent)
{
    setUp(position, channelsPerPixel);
}

// A pixel deleted while still in a group leaves it, so that no group holds a dead pointer.
// The bundle detaches its pixels before it goes, so a map being torn down never gets here
// with a group.
Pixel::~Pixel()
{
    if (m_group)
        m_group->remove(this);
    notifyHost();
}

// The host is looked up only after the geometry is set, so that a new pixel reports itself
// once rather than for every property it starts with.
void Pixel::setUp(const QPointF &position, int channelsPerPixel)
{
    m_channelsPerPixel = channelsPerPixel;
    // Parsed once: a colour name costs more than the rest of a new pixel's set-up.
    static const QColor gray(QStringLiteral("Gray"));
    m_fillColor = gray;
    setSize(QSizeF(SIZE, SIZE));
    setPosition(position);
    // The bundle draws the pixels; hidden, they stay out of the scene graph's render tree,
    // which otherwise walks one node per pixel in every frame.
    setVisible(false);
    forgetSceneGraphChanges();
    takeHost(parentItem());
}

// A hidden pixel reaches the screen only through its bundle's nodes. Left marked, its place,
// size, visibility and parent would have the scene graph make a transform node, an opacity
// node and the item's extra data for every pixel at the next frame, and update them on every
// move: time and memory that draw nothing.
void Pixel::forgetSceneGraphChanges()
{
    QQuickItemPrivate::get(this)->dirtyAttributes = 0;
}

void Pixel::takeHost(QQuickItem *parent)
{
    m_host = dynamic_cast<PixelHost *>(parent);
    notifyHost();
}

void Pixel::joinQuietly(QQuickItem *owner, PixelHost *host)
{
    m_joiningQuietly = true;
    setParent(owner);
    setParentItem(owner);
    m_joiningQuietly = false;
    m_host = host;
}

void Pixel::setAddress(const PixelAddress &address)
{
    if (m_address == address)
        return;
    m_address = address;
    notifyHost();
}

void Pixel::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    notifyHost();
}

void Pixel::setFillColor(const QColor &color)
{
    if (m_fillColor == color)
        return;
    m_fillColor = color;
    notifyHost();
}

void Pixel::setFillAlpha(double alpha)
{
    QColor color = m_fillColor;
    color.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    setFillColor(color);
}

void Pixel::setChannelIndex(int index)
{
    const int first = m_group ? m_group->firstChannel : 0;
    setAddress(PixelAddress(m_address.universe, first + index * m_channelsPerPixel));
}

void Pixel::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    forgetSceneGraphChanges();
    notifyHost();
}

// Only the new parent is told: the old one may be an item being destroyed, whose PixelHost
// part is already gone when it lets go of its children.
void Pixel::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged) {
        forgetSceneGraphChanges();
        if (!m_joiningQuietly)
            takeHost(value.item);
    }
}

void Pixel::notifyHost()
{
    if (m_host)
        m_host->pixelsChanged();
}
