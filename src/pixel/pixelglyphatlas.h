#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>

#include <array>

class QQuickWindow;
class QSGTexture;

// One texture holding every character of the pixel labels, white on transparent, rendered at
// four times the label size so that the labels stay sharp when a map is zoomed in.
class PixelGlyphAtlas
{
public:
    static constexpr int SCALE = 4;

    struct Glyph
    {
        QRectF imageRect; // in atlas image pixels
        double left = 0;  // the glyph box's left edge relative to the pen position
        double width = 0; // size of the glyph box in label units
        double advance = 0;
        bool valid = false;
    };

    PixelGlyphAtlas();
    ~PixelGlyphAtlas();

    PixelGlyphAtlas(const PixelGlyphAtlas &) = delete;
    PixelGlyphAtlas &operator=(const PixelGlyphAtlas &) = delete;

    static QFont labelFont();
    static const char *characters();

    // Null for a character the atlas does not hold.
    const Glyph *glyph(char c) const;
    // Height of every glyph box: one line of the label font.
    double lineHeight() const { return m_lineHeight; }
    const QImage &image() const { return m_image; }

    // Uploaded on first use; render thread only. Owned by the atlas.
    QSGTexture *texture(QQuickWindow *window);
    // A glyph's image rectangle in the texture's normalised coordinates.
    QRectF textureRect(const Glyph &glyph) const;

private:
    std::array<Glyph, 128> m_glyphs;
    double m_lineHeight = 0;
    QImage m_image;
    QSGTexture *m_texture = nullptr;
};
