/*
 * Turns a list of pixel sprites into scene graph nodes: a filled square, two centred labels and,
 * for selected pixels, a translucent overlay. Each rebuild drops the old children and takes one of
 * two paths: vertex lists cut into a few large geometry nodes, or separate rectangle and image
 * nodes for the software renderer. Both paths share layoutLabel for glyph positions and draw from
 * the one atlas texture, which the atlas owns and the nodes only point to.
 */
#include "pixel/pixellayernode.h"

#include <QQuickWindow>
#include <QSGGeometry>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGRendererInterface>
#include <QSGTextureMaterial>
#include <QSGVertexColorMaterial>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const QColor OVERLAY_COLOR = QColor::fromRgbF(1.0, 1.0, 1.0, 0.3);

// The software renderer does not draw custom geometry and materials, so it needs nodes made by the
// window. A null window counts as not software.
bool isSoftware(QQuickWindow *window)
{
    return window && window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
}

// The vertex colour material blends premultiplied colours.
void setColored(QSGGeometry::ColoredPoint2D *v, const QRectF &r, QRgb rgba)
{
    // Half-transparent white, 255 255 255 at alpha 128, becomes 128 in all four channels.
    const QRgb p = qPremultiply(rgba);
    const uchar red = uchar(qRed(p)), green = uchar(qGreen(p)), blue = uchar(qBlue(p)),
                alpha = uchar(qAlpha(p));
    v[0].set(float(r.left()), float(r.top()), red, green, blue, alpha);
    v[1].set(float(r.right()), float(r.top()), red, green, blue, alpha);
    v[2].set(float(r.left()), float(r.bottom()), red, green, blue, alpha);
    v[3].set(float(r.right()), float(r.bottom()), red, green, blue, alpha);
}

// Corners run top left, top right, bottom left, bottom right, as in setColored, because both kinds
// of quad share one index pattern.
void setTextured(QSGGeometry::TexturedPoint2D *v, const QRectF &r, const QRectF &t)
{
    v[0].set(float(r.left()), float(r.top()), float(t.left()), float(t.top()));
    v[1].set(float(r.right()), float(r.top()), float(t.right()), float(t.top()));
    v[2].set(float(r.left()), float(r.bottom()), float(t.left()), float(t.bottom()));
    v[3].set(float(r.right()), float(r.bottom()), float(t.right()), float(t.bottom()));
}

// Splits a list of quads (four vertices each) into geometry nodes of at most
// MAX_QUADS_PER_GEOMETRY quads, appended to parent in order.
template <typename Vertex, typename MakeMaterial>
void appendQuadNodes(QSGNode *parent, const std::vector<Vertex> &vertices,
                     const QSGGeometry::AttributeSet &attributes, MakeMaterial makeMaterial)
{
    // An empty list gives no quads and so adds no node.
    const int quadCount = int(vertices.size() / 4);
    for (int firstQuad = 0; firstQuad < quadCount;
         firstQuad += PixelLayerNode::MAX_QUADS_PER_GEOMETRY) {
        // Indexes are 16 bits wide and reach 65536 vertices, so the limit per node must not exceed
        // 16384 quads. The last node takes whatever remains.
        const int quads = std::min(PixelLayerNode::MAX_QUADS_PER_GEOMETRY, quadCount - firstQuad);
        auto *geometry = new QSGGeometry(attributes, quads * 4, quads * 6,
                                         QSGGeometry::UnsignedShortType);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        // A raw copy: the attribute set passed in must describe exactly the layout of Vertex.
        std::memcpy(geometry->vertexData(), vertices.data() + firstQuad * 4,
                    size_t(quads) * 4 * sizeof(Vertex));
        quint16 *index = geometry->indexDataAsUShort();
        for (int q = 0; q < quads; ++q) {
            // Indexes count from the node's own first vertex, so they restart at 0 in each node.
            // Quad 2 gives 8 9 10 and 10 9 11, two triangles sharing a diagonal.
            const auto base = quint16(q * 4);
            *index++ = base;
            *index++ = quint16(base + 1);
            *index++ = quint16(base + 2);
            *index++ = quint16(base + 2);
            *index++ = quint16(base + 1);
            *index++ = quint16(base + 3);
        }
        auto *node = new QSGGeometryNode;
        node->setGeometry(geometry);
        // Each node deletes its own material, so every one needs a fresh instance; a shared one
        // would be deleted twice.
        node->setMaterial(makeMaterial());
        node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
        parent->appendChildNode(node);
    }
}

} // namespace

PixelLayerNode::PixelLayerNode() = default;

PixelLayerNode::~PixelLayerNode()
{
    // The destructor body runs before members are destroyed, so the children go while the atlas
    // texture they point to still exists.
    clear();
}

void PixelLayerNode::clear()
{
    while (QSGNode *child = firstChild()) {
        removeChildNode(child);
        delete child;
    }
}

void PixelLayerNode::rebuild(const QVector<PixelSprite> &sprites, QQuickWindow *window)
{
    clear();
    if (isSoftware(window))
        buildSoftware(sprites, window);
    else
        buildBatched(sprites, window);
}

// "U" and "C" over their numbers, each centred in its half of the square like text drawn with
// horizontal and vertical centring: the line box, ascent plus descent, is what is centred.
int PixelLayerNode::layoutLabel(const PixelGlyphAtlas &atlas, char prefix, int value,
                                const QRectF &rect, GlyphBox *boxes)
{
    // The longest label is a prefix, a minus sign and ten digits, as in C-2147483648, so the
    // buffers need room for 12 characters.
    char text[MAX_LABEL_LENGTH];
    int length = 0;
    text[length++] = prefix;
    // Widened first, because the lowest int has no positive counterpart in an int.
    long long v = value;
    if (v < 0) {
        text[length++] = '-';
        v = -v;
    }
    char digits[MAX_LABEL_LENGTH];
    int digitCount = 0;
    // Digits come out last first, 105 as 5 0 1, and are copied back in reverse. Testing after the
    // first pass lets zero still yield one digit.
    do {
        digits[digitCount++] = char('0' + v % 10);
        v /= 10;
    } while (v > 0);
    while (digitCount > 0)
        text[length++] = digits[--digitCount];

    double width = 0;
    int count = 0;
    for (int i = 0; i < length; ++i) {
        // A character the atlas lacks is skipped and takes no width, so the count returned can be
        // below the text length.
        if (const PixelGlyphAtlas::Glyph *g = atlas.glyph(text[i])) {
            boxes[count++].glyph = g;
            width += g->advance;
        }
    }
    // A 24 wide text in a 40 wide rectangle at x 10 starts at 18. Text wider than the rectangle
    // overhangs equally on both sides.
    double pen = rect.x() + (rect.width() - width) / 2;
    const double top = rect.y() + (rect.height() - atlas.lineHeight()) / 2;
    for (int i = 0; i < count; ++i) {
        const PixelGlyphAtlas::Glyph *g = boxes[i].glyph;
        // The box starts left of the pen by the ink margin, but the pen moves by the advance
        // alone, so neighbouring boxes overlap in their margins and spacing stays that of the
        // font.
        boxes[i].rect = QRectF(pen + g->left, top, g->width, atlas.lineHeight());
        pen += g->advance;
    }
    return count;
}

// Groups quads by kind rather than by pixel to keep nodes few. Where pixels overlap, labels
// therefore lie above all squares, and overlays above all labels.
void PixelLayerNode::buildBatched(const QVector<PixelSprite> &sprites, QQuickWindow *window)
{
    std::vector<QSGGeometry::ColoredPoint2D> squares(size_t(sprites.size()) * 4);
    std::vector<QSGGeometry::TexturedPoint2D> glyphs;
    // Room for six glyphs per pixel, as for U1 over C123; longer labels just make the vector grow.
    glyphs.reserve(size_t(sprites.size()) * 4 * 6);
    std::vector<QSGGeometry::ColoredPoint2D> overlays;

    // Fetched before any label is laid out, because textureRect reads the texture's place from the
    // atlas.
    QSGTexture *texture = m_atlas.texture(window);
    const QRgb overlay = OVERLAY_COLOR.rgba();
    GlyphBox boxes[MAX_LABEL_LENGTH];
    QSGGeometry::TexturedPoint2D quad[4];
    auto appendLabel = [&](char prefix, int value, const QRectF &rect) {
        const int count = layoutLabel(m_atlas, prefix, value, rect, boxes);
        for (int i = 0; i < count; ++i) {
            setTextured(quad, boxes[i].rect, m_atlas.textureRect(*boxes[i].glyph));
            glyphs.insert(glyphs.end(), quad, quad + 4);
        }
    };

    for (int i = 0; i < sprites.size(); ++i) {
        const PixelSprite &s = sprites.at(i);
        setColored(&squares[size_t(i) * 4], s.rect, s.fill.rgba());
        const double half = s.rect.height() * 0.5;
        appendLabel('U', s.universe, QRectF(s.rect.x(), s.rect.y(), s.rect.width(), half));
        appendLabel('C', s.channel, QRectF(s.rect.x(), s.rect.y() + half, s.rect.width(), half));
        if (s.selected) {
            overlays.resize(overlays.size() + 4);
            // The address is taken after the resize, which may move the whole vector.
            setColored(&overlays[overlays.size() - 4], s.rect, overlay);
        }
    }

    auto colorMaterial = [] { return new QSGVertexColorMaterial; };
    auto textureMaterial = [texture] {
        auto *material = new QSGTextureMaterial;
        material->setTexture(texture);
        material->setFiltering(QSGTexture::Linear);
        material->setMipmapFiltering(QSGTexture::Linear);
        return material;
    };
    appendQuadNodes(this, squares, QSGGeometry::defaultAttributes_ColoredPoint2D(), colorMaterial);
    appendQuadNodes(this, glyphs, QSGGeometry::defaultAttributes_TexturedPoint2D(),
                    textureMaterial);
    appendQuadNodes(this, overlays, QSGGeometry::defaultAttributes_ColoredPoint2D(),
                    colorMaterial);
}

// Nodes in paint order per pixel, so later pixels cover earlier ones exactly as items would.
void PixelLayerNode::buildSoftware(const QVector<PixelSprite> &sprites, QQuickWindow *window)
{
    QSGTexture *texture = m_atlas.texture(window);
    GlyphBox boxes[MAX_LABEL_LENGTH];
    auto appendLabel = [&](char prefix, int value, const QRectF &rect) {
        const int count = layoutLabel(m_atlas, prefix, value, rect, boxes);
        // Without a texture the labels are left out and the squares still appear.
        for (int i = 0; i < count && texture; ++i) {
            QSGImageNode *image = window->createImageNode();
            image->setTexture(texture);
            // Every image node shares this texture and the atlas deletes it, so no node may own
            // it.
            image->setOwnsTexture(false);
            image->setFiltering(QSGTexture::Linear);
            // Image nodes take the source in texture pixels, not in the normalised coordinates the
            // batched path uses.
            image->setSourceRect(boxes[i].glyph->imageRect);
            image->setRect(boxes[i].rect);
            appendChildNode(image);
        }
    };
    for (const PixelSprite &s : sprites) {
        QSGRectangleNode *square = window->createRectangleNode();
        square->setRect(s.rect);
        square->setColor(s.fill);
        appendChildNode(square);
        const double half = s.rect.height() * 0.5;
        appendLabel('U', s.universe, QRectF(s.rect.x(), s.rect.y(), s.rect.width(), half));
        appendLabel('C', s.channel, QRectF(s.rect.x(), s.rect.y() + half, s.rect.width(), half));
        // Appended after the labels so that the highlight tints them along with the square.
        if (s.selected) {
            QSGRectangleNode *overlay = window->createRectangleNode();
            overlay->setRect(s.rect);
            overlay->setColor(OVERLAY_COLOR);
            appendChildNode(overlay);
        }
    }
}
