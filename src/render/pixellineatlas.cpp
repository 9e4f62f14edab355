#include "render/pixellineatlas.h"

#include "pixel/pixel.h"
#include "render/pixelglyphatlas.h"
#include "render/pixellayernode.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGTexture>

#include <algorithm>
#include <cstring>

namespace {

constexpr int PER_ROW = PixelLineAtlas::ATLAS_WIDTH / PixelLineAtlas::CELL_WIDTH;
constexpr int CHANNELS = 4;
// Where red, green, blue and alpha lie in a pixel of a 32-bit image, which goes to the
// texture as it is.
constexpr int SHIFTS[CHANNELS] = {16, 8, 0, 24};

qint64 key(char prefix, int value)
{
    return (qint64(static_cast<unsigned char>(prefix)) << 32) | quint32(value);
}

// The glyph atlas holds the font's metrics and every label's layout.
const PixelGlyphAtlas &glyphs()
{
    static const PixelGlyphAtlas atlas;
    return atlas;
}

} // namespace

PixelLineAtlas::PixelLineAtlas() = default;

PixelLineAtlas::~PixelLineAtlas()
{
    delete m_texture;
}

int PixelLineAtlas::cell(char prefix, int value)
{
    const qint64 k = key(prefix, value);
    const auto it = m_cells.constFind(k);
    if (it != m_cells.constEnd())
        return it.value();
    const int index = m_cells.size();
    m_cells.insert(k, index);
    const int rows = index / CHANNELS / PER_ROW + 1;
    if (m_image.height() < rows * CELL_HEIGHT) {
        // Grows by doubling, so that drawing n cells copies O(n) texels. Copied line by line:
        // the channels are coverage, not colour, and must not be converted.
        int height = std::max(CELL_HEIGHT * 2, m_image.height());
        while (height < rows * CELL_HEIGHT)
            height *= 2;
        QImage grown(ATLAS_WIDTH, height, QImage::Format_ARGB32_Premultiplied);
        grown.fill(0);
        for (int y = 0; y < m_image.height(); ++y)
            std::memcpy(grown.scanLine(y), m_image.constScanLine(y),
                        size_t(m_image.bytesPerLine()));
        m_image = grown;
    }
    draw(index, prefix, value);
    m_changed = true;
    return index;
}

// Drawn from the outlines at the atlas's size, each glyph at the pen position the glyph
// shader gives it, and cut at the pixel's edges as every label is.
void PixelLineAtlas::draw(int cell, char prefix, int value)
{
    const PixelGlyphAtlas &atlas = glyphs();
    const QRectF half(0, 0, Pixel::SIZE, Pixel::SIZE / 2);
    PixelLayerNode::GlyphBox boxes[PixelLayerNode::MAX_LABEL_LENGTH];
    const int count = PixelLayerNode::layoutLabel(atlas, prefix, value, half, boxes);

    QImage line(CELL_WIDTH, CELL_HEIGHT, QImage::Format_ARGB32_Premultiplied);
    line.fill(Qt::transparent);
    {
        QPainter painter(&line);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(Qt::white);
        painter.setFont(PixelGlyphAtlas::labelFont());
        painter.scale(SCALE, SCALE);
        painter.setClipRect(half);
        const char *chars = PixelGlyphAtlas::characters();
        const double margin = double(PixelGlyphAtlas::MARGIN) / PixelGlyphAtlas::SCALE;
        for (int i = 0; i < count; ++i) {
            const QPointF pen(boxes[i].rect.x() + margin,
                              boxes[i].rect.y() + margin + atlas.ascent());
            painter.drawText(pen, QString(QLatin1Char(chars[boxes[i].glyph->cell])));
        }
    }

    const int slot = cell / CHANNELS;
    const int shift = SHIFTS[cell % CHANNELS];
    const int left = (slot % PER_ROW) * CELL_WIDTH;
    const int top = (slot / PER_ROW) * CELL_HEIGHT;
    for (int y = 0; y < CELL_HEIGHT; ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(line.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(m_image.scanLine(top + y)) + left;
        for (int x = 0; x < CELL_WIDTH; ++x)
            to[x] = (to[x] & ~(0xFFu << shift)) | (QRgb(qAlpha(from[x])) << shift);
    }
}

float PixelLineAtlas::channelOffset(int cell)
{
    return float(2 * (cell % CHANNELS));
}

QRectF PixelLineAtlas::textureRect(int cell, double width, double height) const
{
    const QRectF sub = m_texture ? m_texture->normalizedTextureSubRect() : QRectF(0, 0, 1, 1);
    const double w = m_image.width();
    const double h = std::max(1, m_image.height());
    const int slot = cell / CHANNELS;
    const double x = (slot % PER_ROW) * CELL_WIDTH;
    const double y = (slot / PER_ROW) * CELL_HEIGHT;
    return QRectF(sub.x() + x / w * sub.width(), sub.y() + y / h * sub.height(),
                  width * SCALE / w * sub.width(), height * SCALE / h * sub.height());
}

QSGTexture *PixelLineAtlas::texture(QQuickWindow *window)
{
    if (m_changed && window && !m_image.isNull()) {
        delete m_texture;
        m_texture = window->createTextureFromImage(m_image, QQuickWindow::TextureHasMipmaps);
        if (m_texture) {
            m_texture->setFiltering(QSGTexture::Linear);
            m_texture->setMipmapFiltering(QSGTexture::Linear);
            // Repeated across, so that a coordinate may carry its channel (see channelOffset()).
            m_texture->setHorizontalWrapMode(QSGTexture::Repeat);
            m_texture->setVerticalWrapMode(QSGTexture::ClampToEdge);
        }
        m_changed = false;
    }
    return m_texture;
}
