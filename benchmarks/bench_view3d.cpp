// The 3-D view's figures: orbit frames, pattern frames, opening and memory, each beside a bare
// Qt 3D scene in the same kind of window, with one instanced geometry of the same squares and
// colours, seen through the same camera.
#include "app/qmlregistration.h"
#include "benchsupport.h"
#include "output/dmxoutput.h"
#include "view3d/pixelcloud.h"
#include "view3d/pixelinstances.h"
#include "view3d/viewcamera.h"

#include <Qt3DRender/QAttribute>
#include <Qt3DRender/QBuffer>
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

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace Qt3DRender;
using BenchSupport::out;

namespace {

// The square's centre goes to eye space first and the corner offset is added there, so every
// square faces the camera however the orbit turns. Corners run from -0.5 to 0.5 and are scaled by
// 0.8, so a square reaches 0.4 to each side of its centre. The input names must match the
// attribute names given in show(), and #version has to stay the very first text of the string.
const char VERTEX_150[] = R"(#version 150 core
in vec2 vertexCorner;
in vec3 instancePosition;
in vec3 instanceColor;
out vec3 color;
uniform mat4 modelView;
uniform mat4 projectionMatrix;
void main()
{
    vec4 eye = modelView * vec4(instancePosition, 1.0);
    eye.xy += vertexCorner * 0.8;
    color = instanceColor;
    gl_Position = projectionMatrix * eye;
}
)";
const char FRAGMENT_150[] = R"(#version 150 core
in vec3 color;
out vec4 fragColor;
void main() { fragColor = vec4(color, 1.0); }
)";
// The same maths as VERTEX_150 in GLSL 1.20, which has attribute and varying in place of in and
// out. A change to the square's size or placement has to be made in both, or the figures would
// depend on which technique the driver gets.
const char VERTEX_120[] = R"(#version 120
attribute vec2 vertexCorner;
attribute vec3 instancePosition;
attribute vec3 instanceColor;
varying vec3 color;
uniform mat4 modelView;
uniform mat4 projectionMatrix;
void main()
{
    vec4 eye = modelView * vec4(instancePosition, 1.0);
    eye.xy += vertexCorner * 0.8;
    color = instanceColor;
    gl_Position = projectionMatrix * eye;
}
)";
const char FRAGMENT_120[] = R"(#version 120
varying vec3 color;
void main() { gl_FragColor = vec4(color, 1.0); }
)";

// Builds one forward pass for one OpenGL level. Major 3 asks for 3.2, the first version with GLSL
// 150 and core profiles; any other major asks for minor 0, so 2 gives 2.0.
QTechnique *technique(int major, QGraphicsApiFilter::OpenGLProfile profile, const char *vertex,
                      const char *fragment)
{
    auto *t = new QTechnique;
    t->graphicsApiFilter()->setApi(QGraphicsApiFilter::OpenGL);
    t->graphicsApiFilter()->setMajorVersion(major);
    t->graphicsApiFilter()->setMinorVersion(major == 3 ? 2 : 0);
    t->graphicsApiFilter()->setProfile(profile);
    // ForwardRenderer picks techniques by this key and value; without it the material would have
    // no matching technique and the squares would not be drawn.
    auto *key = new QFilterKey;
    key->setName(QStringLiteral("renderingStyle"));
    key->setValue(QStringLiteral("forward"));
    t->addFilterKey(key);
    auto *pass = new QRenderPass;
    auto *program = new QShaderProgram;
    program->setVertexShaderCode(vertex);
    program->setFragmentShaderCode(fragment);
    pass->setShaderProgram(program);
    t->addRenderPass(pass);
    return t;
}

// Describes tightly packed data that starts at the head of the buffer. A divisor of 0 steps once
// per vertex, 1 steps once per instance.
QAttribute *attribute(const QString &name, QBuffer *buffer, uint size, uint divisor, uint count,
                      QAttribute::VertexBaseType type = QAttribute::Float)
{
    auto *a = new QAttribute;
    a->setName(name);
    a->setAttributeType(QAttribute::VertexAttribute);
    a->setBuffer(buffer);
    a->setVertexBaseType(type);
    a->setVertexSize(size);
    // Floats give size times 4 bytes, so a three-part position has a stride of 12. Every other
    // type is taken as one byte per component.
    a->setByteStride(type == QAttribute::Float ? size * sizeof(float) : size);
    a->setDivisor(divisor);
    a->setCount(count);
    return a;
}

} // namespace

// The limit: every square in one instanced draw, nothing else.
class BareCloud : public Qt3DCore::QEntity
{
    Q_OBJECT
public:
    explicit BareCloud(Qt3DCore::QNode *parent = nullptr) : Qt3DCore::QEntity(parent) { }

    // Fills the entity with one draw of four vertices, repeated once per instance. Each call
    // creates and adds a new renderer and material, so it is meant to be called once on a fresh
    // entity, as measure() does.
    void show(const PixelInstances &instances)
    {
        // Bottom left, bottom right, top left, top right: the order a triangle strip needs to
        // cover the square with two triangles.
        const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
        auto *cornerBuffer = new QBuffer(this);
        cornerBuffer->setData(QByteArray(reinterpret_cast<const char *>(corners), sizeof(corners)));
        auto *positions = new QBuffer(this);
        positions->setData(instances.positions());
        m_colors = new QBuffer(this);
        // The bytes are kept beside the buffer so that rewriteColors() can edit them and hand them
        // over again without rebuilding the geometry.
        m_colorBytes = instances.colors();
        m_colors->setData(m_colorBytes);
        auto *geometry = new QGeometry(this);
        geometry->addAttribute(attribute(QStringLiteral("vertexCorner"), cornerBuffer, 2, 0, 4));
        geometry->addAttribute(attribute(QStringLiteral("instancePosition"), positions, 3, 1,
                                         uint(instances.count())));
        geometry->addAttribute(attribute(QStringLiteral("instanceColor"), m_colors, 3, 1,
                                         uint(instances.count())));
        auto *renderer = new QGeometryRenderer(this);
        renderer->setGeometry(geometry);
        renderer->setPrimitiveType(QGeometryRenderer::TriangleStrip);
        renderer->setVertexCount(4);
        renderer->setInstanceCount(instances.count());
        auto *effect = new QEffect;
        effect->addTechnique(
                technique(3, QGraphicsApiFilter::CoreProfile, VERTEX_150, FRAGMENT_150));
        effect->addTechnique(technique(2, QGraphicsApiFilter::NoProfile, VERTEX_120, FRAGMENT_120));
        auto *material = new QMaterial(this);
        material->setEffect(effect);
        addComponent(renderer);
        addComponent(material);
    }
    // The same rewrite of every colour a playing pattern makes.
    void rewriteColors(qint64 step)
    {
        // show() must have run before this, as m_colors is null until then. The buffer shares the
        // bytes it was last given, so data() detaches and the edit works on a separate array.
        float *c = reinterpret_cast<float *>(m_colorBytes.data());
        const int count = m_colorBytes.size() / int(sizeof(float));
        // i counts floats and i / 3 is the instance, so a square's three channels change together.
        // One square in 170 turns white and the rest black: step 5 lights instances 5, 175, 345
        // and so on, and step 175 lights the same ones.
        for (int i = 0; i < count; ++i)
            c[i] = (i / 3) % 170 == step % 170 ? 1.0f : 0.0f;
        m_colors->setData(m_colorBytes);
    }

private:
    // Null until show(); owned by this entity as its QObject parent.
    QBuffer *m_colors = nullptr;
    QByteArray m_colorBytes;
};

namespace {

// Both clouds sit in one scene under one camera and frame graph, so a run differs only in which
// cloud gets filled. The camera is bound to the view camera of cloud even when bare is measured.
// The two aliases are the properties measure() reads from the root. Frustum culling is off, so no
// entity is dropped from a frame because of its bounds.
const char SCENE[] = R"(
import QtQuick 2.9
import QtQuick.Window 2.2 as W
import QtQuick.Scene3D 2.0
import Qt3D.Core 2.0
import Qt3D.Render 2.9
import Qt3D.Extras 2.9
import ZorLight3D.PixelCloud 1.0
import Bench 1.0
W.Window {
    width: 1200; height: 800; visible: true
    property alias cloud: cloud
    property alias bare: bare
    Scene3D {
        id: scene
        anchors.fill: parent
        Entity {
            components: [ RenderSettings { activeFrameGraph: ForwardRenderer {
                camera: camera; clearColor: "#333333"; frustumCulling: false } } ]
            Camera {
                id: camera
                projectionType: CameraLens.PerspectiveProjection
                fieldOfView: cloud.viewCamera.fieldOfView
                aspectRatio: scene.width / scene.height
                nearPlane: cloud.viewCamera.nearPlane
                farPlane: cloud.viewCamera.farPlane
                position: cloud.viewCamera.position
                viewCenter: cloud.viewCamera.viewCenter
                upVector: cloud.viewCamera.upVector
            }
            PixelCloud { id: cloud }
            BareCloud { id: bare }
        }
    }
}
)";

// Ten layers of the pixels, the same grid on each.
PatchData tenLayers(int pixels)
{
    PatchData patch;
    // Each layer is asked for a tenth of the total, so 20000 gives ten layers of 2000. The
    // division drops any remainder, which is why measure() divides by the patch's own pixel count.
    const PatchData one = BenchSupport::gridPatch(pixels / 10);
    for (int z = 0; z < 10; ++z) {
        MapData map = one.maps.first();
        // The layer number is both the height of the map and its key, so the ten copies stay
        // separate entries.
        map.z = z;
        patch.maps.insert(z, map);
    }
    return patch;
}

// Asks for a frame and blocks until one is swapped, with events still being handled. Returns false
// if none arrives within 20 seconds.
bool nextFrame(QQuickWindow *window)
{
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    // frameSwapped can come from the render thread. Queueing makes quit() run in this thread's
    // loop, and not before exec() has started, when it would have no effect.
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);
    timeout.start(20000);
    window->update();
    return loop.exec() == 0;
}

// The results of one measure() run. The two frame times are -1 when a frame timed out.
struct Figures
{
    double orbitMs = 0;
    double patternMs = 0;
    double openMs = 0;
    double bytesPerPixel = 0;
};

// The median frame of frames orbits, each after the camera turned.
double orbitFrames(QQuickWindow *window, ViewCamera *camera, const std::function<void(int)> &each)
{
    // The clock covers the turn, the work in each and the wait for the swap. Of 25 frames the
    // first 5 are warm-up and left out; of the 20 sorted times, index 10 is returned, the upper of
    // the two middle ones.
    QVector<double> times;
    for (int i = 0; i < 25; ++i) {
        QElapsedTimer clock;
        clock.start();
        camera->orbit(4, 0);
        each(i);
        if (!nextFrame(window))
            return -1;
        if (i >= 5)
            times.append(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// Opens a new window, fills one of the two clouds and takes all the figures from it. The root is
// destroyed on return, so each run starts with a new scene.
Figures measure(QQmlEngine &engine, const PatchData &patch, bool bare, DmxOutput *output)
{
    Figures f;
    QQmlComponent component(&engine);
    component.setData(SCENE, QUrl());
    std::unique_ptr<QObject> root(component.create());
    if (!root) {
        out() << component.errorString() << "\n";
        ::exit(1);
    }
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    auto *cloud = root->property("cloud").value<PixelCloud *>();
    auto *bareCloud = root->property("bare").value<BareCloud *>();
    cloud->setOutput(output);
    // Two frames go by first, so the cost of creating the window and its empty scene falls outside
    // both the opening time and the memory growth.
    nextFrame(window);
    nextFrame(window);
    const double before = BenchSupport::residentKiB();
    QElapsedTimer open;
    open.start();
    PixelInstances instances;
    if (bare) {
        instances.build(patch, PixelInstances::DEFAULT_LAYER_SPACING);
        bareCloud->show(instances);
        // The cloud gets no patch in a bare run, so its camera has to be given the bounds by hand
        // to see the squares from the front.
        cloud->viewCamera()->setBounds(instances.boundsMin(), instances.boundsMax());
        cloud->viewCamera()->showFront();
    } else {
        cloud->setPatch(patch);
        cloud->setActive(true);
        cloud->rebuild();
    }
    nextFrame(window);
    f.openMs = open.nsecsElapsed() / 1e6;
    // Further frames let late allocations happen before the resident size is read.
    for (int i = 0; i < 3; ++i)
        nextFrame(window);
    // Growth since the empty window, turned from KiB to bytes: 9375 KiB more for 100000 pixels is
    // 96 bytes each. It comes out zero or negative if the process did not grow.
    f.bytesPerPixel = (BenchSupport::residentKiB() - before) * 1024 / patch.pixelCount();
    f.orbitMs = orbitFrames(window, cloud->viewCamera(), [](int) {});
    output->setPattern(DmxOutput::PATTERN_CHASE);
    // The camera turns in these frames too, so the figure is an orbit frame plus the colour
    // update.
    f.patternMs = orbitFrames(window, cloud->viewCamera(), [&](int i) {
        if (bare)
            bareCloud->rewriteColors(i);
        else
            cloud->updateColors();
    });
    // The output is shared by all runs, so the chase must not carry over into the next one's
    // opening and orbit frames.
    output->setPattern(DmxOutput::PATTERN_UNIVERSE_COLOR);
    cloud->setActive(false);
    return f;
}

QString ms(double v)
{
    return v >= 100 ? QString::number(v, 'f', 0) : QString::number(v, 'g', 3);
}

} // namespace

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    registerQmlTypes();
    // SCENE imports Bench 1.0, so this has to be registered before measure() creates the
    // component.
    qmlRegisterType<BareCloud>("Bench", 1, 0, "BareCloud");
    QQmlEngine engine;
    DmxOutput output;
    // A fresh process per memory figure: freed memory of an earlier run would hide the growth.
    if (app.arguments().value(1) == QLatin1String("--memory")) {
        const PatchData patch = tenLayers(app.arguments().value(2).toInt());
        const Figures f = measure(engine, patch, app.arguments().value(3) == "bare", &output);
        out() << f.bytesPerPixel << "\n";
        return 0;
    }
    // Runs this program three times with --memory and returns the median. Each child may take up
    // to ten minutes.
    const auto freshMemory = [&app](int n, bool bare) {
        QVector<double> samples;
        for (int i = 0; i < 3; ++i) {
            QProcess child;
            child.start(app.applicationFilePath(),
                        {QStringLiteral("--memory"), QString::number(n),
                         bare ? QStringLiteral("bare") : QStringLiteral("editor")});
            child.waitForFinished(600000);
            // The figure is the child's last line, so anything printed before it is ignored.
            // Output that is empty or not a number counts as 0: samples of 0, 90 and 96 still give
            // 90.
            const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
            samples.append(lines.last().toDouble());
        }
        std::sort(samples.begin(), samples.end());
        return samples.at(1);
    };
    // Sizes named on the command line limit the run to those; with none, all are measured. The
    // match is on the exact text, such as 20000.
    QStringList only = app.arguments().mid(1);
    const QVector<int> sizes = {20000, 100000, 500000};
    out() << "| Figure | Median | Spread | Baseline | Median | Spread | Ratio | Goal |\n"
             "|---|---|---|---|---|---|---|---|\n";
    for (int n : sizes) {
        if (!only.isEmpty() && !only.contains(QString::number(n)))
            continue;
        const PatchData patch = tenLayers(n);
        QVector<Figures> editor, limit;
        // Editor and bare runs alternate, so a slow drift of the machine falls on both sides of
        // the ratio.
        for (int round = 0; round < 3; ++round) {
            editor.append(measure(engine, patch, false, &output));
            limit.append(measure(engine, patch, true, &output));
        }
        // Collects one field from every round, sorted ascending. row() and ratioGoal() depend on
        // that order for the median, and the spread for its smallest and largest value.
        const auto values = [](const QVector<Figures> &v, double Figures::*field) {
            QVector<double> out;
            for (const Figures &f : v)
                out.append(f.*field);
            std::sort(out.begin(), out.end());
            return out;
        };
        const auto verdict = [](bool ok) {
            return ok ? QStringLiteral("ok") : QStringLiteral("MISS");
        };
        // Median and spread (largest minus smallest, of the median), as the suite prints them.
        const auto row = [](const QString &name, const QString &unit, const QVector<double> &a,
                            const QString &baseline, const QVector<double> &b,
                            const QString &goal) {
            const double ma = a.at(a.size() / 2), mb = b.at(b.size() / 2);
            const auto spread = [](const QVector<double> &v, double m) {
                // Half the range as a percentage of the median: 8, 10 and 12 give 4 / 10 * 50,
                // printed as ±20%. A single value gives ±0%.
                return QString("±%1%").arg(m > 0 ? qRound((v.last() - v.first()) / m * 50) : 0);
            };
            // The first arg() fills %1 to %7 in one pass, with the unit used twice; the next two
            // fill %8 and %9 in turn.
            out() << QString("| %1 | %2 %3 | %4 | %5 | %6 %3 | %7 | %8 | %9 |\n")
                             .arg(name, ms(ma), unit, spread(a, ma), baseline, ms(mb),
                                  spread(b, mb))
                             .arg(mb > 0 ? ma / mb : 0, 0, 'f', 2)
                             .arg(goal);
        };
        const QVector<double> orbit = values(editor, &Figures::orbitMs);
        const QVector<double> orbitLimit = values(limit, &Figures::orbitMs);
        const QVector<double> pattern = values(editor, &Figures::patternMs);
        const QVector<double> patternLimit = values(limit, &Figures::patternMs);
        const QVector<double> openEditor = values(editor, &Figures::openMs);
        const QVector<double> openLimit = values(limit, &Figures::openMs);
        // Already a median from three processes, so it goes in as a list of one and its row shows
        // no spread.
        const QVector<double> bytes = {freshMemory(n, false)};
        const QVector<double> bytesLimit = {freshMemory(n, true)};
        // Compares medians: against a baseline of 2.0 ms, 2.5 is ok and 2.7 is a MISS, the bound
        // being 2.6.
        const auto ratioGoal = [&](const QVector<double> &a, const QVector<double> &b) {
            return QString("<= 1.3 %1")
                    .arg(verdict(a.at(a.size() / 2) <= 1.3 * b.at(b.size() / 2)));
        };
        row(QString("3-D orbit %1 on 10 layers").arg(n), "ms/frame", orbit,
            "bare Qt 3D, one instanced geometry", orbitLimit, ratioGoal(orbit, orbitLimit));
        row(QString("3-D pattern frame %1 on 10 layers").arg(n), "ms/frame", pattern,
            "bare Qt 3D, colours rewritten", patternLimit, ratioGoal(pattern, patternLimit));
        // The goal here is an absolute time and is set only for 500000; other sizes leave the cell
        // empty. Index 1 is the median of the three rounds.
        row(QString("3-D open %1 on 10 layers, first frame").arg(n), "ms", openEditor,
            "bare Qt 3D, first frame", openLimit,
            n == 500000 ? QString("< 1000 ms %1").arg(verdict(openEditor.at(1) < 1000))
                        : QString());
        // A figure of zero or less means no growth was measured, so it gets no verdict; it would
        // otherwise pass as under 100.
        row(QString("3-D memory per pixel, %1").arg(n), "bytes", bytes, "bare Qt 3D", bytesLimit,
            bytes.first() > 0 ? QString("<= 100 B %1").arg(verdict(bytes.first() <= 100))
                              : QStringLiteral("<= 100 B (no figure)"));
        // Shows the finished rows while the next size is still being measured.
        out().flush();
    }
    return 0;
}

#include "bench_view3d.moc"
