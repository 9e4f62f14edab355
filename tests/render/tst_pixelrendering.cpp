#include "pixel/pixelbundle.h"
#include "pixel/pixelhost.h"
#include "render/pixellayer.h"
#include "render/pixellayernode.h"

#include "support/fakeuniversecounter.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRectangleNode>
#include <QtTest>

namespace {

// Draws the given pixels over black with a layer node of the given mode, or of the mode the
// window's renderer calls for at the item's zoom, as a map chooses it.
class LayerItem : public QQuickItem
{
public:
    LayerItem(QQuickItem *parent, const QVector<PixelSprite> &sprites, bool forceGlyphs)
        : QQuickItem(parent), m_sprites(sprites), m_forceGlyphs(forceGlyphs)
    {
        setFlag(ItemHasContents);
        setTransformOrigin(TopLeft);
    }

    PixelLayerNode::Mode usedMode = PixelLayerNode::Mode::Software;

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override
    {
        auto *background = static_cast<QSGRectangleNode *>(oldNode);
        if (!background) {
            background = window()->createRectangleNode();
            background->setColor(Qt::black);
            background->appendChildNode(new PixelLayerNode);
        }
        background->setRect(boundingRect());
        auto *layer = static_cast<PixelLayerNode *>(background->firstChild());
        layer->rebuild(m_sprites, window(),
                       m_forceGlyphs ? PixelLayerNode::Mode::Glyphs
                                     : PixelLayerNode::modeFor(
                                             window(), PixelLayerNode::pixelsPerUnit(this)));
        usedMode = layer->mode();
        return background;
    }

private:
    QVector<PixelSprite> m_sprites;
    bool m_forceGlyphs;
};

QVector<PixelSprite> sprites()
{
    struct Spec
    {
        int universe, channel;
        const char *colour;
        int alpha;
        bool selected;
    };
    const Spec specs[] = {{0, 0, "midnightblue", 255, false}, {12, 345, "chocolate", 255, false},
                          {-1, -1, "gray", 255, false},       {123, 507, "teal", 255, true},
                          {7, 9, "purple", 128, false},       {1000, 3, "crimson", 255, false},
                          {16, 510, "olivedrab", 255, true},  {99, 12, "navy", 128, true}};
    QVector<PixelSprite> result;
    int i = 0;
    for (const Spec &spec : specs) {
        PixelSprite s;
        s.rect = QRectF((i % 4) * 40, (i / 4) * 40, 39, 39);
        QColor fill(spec.colour);
        fill.setAlpha(spec.alpha);
        s.fill = fill;
        s.universe = spec.universe;
        s.channel = spec.channel;
        s.selected = spec.selected;
        result.append(s);
        ++i;
    }
    return result;
}

// A map in the small: the pixels' item, drawing them through its bundle as a patch map does.
class HostItem : public QQuickItem, public PixelHost
{
public:
    explicit HostItem(QQuickItem *parent) : QQuickItem(parent)
    {
        setFlag(ItemHasContents);
        setTransformOrigin(TopLeft);
        bundle.setUniverseCounter(&counter);
        bundle.setHost(this);
    }

    void pixelsChanged() override
    {
        bundle.markDirty();
        update();
    }

    FakeUniverseCounter counter;
    PixelBundle bundle {this};
    PixelLayer pixelLayer {this, &bundle};
    PixelLayerNode::Mode drawnMode = PixelLayerNode::Mode::Software;
    int rebuilds = 0;

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override
    {
        auto *background = static_cast<QSGRectangleNode *>(oldNode);
        if (!background) {
            background = window()->createRectangleNode();
            background->setColor(Qt::black);
        }
        background->setRect(boundingRect());
        QSGNode *old = background->firstChild();
        if (old)
            background->removeChildNode(old);
        rebuilds += bundle.isDirty() || !old ? 1 : 0;
        auto *layer = static_cast<PixelLayerNode *>(pixelLayer.updateNode(old, window()));
        drawnMode = layer->mode();
        background->appendChildNode(layer);
        return background;
    }
};

// Dots of the labels' white, or of its blend with a dark square where labels are small.
int lightDots(const QImage &frame, const QRect &area, int level = 200)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(frame.pixel(x, y)) > level;
    }
    return count;
}

} // namespace

// The pixel shaders against the plain glyph quads: both must show the same squares, labels and
// overlays, at the zoom levels a map offers: zoomed in, labels composed glyph by glyph; zoomed
// out, whole label lines from one atlas; and zoomed out so far that a label could not be read,
// squares alone.
class TestPixelRendering : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void shaderDrawsWhatGlyphsDraw_data();
    void shaderDrawsWhatGlyphsDraw();
    void zoomingOutSwitchesToWholeLines();
};

void TestPixelRendering::initTestCase()
{
    QQuickWindow probe;
    probe.resize(10, 10);
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    if (probe.rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL)
        QSKIP("needs the OpenGL scene graph (run under an X display with Mesa)");
}

void TestPixelRendering::shaderDrawsWhatGlyphsDraw_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("tolerance"); // mean difference per colour channel, of 255
    QTest::addColumn<bool>("labels"); // whether the shader draws labels at this zoom
    QTest::addColumn<int>("mode"); // the layer's mode for OpenGL at this zoom

    const int glyphShader = int(PixelLayerNode::Mode::Shader);
    const int lines = int(PixelLayerNode::Mode::Lines);
    QTest::newRow("1") << 1.0 << 6 << true << glyphShader;
    QTest::newRow("1.8") << 1.8 << 6 << true << glyphShader;
    QTest::newRow("0.8") << 0.8 << 6 << true << glyphShader;
    QTest::newRow("0.7, whole lines") << 0.7 << 8 << true << lines;
    QTest::newRow("0.5, whole lines") << 0.5 << 8 << true << lines;
    QTest::newRow("0.4, whole lines, a smaller level") << 0.4 << 8 << true << lines;
    QTest::newRow("0.2, too small to read") << 0.2 << 0 << false << lines;
}

void TestPixelRendering::shaderDrawsWhatGlyphsDraw()
{
    QFETCH(double, zoom);
    QFETCH(int, tolerance);
    QFETCH(bool, labels);
    QFETCH(int, mode);

    QQuickWindow window;
    window.setColor(Qt::black);
    window.resize(640, 200);
    const QVector<PixelSprite> pixels = sprites();
    auto *shaded = new LayerItem(window.contentItem(), pixels, false);
    auto *glyphs = new LayerItem(window.contentItem(), pixels, true);
    for (LayerItem *item : {shaded, glyphs}) {
        item->setSize(QSizeF(160, 80));
        item->setScale(zoom);
    }
    glyphs->setX(320);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(int(shaded->usedMode), mode);
    QCOMPARE(glyphs->usedMode, PixelLayerNode::Mode::Glyphs);

    const QImage frame = window.grabWindow().convertToFormat(QImage::Format_RGB32);
    const QRect area(0, 0, qCeil(160 * zoom), qCeil(80 * zoom));
    qint64 difference = 0;
    int strong = 0;
    int whiteShaded = 0;
    int whiteGlyphs = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb a = frame.pixel(x, y);
            const QRgb b = frame.pixel(x + 320, y);
            const int most = qMax(qAbs(qRed(a) - qRed(b)),
                                  qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
            strong += most > 96;
            difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b))
                    + qAbs(qBlue(a) - qBlue(b));
            whiteShaded += qGray(a) > 200;
            whiteGlyphs += qGray(b) > 200;
        }
    }
    // Squares alone: not a dot of white, while the glyph quads still draw their specks.
    if (!labels) {
        QCOMPARE(whiteShaded, 0);
        QVERIFY(difference > 0);
        const QPoint labelSpot(qRound(19.5 * zoom), qRound(10 * zoom));
        QVERIFY(qAbs(qBlue(frame.pixel(labelSpot)) - QColor("midnightblue").blue()) <= 3);
        return;
    }
    const double mean = double(difference) / (3.0 * area.width() * area.height());
    QVERIFY2(mean <= tolerance, qPrintable(QString::number(mean)));
    // The rows of different detail give slightly different edges; a wrong or misplaced
    // glyph gives dozens of clearly different dots.
    QVERIFY2(strong <= 25, qPrintable(QString::number(strong)));
    if (zoom >= 1.0) {
        QVERIFY(whiteGlyphs > 100);
        QVERIFY2(qAbs(whiteShaded - whiteGlyphs) <= whiteGlyphs / 10,
                 qPrintable(QStringLiteral("%1 %2").arg(whiteShaded).arg(whiteGlyphs)));
    }
    // The squares' colours, away from the labels.
    const QPoint corner(qRound(2 * zoom), qRound(2 * zoom));
    QVERIFY(qAbs(qBlue(frame.pixel(corner)) - QColor("midnightblue").blue()) <= 3);
}

// A map zoomed by its own scale draws from whole label lines once zoomed out past the line,
// and from composed glyphs again when zoomed back in; its labels show either way, and its
// pixels' nodes are built again only when the line is crossed.
void TestPixelRendering::zoomingOutSwitchesToWholeLines()
{
    QQuickWindow window;
    window.setColor(Qt::black);
    window.resize(400, 200);
    auto *map = new HostItem(window.contentItem());
    map->setSize(QSizeF(400, 200));
    QPainterPath cells;
    cells.addRect(QRectF(0, 0, 160, 80));
    DrawSettings settings;
    settings.channelsPerUniverse = 512;
    map->bundle.drawPixels(cells, settings);
    QCOMPARE(map->bundle.pixelCount(), 8);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTRY_COMPARE(map->drawnMode, PixelLayerNode::Mode::Shader);
    const QImage near = window.grabWindow();
    QVERIFY(lightDots(near, QRect(0, 0, 160, 80)) > 100);

    map->setScale(0.9); // still zoomed in: nothing to build
    const int before = map->rebuilds;
    window.grabWindow();
    QCOMPARE(map->drawnMode, PixelLayerNode::Mode::Shader);
    QCOMPARE(map->rebuilds, before);

    map->setScale(0.6);
    QTRY_COMPARE(map->drawnMode, PixelLayerNode::Mode::Lines);
    const QImage far = window.grabWindow();
    QVERIFY(lightDots(far, QRect(0, 0, 96, 48), 120) > 60);
    QCOMPARE(lightDots(far, QRect(100, 0, 300, 200), 120), 0);

    map->setScale(1.0);
    QTRY_COMPARE(map->drawnMode, PixelLayerNode::Mode::Shader);
    QCOMPARE(window.grabWindow(), near);
}

QTEST_MAIN(TestPixelRendering)
#include "tst_pixelrendering.moc"
