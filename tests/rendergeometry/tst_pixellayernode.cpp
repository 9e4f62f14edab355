// The pixel layer's nodes built from plain sprites without a window: what each way of drawing
// uploads (vertex order, colours, texture cells) and how large maps are split into geometries.
// The window tests (tests/render) show the same geometry drawn.

#include "pixel/pixelsprite.h"
#include "render/pixelglyphatlas.h"
#include "render/pixellayernode.h"
#include "render/pixellineatlas.h"
#include "render/pixellinematerial.h"
#include "render/pixelmaterial.h"

#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGTextureMaterial>
#include <QSGVertexColorMaterial>
#include <QtTest>

#include <cmath>

namespace {

QList<QSGGeometryNode *> geometryNodes(QSGNode *root)
{
    QList<QSGGeometryNode *> nodes;
    for (QSGNode *child = root->firstChild(); child; child = child->nextSibling()) {
        if (child->type() == QSGNode::GeometryNodeType)
            nodes.append(static_cast<QSGGeometryNode *>(child));
    }
    return nodes;
}

QVector<PixelSprite> sampleSprites()
{
    PixelSprite dimmed;
    dimmed.rect = QRectF(40, 80, 39, 39);
    dimmed.fill = QColor(200, 100, 50, 128);
    dimmed.universe = 12;
    dimmed.channel = 345;
    PixelSprite selected;
    selected.rect = QRectF(0, 0, 39, 39);
    selected.fill = QColor("midnightblue");
    selected.universe = -1;
    selected.channel = 0;
    selected.selected = true;
    return {dimmed, selected};
}

QVector<PixelSprite> manySprites(int count)
{
    QVector<PixelSprite> sprites(count);
    for (int i = 0; i < sprites.size(); ++i) {
        sprites[i].rect = QRectF((i % 200) * 40, (i / 200) * 40, 39, 39);
        sprites[i].fill = QColor("teal");
        sprites[i].universe = i / 170;
        sprites[i].channel = (i % 170) * 3;
    }
    return sprites;
}

} // namespace

class TestPixelLayerNode : public QObject
{
    Q_OBJECT
private slots:
    void modeFollowsTheRenderer();
    void glyphGeometry();
    void labelLayout_data();
    void labelLayout();
    void shaderGeometry();
    void lineGeometry();
    void geometryIsChunked_data();
    void geometryIsChunked();
};

void TestPixelLayerNode::modeFollowsTheRenderer()
{
    QCOMPARE(PixelLayerNode::modeFor(nullptr), PixelLayerNode::Mode::Glyphs);
    QQuickWindow window; // the tests run the software renderer
    window.resize(40, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(PixelLayerNode::modeFor(&window), PixelLayerNode::Mode::Software);
}

// The geometry of the hardware back-ends without the shader, built without a window.
void TestPixelLayerNode::glyphGeometry()
{
    const QVector<PixelSprite> sprites = sampleSprites();
    PixelLayerNode layer;
    layer.rebuild(sprites, nullptr, PixelLayerNode::Mode::Glyphs);
    const QList<QSGGeometryNode *> nodes = geometryNodes(&layer);
    QCOMPARE(nodes.size(), 3); // squares, glyphs, overlays, in that order

    QVERIFY(dynamic_cast<QSGVertexColorMaterial *>(nodes.at(0)->material()));
    const QSGGeometry *squares = nodes.at(0)->geometry();
    QCOMPARE(squares->vertexCount(), 8);
    QCOMPARE(squares->indexCount(), 12);
    const auto *sv = squares->vertexDataAsColoredPoint2D();
    QCOMPARE(QRectF(QPointF(sv[0].x, sv[0].y), QPointF(sv[3].x, sv[3].y)), sprites.at(0).rect);
    // Premultiplied.
    QCOMPARE(int(sv[0].r), 100);
    QCOMPARE(int(sv[0].g), 50);
    QCOMPARE(int(sv[0].b), 25);
    QCOMPARE(int(sv[0].a), 128);

    QVERIFY(dynamic_cast<QSGTextureMaterial *>(nodes.at(1)->material()));
    // "U12" "C345" "U-1" "C0": 3 + 4 + 3 + 2 glyphs.
    QCOMPARE(nodes.at(1)->geometry()->vertexCount(), 12 * 4);
    const auto *gv = nodes.at(1)->geometry()->vertexDataAsTexturedPoint2D();
    const PixelGlyphAtlas &atlas = layer.atlas();
    // A glyph's painting stops at its pixel's edges, as the pixel's own painting would.
    for (int i = 0; i < 7 * 4; ++i)
        QVERIFY(sprites.at(0).rect.contains(QPointF(gv[i].x, gv[i].y)));
    for (int i = 7 * 4; i < 12 * 4; ++i)
        QVERIFY(sprites.at(1).rect.contains(QPointF(gv[i].x, gv[i].y)));
    for (int i = 0; i < nodes.at(1)->geometry()->vertexCount(); ++i) {
        QVERIFY(gv[i].tx >= 0 && gv[i].tx <= 1);
        QVERIFY(gv[i].ty >= 0 && gv[i].ty <= 1);
    }
    // "U-1" has its minus sign second; its cell is cut at the top, where the pixel ends.
    const QRectF minusCell = atlas.textureRect(atlas.cellRect(*atlas.glyph('-')));
    QVERIFY(qAbs(gv[8 * 4].tx - minusCell.left()) < 1e-6);
    QVERIFY(qAbs(gv[8 * 4 + 3].tx - minusCell.right()) < 1e-6);
    QVERIFY(gv[8 * 4].ty > minusCell.top());
    QVERIFY(qAbs(gv[8 * 4 + 3].ty - minusCell.bottom()) < 1e-6);

    const QSGGeometry *overlays = nodes.at(2)->geometry();
    QCOMPARE(overlays->vertexCount(), 4);
    const auto *ov = overlays->vertexDataAsColoredPoint2D();
    QCOMPARE(QPointF(ov[0].x, ov[0].y), QPointF(0, 0));
    QCOMPARE(int(ov[0].a), 77);
    QCOMPARE(int(ov[0].r), 77);

    layer.rebuild({}, nullptr, PixelLayerNode::Mode::Glyphs);
    QCOMPARE(layer.childCount(), 0);
}

void TestPixelLayerNode::labelLayout_data()
{
    QTest::addColumn<char>("prefix");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("U0") << 'U' << 0 << "U0";
    QTest::newRow("U12") << 'U' << 12 << "U12";
    QTest::newRow("C345") << 'C' << 345 << "C345";
    QTest::newRow("U-1") << 'U' << -1 << "U-1";
    QTest::newRow("C-1") << 'C' << -1 << "C-1";
    QTest::newRow("largest") << 'U' << 2147483647 << "U2147483647";
    QTest::newRow("smallest") << 'C' << int(-2147483647 - 1) << "C-2147483648";
}

// Each label centred in its half of the square, the line box centred vertically, as text
// drawn with both centring flags.
void TestPixelLayerNode::labelLayout()
{
    QFETCH(char, prefix);
    QFETCH(int, value);
    QFETCH(QString, text);

    PixelGlyphAtlas atlas;
    PixelLayerNode::GlyphBox boxes[PixelLayerNode::MAX_LABEL_LENGTH];
    const QRectF half(40, 80 + 19.5, 39, 19.5);
    const int count = PixelLayerNode::layoutLabel(atlas, prefix, value, half, boxes);
    QCOMPARE(count, text.size());

    const double margin = double(PixelGlyphAtlas::MARGIN) / PixelGlyphAtlas::SCALE;
    double width = 0;
    for (const QChar c : text)
        width += c.isDigit() ? atlas.digitAdvance() : atlas.glyph(c.toLatin1())->advance;
    double pen = half.x() + (half.width() - width) / 2;
    for (int i = 0; i < count; ++i) {
        QCOMPARE(boxes[i].glyph, atlas.glyph(text.at(i).toLatin1()));
        QVERIFY(qAbs(boxes[i].rect.x() + margin - pen) < 1e-9);
        QVERIFY(qAbs(boxes[i].rect.y() + margin - (half.y() + (19.5 - atlas.lineHeight()) / 2))
                < 1e-9);
        QCOMPARE(boxes[i].rect.size(), QSizeF(atlas.cellWidth(), atlas.cellHeight()) / 4.0);
        pen += text.at(i).isDigit() ? atlas.digitAdvance() : boxes[i].glyph->advance;
    }
}

// One quad per pixel, carrying what the shader needs to compose the labels.
void TestPixelLayerNode::shaderGeometry()
{
    const QVector<PixelSprite> sprites = sampleSprites();
    PixelLayerNode layer;
    layer.rebuild(sprites, nullptr, PixelLayerNode::Mode::Shader);
    const QList<QSGGeometryNode *> nodes = geometryNodes(&layer);
    QCOMPARE(nodes.size(), 1);
    QVERIFY(dynamic_cast<PixelMaterial *>(nodes.at(0)->material()));
    QVERIFY(nodes.at(0)->material()->flags().testFlag(QSGMaterial::Blending));
    const QSGGeometry *g = nodes.at(0)->geometry();
    QCOMPARE(g->sizeOfVertex(), int(sizeof(PixelMaterial::Vertex)));
    QCOMPARE(g->vertexCount(), 8);
    QCOMPARE(g->indexCount(), 12);

    const auto *v = static_cast<const PixelMaterial::Vertex *>(g->vertexData());
    const PixelMaterial::Vertex &bottomRight = v[3];
    QCOMPARE(QPointF(v[0].x, v[0].y), QPointF(40, 80));
    QCOMPARE(QPointF(bottomRight.x, bottomRight.y), QPointF(79, 119));
    QCOMPARE(QPointF(v[0].localX, v[0].localY), QPointF(0, 0));
    QCOMPARE(QPointF(bottomRight.localX, bottomRight.localY), QPointF(39, 39));
    QCOMPARE(QSizeF(v[1].width, v[1].height), QSizeF(39, 39));
    QCOMPARE(v[2].universe, 12.0f);
    QCOMPARE(v[2].channel, 345.0f);
    QCOMPARE(v[2].selected, 0.0f);
    QCOMPARE(int(v[0].r), 100); // premultiplied
    QCOMPARE(int(v[0].a), 128);
    QCOMPARE(v[4].universe, -1.0f);
    QCOMPARE(v[7].selected, 1.0f);
    const quint16 *index = g->indexDataAsUShort();
    QCOMPARE((QVector<int> {index[6], index[7], index[8], index[9], index[10], index[11]}),
             (QVector<int> {4, 5, 6, 6, 5, 7}));
}

// Zoomed out: two quads per pixel, one per label line, with the selection folded into the
// colour, each sampling the cell of its line.
void TestPixelLayerNode::lineGeometry()
{
    const QVector<PixelSprite> sprites = sampleSprites();
    PixelLayerNode layer;
    layer.rebuild(sprites, nullptr, PixelLayerNode::Mode::Lines);
    const QList<QSGGeometryNode *> nodes = geometryNodes(&layer);
    QCOMPARE(nodes.size(), 1);
    QVERIFY(dynamic_cast<PixelLineMaterial *>(nodes.at(0)->material()));
    QVERIFY(nodes.at(0)->material()->flags().testFlag(QSGMaterial::Blending)); // one is dimmed
    const QSGGeometry *lines = nodes.at(0)->geometry();
    QCOMPARE(lines->sizeOfVertex(), int(sizeof(PixelLineMaterial::Vertex)));
    QCOMPARE(lines->vertexCount(), 16);
    const auto *l = static_cast<const PixelLineMaterial::Vertex *>(lines->vertexData());
    QCOMPARE(QPointF(l[0].x, l[0].y), QPointF(40, 80)); // the universe's half
    QCOMPARE(QPointF(l[3].x, l[3].y), QPointF(79, 99.5));
    QCOMPARE(QPointF(l[4].x, l[4].y), QPointF(40, 99.5)); // the channel's half
    QCOMPARE(QPointF(l[7].x, l[7].y), QPointF(79, 119));
    // U12, C345, U-1 and C0: one cell each, so every half samples a cell of its own: a place
    // of the texture and one of its four colour channels.
    QCOMPARE(layer.lineAtlas().cellCount(), 4);
    // The channel rides on the horizontal coordinate as twice its number, as the shader
    // reads it back; every corner of a half carries the same one.
    auto channelOf = [](float u) {
        return int(std::floor(u * 0.5f + 0.25f));
    };
    QSet<QString> cellsSampled;
    for (int half = 0; half < 4; ++half) {
        const PixelLineMaterial::Vertex &corner = l[half * 4];
        const int channel = channelOf(corner.u);
        QVERIFY(channel >= 0 && channel < 4);
        for (int k = 1; k < 4; ++k)
            QCOMPARE(channelOf(l[half * 4 + k].u), channel);
        const float place = corner.u - 2 * channel;
        QVERIFY(place >= 0 && place < 1);
        cellsSampled.insert(QStringLiteral("%1 %2 %3").arg(place).arg(corner.v).arg(channel));
    }
    QCOMPARE(cellsSampled.size(), 4);
    QCOMPARE(int(l[0].r), 100); // premultiplied
    QCOMPARE(int(l[0].a), 128);
    const QColor blue("midnightblue");
    QCOMPARE(int(l[8].r), blue.red() * 7 / 10 + 77); // lightened as the overlay lightens
    QCOMPARE(int(l[15].b), blue.blue() * 7 / 10 + 77);

    // The same line in another rebuild keeps its cell.
    layer.rebuild(sprites, nullptr, PixelLayerNode::Mode::Lines);
    QCOMPARE(layer.lineAtlas().cellCount(), 4);

    // Opaque squares need no blending.
    QVector<PixelSprite> opaque = sprites;
    opaque[0].fill.setAlpha(255);
    layer.rebuild(opaque, nullptr, PixelLayerNode::Mode::Lines);
    QVERIFY(!geometryNodes(&layer).at(0)->material()->flags().testFlag(QSGMaterial::Blending));
}

void TestPixelLayerNode::geometryIsChunked_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("shader") << int(PixelLayerNode::Mode::Shader);
    QTest::newRow("lines") << int(PixelLayerNode::Mode::Lines);
    QTest::newRow("glyphs") << int(PixelLayerNode::Mode::Glyphs);
}

void TestPixelLayerNode::geometryIsChunked()
{
    QFETCH(int, mode);

    const QVector<PixelSprite> sprites = manySprites(20000);
    PixelLayerNode layer;
    layer.rebuild(sprites, nullptr, PixelLayerNode::Mode(mode));
    int squareQuads = 0;
    int glyphQuads = 0;
    int lineQuads = 0;
    const QList<QSGGeometryNode *> nodes = geometryNodes(&layer);
    for (QSGGeometryNode *node : nodes) {
        const QSGGeometry *g = node->geometry();
        QVERIFY(g->vertexCount() <= 65535);
        QCOMPARE(g->indexCount(), g->vertexCount() / 4 * 6);
        const quint16 *index = g->indexDataAsUShort();
        QCOMPARE(int(index[g->indexCount() - 1]), g->vertexCount() - 1);
        if (dynamic_cast<QSGTextureMaterial *>(node->material()))
            glyphQuads += g->vertexCount() / 4;
        else if (dynamic_cast<PixelLineMaterial *>(node->material()))
            lineQuads += g->vertexCount() / 4;
        else
            squareQuads += g->vertexCount() / 4;
    }
    QCOMPARE(squareQuads, PixelLayerNode::Mode(mode) == PixelLayerNode::Mode::Lines ? 0 : 20000);
    if (PixelLayerNode::Mode(mode) == PixelLayerNode::Mode::Shader) {
        QCOMPARE(nodes.size(), 2);
        QCOMPARE(glyphQuads + lineQuads, 0);
        return;
    }
    if (PixelLayerNode::Mode(mode) == PixelLayerNode::Mode::Lines) {
        QCOMPARE(nodes.size(), 3);
        QCOMPARE(glyphQuads, 0);
        QCOMPARE(lineQuads, 40000);
        return;
    }
    int expectedGlyphs = 0;
    for (const PixelSprite &s : sprites)
        expectedGlyphs
                += 2 + QString::number(s.universe).size() + QString::number(s.channel).size();
    QCOMPARE(glyphQuads, expectedGlyphs);
}

QTEST_MAIN(TestPixelLayerNode)
#include "tst_pixellayernode.moc"
