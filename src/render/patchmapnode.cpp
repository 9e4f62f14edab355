#include "render/patchmapnode.h"

#include <QImage>
#include <QQuickWindow>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGSimpleRectNode>
#include <QSGTextureMaterial>

namespace {

// One period of the grid pen's dash pattern: four units drawn, four left out.
constexpr int DASH_PERIOD = 8;
constexpr int DASH_LENGTH = 4;

QSGTexture *createDashTexture(QQuickWindow *window, const QColor &color)
{
    QImage image(DASH_PERIOD, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int x = 0; x < DASH_LENGTH; ++x)
        image.setPixelColor(x, 0, color);
    QSGTexture *texture = window->createTextureFromImage(image);
    texture->setHorizontalWrapMode(QSGTexture::Repeat);
    texture->setVerticalWrapMode(QSGTexture::ClampToEdge);
    texture->setFiltering(QSGTexture::Nearest);
    return texture;
}

// A line as a quad one screen pixel across, cut to the map: (x0, y0) to (x1, y1), with the dash
// pattern running from its start along its length.
struct GridQuad
{
    float x0, y0, x1, y1;
    bool vertical;
};

// Writes two triangles; s runs along the line in dash periods of the screen, t across it.
void writeQuad(QSGGeometry::TexturedPoint2D *v, const GridQuad &q, float period)
{
    const float s0 = (q.vertical ? q.y0 : q.x0) / period;
    const float s1 = (q.vertical ? q.y1 : q.x1) / period;
    // Start and end of the line on one side (t = 0), then on the other (t = 1).
    const QPointF start0(q.x0, q.y0);
    const QPointF end0 = q.vertical ? QPointF(q.x0, q.y1) : QPointF(q.x1, q.y0);
    const QPointF start1 = q.vertical ? QPointF(q.x1, q.y0) : QPointF(q.x0, q.y1);
    const QPointF end1(q.x1, q.y1);
    const auto set = [](QSGGeometry::TexturedPoint2D &vertex, const QPointF &p, float s, float t) {
        vertex.set(float(p.x()), float(p.y()), s, t);
    };
    set(v[0], start0, s0, 0);
    set(v[1], end0, s1, 0);
    set(v[2], start1, s0, 1);
    set(v[3], start1, s0, 1);
    set(v[4], end0, s1, 0);
    set(v[5], end1, s1, 1);
}

} // namespace

PatchMapNode::PatchMapNode()
    : m_backgroundLayer(new QSGNode), m_gridLayer(new QSGNode), m_pixelLayer(new QSGNode),
      m_wiringLayer(new QSGNode), m_traceLayer(new QSGNode)
{
    appendChildNode(m_backgroundLayer);
    appendChildNode(m_gridLayer);
    appendChildNode(m_pixelLayer);
    appendChildNode(m_wiringLayer);
    appendChildNode(m_traceLayer);
}

PatchMapNode::~PatchMapNode()
{
    // The grid material does not own its texture.
    delete m_dashTexture;
    // Out of the tree while there is no outline, and then nobody else deletes it.
    if (m_trace && !m_trace->parent())
        delete m_trace;
}

void PatchMapNode::updateBackground(const QSizeF &size, const QColor &color)
{
    // An uncoloured map (not yet registered) shows what lies beneath it.
    if (!color.isValid() || color.alpha() == 0) {
        if (m_background) {
            m_backgroundLayer->removeChildNode(m_background);
            delete m_background;
            m_background = nullptr;
        }
        return;
    }
    if (!m_background) {
        m_background = new QSGSimpleRectNode;
        m_backgroundLayer->appendChildNode(m_background);
    }
    m_background->setRect(QRectF(QPointF(0, 0), size));
    m_background->setColor(color);
}

void PatchMapNode::updateGrid(QQuickWindow *window, const QVector<QLineF> &lines,
                              const QSizeF &clipSize, const QColor &color, double screenScale)
{
    if (!(screenScale > 0) || !qIsFinite(screenScale))
        screenScale = 1.0;
    if (m_gridBuilt && lines == m_gridLines && clipSize == m_gridClipSize
        && screenScale == m_gridScale)
        return;
    m_gridBuilt = true;
    m_gridLines = lines;
    m_gridClipSize = clipSize;
    m_gridScale = screenScale;
    // One screen pixel and one dash period of the screen, in map units.
    const float halfWidth = float(0.5 / screenScale);
    const float period = float(DASH_PERIOD / screenScale);

    if (!m_grid) {
        // Without a window the geometry is still built, which is enough to inspect it.
        m_dashTexture = window ? createDashTexture(window, color) : nullptr;
        m_grid = new QSGGeometryNode;
        auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 0);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        m_grid->setGeometry(geometry);
        m_grid->setFlag(QSGNode::OwnsGeometry);
        auto *material = new QSGTextureMaterial;
        material->setTexture(m_dashTexture);
        material->setHorizontalWrapMode(QSGTexture::Repeat);
        material->setFiltering(QSGTexture::Nearest);
        material->setFlag(QSGMaterial::Blending);
        m_grid->setMaterial(material);
        m_grid->setFlag(QSGNode::OwnsMaterial);
        m_gridLayer->appendChildNode(m_grid);
    }

    // The map clips its own drawing: lines past its edge (the grid's last line may lie there)
    // are cut at the edge or left out.
    const float width = float(clipSize.width());
    const float height = float(clipSize.height());
    QVector<GridQuad> quads;
    quads.reserve(lines.size());
    for (const QLineF &line : lines) {
        const bool vertical = qFuzzyCompare(line.x1(), line.x2());
        const float across = float(vertical ? line.x1() : line.y1());
        const float from
                = float(vertical ? qMin(line.y1(), line.y2()) : qMin(line.x1(), line.x2()));
        const float to = float(vertical ? qMax(line.y1(), line.y2()) : qMax(line.x1(), line.x2()));
        GridQuad q = vertical ? GridQuad {across - halfWidth, from, across + halfWidth, to, true}
                              : GridQuad {from, across - halfWidth, to, across + halfWidth, false};
        q.x0 = qBound(0.f, q.x0, width);
        q.x1 = qBound(0.f, q.x1, width);
        q.y0 = qBound(0.f, q.y0, height);
        q.y1 = qBound(0.f, q.y1, height);
        if (q.x1 > q.x0 && q.y1 > q.y0)
            quads.append(q);
    }

    QSGGeometry *geometry = m_grid->geometry();
    geometry->allocate(quads.size() * 6);
    auto *vertices = geometry->vertexDataAsTexturedPoint2D();
    for (int i = 0; i < quads.size(); ++i)
        writeQuad(vertices + i * 6, quads.at(i), period);
    m_grid->markDirty(QSGNode::DirtyGeometry);
}

QSGNode *PatchMapNode::pixelNode() const
{
    return m_pixels;
}

void PatchMapNode::setPixelNode(QSGNode *node)
{
    if (node == m_pixels)
        return;
    if (m_pixels)
        m_pixelLayer->removeChildNode(m_pixels);
    m_pixels = node;
    if (m_pixels)
        m_pixelLayer->appendChildNode(m_pixels);
}

void PatchMapNode::setWiringNode(QSGNode *node)
{
    if (node == m_wiring)
        return;
    if (m_wiring) {
        m_wiringLayer->removeChildNode(m_wiring);
        delete m_wiring;
    }
    m_wiring = node;
    if (m_wiring)
        m_wiringLayer->appendChildNode(m_wiring);
}

// The trace node sits in the tree only while it has lines to show. The renderer leaves a
// geometry node that had no vertices when it was added out of its render lists, and a later
// geometry change alone does not bring it back: a trace created empty at the first frame and
// filled afterwards would never be drawn.
void PatchMapNode::updateTrace(const QPainterPath &trace)
{
    const QList<QPolygonF> polygons = trace.toSubpathPolygons();
    int segments = 0;
    for (const QPolygonF &polygon : polygons)
        segments += qMax(0, polygon.size() - 1);
    if (segments == 0) {
        if (m_trace && m_trace->parent())
            m_traceLayer->removeChildNode(m_trace);
        return;
    }
    if (!m_trace) {
        m_trace = new QSGGeometryNode;
        auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 0);
        geometry->setDrawingMode(QSGGeometry::DrawLines);
        geometry->setLineWidth(1.0f);
        m_trace->setGeometry(geometry);
        m_trace->setFlag(QSGNode::OwnsGeometry);
        auto *material = new QSGFlatColorMaterial;
        material->setColor(Qt::white);
        m_trace->setMaterial(material);
        m_trace->setFlag(QSGNode::OwnsMaterial);
    }
    QSGGeometry *geometry = m_trace->geometry();
    geometry->allocate(segments * 2);
    auto *vertices = geometry->vertexDataAsPoint2D();
    int index = 0;
    for (const QPolygonF &polygon : polygons) {
        for (int i = 1; i < polygon.size(); ++i) {
            vertices[index++].set(float(polygon.at(i - 1).x()), float(polygon.at(i - 1).y()));
            vertices[index++].set(float(polygon.at(i).x()), float(polygon.at(i).y()));
        }
    }
    m_trace->markDirty(QSGNode::DirtyGeometry);
    if (!m_trace->parent())
        m_traceLayer->appendChildNode(m_trace);
}
