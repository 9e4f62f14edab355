/*
 * Turns a patch into flat float arrays of positions and colours and answers which pixel lies under
 * a point of the view. Building lays down instances, positions and colours in one shared order, so
 * index i means the same pixel in all three. The colouring methods then rewrite the colour array
 * in place, leaving positions and layers alone. Picking reads the stored positions back through
 * the camera's matrices, so its answer depends on the last build and on the camera's current
 * state.
 */
#include "view3d/pixelinstances.h"

#include "core/gridhelpers.h"
#include "core/patchdata.h"
#include "core/pixeladdress.h"
#include "view3d/viewcamera.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The non-const data() detaches a shared array, so a copy taken earlier keeps its old floats when
// these are written.
float *floatsOf(QByteArray &bytes)
{
    return reinterpret_cast<float *>(bytes.data());
}

const float *floatsOf(const QByteArray &bytes)
{
    return reinterpret_cast<const float *>(bytes.constData());
}

} // namespace

// Rows grow downwards while y grows upwards, hence the minus. With a spacing of 4, column 2, row 3
// and z 1 give (2.5, -3.5, -4).
QVector3D PixelInstances::cellCentre(double column, double row, int z) const
{
    return QVector3D(float(column + 0.5), float(-(row + 0.5)), float(-z * m_layerSpacing));
}

void PixelInstances::build(const PatchData &patch, int layerSpacing)
{
    // A spacing of zero or less would put all layers at one depth or reverse their order.
    m_layerSpacing = std::max(1, layerSpacing);
    m_layers.clear();
    m_instances.clear();
    const int total = patch.pixelCount();
    m_instances.reserve(total);
    // Neither array is cleared first: the loop below must write three floats for each pixel
    // counted in total, and the colouring at the end fills the other array.
    m_positions = QByteArray(total * POSITION_FLOATS * int(sizeof(float)), Qt::Uninitialized);
    m_colors = QByteArray(total * COLOR_FLOATS * int(sizeof(float)), Qt::Uninitialized);

    const double pitch = GRID_PITCH;
    float *position = floatsOf(m_positions);
    bool any = false;
    // The first point replaces the bounds instead of widening them, so nothing remains of the
    // previous build's box.
    const auto widen = [this, &any](const QVector3D &p) {
        if (!any) {
            m_min = m_max = p;
            any = true;
            return;
        }
        m_min = QVector3D(std::min(m_min.x(), p.x()), std::min(m_min.y(), p.y()),
                          std::min(m_min.z(), p.z()));
        m_max = QVector3D(std::max(m_max.x(), p.x()), std::max(m_max.y(), p.y()),
                          std::max(m_max.z(), p.z()));
    };
    for (const MapData &map : patch.maps) {
        Layer layer;
        layer.z = map.z;
        layer.first = m_instances.size();
        layer.cells = QRectF(0, 0, map.width / pitch, map.height / pitch);
        for (const GroupData &group : map.groups) {
            for (const PixelData &pixel : group.pixels) {
                // The export's cell: the grid index, truncated towards zero.
                const QVector3D centre = cellCentre(std::trunc(pixel.position.x() / pitch),
                                                    std::trunc(pixel.position.y() / pitch), map.z);
                *position++ = centre.x();
                *position++ = centre.y();
                *position++ = centre.z();
                m_instances.append({map.z, pixel.universe, pixel.channel});
                widen(centre);
            }
        }
        layer.count = m_instances.size() - layer.first;
        const float depth = float(-map.z * m_layerSpacing);
        // The outline's corners count as well as the pixels, so a map without pixels still takes
        // up room in the box.
        widen(QVector3D(float(layer.cells.left()), float(-layer.cells.top()), depth));
        widen(QVector3D(float(layer.cells.right()), float(-layer.cells.bottom()), depth));
        m_layers.append(layer);
    }
    // Each map widens the box by its outline, so this is reached only when the patch has no maps.
    if (!any) {
        m_min = QVector3D(0, 0, 0);
        m_max = QVector3D(1, 1, 1);
    }
    // Runs last because it needs the finished instance list and the colour array at its full size.
    applyUniverseColors();
}

void PixelInstances::setColor(int index, const QColor &color)
{
    float *rgb = floatsOf(m_colors) + index * COLOR_FLOATS;
    rgb[0] = float(color.redF());
    rgb[1] = float(color.greenF());
    rgb[2] = float(color.blueF());
}

void PixelInstances::applyUniverseColors()
{
    for (int i = 0; i < m_instances.size(); ++i) {
        const int universe = m_instances.at(i).universe;
        setColor(i, universe < 0 ? QColor(Qt::gray) : PixelAddress(universe, 0).universeColor());
    }
}

// The write pointer moves three floats per instance whether or not a value is found, which keeps
// colours in step with instances. Bytes 0 to 255 become 0 to 1.
void PixelInstances::applyFrames(const QMap<int, QByteArray> &frames)
{
    float *rgb = floatsOf(m_colors);
    for (const Instance &instance : qAsConst(m_instances)) {
        const auto frame = frames.constFind(instance.universe);
        for (int c = 0; c < 3; ++c) {
            const int channel = instance.channel + c;
            float value = 0;
            // Each colour is checked by itself: in a frame of 512 bytes, a pixel at channel 510
            // gets red and green, while its blue at 512 stays 0.
            if (frame != frames.cend() && instance.channel >= 0 && channel < frame->size())
                value = float(static_cast<unsigned char>(frame->at(channel))) / 255.0f;
            *rgb++ = value;
        }
    }
}

QVector3D PixelInstances::positionAt(int index) const
{
    const float *p = floatsOf(m_positions) + index * POSITION_FLOATS;
    return QVector3D(p[0], p[1], p[2]);
}

QColor PixelInstances::colorAt(int index) const
{
    const float *c = floatsOf(m_colors) + index * COLOR_FLOATS;
    return QColor::fromRgbF(double(c[0]), double(c[1]), double(c[2]));
}

// Undoes cellCentre: a y of -3.5 is negated to 3.5 and floored to row 3.
QPoint PixelInstances::cellAt(int index) const
{
    const QVector3D centre = positionAt(index);
    return QPoint(int(std::floor(centre.x())), int(std::floor(-centre.y())));
}

QByteArray PixelInstances::outlineVertices() const
{
    QByteArray bytes(outlineVertexCount() * 3 * int(sizeof(float)), Qt::Uninitialized);
    float *out = floatsOf(bytes);
    for (const Layer &layer : m_layers) {
        const float depth = float(-layer.z * m_layerSpacing);
        const float left = float(layer.cells.left());
        const float right = float(layer.cells.right());
        const float top = float(-layer.cells.top());
        const float bottom = float(-layer.cells.bottom());
        // The first corner is repeated at the end so that the fourth segment closes the outline.
        // Four segments of two points make the eight vertices per layer that outlineVertexCount
        // promises.
        const float corners[5][2]
                = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
        for (int i = 0; i < 4; ++i) {
            for (int end = 0; end < 2; ++end) {
                *out++ = corners[i + end][0];
                *out++ = corners[i + end][1];
                *out++ = depth;
            }
        }
    }
    return bytes;
}

int PixelInstances::pick(const ViewCamera &camera, const QPointF &point) const
{
    // A square faces the camera, so its half side on the screen is its half side at its
    // distance, through the lens.
    const QMatrix4x4 view = camera.viewMatrix();
    const QMatrix4x4 projection = camera.projectionMatrix();
    const float halfHeight = float(camera.viewport().height()) / 2;
    int best = -1;
    float bestDepth = std::numeric_limits<float>::max();
    for (int i = 0; i < m_instances.size(); ++i) {
        const QVector3D eye = view.map(positionAt(i));
        // The camera looks along negative z in its own space, so zero or more is level with it or
        // behind it, where the division by w below would fail or mirror the point.
        if (eye.z() >= 0)
            continue;
        const QVector4D clip = projection * QVector4D(eye, 1);
        const float w = clip.w();
        // Element (1, 1) is the lens's vertical scale, about 2.414 for 45 degrees. At w 10 in a
        // view 600 high, half a square is 0.4 * 2.414 / 10 * 300, about 29 pixels. The width needs
        // no second figure, since the aspect ratio cancels out.
        const float half = SQUARE_SIZE / 2 * projection(1, 1) / w * halfHeight;
        const float x = (clip.x() / w + 1) / 2 * float(camera.viewport().width());
        const float y = (1 - clip.y() / w) / 2 * float(camera.viewport().height());
        if (std::abs(float(point.x()) - x) > half || std::abs(float(point.y()) - y) > half)
            continue;
        // The strict comparison leaves a tie with the lower index, as when two pixels share a cell
        // of one layer.
        if (-eye.z() < bestDepth) {
            bestDepth = -eye.z();
            best = i;
        }
    }
    return best;
}
