/*
 * Holds the overlay's triangles in a geometry that starts empty and is refilled as a whole by
 * rebuild.
 */
#include "render/wiringnode.h"

#include "render/wiringlayout.h"

#include <QSGVertexColorMaterial>

#include <cstring>

WiringNode::WiringNode()
{
    auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    // Uploaded once per edit and kept on the graphics side while the map is only zoomed.
    geometry->setVertexDataPattern(QSGGeometry::StaticPattern);
    setGeometry(geometry);
    setMaterial(new QSGVertexColorMaterial);
    // With these flags the node deletes the geometry and material allocated above.
    setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
}

void WiringNode::rebuild(const WiringLayout &layout)
{
    const QVector<QSGGeometry::ColoredPoint2D> vertices = layout.triangles();
    QSGGeometry *g = geometry();
    // Drops the old vertices, so the full list has to be copied in afterwards.
    g->allocate(vertices.size());
    if (!vertices.isEmpty())
        std::memcpy(g->vertexData(), vertices.constData(),
                    size_t(vertices.size()) * sizeof(QSGGeometry::ColoredPoint2D));
    // Geometry with a static pattern is uploaded again only once its vertex data is marked dirty.
    g->markVertexDataDirty();
    markDirty(QSGNode::DirtyGeometry);
}

int WiringNode::vertexCount() const
{
    return geometry()->vertexCount();
}
