#pragma once

#include "pixel/pixelglyphatlas.h"
#include "pixel/pixelsprite.h"

#include <QSGNode>
#include <QVector>

class QQuickWindow;

// The scene-graph subtree that draws all pixels of one patch map: their coloured squares, the
// white labels from one glyph texture and the light overlay of selected pixels, as a few
// geometry nodes. Each geometry stays below 65535 vertices, so 16-bit indices suffice.
// Under the software renderer, which draws no custom geometry, it falls back to one
// rectangle node per square and overlay and one image node per glyph.
class PixelLayerNode : public QSGNode
{
public:
    static constexpr int MAX_QUADS_PER_GEOMETRY = 65532 / 4;

    PixelLayerNode();
    ~PixelLayerNode() override;

    // Replaces the whole subtree; render thread only. Without a window the batched geometry is
    // built with no texture, which is enough to inspect it.
    void rebuild(const QVector<PixelSprite> &sprites, QQuickWindow *window);

    const PixelGlyphAtlas &atlas() const { return m_atlas; }

    // Where the glyphs of a label go: the label centred in rect, one box per character.
    struct GlyphBox
    {
        const PixelGlyphAtlas::Glyph *glyph;
        QRectF rect;
    };
    static int layoutLabel(const PixelGlyphAtlas &atlas, char prefix, int value,
                           const QRectF &rect, GlyphBox *boxes);
    // Room enough for a prefix, a sign and every digit of an int.
    static constexpr int MAX_LABEL_LENGTH = 12;

private:
    void clear();
    void buildBatched(const QVector<PixelSprite> &sprites, QQuickWindow *window);
    void buildSoftware(const QVector<PixelSprite> &sprites, QQuickWindow *window);

    PixelGlyphAtlas m_atlas;
};
