/*
 * Paints the label characters into one image in the constructor and turns font metrics into
 * rectangles for the code that places labels. Layout works in label units and the image in texels,
 * with SCALE converting between them. The image stays in main memory until texture() is first
 * called with a window. textureRect() maps texels through that texture's sub-rectangle, so
 * coordinates are to be taken after the upload.
 */
#include "render/pixelglyphatlas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QQuickWindow>
#include <QSGTexture>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Labels are laid out at the usual 96 dots per inch, whatever the screen.
constexpr int DOTS_PER_METER = 3780;

// Rounds up to a whole texel first, then to a multiple of the alignment: 100.2 becomes 101, then
// 112 for an alignment of 16.
int alignUp(double v, int alignment)
{
    return (static_cast<int>(std::ceil(v)) + alignment - 1) / alignment * alignment;
}

} // namespace

PixelGlyphAtlas::PixelGlyphAtlas()
{
    // The last row is a sixteenth of the first, so the margin of 16 shrinks to a single texel
    // there.
    static_assert(MARGIN % (1 << (LEVELS - 1)) == 0, "the margin must survive every row");
    static_assert(CELL_ALIGN % (1 << (LEVELS - 1)) == 0, "every row must halve exactly");

    const QFont font = labelFont();
    // A font sized in points gets its pixel size from the device, so the probe must have the atlas
    // image's resolution for these metrics to fit the text painted below.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    probe.setDotsPerMeterX(DOTS_PER_METER);
    probe.setDotsPerMeterY(DOTS_PER_METER);
    const QFontMetricsF metrics(font, &probe);
    m_ascent = metrics.ascent();
    m_lineHeight = metrics.ascent() + metrics.descent();

    const char *chars = characters();
    double widest = 0;
    for (int i = 0; chars[i]; ++i) {
        Glyph &g = m_glyphs[static_cast<unsigned char>(chars[i])];
        g.cell = i;
        g.advance = metrics.horizontalAdvance(QLatin1Char(chars[i]));
        widest = std::max(widest, g.advance);
        if (chars[i] >= '0' && chars[i] <= '9')
            m_digitAdvance = std::max(m_digitAdvance, g.advance);
    }
    m_cellWidth = alignUp(widest * SCALE + 2 * MARGIN, CELL_ALIGN);
    m_cellHeight = alignUp(m_lineHeight * SCALE + 2 * MARGIN, CELL_ALIGN);
    const int cells = static_cast<int>(std::strlen(chars));
    // A cell height of 112 gives rows of 112, 56, 28, 14 and 7 texels, 217 in all.
    int height = 0;
    for (int level = 0; level < LEVELS; ++level)
        height += m_cellHeight >> level;

    m_image = QImage(cells * m_cellWidth, height, QImage::Format_ARGB32_Premultiplied);
    m_image.setDotsPerMeterX(DOTS_PER_METER);
    m_image.setDotsPerMeterY(DOTS_PER_METER);
    m_image.fill(Qt::transparent);
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::white);
    painter.setFont(font);
    int rowTop = 0;
    for (int level = 0; level < LEVELS; ++level) {
        // Each row is drawn from the outlines at its own size rather than scaled down.
        const double scale = double(SCALE) / (1 << level);
        painter.save();
        painter.translate(0, rowTop);
        painter.scale(scale, scale);
        for (int i = 0; chars[i]; ++i) {
            // The pen is in label units of the full-size row; the painter's scale shrinks it with
            // the outlines, so cell i starts at i * m_cellWidth >> level in its row.
            const QPointF pen((i * m_cellWidth + MARGIN) / double(SCALE),
                              MARGIN / double(SCALE) + m_ascent);
            painter.drawText(pen, QString(QLatin1Char(chars[i])));
        }
        painter.restore();
        rowTop += m_cellHeight >> level;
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
    // Going through unsigned char keeps a negative char from becoming a negative index.
    const auto index = static_cast<unsigned char>(c);
    if (index >= m_glyphs.size() || m_glyphs[index].cell < 0)
        return nullptr;
    return &m_glyphs[index];
}

QRectF PixelGlyphAtlas::glyphBox(double pen, double lineTop) const
{
    // This is 16 / 4 = 4 label units, so neighbouring boxes overlap in their transparent borders.
    const double margin = double(MARGIN) / SCALE;
    return QRectF(pen - margin, lineTop - margin, double(m_cellWidth) / SCALE,
                  double(m_cellHeight) / SCALE);
}

QRectF PixelGlyphAtlas::cellRect(const Glyph &glyph) const
{
    return QRectF(glyph.cell * m_cellWidth, 0, m_cellWidth, m_cellHeight);
}

QSGTexture *PixelGlyphAtlas::texture(QQuickWindow *window)
{
    if (!m_texture && window) {
        m_texture = window->createTextureFromImage(m_image, QQuickWindow::TextureHasMipmaps);
        // A failed upload leaves the pointer null, and the next call tries again.
        if (m_texture)
            m_texture->setFiltering(QSGTexture::Linear);
    }
    return m_texture;
}

QRectF PixelGlyphAtlas::textureRect(const QRectF &texels) const
{
    const QRectF sub = m_texture ? m_texture->normalizedTextureSubRect() : QRectF(0, 0, 1, 1);
    const double w = m_image.width();
    const double h = m_image.height();
    return QRectF(sub.x() + texels.x() / w * sub.width(), sub.y() + texels.y() / h * sub.height(),
                  texels.width() / w * sub.width(), texels.height() / h * sub.height());
}
