/*
 * Measures the label characters, packs their boxes into one row of an image, paints them there and
 * uploads the image as a texture. The constructor fills the glyph table first and then paints from
 * it, so layout and ink share the same boxes. Glyph metrics are in label units while image
 * rectangles are in atlas pixels, SCALE times larger. Call texture() before textureRect(), which
 * maps through the uploaded texture.
 */
#include "pixel/pixelglyphatlas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QQuickWindow>
#include <QSGTexture>

#include <cmath>
#include <cstring>

namespace {

// Transparent space around every glyph box, in atlas pixels: wide enough that neither linear
// filtering nor the smaller mipmap levels mix neighbouring glyphs.
constexpr int GUTTER = 8;
// Room inside a glyph box for ink reaching past the advance, in label units.
constexpr double INK_MARGIN = 1.0;
// Labels are laid out at the usual 96 dots per inch, whatever the screen.
constexpr int DOTS_PER_METER = 3780;

int nextPowerOfTwo(int v)
{
    int p = 1;
    while (p < v)
        p *= 2;
    return p;
}

} // namespace

PixelGlyphAtlas::PixelGlyphAtlas()
{
    const QFont font = labelFont();
    // Gives the metrics the same resolution as the atlas image; otherwise measured advances would
    // not match the painted text.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    probe.setDotsPerMeterX(DOTS_PER_METER);
    probe.setDotsPerMeterY(DOTS_PER_METER);
    const QFontMetricsF metrics(font, &probe);
    m_lineHeight = metrics.ascent() + metrics.descent();

    const int boxHeight = static_cast<int>(std::ceil(m_lineHeight * SCALE));
    int x = GUTTER;
    const char *chars = characters();
    for (const char *c = chars; *c; ++c) {
        Glyph &g = m_glyphs[static_cast<unsigned char>(*c)];
        g.advance = metrics.horizontalAdvance(QLatin1Char(*c));
        g.left = -INK_MARGIN;
        const int boxWidth = static_cast<int>(std::ceil((g.advance + 2 * INK_MARGIN) * SCALE));
        // Taken back from the rounded pixel width so the box keeps the exact scale: an advance of
        // 7.3 needs 37.2 pixels, gets 38, and is 9.5 units wide.
        g.width = double(boxWidth) / SCALE;
        g.imageRect = QRectF(x, GUTTER, boxWidth, boxHeight);
        g.valid = true;
        x += boxWidth + GUTTER;
    }

    m_image = QImage(nextPowerOfTwo(x), nextPowerOfTwo(boxHeight + 2 * GUTTER),
                     QImage::Format_ARGB32_Premultiplied);
    m_image.setDotsPerMeterX(DOTS_PER_METER);
    m_image.setDotsPerMeterY(DOTS_PER_METER);
    m_image.fill(Qt::transparent);
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.scale(SCALE, SCALE);
    for (const char *c = chars; *c; ++c) {
        const Glyph &g = m_glyphs[static_cast<unsigned char>(*c)];
        // The painter is scaled, so pixels are divided by SCALE; subtracting the negative left
        // puts the pen inside the margin. The first box, at pixel 8, has its pen at 2 + 1 = 3
        // units.
        const QPointF baseline(g.imageRect.x() / SCALE - g.left,
                               g.imageRect.y() / SCALE + metrics.ascent());
        painter.drawText(baseline, QString(QLatin1Char(*c)));
    }
}

PixelGlyphAtlas::~PixelGlyphAtlas()
{
    delete m_texture;
}

// The look of the labels: "Microsoft Yahei" at 10 points, normal weight.
QFont PixelGlyphAtlas::labelFont()
{
    QFont font(QStringLiteral("Microsoft Yahei"));
    font.setPointSize(10);
    font.setWeight(QFont::Normal);
    return font;
}

const char *PixelGlyphAtlas::characters()
{
    return "UC-0123456789";
}

const PixelGlyphAtlas::Glyph *PixelGlyphAtlas::glyph(char c) const
{
    // A plain char may be signed; the cast keeps codes above 127 from becoming negative indexes.
    const auto index = static_cast<unsigned char>(c);
    if (index >= m_glyphs.size() || !m_glyphs[index].valid)
        return nullptr;
    return &m_glyphs[index];
}

QSGTexture *PixelGlyphAtlas::texture(QQuickWindow *window)
{
    // A failed upload leaves the pointer null, so the next call tries again.
    if (!m_texture && window) {
        m_texture = window->createTextureFromImage(m_image, QQuickWindow::TextureHasMipmaps);
        if (m_texture) {
            m_texture->setFiltering(QSGTexture::Linear);
            m_texture->setMipmapFiltering(QSGTexture::Linear);
        }
    }
    return m_texture;
}

QRectF PixelGlyphAtlas::textureRect(const Glyph &glyph) const
{
    // Until there is a texture, the image is taken to fill the whole unit square.
    const QRectF sub = m_texture ? m_texture->normalizedTextureSubRect() : QRectF(0, 0, 1, 1);
    const double w = m_image.width();
    const double h = m_image.height();
    return QRectF(sub.x() + glyph.imageRect.x() / w * sub.width(),
                  sub.y() + glyph.imageRect.y() / h * sub.height(),
                  glyph.imageRect.width() / w * sub.width(),
                  glyph.imageRect.height() / h * sub.height());
}
