#pragma once

#include <QHash>
#include <QImage>
#include <QRectF>

#include <array>

class QQuickWindow;
class QSGTexture;

// Whole label lines ("U12", "C345"), one cell per distinct line, as coverage: what a map
// zoomed out to at most MAX_PIXELS_PER_UNIT screen pixels per unit draws its labels from, one
// texture fetch per fragment. Each cell covers one half of a pixel, the upper half for the
// universe and the lower one for the channel, with the line laid out as the glyph shader lays
// it out. Four cells share each place of the texture, one per colour channel, which quarters
// its memory; a shader finds a cell's channel from channelOffset(). Cells are made on first
// use and kept; the texture has mipmaps.
class PixelLineAtlas
{
public:
    static constexpr int SCALE = 2; // texels per label unit
    static constexpr double MAX_PIXELS_PER_UNIT = 0.75;
    static constexpr int CELL_WIDTH = 80; // a pixel's width at SCALE, aligned for the mipmaps
    static constexpr int CELL_HEIGHT = 48; // half a pixel's height, likewise
    static constexpr int ATLAS_WIDTH = 2048;

    PixelLineAtlas();
    ~PixelLineAtlas();

    PixelLineAtlas(const PixelLineAtlas &) = delete;
    PixelLineAtlas &operator=(const PixelLineAtlas &) = delete;

    // The cell of the line, drawn into the atlas when new.
    int cell(char prefix, int value);
    // A cell's texels covering the half pixel (w x h label units), in texture coordinates.
    QRectF textureRect(int cell, double width, double height) const;
    // What a horizontal texture coordinate of the cell carries on top of its place: twice the
    // colour channel holding the cell (0 to 3 for red, green, blue and alpha), which the line
    // shader reads back. The texture repeats across, so the texel fetched stays the same; no
    // cell reaches the atlas's right edge, so none blends with the left one.
    static float channelOffset(int cell);

    // Uploaded again after new cells were drawn; render thread only. Owned by the atlas.
    QSGTexture *texture(QQuickWindow *window);
    const QImage &image() const { return m_image; }
    int cellCount() const { return m_cells.size(); }

private:
    void draw(int cell, char prefix, int value);

    QHash<qint64, int> m_cells;
    QImage m_image;
    QSGTexture *m_texture = nullptr;
    bool m_changed = true;
};
