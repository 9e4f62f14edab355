#pragma once

#include "pixel/pixelsprite.h"
#include "render/pixelglyphatlas.h"
#include "render/pixellineatlas.h"

#include <QSGNode>
#include <QVector>

class QQuickItem;
class QQuickWindow;

// The scene-graph subtree that draws all pixels of one patch map: their coloured squares, the
// white labels from one glyph atlas and the light overlay of selected pixels, in a few
// geometry nodes. Each geometry stays below 65535 vertices, so 16-bit indices suffice.
class PixelLayerNode : public QSGNode
{
public:
    static constexpr int MAX_QUADS_PER_GEOMETRY = 65532 / 4;
    // Room enough for a prefix, a sign and every digit of an int.
    static constexpr int MAX_LABEL_LENGTH = 12;

    enum class Mode {
        // Plain OpenGL: one quad per pixel, labels composed by PixelMaterial's shader.
        Shader,
        // Plain OpenGL for a map zoomed out to at most PixelLineAtlas::MAX_PIXELS_PER_UNIT:
        // two quads per pixel, each half with its whole label line from one atlas
        // (PixelLineMaterial), one texture fetch per fragment.
        Lines,
        // Other hardware back-ends: squares and overlays with the vertex colour material,
        // one textured quad per glyph between them.
        Glyphs,
        // The software renderer, which draws no custom geometry: one rectangle node per
        // square and overlay and one image node per glyph, in paint order.
        Software
    };

    PixelLayerNode();
    ~PixelLayerNode() override;

    // Render thread only, with the window's context current.
    static Mode modeFor(QQuickWindow *window);
    // The same for pixels drawn at that many device pixels per map unit.
    static Mode modeFor(QQuickWindow *window, double pixelsPerUnit);
    // Device pixels per unit of the item's coordinates on its window's screen, the smaller of
    // both axes; GUI thread, or render thread with the GUI thread blocked.
    static double pixelsPerUnit(const QQuickItem *item);

    // Replaces the whole subtree. The window supplies the atlas texture; without one, the
    // geometry is still built, which is enough to inspect it.
    void rebuild(const QVector<PixelSprite> &sprites, QQuickWindow *window);
    void rebuild(const QVector<PixelSprite> &sprites, QQuickWindow *window, Mode mode);
    Mode mode() const { return m_mode; }

    const PixelGlyphAtlas &atlas() const { return m_atlas; }
    const PixelLineAtlas &lineAtlas() const { return m_lines; }

    // Where the glyphs of a label go: the label centred in rect like text drawn with both
    // centring flags, one full atlas cell per character.
    struct GlyphBox
    {
        const PixelGlyphAtlas::Glyph *glyph;
        QRectF rect;
    };
    static int layoutLabel(const PixelGlyphAtlas &atlas, char prefix, int value, const QRectF &rect,
                           GlyphBox *boxes);

private:
    void clear();
    void buildShaded(const QVector<PixelSprite> &sprites, QQuickWindow *window);
    void buildLines(const QVector<PixelSprite> &sprites, QQuickWindow *window);
    void buildGlyphs(const QVector<PixelSprite> &sprites, QQuickWindow *window);
    void buildSoftware(const QVector<PixelSprite> &sprites, QQuickWindow *window);

    PixelGlyphAtlas m_atlas;
    PixelLineAtlas m_lines; // kept across rebuilds: cells are drawn once per line
    Mode m_mode = Mode::Glyphs;
};
