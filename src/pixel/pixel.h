#pragma once

#include "core/pixeladdress.h"

#include <QColor>
#include <QPointF>
#include <QQuickItem>

class PixelHost;
class UniversePixels;

// One LED of the installation: a 39 x 39 child item of its patch map, labelled with its
// universe and channel on its universe's colour. A pixel draws nothing itself: the map's
// PixelBundle draws all of them in a few batched scene-graph nodes, and every visible change
// of a pixel is reported to the map through PixelHost. The item itself stays hidden, so that
// the scene graph renders none of them one by one. Nor does it take mouse buttons (which would
// cost every pixel the item's extra data): the map asks its bundle what lies under a click.
class Pixel : public QQuickItem
{
    Q_OBJECT
public:
    static constexpr double SIZE = 39.0; // one unit less than the grid pitch, leaving a gap
    static constexpr int DEFAULT_CHANNELS_PER_PIXEL = 3;

    explicit Pixel(QQuickItem *parent = nullptr);
    Pixel(const QPointF &position, QQuickItem *parent, int channelsPerPixel);
    ~Pixel() override;

    // Becomes the owner's child and takes the host given, without looking it up or reporting to
    // it: whoever makes pixels by the thousand tells the host once for all of them.
    void joinQuietly(QQuickItem *owner, PixelHost *host);

    PixelAddress address() const { return m_address; }
    void setAddress(const PixelAddress &address);
    int channelsPerPixel() const { return m_channelsPerPixel; }
    void setChannelsPerPixel(int channels) { m_channelsPerPixel = channels; }
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    // The group holding the pixel; not owned.
    UniversePixels *group() const { return m_group; }
    void setGroup(UniversePixels *group) { m_group = group; }

    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color);
    // Keeps the hue and sets the fill colour's alpha (0 to 1); the item's opacity stays.
    void setFillAlpha(double alpha);
    // Channel of the pixel at this list index of its group, counted from the group's first
    // channel; the universe stays.
    void setChannelIndex(int index);

protected:
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void setUp(const QPointF &position, int channelsPerPixel);
    void notifyHost();
    void takeHost(QQuickItem *parent);
    void forgetSceneGraphChanges();

    PixelAddress m_address;
    int m_channelsPerPixel = DEFAULT_CHANNELS_PER_PIXEL;
    bool m_selected = false;
    UniversePixels *m_group = nullptr;
    QColor m_fillColor;
    PixelHost *m_host = nullptr; // the parent item when it is a PixelHost
    bool m_joiningQuietly = false;
};
