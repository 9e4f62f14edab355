// A map's scene-graph node and its wiring overlay, built without a window from plain values:
// the stacking of the layers, the grid's quads of one screen pixel, the trace's segments and
// the overlay's uploaded triangles. The software renderer of the other tests skips all of them.

#include "core/wiringrun.h"
#include "render/patchmapnode.h"
#include "render/wiringlayout.h"
#include "render/wiringnode.h"

#include <QSGGeometryNode>
#include <QSGSimpleRectNode>
#include <QtTest>

#include <cstring>

namespace {

enum Layer { BACKGROUND, GRID, PIXELS, WIRING, TRACE, LAYERS };

QSGNode *layer(PatchMapNode &node, Layer which)
{
    return node.childAtIndex(which);
}

const QSGGeometry *gridGeometry(PatchMapNode &node)
{
    auto *grid = static_cast<QSGGeometryNode *>(layer(node, GRID)->firstChild());
    return grid ? grid->geometry() : nullptr;
}

const QSGGeometry *traceGeometry(PatchMapNode &node)
{
    auto *trace = static_cast<QSGGeometryNode *>(layer(node, TRACE)->firstChild());
    return trace ? trace->geometry() : nullptr;
}

// A node that says when it goes.
struct WatchedNode : QSGNode
{
    explicit WatchedNode(bool *deleted) : deleted(deleted) { }
    ~WatchedNode() override { *deleted = true; }
    bool *deleted;
};

struct Quad
{
    QRectF rect;
    float s0, s1; // along the line, in dash periods
};

// The grid's quads back from its six vertices each: start and end on one side, then the other.
QVector<Quad> quadsOf(const QSGGeometry *g)
{
    QVector<Quad> quads;
    const auto *v = g->vertexDataAsTexturedPoint2D();
    for (int i = 0; i + 5 < g->vertexCount(); i += 6) {
        const QRectF rect(QPointF(v[i].x, v[i].y), QPointF(v[i + 5].x, v[i + 5].y));
        quads.append({rect, v[i].tx, v[i + 5].tx});
    }
    return quads;
}

} // namespace

class TestMapNodes : public QObject
{
    Q_OBJECT
private slots:
    void layersStackInDrawingOrder();
    void gridIsOneScreenPixelAcrossAndCutToTheMap_data();
    void gridIsOneScreenPixelAcrossAndCutToTheMap();
    void traceIsInTheTreeOnlyWithSegments();
    void wiringNodeUploadsTheLayoutsTriangles();
};

// Background, grid, pixels, wiring, trace: later layers draw over earlier ones. A wiring node
// that is replaced goes; the pixel node belongs to its layer's owner and stays.
void TestMapNodes::layersStackInDrawingOrder()
{
    PatchMapNode node;
    QCOMPARE(node.childCount(), int(LAYERS));

    node.updateBackground(QSizeF(400, 200), QColor("black"));
    auto *background = static_cast<QSGSimpleRectNode *>(layer(node, BACKGROUND)->firstChild());
    QVERIFY(background);
    QCOMPARE(background->rect(), QRectF(0, 0, 400, 200));
    QCOMPARE(background->color(), QColor("black"));
    node.updateBackground(QSizeF(400, 200), Qt::transparent); // an uncoloured map
    QCOMPARE(layer(node, BACKGROUND)->childCount(), 0);

    bool pixelsDeleted = false;
    auto *pixels = new WatchedNode(&pixelsDeleted);
    node.setPixelNode(pixels);
    QCOMPARE(layer(node, PIXELS)->firstChild(), pixels);
    QCOMPARE(node.pixelNode(), pixels);

    bool firstDeleted = false, secondDeleted = false;
    auto *first = new WatchedNode(&firstDeleted);
    node.setWiringNode(first);
    QCOMPARE(layer(node, WIRING)->firstChild(), first);
    auto *second = new WatchedNode(&secondDeleted);
    node.setWiringNode(second);
    QVERIFY(firstDeleted);
    QCOMPARE(layer(node, WIRING)->childCount(), 1);
    QCOMPARE(layer(node, WIRING)->firstChild(), second);
    node.setWiringNode(nullptr);
    QVERIFY(secondDeleted);
    QCOMPARE(layer(node, WIRING)->childCount(), 0);

    QPainterPath trace;
    trace.moveTo(0, 0);
    trace.lineTo(40, 0);
    node.updateTrace(trace);
    QCOMPARE(layer(node, TRACE)->childCount(), 1);

    node.setPixelNode(nullptr);
    QCOMPARE(layer(node, PIXELS)->childCount(), 0);
    QVERIFY(!pixelsDeleted);
    delete pixels;
}

void TestMapNodes::gridIsOneScreenPixelAcrossAndCutToTheMap_data()
{
    QTest::addColumn<double>("screenScale");
    QTest::newRow("actual size") << 1.0;
    QTest::newRow("zoomed in") << 4.0;
    QTest::newRow("zoomed out") << 0.25;
    QTest::newRow("no scale yet") << 0.0; // taken as actual size
}

// A quad per line, one screen pixel across and centred on it, whose texture coordinate along it
// counts dash periods of the screen from the map's edge; lines past the map are cut at its edge
// or left out.
void TestMapNodes::gridIsOneScreenPixelAcrossAndCutToTheMap()
{
    QFETCH(double, screenScale);
    const double scale = screenScale > 0 ? screenScale : 1.0;
    const double half = 0.5 / scale;
    const double period = 8 / scale;

    PatchMapNode node;
    const QVector<QLineF> lines {
            QLineF(40, 0, 40, 200), // vertical
            QLineF(400, 80, 0, 80), // horizontal, drawn right to left
            QLineF(80, -40, 80, 260), // past both ends
            QLineF(500, 0, 500, 200), // beyond the map
    };
    node.updateGrid(nullptr, lines, QSizeF(400, 200), QColor("gray"), screenScale);
    const QSGGeometry *g = gridGeometry(node);
    QVERIFY(g);
    QCOMPARE(g->drawingMode(), uint(QSGGeometry::DrawTriangles));
    QCOMPARE(g->vertexCount(), 3 * 6);
    const QVector<Quad> quads = quadsOf(g);
    const auto near = [](double a, double b) {
        return std::abs(a - b) < 1e-4;
    };

    QVERIFY(near(quads[0].rect.left(), 40 - half) && near(quads[0].rect.right(), 40 + half));
    QCOMPARE(quads[0].rect.top(), 0.0);
    QCOMPARE(quads[0].rect.bottom(), 200.0);
    QVERIFY(near(quads[0].s0, 0) && near(quads[0].s1, 200 / period));

    QVERIFY(near(quads[1].rect.top(), 80 - half) && near(quads[1].rect.bottom(), 80 + half));
    QCOMPARE(quads[1].rect.left(), 0.0);
    QCOMPARE(quads[1].rect.right(), 400.0);
    QVERIFY(near(quads[1].s0, 0) && near(quads[1].s1, 400 / period));

    QCOMPARE(quads[2].rect.top(), 0.0);
    QCOMPARE(quads[2].rect.bottom(), 200.0);

    // Other lines build the grid again.
    node.updateGrid(nullptr, lines.mid(0, 1), QSizeF(400, 200), QColor("gray"), screenScale);
    QCOMPARE(gridGeometry(node)->vertexCount(), 6);
}

// The renderer leaves a geometry node added without vertices out of its lists, so the trace
// joins the tree only with a segment to show, and leaves it when the outline is gone.
void TestMapNodes::traceIsInTheTreeOnlyWithSegments()
{
    PatchMapNode node;
    node.updateTrace(QPainterPath());
    QCOMPARE(layer(node, TRACE)->childCount(), 0);

    QPainterPath trace;
    trace.moveTo(0, 0);
    trace.lineTo(40, 0);
    trace.lineTo(40, 40);
    trace.moveTo(100, 100); // a second subpath
    trace.lineTo(140, 120);
    node.updateTrace(trace);
    const QSGGeometry *g = traceGeometry(node);
    QVERIFY(g);
    QCOMPARE(g->drawingMode(), uint(QSGGeometry::DrawLines));
    const auto *v = g->vertexDataAsPoint2D();
    QVector<QPointF> points;
    for (int i = 0; i < g->vertexCount(); ++i)
        points.append(QPointF(v[i].x, v[i].y));
    QCOMPARE(points,
             (QVector<QPointF> {{0, 0}, {40, 0}, {40, 0}, {40, 40}, {100, 100}, {140, 120}}));

    QPainterPath dot;
    dot.moveTo(10, 10); // no segment
    node.updateTrace(dot);
    QCOMPARE(layer(node, TRACE)->childCount(), 0);
    node.updateTrace(trace);
    QCOMPARE(layer(node, TRACE)->childCount(), 1);
}

// One list of coloured triangles without indices, exactly the layout's, replaced as a whole.
void TestMapNodes::wiringNodeUploadsTheLayoutsTriangles()
{
    WiringRun run;
    run.universe = 2;
    run.path = {QPointF(19.5, 19.5), QPointF(59.5, 19.5), QPointF(59.5, 59.5)};
    const WiringLayout layout = WiringLayout::fromRuns({run});
    const QVector<QSGGeometry::ColoredPoint2D> triangles = layout.triangles();

    WiringNode node;
    node.rebuild(layout);
    const QSGGeometry *g = node.geometry();
    QCOMPARE(g->drawingMode(), uint(QSGGeometry::DrawTriangles));
    QCOMPARE(g->indexCount(), 0);
    QCOMPARE(node.vertexCount(), triangles.size());
    QCOMPARE(std::memcmp(g->vertexData(), triangles.constData(),
                         size_t(triangles.size()) * sizeof(QSGGeometry::ColoredPoint2D)),
             0);

    node.rebuild(WiringLayout());
    QCOMPARE(node.vertexCount(), 0);
}

QTEST_MAIN(TestMapNodes)
#include "tst_mapnodes.moc"
