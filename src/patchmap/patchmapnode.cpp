/*
 * Builds the scene graph of one patch map and changes it in place from call to call. Four layer
 * nodes, made in the constructor, fix the stacking, so the content nodes can be created later and
 * in whatever order the update calls come. The grid is a list of thin quads textured with a dash
 * pattern, the trace a list of plain line segments, and both keep their node and material while
 * their vertices are reallocated. The pixel node is built elsewhere and only hung in here. As with
 * all scene graph nodes, the calls belong on the render thread.
 */
#include "patchmap/patchmapnode.h"

#include <QImage>
#include <QQuickWindow>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGSimpleRectNode>
#include <QSGTextureMaterial>

#include <array>

namespace {

// One period of the grid pen's dash pattern: four units drawn, four left out.
constexpr int DASH_PERIOD = 8;
constexpr int DASH_LENGTH = 4;

// Texels 0 to 3 carry the colour and 4 to 7 stay transparent. With Repeat across, a quad whose s
// runs from 0 to 3 shows three dashes and three gaps, so one small image serves lines of whatever
// length. The caller owns the texture.
QSGTexture *createDashTexture(QQuickWindow *window, const QColor &color)
{
    QImage image(DASH_PERIOD, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int x = 0; x < DASH_LENGTH; ++x)
        image.setPixelColor(x, 0, color);
    QSGTexture *texture = window->createTextureFromImage(image);
    texture->setHorizontalWrapMode(QSGTexture::Repeat);
    texture->setVerticalWrapMode(QSGTexture::ClampToEdge);
    // Linear filtering would blend coloured and transparent texels and blur the ends of the
    // dashes.
    texture->setFiltering(QSGTexture::Nearest);
    return texture;
}

// Writes two triangles, so v needs room for six vertices. Corners b and c form the shared
// diagonal; alongY decides which of them lies at (x0, y1) and which at (x1, y0), and so whether
// the dashes advance down or across. A vertical line with s from 0 to 2 gets s = 0 at its top and
// s = 2 at its bottom, which is two periods.
void setQuad(QSGGeometry::TexturedPoint2D *v, float x0, float y0, float x1, float y1, float s0,
             float s1, bool alongY)
{
    // s runs along the line in units of the dash period, t across it.
    auto corner = [s0, s1](float sFraction, float t) {
        return std::make_pair(s0 + (s1 - s0) * sFraction, t);
    };
    const auto a = corner(0, 0);
    const auto b = corner(1, 0);
    const auto c = corner(0, 1);
    const auto d = corner(1, 1);
    if (alongY) {
        v[0].set(x0, y0, a.first, a.second);
        v[1].set(x0, y1, b.first, b.second);
        v[2].set(x1, y0, c.first, c.second);
        v[3].set(x1, y0, c.first, c.second);
        v[4].set(x0, y1, b.first, b.second);
        v[5].set(x1, y1, d.first, d.second);
    } else {
        v[0].set(x0, y0, a.first, a.second);
        v[1].set(x1, y0, b.first, b.second);
        v[2].set(x0, y1, c.first, c.second);
        v[3].set(x0, y1, c.first, c.second);
        v[4].set(x1, y0, b.first, b.second);
        v[5].set(x1, y1, d.first, d.second);
    }
}

} // namespace

// Later siblings are drawn over earlier ones, so the order of the append calls is the drawing
// order: background, grid, pixels, trace. The layers are children of this node and are deleted
// with it.
PatchMapNode::PatchMapNode()
    : m_backgroundLayer(new QSGNode), m_gridLayer(new QSGNode), m_pixelLayer(new QSGNode),
      m_traceLayer(new QSGNode)
{
    appendChildNode(m_backgroundLayer);
    appendChildNode(m_gridLayer);
    appendChildNode(m_pixelLayer);
    appendChildNode(m_traceLayer);
}

PatchMapNode::~PatchMapNode()
{
    // The grid material does not own its texture.
    delete m_dashTexture;
}

void PatchMapNode::updateBackground(const QSizeF &size, const QColor &color)
{
    // An uncoloured map (not yet registered) shows what lies beneath it.
    if (!color.isValid() || color.alpha() == 0) {
        if (m_background) {
            m_backgroundLayer->removeChildNode(m_background);
            delete m_background;
            // The null pointer makes the next visible colour create the node again.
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
                              const QSizeF &clipSize, const QColor &color)
{
    // Reallocating vertices is the costly part, so equal input leaves the node alone. The flag
    // lets the first call through even if its arguments equal the members' initial values;
    // otherwise m_grid might never be created.
    if (m_gridBuilt && lines == m_gridLines && clipSize == m_gridClipSize)
        return;
    m_gridBuilt = true;
    m_gridLines = lines;
    m_gridClipSize = clipSize;

    if (!m_grid) {
        m_dashTexture = createDashTexture(window, color);
        m_grid = new QSGGeometryNode;
        auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 0);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        m_grid->setGeometry(geometry);
        // Without the two ownership flags the node would leave its geometry and material
        // undeleted.
        m_grid->setFlag(QSGNode::OwnsGeometry);
        auto *material = new QSGTextureMaterial;
        material->setTexture(m_dashTexture);
        // The material's own wrap and filter settings are put on the texture when it is drawn, so
        // those made in createDashTexture do not suffice.
        material->setHorizontalWrapMode(QSGTexture::Repeat);
        material->setFiltering(QSGTexture::Nearest);
        // The gaps between the dashes are transparent and show what lies beneath only if the
        // material blends.
        material->setFlag(QSGMaterial::Blending);
        m_grid->setMaterial(material);
        m_grid->setFlag(QSGNode::OwnsMaterial);
        m_gridLayer->appendChildNode(m_grid);
    }

    // The map clips its own drawing: lines past its edge (the grid's last line may lie there)
    // are cut at the edge or left out.
    const float width = float(clipSize.width());
    const float height = float(clipSize.height());
    QVector<std::array<float, 5>> quads; // x0, y0, x1, y1, length
    quads.reserve(lines.size());
    for (const QLineF &line : lines) {
        // Lines are taken to run along an axis: one that is not vertical is drawn level at the y
        // of its first point.
        const bool vertical = qFuzzyCompare(line.x1(), line.x2());
        float x0, y0, x1, y1;
        if (vertical) {
            x0 = float(line.x1()) - 0.5f;
            x1 = float(line.x1()) + 0.5f;
            y0 = float(qMin(line.y1(), line.y2()));
            y1 = float(qMax(line.y1(), line.y2()));
        } else {
            y0 = float(line.y1()) - 0.5f;
            y1 = float(line.y1()) + 0.5f;
            x0 = float(qMin(line.x1(), line.x2()));
            x1 = float(qMax(line.x1(), line.x2()));
        }
        // With a width of 100, a vertical line at x = 100 spans 99.5 to 100.5 and is cut to 99.5
        // to 100. One at x = 101 has both sides bound to 100, so it has no width left and is
        // dropped by the test below.
        x0 = qBound(0.f, x0, width);
        x1 = qBound(0.f, x1, width);
        y0 = qBound(0.f, y0, height);
        y1 = qBound(0.f, y1, height);
        if (x1 <= x0 || y1 <= y0)
            continue;
        // The fifth value holds the direction, 1 for vertical and 0 for horizontal; the loop below
        // turns it back into a bool.
        quads.append({x0, y0, x1, y1, vertical ? 1.f : 0.f});
    }

    QSGGeometry *geometry = m_grid->geometry();
    // Allocating discards the old vertices, so all of them are written again; with no quads the
    // geometry is left empty and nothing is drawn.
    geometry->allocate(quads.size() * 6);
    auto *vertices = geometry->vertexDataAsTexturedPoint2D();
    for (int i = 0; i < quads.size(); ++i) {
        const auto &q = quads.at(i);
        const bool vertical = q[4] > 0.5f;
        // The dash pattern starts where the line starts, as a pen does.
        const float s0 = (vertical ? q[1] : q[0]) / DASH_PERIOD;
        // s counts dash periods from the map's edge, taken from the clipped coordinates. A line
        // from 0 to 20 gets s from 0 to 2.5: two whole periods and a last dash.
        const float s1 = (vertical ? q[3] : q[2]) / DASH_PERIOD;
        setQuad(vertices + i * 6, q[0], q[1], q[2], q[3], s0, s1, vertical);
    }
    // Without this mark the renderer would go on drawing the vertices it already has.
    m_grid->markDirty(QSGNode::DirtyGeometry);
}

QSGNode *PatchMapNode::pixelNode() const
{
    return m_pixels;
}

// The former node is detached but not deleted here. Null leaves the layer empty, and passing the
// current node again does not touch the tree.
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

void PatchMapNode::updateTrace(const QPainterPath &trace)
{
    if (!m_trace) {
        m_trace = new QSGGeometryNode;
        auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 0);
        // DrawLines takes the vertices in pairs, each pair a segment of its own, so separate
        // subpaths are not joined by a stray line.
        geometry->setDrawingMode(QSGGeometry::DrawLines);
        geometry->setLineWidth(1.0f);
        m_trace->setGeometry(geometry);
        m_trace->setFlag(QSGNode::OwnsGeometry);
        auto *material = new QSGFlatColorMaterial;
        material->setColor(Qt::white);
        m_trace->setMaterial(material);
        m_trace->setFlag(QSGNode::OwnsMaterial);
        m_traceLayer->appendChildNode(m_trace);
    }
    // Curves are flattened into straight pieces here. A polygon of 4 points gives 3 segments and
    // so 6 vertices; an empty one counts as 0 segments, not -1.
    const QList<QPolygonF> polygons = trace.toSubpathPolygons();
    int segments = 0;
    for (const QPolygonF &polygon : polygons)
        segments += qMax(0, polygon.size() - 1);
    QSGGeometry *geometry = m_trace->geometry();
    // Skips the work only if there was nothing to see before either. An empty path after a drawn
    // one goes on to allocate no vertices, which erases the old trace.
    if (segments == 0 && geometry->vertexCount() == 0)
        return;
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
}
