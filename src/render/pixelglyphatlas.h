#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>

#include <array>

class QQuickWindow;
class QSGTexture;

// One texture holding every character of the pixel labels ("UC-0123456789"), white on
// transparent. Each character sits in a cell of the same size, rendered at four texels per
// label unit so that labels stay sharp when a map is zoomed in, with a transparent margin wide
// enough for filtering. Below that row the atlas repeats it at half, a quarter, ... of the
// resolution, so that a shader drawing whole labels can pick the right detail by itself.
class PixelGlyphAtlas
{
public:
    static constexpr int SCALE = 4; // texels per label unit in the full-size row
    static constexpr int LEVELS = 5; // rows of decreasing resolution
    static constexpr int MARGIN = 16; // texels around a glyph in the full-size row
    static constexpr int CELL_ALIGN = 16; // every row is exactly half the one above

    struct Glyph
    {
        int cell = -1; // index of the cell in a row
        double advance = 0; // in label units
    };

    PixelGlyphAtlas();
    ~PixelGlyphAtlas();

    PixelGlyphAtlas(const PixelGlyphAtlas &) = delete;
    PixelGlyphAtlas &operator=(const PixelGlyphAtlas &) = delete;

    // Label lines shorter than this on screen, in device pixels, cannot be read: a map zoomed
    // out that far shows its squares without labels, as map editors do.
    static constexpr double MIN_READABLE_LINE = 5.0;
    static bool isReadable(double lineOnScreen) { return lineOnScreen >= MIN_READABLE_LINE; }

    static QFont labelFont();
    static const char *characters();

    // Null for a character the atlas does not hold.
    const Glyph *glyph(char c) const;
    // One line of the label font, ascent plus descent, in label units.
    double lineHeight() const { return m_lineHeight; }
    double ascent() const { return m_ascent; }
    // Digits are laid out with one advance, the widest digit's.
    double digitAdvance() const { return m_digitAdvance; }

    // Size of a cell in the full-size row, in texels.
    int cellWidth() const { return m_cellWidth; }
    int cellHeight() const { return m_cellHeight; }
    // A glyph's full-size cell relative to its pen position and the top of its line, in
    // label units, and the same cell in atlas texels.
    QRectF glyphBox(double pen, double lineTop) const;
    QRectF cellRect(const Glyph &glyph) const;

    const QImage &image() const { return m_image; }

    // Uploaded on first use; render thread only. Owned by the atlas.
    QSGTexture *texture(QQuickWindow *window);
    // A rectangle of atlas texels in the texture's normalised coordinates.
    QRectF textureRect(const QRectF &texels) const;

private:
    std::array<Glyph, 128> m_glyphs;
    double m_lineHeight = 0;
    double m_ascent = 0;
    double m_digitAdvance = 0;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    QImage m_image;
    QSGTexture *m_texture = nullptr;
};
