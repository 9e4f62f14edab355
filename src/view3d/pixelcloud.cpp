/*
 * Shows the pixels of a patch as camera-facing squares in a Qt 3D scene, one instanced draw per
 * layer, with line outlines around the layers. Edits go through a deferred rebuild, which refills
 * the position and outline buffers, remakes the layer entities and then writes the colours.
 * Colours also change without a rebuild, on timer ticks or output settings, and only their buffer
 * is rewritten then. Picking, descriptions and selection work on indices into the instances of the
 * last rebuild, and nothing is rebuilt or recoloured on request while the view is inactive.
 */
#include "view3d/pixelcloud.h"

#include "core/gridhelpers.h"
#include "core/patchdata.h"
#include "edit/pixelmanagedispatch.h"
#include "output/dmxframes.h"
#include "output/dmxoutput.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "pixel/universepixels.h"

#include <Qt3DRender/QAttribute>
#include <Qt3DRender/QBuffer>
#include <Qt3DRender/QDepthTest>
#include <Qt3DRender/QEffect>
#include <Qt3DRender/QFilterKey>
#include <Qt3DRender/QGeometry>
#include <Qt3DRender/QGeometryRenderer>
#include <Qt3DRender/QGraphicsApiFilter>
#include <Qt3DRender/QMaterial>
#include <Qt3DRender/QParameter>
#include <Qt3DRender/QRenderPass>
#include <Qt3DRender/QShaderProgram>
#include <Qt3DRender/QTechnique>

#include <cmath>

using namespace Qt3DRender;

namespace {

// Each square is turned to face the camera in eye space, so it needs no per-pixel geometry
// and no orientation of its own.
const char SQUARE_VERTEX_150[] = R"(#version 150 core
in vec2 vertexCorner;
in vec3 instancePosition;
in vec3 instanceColor;
out vec3 color;
uniform mat4 modelView;
uniform mat4 projectionMatrix;
uniform float squareSize;
void main()
{
    vec4 eye = modelView * vec4(instancePosition, 1.0);
    eye.xy += vertexCorner * squareSize;
    color = instanceColor;
    gl_Position = projectionMatrix * eye;
}
)";
const char COLOR_FRAGMENT_150[] = R"(#version 150 core
in vec3 color;
out vec4 fragColor;
void main() { fragColor = vec4(color, 1.0); }
)";
const char SQUARE_VERTEX_120[] = R"(#version 120
attribute vec2 vertexCorner;
attribute vec3 instancePosition;
attribute vec3 instanceColor;
varying vec3 color;
uniform mat4 modelView;
uniform mat4 projectionMatrix;
uniform float squareSize;
void main()
{
    vec4 eye = modelView * vec4(instancePosition, 1.0);
    eye.xy += vertexCorner * squareSize;
    color = instanceColor;
    gl_Position = projectionMatrix * eye;
}
)";
const char COLOR_FRAGMENT_120[] = R"(#version 120
varying vec3 color;
void main() { gl_FragColor = vec4(color, 1.0); }
)";
// Writes its uniform into the same "color" output as the square shader, so both materials can
// share one fragment shader.
const char LINE_VERTEX_150[] = R"(#version 150 core
in vec3 vertexPosition;
out vec3 color;
uniform mat4 modelViewProjection;
uniform vec3 lineColor;
void main()
{
    color = lineColor;
    gl_Position = modelViewProjection * vec4(vertexPosition, 1.0);
}
)";
const char LINE_VERTEX_120[] = R"(#version 120
attribute vec3 vertexPosition;
varying vec3 color;
uniform mat4 modelViewProjection;
uniform vec3 lineColor;
void main()
{
    color = lineColor;
    gl_Position = modelViewProjection * vec4(vertexPosition, 1.0);
}
)";

// The renderingStyle key set to "forward" is what a frame graph such as QForwardRenderer filters
// on; without it the technique would not be chosen there. With the Less depth test, a fragment at
// equal depth loses to the one already drawn.
QTechnique *technique(int major, int minor, QGraphicsApiFilter::OpenGLProfile profile,
                      const char *vertex, const char *fragment)
{
    auto *technique = new QTechnique;
    technique->graphicsApiFilter()->setApi(QGraphicsApiFilter::OpenGL);
    technique->graphicsApiFilter()->setMajorVersion(major);
    technique->graphicsApiFilter()->setMinorVersion(minor);
    technique->graphicsApiFilter()->setProfile(profile);
    auto *filterKey = new QFilterKey;
    filterKey->setName(QStringLiteral("renderingStyle"));
    filterKey->setValue(QStringLiteral("forward"));
    technique->addFilterKey(filterKey);
    auto *pass = new QRenderPass;
    auto *program = new QShaderProgram;
    program->setVertexShaderCode(vertex);
    program->setFragmentShaderCode(fragment);
    pass->setShaderProgram(program);
    auto *depth = new QDepthTest;
    depth->setDepthFunction(QDepthTest::Less);
    pass->addRenderState(depth);
    technique->addRenderPass(pass);
    return technique;
}

// Holds a core-profile technique and an older GLSL one, of which Qt 3D picks the one the context
// supports. Inputs and uniforms must keep the same names in both shader versions, because one
// geometry and one set of parameters serve either.
QMaterial *material(const char *vertex150, const char *vertex120, Qt3DCore::QNode *parent)
{
    auto *effect = new QEffect;
    effect->addTechnique(
            technique(3, 2, QGraphicsApiFilter::CoreProfile, vertex150, COLOR_FRAGMENT_150));
    effect->addTechnique(
            technique(2, 0, QGraphicsApiFilter::NoProfile, vertex120, COLOR_FRAGMENT_120));
    auto *material = new QMaterial(parent);
    material->setEffect(effect);
    return material;
}

// Describes tightly packed data: 3 floats give a stride of 12 bytes. For other base types the
// stride is the component count itself, which fits one-byte components only. Divisor 0 advances
// the attribute per vertex, 1 per instance.
QAttribute *attribute(const QString &name, QBuffer *buffer, uint size, uint divisor,
                      uint byteOffset, uint count,
                      QAttribute::VertexBaseType type = QAttribute::Float)
{
    auto *attribute = new QAttribute;
    attribute->setName(name);
    attribute->setAttributeType(QAttribute::VertexAttribute);
    attribute->setBuffer(buffer);
    attribute->setVertexBaseType(type);
    attribute->setVertexSize(size);
    attribute->setByteStride(type == QAttribute::Float ? size * sizeof(float) : size);
    attribute->setByteOffset(byteOffset);
    attribute->setDivisor(divisor);
    attribute->setCount(count);
    return attribute;
}

} // namespace

PixelCloud::PixelCloud(Qt3DCore::QNode *parent) : Qt3DCore::QEntity(parent)
{
    // The corners of a unit square, as a strip.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    // The buffers and both materials are parented to this entity, not to a layer entity, so they
    // outlive the layer entities that each rebuild deletes.
    m_cornerBuffer = new QBuffer(this);
    m_cornerBuffer->setData(
            QByteArray(reinterpret_cast<const char *>(corners), int(sizeof(corners))));
    m_positionBuffer = new QBuffer(this);
    m_colorBuffer = new QBuffer(this);
    // Colours can be rewritten at every frame tick, while positions and outlines change only on a
    // rebuild.
    m_colorBuffer->setUsage(QBuffer::StreamDraw);
    m_outlineBuffer = new QBuffer(this);

    m_squareMaterial = material(SQUARE_VERTEX_150, SQUARE_VERTEX_120, this);
    m_squareMaterial->addParameter(
            new QParameter(QStringLiteral("squareSize"), PixelInstances::SQUARE_SIZE));
    m_lineMaterial = material(LINE_VERTEX_150, LINE_VERTEX_120, this);
    m_lineMaterial->addParameter(
            new QParameter(QStringLiteral("lineColor"), QColor(150, 150, 150)));

    connect(&m_frameTimer, &QTimer::timeout, this, &PixelCloud::updateColors);
}

PixelCloud::~PixelCloud() = default;

PatchMapCollection *PixelCloud::collection() const
{
    return m_collection;
}

DmxOutput *PixelCloud::output() const
{
    return m_output;
}

void PixelCloud::setCollection(PatchMapCollection *collection)
{
    if (collection == m_collection)
        return;
    // The stored handle cuts just the link to the previous collection; on the first call it is
    // empty and this does nothing.
    disconnect(m_patchConnection);
    m_collection = collection;
    if (collection)
        m_patchConnection = connect(collection, &PatchMapCollection::patchEdited, this,
                                    &PixelCloud::scheduleRebuild);
    // Also needed for a null collection: the rebuild then falls back to the patch given to
    // setPatch().
    scheduleRebuild();
    emit collectionChanged();
}

void PixelCloud::setOutput(DmxOutput *output)
{
    if (output == m_output)
        return;
    disconnect(m_outputConnection);
    m_output = output;
    if (output)
        m_outputConnection = connect(output, &DmxOutput::settingsChanged, this, [this] {
            // The timer is retuned as the pattern or frame rate may have changed; the colours are
            // written at once because a still pattern gets no tick to show a new setting.
            updateFrameTimer();
            updateColors();
        });
    updateFrameTimer();
    updateColors();
    emit outputChanged();
}

void PixelCloud::setLayerSpacing(int spacing)
{
    // Clamped before the comparison, so asking for a value beyond a limit already in force causes
    // neither a rebuild nor a signal.
    spacing = qBound(MIN_LAYER_SPACING, spacing, MAX_LAYER_SPACING);
    if (spacing == m_layerSpacing)
        return;
    m_layerSpacing = spacing;
    scheduleRebuild();
    emit layerSpacingChanged();
}

void PixelCloud::setActive(bool active)
{
    if (active == m_active)
        return;
    // Must be set before the calls below, since scheduleRebuild() and updateFrameTimer() both test
    // it.
    m_active = active;
    if (active) {
        // Restarting the clock makes the chase begin at step 0 each time the view becomes active.
        m_chaseClock.start();
        scheduleRebuild();
    }
    updateFrameTimer();
    emit activeChanged();
}

void PixelCloud::scheduleRebuild()
{
    // Requests made while inactive are dropped, not queued; setActive(true) schedules a rebuild
    // that catches up with them.
    if (!m_active || m_rebuildPending)
        return;
    m_rebuildPending = true;
    // Many changes of one edit come as one rebuild, before the next frame is drawn.
    QTimer::singleShot(0, this, [this] {
        // A rebuild() run in the meantime has already cleared the flag, which leaves this call
        // nothing to do.
        if (m_rebuildPending)
            rebuild();
    });
}

void PixelCloud::rebuild()
{
    m_rebuildPending = false;
    const PatchData patch = m_collection ? m_collection->patchData() : m_patch;
    // Has to be read before build() replaces the instances, or the first filling could not be told
    // from a later edit.
    const bool wasEmpty = m_instances.count() == 0;
    m_instances.build(patch, m_layerSpacing);
    m_positionBuffer->setData(m_instances.positions());
    m_outlineBuffer->setData(m_instances.outlineVertices());
    makeLayerEntities();
    m_camera.setBounds(m_instances.boundsMin(), m_instances.boundsMax());
    // A first look at a patch (also after New or an empty one) frames it from the front;
    // later edits leave the camera where the user put it.
    if (wasEmpty && m_instances.count() > 0)
        m_camera.showFront();
    // Frames are built from the patch the instances were made of, so a tick between an edit and
    // its pending rebuild still matches the squares on show. It must be set before updateColors()
    // uses it.
    m_patchForFrames = patch;
    updateColors();
    emit rebuilt();
}

void PixelCloud::setPatch(const PatchData &patch)
{
    m_patch = patch;
    scheduleRebuild();
}

void PixelCloud::makeLayerEntities()
{
    // Geometry and renderer are children of their entity and go with it.
    qDeleteAll(m_layerEntities);
    m_layerEntities.clear();
    for (const PixelInstances::Layer &layer : m_instances.layers()) {
        if (layer.count == 0)
            continue;
        auto *entity = new Qt3DCore::QEntity(this);
        auto *geometry = new QGeometry(entity);
        // Byte offset of the layer's first instance: with 4-byte floats, a layer starting at
        // instance 100 begins at 100 * 3 * 4 = 1200. Positions and colours share this offset, so
        // both arrays must hold three floats per instance in the same order.
        const uint offset = uint(layer.first) * 3 * sizeof(float);
        const uint count = uint(layer.count);
        geometry->addAttribute(
                attribute(QStringLiteral("vertexCorner"), m_cornerBuffer, 2, 0, 0, 4));
        geometry->addAttribute(attribute(QStringLiteral("instancePosition"), m_positionBuffer, 3, 1,
                                         offset, count));
        geometry->addAttribute(
                attribute(QStringLiteral("instanceColor"), m_colorBuffer, 3, 1, offset, count));
        auto *renderer = new QGeometryRenderer(entity);
        renderer->setGeometry(geometry);
        // The four corners form one strip of two triangles, drawn once per pixel of the layer.
        renderer->setPrimitiveType(QGeometryRenderer::TriangleStrip);
        renderer->setVertexCount(4);
        renderer->setInstanceCount(layer.count);
        entity->addComponent(renderer);
        entity->addComponent(m_squareMaterial);
        m_layerEntities.append(entity);
    }
    // One entity draws the outlines of the whole patch, and each pair of vertices is a separate
    // segment. Layers without pixels were skipped above, but do not stop this entity from being
    // made.
    if (!m_instances.layers().isEmpty()) {
        auto *entity = new Qt3DCore::QEntity(this);
        auto *geometry = new QGeometry(entity);
        geometry->addAttribute(attribute(QStringLiteral("vertexPosition"), m_outlineBuffer, 3, 0, 0,
                                         uint(m_instances.outlineVertexCount())));
        auto *renderer = new QGeometryRenderer(entity);
        renderer->setGeometry(geometry);
        renderer->setPrimitiveType(QGeometryRenderer::Lines);
        renderer->setVertexCount(m_instances.outlineVertexCount());
        entity->addComponent(renderer);
        entity->addComponent(m_lineMaterial);
        m_layerEntities.append(entity);
    }
}

void PixelCloud::updateFrameTimer()
{
    // Only the patterns that change by themselves need a frame at every tick.
    const bool moving = m_active && m_output
            && (m_output->pattern() == DmxOutput::PATTERN_CHASE
                || m_output->pattern() == DmxOutput::PATTERN_POINTER);
    // Whole milliseconds: 40 frames a second give 25, 30 give 33. The lower bound of 1 prevents a
    // division by zero.
    if (m_output)
        m_frameTimer.setInterval(1000 / qMax(1, m_output->frameRate()));
    if (moving && !m_frameTimer.isActive())
        m_frameTimer.start();
    else if (!moving)
        m_frameTimer.stop();
}

void PixelCloud::updateColors()
{
    if (!m_active || m_instances.count() == 0)
        return;
    if (m_output) {
        DmxFrameSettings settings;
        settings.pattern = DmxPattern::Pattern(m_output->pattern());
        settings.dimmerPercent = m_output->dimmer();
        // Elapsed milliseconds times steps per second: 2500 ms at speed 4 is step 10. Taking the
        // step from the clock instead of counting ticks keeps the chase at its speed when ticks
        // come late.
        settings.chaseStep = m_chaseClock.elapsed() * m_output->chaseSpeed() / 1000;
        m_instances.applyFrames(buildDmxFrames(m_patchForFrames, settings));
    } else {
        // With no output there is no pattern or dimmer to apply, so the pixels take their universe
        // colours.
        m_instances.applyUniverseColors();
    }
    m_colorBuffer->setData(m_instances.colors());
    ++m_colorFrames;
    emit colorsWritten();
}

// The index returned refers to the current instances; a rebuild replaces them, so it should not be
// kept across one.
int PixelCloud::pickAt(qreal x, qreal y) const
{
    return m_instances.pick(m_camera, QPointF(x, y));
}

QString PixelCloud::describe(int index) const
{
    // An index outside the instances, such as -1, gives an empty string.
    if (index < 0 || index >= m_instances.count())
        return QString();
    const PixelInstances::Instance &pixel = m_instances.instance(index);
    const QPoint cell = m_instances.cellAt(index);
    return tr("Layer %1, cell %2, %3, U%4, C%5")
            .arg(pixel.z)
            .arg(cell.x())
            .arg(cell.y())
            .arg(pixel.universe)
            .arg(pixel.channel);
}

// Finds the map's own pixel behind an instance and selects it there. Every way of failing to find
// it returns before any dispatcher is called, so the existing selection then stays untouched.
bool PixelCloud::select(int index)
{
    if (!m_collection || index < 0 || index >= m_instances.count())
        return false;
    const PixelInstances::Instance &picked = m_instances.instance(index);
    PatchMap *map = m_collection->findPatchMap(picked.z);
    if (!map)
        return false;
    const QPoint cell = m_instances.cellAt(index);
    Pixel *found = nullptr;
    const auto &groups = map->pixelBundle()->groups();
    const auto group = groups.constFind(picked.universe);
    // Channel and cell must both agree. The cell is the position in grid pitches truncated towards
    // zero, so 2.5 pitches lie in cell 2. If several pixels match, the last one in the group is
    // taken.
    if (group != groups.cend())
        for (Pixel *pixel : group->pixels)
            if (pixel->address().channel == picked.channel
                && QPoint(int(std::trunc(pixel->x() / GRID_PITCH)),
                          int(std::trunc(pixel->y() / GRID_PITCH)))
                        == cell)
                found = pixel;
    if (!found)
        return false;
    bool selected = false;
    for (PatchMap *each : m_collection->patchMaps()) {
        const QList<Pixel *> pixels = each == map ? QList<Pixel *> {found} : QList<Pixel *>();
        // The call stands before the map test so that every map receives its list: the other
        // layers get an empty one, which leaves the picked pixel as the only one asked for. Only
        // the answer of the picked layer decides the result.
        if (each->dispatcher()->adoptSelection(pixels) && each == map)
            selected = true;
    }
    return selected;
}

// Column and row may be fractional, which addresses points between cell centres. The result
// follows the current camera and layer spacing as of the last rebuild.
QPointF PixelCloud::projectCell(int z, qreal column, qreal row) const
{
    return m_camera.project(m_instances.cellCentre(column, row, z));
}
