#pragma once

#include <QByteArray>
#include <QColor>
#include <QMap>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QVector3D>
#include <QVector>

struct PatchData;
class ViewCamera;

// The 3-D view's pixels as the graphics card takes them: one instance per pixel, the
// instances of each layer one run of the shared position and colour arrays, so that a layer
// is one instanced draw and a new frame of colours is one rewritten array. A pixel sits at its
// column and row of the shared grid, as the pixel export places it, and its layer at z times
// the spacing, away from the front-view camera as the z index grows.
class PixelInstances
{
public:
    // Floats per instance in each array: x, y, z and r, g, b.
    static constexpr int POSITION_FLOATS = 3;
    static constexpr int COLOR_FLOATS = 3;
    static constexpr int DEFAULT_LAYER_SPACING = 4;
    // The side of a pixel's square, in cells, leaving a gap between neighbours.
    static constexpr float SQUARE_SIZE = 0.8f;

    struct Layer
    {
        int z = 0;
        int first = 0; // the layer's first instance
        int count = 0;
        QRectF cells; // the map's outline, in columns and rows
    };
    // What a pick reports about a pixel.
    struct Instance
    {
        int z = 0;
        int universe = -1;
        int channel = -1;
    };

    // Every pixel of the patch, layer by layer in z order, coloured by universe.
    void build(const PatchData &patch, int layerSpacing);
    // The colours one frame of channel values gives every pixel: red, green and blue from its
    // first three channels; a pixel whose universe the frames lack, or an unaddressed pixel,
    // is dark.
    void applyFrames(const QMap<int, QByteArray> &frames);
    // Back to every pixel in its universe's colour.
    void applyUniverseColors();

    int count() const { return m_instances.size(); }
    int layerSpacing() const { return m_layerSpacing; }
    const QVector<Layer> &layers() const { return m_layers; }
    const Instance &instance(int index) const { return m_instances.at(index); }
    // The instance's column and row on the shared grid.
    QPoint cellAt(int index) const;
    const QByteArray &positions() const { return m_positions; }
    const QByteArray &colors() const { return m_colors; }
    QVector3D positionAt(int index) const;
    QColor colorAt(int index) const;
    // Every layer's outline as line segments, two points of x, y, z each.
    QByteArray outlineVertices() const;
    int outlineVertexCount() const { return m_layers.size() * 8; }

    // The box round every pixel and outline; a unit box at the origin for an empty patch.
    QVector3D boundsMin() const { return m_min; }
    QVector3D boundsMax() const { return m_max; }
    // The world position of a cell's centre on the layer at z.
    QVector3D cellCentre(double column, double row, int z) const;

    // The pixel whose square covers the viewport point, the nearest when several do; -1 for
    // none.
    int pick(const ViewCamera &camera, const QPointF &point) const;

private:
    void setColor(int index, const QColor &color);

    int m_layerSpacing = DEFAULT_LAYER_SPACING;
    QVector<Layer> m_layers;
    QVector<Instance> m_instances;
    QByteArray m_positions;
    QByteArray m_colors;
    QVector3D m_min {0, 0, 0};
    QVector3D m_max {1, 1, 1};
};
