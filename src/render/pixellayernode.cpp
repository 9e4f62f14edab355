/*
 * Turns a list of pixel sprites into child nodes in one of four ways, chosen by modeFor() from the
 * graphics API, shader support and zoom. rebuild() drops the old children and calls one build
 * function, which fetches its atlas texture and writes quads from the sprites. Shader mode spends
 * one quad per pixel and Lines two, while Glyphs and Software place characters with layoutLabel()
 * and cut them with clipToPixel(). The nodes borrow their textures from the atlases held here, so
 * they have to be deleted before those are.
 */
#include "render/pixellayernode.h"

#include "render/pixellinematerial.h"
#include "render/pixelmaterial.h"

#include <QLineF>
#include <QQuickItem>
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

// White at 30 percent, not premultiplied; setColored() does that for the Glyphs mode, and
// buildLines() has the same mix written out as integers.
const QColor OVERLAY_COLOR = QColor::fromRgbF(1.0, 1.0, 1.0, 0.3);

// The vertex colour material blends premultiplied colours.
void setColored(QSGGeometry::ColoredPoint2D *v, const QRectF &r, QRgb rgba)
{
    // White with alpha 128, for example, becomes 128 in all four channels.
    const QRgb p = qPremultiply(rgba);
    const uchar red = uchar(qRed(p)), green = uchar(qGreen(p)), blue = uchar(qBlue(p)),
                alpha = uchar(qAlpha(p));
    v[0].set(float(r.left()), float(r.top()), red, green, blue, alpha);
    v[1].set(float(r.right()), float(r.top()), red, green, blue, alpha);
    v[2].set(float(r.left()), float(r.bottom()), red, green, blue, alpha);
    v[3].set(float(r.right()), float(r.bottom()), red, green, blue, alpha);
}

// The corners run in the order fillQuadIndices() relies on. r is in the item's coordinates, t in
// normalised texture coordinates, as PixelGlyphAtlas::textureRect() returns them.
void setTextured(QSGGeometry::TexturedPoint2D *v, const QRectF &r, const QRectF &t)
{
    v[0].set(float(r.left()), float(r.top()), float(t.left()), float(t.top()));
    v[1].set(float(r.right()), float(r.top()), float(t.right()), float(t.top()));
    v[2].set(float(r.left()), float(r.bottom()), float(t.left()), float(t.bottom()));
    v[3].set(float(r.right()), float(r.bottom()), float(t.right()), float(t.bottom()));
}

// A pixel's painting ends at its edges, so a label wider than the pixel is cut off there:
// narrows the glyph's box to the pixel and its source rectangle alike. False when nothing of
// the glyph is left.
bool clipToPixel(QRectF &box, QRectF &source, const QRectF &pixel)
{
    // A glyph wholly outside the pixel, or just touching its edge, gives an empty intersection.
    // Both arguments are then left as they were and the caller skips the glyph.
    const QRectF clipped = box.intersected(pixel);
    if (clipped.isEmpty())
        return false;
    // Source units per unit of the box. With a box from 0 to 10, a source from 0 to 40 and a pixel
    // starting at 2, sx is 4 and the source becomes 32 wide starting at 8.
    const double sx = source.width() / box.width();
    const double sy = source.height() / box.height();
    source = QRectF(source.x() + (clipped.x() - box.x()) * sx,
                    source.y() + (clipped.y() - box.y()) * sy, clipped.width() * sx,
                    clipped.height() * sy);
    // Assigned last, because the source rectangle above is worked out from the unclipped box.
    box = clipped;
    return true;
}

// Two triangles per quad of four vertices (top-left, top-right, bottom-left, bottom-right).
void fillQuadIndices(QSGGeometry *geometry, int quads)
{
    quint16 *index = geometry->indexDataAsUShort();
    for (int q = 0; q < quads; ++q) {
        // Indices are 16 bits wide, so one geometry can address 65536 vertices, or 16384 quads.
        // Callers split longer lists and number the vertices from zero again in each geometry.
        const auto base = quint16(q * 4);
        // For the second quad, base is 4 and the indices are 4, 5, 6 and 6, 5, 7: both triangles
        // share the diagonal from top-right to bottom-left.
        const quint16 quad[6] = {base,
                                 quint16(base + 1),
                                 quint16(base + 2),
                                 quint16(base + 2),
                                 quint16(base + 1),
                                 quint16(base + 3)};
        index = std::copy(quad, quad + 6, index);
    }
}

// Splits a list of quads (four vertices each) into geometry nodes of at most
// MAX_QUADS_PER_GEOMETRY quads, appended to parent in order.
template<typename Vertex, typename MakeMaterial>
void appendQuadNodes(QSGNode *parent, const std::vector<Vertex> &vertices,
                     const QSGGeometry::AttributeSet &attributes, MakeMaterial makeMaterial)
{
    // An empty list gives zero quads, and no node is appended.
    const int quadCount = int(vertices.size() / 4);
    for (int firstQuad = 0; firstQuad < quadCount;
         firstQuad += PixelLayerNode::MAX_QUADS_PER_GEOMETRY) {
        const int quads = std::min(PixelLayerNode::MAX_QUADS_PER_GEOMETRY, quadCount - firstQuad);
        auto *geometry
                = new QSGGeometry(attributes, quads * 4, quads * 6, QSGGeometry::UnsignedShortType);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        // The bytes are copied as they are, so Vertex must have exactly the layout that the
        // attribute set describes.
        std::memcpy(geometry->vertexData(), vertices.data() + firstQuad * 4,
                    size_t(quads) * 4 * sizeof(Vertex));
        fillQuadIndices(geometry, quads);
        auto *node = new QSGGeometryNode;
        node->setGeometry(geometry);
        // Called once per node, as each node owns and deletes its material; one shared between
        // them would be deleted twice.
        node->setMaterial(makeMaterial());
        node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
        parent->appendChildNode(node);
    }
}

} // namespace

PixelLayerNode::PixelLayerNode() = default;

PixelLayerNode::~PixelLayerNode()
{
    // Members are destroyed before the base class, which would delete the children too late: their
    // materials still point to the atlas and its texture.
    clear();
}

void PixelLayerNode::clear()
{
    while (QSGNode *child = firstChild()) {
        removeChildNode(child);
        delete child;
    }
}

// Gives the mode without regard to zoom, so Lines is not among its answers. A null window skips
// the software test and leaves the choice to PixelMaterial::isSupported().
PixelLayerNode::Mode PixelLayerNode::modeFor(QQuickWindow *window)
{
    if (window && window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        return Mode::Software;
    return PixelMaterial::isSupported(window) ? Mode::Shader : Mode::Glyphs;
}

PixelLayerNode::Mode PixelLayerNode::modeFor(QQuickWindow *window, double pixelsPerUnit)
{
    // Lines replaces Shader alone; Software and Glyphs stay the same at any zoom. The limit itself
    // counts as zoomed out, and the scale handler in PixelLayer has to use the same comparison, or
    // it would miss a switch or ask for needless rebuilds.
    const Mode mode = modeFor(window);
    return mode == Mode::Shader && pixelsPerUnit <= PixelLineAtlas::MAX_PIXELS_PER_UNIT
            ? Mode::Lines
            : mode;
}

double PixelLayerNode::pixelsPerUnit(const QQuickItem *item)
{
    if (!item)
        return 1.0;
    // Mapping a unit step along each axis and measuring from the mapped origin cancels the item's
    // position and takes in the scale of its parents and any rotation.
    const QPointF origin = item->mapToScene(QPointF(0, 0));
    const double x = QLineF(origin, item->mapToScene(QPointF(1, 0))).length();
    const double y = QLineF(origin, item->mapToScene(QPointF(0, 1))).length();
    const double ratio = item->window() ? item->window()->effectiveDevicePixelRatio() : 1.0;
    // The smaller axis decides when the two scales differ. A scale of 0.5 on a screen with a
    // device pixel ratio of 2 gives 1.0.
    return std::min(x, y) * ratio;
}

void PixelLayerNode::rebuild(const QVector<PixelSprite> &sprites, QQuickWindow *window)
{
    // The zoom is not known here, so this overload does not choose Lines.
    rebuild(sprites, window, modeFor(window));
}

void PixelLayerNode::rebuild(const QVector<PixelSprite> &sprites, QQuickWindow *window, Mode mode)
{
    // The old children go first, since the build functions append to whatever is there.
    clear();
    // PixelLayer compares this with the mode wanted for the next frame to see whether a rebuild is
    // due.
    m_mode = mode;
    switch (mode) {
    case Mode::Shader:
        buildShaded(sprites, window);
        break;
    case Mode::Lines:
        buildLines(sprites, window);
        break;
    case Mode::Glyphs:
        buildGlyphs(sprites, window);
        break;
    case Mode::Software:
        // The software nodes are created by the window, so without one the node stays empty.
        if (window)
            buildSoftware(sprites, window);
        break;
    }
}

// Digits share the widest digit's advance, as the shader lays them out too.
int PixelLayerNode::layoutLabel(const PixelGlyphAtlas &atlas, char prefix, int value,
                                const QRectF &rect, GlyphBox *boxes)
{
    // The longest label of a 32-bit value takes twelve characters: the prefix, a minus sign and
    // ten digits. The buffers here and the caller's boxes need room for that many.
    char text[MAX_LABEL_LENGTH];
    int length = 0;
    text[length++] = prefix;
    // Widened before the sign is changed, because the smallest int has no positive counterpart.
    long long v = value;
    if (v < 0) {
        text[length++] = '-';
        v = -v;
    }
    char digits[MAX_LABEL_LENGTH];
    int digitCount = 0;
    // Digits come out last one first and are reversed below: 120 is stored as 0, 2, 1. Testing at
    // the end of the loop lets zero still produce one digit.
    do {
        digits[digitCount++] = char('0' + v % 10);
        v /= 10;
    } while (v > 0);
    while (digitCount > 0)
        text[length++] = digits[--digitCount];

    auto advanceOf = [&atlas](char c, const PixelGlyphAtlas::Glyph *g) {
        return (c >= '0' && c <= '9') ? atlas.digitAdvance() : g->advance;
    };
    double width = 0;
    int count = 0;
    for (int i = 0; i < length; ++i) {
        // Characters without a glyph add no width and take no box. The second pass skips the same
        // ones, so its k stays in step with the glyphs stored here.
        if (const PixelGlyphAtlas::Glyph *g = atlas.glyph(text[i])) {
            boxes[count++].glyph = g;
            width += advanceOf(text[i], g);
        }
    }
    // Centres the label: 30 units of text in a rectangle 40 wide start 5 in from the left. A label
    // wider than the rectangle starts left of it, and callers cut off what sticks out.
    double pen = rect.x() + (rect.width() - width) / 2;
    const double top = rect.y() + (rect.height() - atlas.lineHeight()) / 2;
    for (int i = 0, k = 0; i < length; ++i) {
        const PixelGlyphAtlas::Glyph *g = atlas.glyph(text[i]);
        if (!g)
            continue;
        boxes[k++].rect = atlas.glyphBox(pen, top);
        pen += advanceOf(text[i], g);
    }
    // The number of boxes filled, which may be less than the characters in the label.
    return count;
}

void PixelLayerNode::buildShaded(const QVector<PixelSprite> &sprites, QQuickWindow *window)
{
    QSGTexture *texture = m_atlas.texture(window);
    const QSGGeometry::AttributeSet &attributes = PixelMaterial::attributes();
    for (int first = 0; first < sprites.size(); first += MAX_QUADS_PER_GEOMETRY) {
        const int quads = std::min(MAX_QUADS_PER_GEOMETRY, int(sprites.size()) - first);
        auto *geometry
                = new QSGGeometry(attributes, quads * 4, quads * 6, QSGGeometry::UnsignedShortType);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        auto *v = static_cast<PixelMaterial::Vertex *>(geometry->vertexData());
        // Kept per geometry, so one translucent square turns on blending for its own batch and not
        // for the others.
        bool translucent = false;
        for (int q = 0; q < quads; ++q) {
            const PixelSprite &s = sprites.at(first + q);
            const QRgb p = qPremultiply(s.fill.rgba());
            translucent = translucent || qAlpha(p) < 255;
            // Sizes are stored as whole numbers from 1 to 65535: 24.6 becomes 25, and 0.3 becomes
            // 1 instead of a quad with no area. The corner positions below use the rounded size
            // too, so the quad and the size given to the shader agree.
            const auto w = ushort(qBound(1, qRound(s.rect.width()), 65535));
            const auto h = ushort(qBound(1, qRound(s.rect.height()), 65535));
            const ushort corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
            // The values must follow the field order of PixelMaterial::Vertex: position, position
            // within the square, size, universe, channel, selection, colour. From the size onwards
            // they are equal at all four corners, so interpolation across the quad leaves them
            // unchanged.
            for (const auto &c : corners) {
                *v++ = {float(s.rect.x()) + c[0],
                        float(s.rect.y()) + c[1],
                        c[0],
                        c[1],
                        w,
                        h,
                        float(s.universe),
                        float(s.channel),
                        s.selected ? 1.0f : 0.0f,
                        uchar(qRed(p)),
                        uchar(qGreen(p)),
                        uchar(qBlue(p)),
                        uchar(qAlpha(p))};
            }
        }
        fillQuadIndices(geometry, quads);
        auto *node = new QSGGeometryNode;
        node->setGeometry(geometry);
        // The shader composes labels and overlays into the square's own colour, so only
        // translucent squares need blending; the item's opacity brings it in by itself.
        auto *material = new PixelMaterial(&m_atlas, texture);
        material->setFlag(QSGMaterial::Blending, translucent);
        node->setMaterial(material);
        node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
        appendChildNode(node);
    }
}

// Every cell is drawn before any texture coordinate is taken, as a new cell may grow the atlas.
// A selected pixel's overlay is folded into its colour: the shader's label over the lightened
// colour equals the lightened label over the colour.
void PixelLayerNode::buildLines(const QVector<PixelSprite> &sprites, QQuickWindow *window)
{
    // Remembers both cells of a sprite, universe first and channel second, for the loop that
    // writes the vertices.
    std::vector<QPair<int, int>> cells(size_t(sprites.size()));
    for (int i = 0; i < sprites.size(); ++i) {
        const PixelSprite &s = sprites.at(i);
        cells[size_t(i)] = {m_lines.cell('U', s.universe), m_lines.cell('C', s.channel)};
    }
    QSGTexture *texture = m_lines.texture(window);
    // Two label lines of four vertices each make eight per sprite, exactly what the loops below
    // write through v.
    std::vector<PixelLineMaterial::Vertex> vertices(size_t(sprites.size()) * 8);
    PixelLineMaterial::Vertex *v = vertices.data();
    bool translucent = false;
    for (int i = 0; i < sprites.size(); ++i) {
        const PixelSprite &s = sprites.at(i);
        QRgb p = qPremultiply(s.fill.rgba());
        if (s.selected) {
            // White at 30 percent over a premultiplied colour: seven tenths of each channel plus
            // 0.3 * 255, rounded to 77. Opaque black becomes 77 in each colour, and a full channel
            // gives 178 + 77 = 255, so nothing overflows and opaque stays opaque.
            p = qRgba(qRed(p) * 7 / 10 + 77, qGreen(p) * 7 / 10 + 77, qBlue(p) * 7 / 10 + 77,
                      qAlpha(p) * 7 / 10 + 77);
        }
        // Tested after the overlay is mixed in, on the alpha that is really drawn. One translucent
        // sprite turns on blending for all the nodes built here.
        translucent = translucent || qAlpha(p) < 255;
        const double halfHeight = s.rect.height() / 2;
        for (int line = 0; line < 2; ++line) {
            // The two quads split the square at half its height: a square 30 high has the universe
            // from 0 to 15 and the channel from 15 to 30. Together they also paint its background,
            // so no separate square is needed.
            const QRectF r(s.rect.x(), s.rect.y() + line * halfHeight, s.rect.width(), halfHeight);
            const int cell = line ? cells[size_t(i)].second : cells[size_t(i)].first;
            const QRectF t = m_lines.textureRect(cell, r.width(), r.height());
            // Added to the horizontal texture coordinate of all four corners alike, so it shifts
            // the whole quad by a constant and interpolation does not alter it.
            const float channel = PixelLineAtlas::channelOffset(cell);
            const uchar cr = uchar(qRed(p)), cg = uchar(qGreen(p)), cb = uchar(qBlue(p)),
                        ca = uchar(qAlpha(p));
            const QPointF corners[4][2] = {{r.topLeft(), t.topLeft()},
                                           {r.topRight(), t.topRight()},
                                           {r.bottomLeft(), t.bottomLeft()},
                                           {r.bottomRight(), t.bottomRight()}};
            for (const auto &c : corners) {
                *v++ = {float(c[0].x()),
                        float(c[0].y()),
                        float(c[1].x()) + channel,
                        float(c[1].y()),
                        cr,
                        cg,
                        cb,
                        ca};
            }
        }
    }
    appendQuadNodes(this, vertices, PixelLineMaterial::attributes(), [&] {
        auto *material = new PixelLineMaterial(texture);
        material->setFlag(QSGMaterial::Blending, translucent);
        return material;
    });
}

void PixelLayerNode::buildGlyphs(const QVector<PixelSprite> &sprites, QQuickWindow *window)
{
    std::vector<QSGGeometry::ColoredPoint2D> squares(size_t(sprites.size()) * 4);
    std::vector<QSGGeometry::TexturedPoint2D> glyphs;
    // Room for six glyphs per pixel, as in U1 and C123. This is just an estimate; longer labels
    // make the vector grow.
    glyphs.reserve(size_t(sprites.size()) * 4 * 6);
    std::vector<QSGGeometry::ColoredPoint2D> overlays;

    QSGTexture *texture = m_atlas.texture(window);
    const QRgb overlay = OVERLAY_COLOR.rgba();
    GlyphBox boxes[MAX_LABEL_LENGTH];
    QSGGeometry::TexturedPoint2D quad[4];
    auto appendLabel = [&](char prefix, int value, const QRectF &rect, const QRectF &pixel) {
        const int count = layoutLabel(m_atlas, prefix, value, rect, boxes);
        for (int i = 0; i < count; ++i) {
            // Copies, because clipToPixel() narrows both rectangles in place.
            QRectF box = boxes[i].rect;
            QRectF source = m_atlas.cellRect(*boxes[i].glyph);
            if (!clipToPixel(box, source, pixel))
                continue;
            // The source is clipped in texels first and normalised afterwards, so the cut falls at
            // the same place in the box and in the texture.
            setTextured(quad, box, m_atlas.textureRect(source));
            glyphs.insert(glyphs.end(), quad, quad + 4);
        }
    };

    for (int i = 0; i < sprites.size(); ++i) {
        const PixelSprite &s = sprites.at(i);
        setColored(&squares[size_t(i) * 4], s.rect, s.fill.rgba());
        // Each label is centred in its own half but clipped to the whole pixel, so on a low square
        // the text may reach into the other half without leaving the pixel.
        const double half = s.rect.height() * 0.5;
        appendLabel('U', s.universe, QRectF(s.rect.x(), s.rect.y(), s.rect.width(), half), s.rect);
        appendLabel('C', s.channel, QRectF(s.rect.x(), s.rect.y() + half, s.rect.width(), half),
                    s.rect);
        if (s.selected) {
            overlays.resize(overlays.size() + 4);
            setColored(&overlays[overlays.size() - 4], s.rect, overlay);
        }
    }

    auto colorMaterial = [] {
        return new QSGVertexColorMaterial;
    };
    // The materials borrow the texture, which stays with the atlas; deleting a node leaves it
    // alive for the others.
    auto textureMaterial = [texture] {
        auto *material = new QSGTextureMaterial;
        material->setTexture(texture);
        material->setFiltering(QSGTexture::Linear);
        // Blends between the mipmaps requested at upload, which keeps small labels smooth when the
        // map is zoomed out.
        material->setMipmapFiltering(QSGTexture::Linear);
        material->setHorizontalWrapMode(QSGTexture::ClampToEdge);
        material->setVerticalWrapMode(QSGTexture::ClampToEdge);
        return material;
    };
    // The order of these calls is the paint order: squares, then labels, then overlays, so that a
    // selection lightens the label as well as the square.
    appendQuadNodes(this, squares, QSGGeometry::defaultAttributes_ColoredPoint2D(), colorMaterial);
    appendQuadNodes(this, glyphs, QSGGeometry::defaultAttributes_TexturedPoint2D(),
                    textureMaterial);
    appendQuadNodes(this, overlays, QSGGeometry::defaultAttributes_ColoredPoint2D(), colorMaterial);
}

// Nodes in paint order per pixel, so later pixels cover earlier ones exactly as items would.
void PixelLayerNode::buildSoftware(const QVector<PixelSprite> &sprites, QQuickWindow *window)
{
    QSGTexture *texture = m_atlas.texture(window);
    GlyphBox boxes[MAX_LABEL_LENGTH];
    auto appendLabel = [&](char prefix, int value, const QRectF &rect, const QRectF &pixel) {
        const int count = layoutLabel(m_atlas, prefix, value, rect, boxes);
        // Without a texture the labels are left out and the squares are still drawn.
        for (int i = 0; i < count && texture; ++i) {
            QRectF box = boxes[i].rect;
            QRectF source = m_atlas.cellRect(*boxes[i].glyph);
            if (!clipToPixel(box, source, pixel))
                continue;
            QSGImageNode *image = window->createImageNode();
            image->setTexture(texture);
            // Every image node shares the atlas texture, and the atlas deletes it; a node that
            // owned it would take it away from the rest.
            image->setOwnsTexture(false);
            image->setFiltering(QSGTexture::Linear);
            // Image nodes take the source in texels, so the clipped cell is passed on without the
            // normalising that buildGlyphs() needs.
            image->setSourceRect(source);
            image->setRect(box);
            appendChildNode(image);
        }
    };
    for (const PixelSprite &s : sprites) {
        QSGRectangleNode *square = window->createRectangleNode();
        square->setRect(s.rect);
        // Rectangle nodes take a plain QColor, so nothing is premultiplied here.
        square->setColor(s.fill);
        appendChildNode(square);
        const double half = s.rect.height() * 0.5;
        appendLabel('U', s.universe, QRectF(s.rect.x(), s.rect.y(), s.rect.width(), half), s.rect);
        appendLabel('C', s.channel, QRectF(s.rect.x(), s.rect.y() + half, s.rect.width(), half),
                    s.rect);
        if (s.selected) {
            // Added after both labels so that it covers them too; the next sprite's square comes
            // after it.
            QSGRectangleNode *overlay = window->createRectangleNode();
            overlay->setRect(s.rect);
            overlay->setColor(OVERLAY_COLOR);
            appendChildNode(overlay);
        }
    }
}
