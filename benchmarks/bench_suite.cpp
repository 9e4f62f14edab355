// The benchmark table: every figure of the pixel engine beside a baseline measured in the same
// run. Run without arguments (as `make bench` does, under Xvfb) it runs each figure and its
// baseline in fresh processes, alternating them several times, and prints the median of each,
// the spread (largest minus smallest sample, against the median) and the ratio. With
// `--figure NAME [--pixels N] [--maps M] [--baseline]` it measures one sample and prints it.
// Asserts nothing.

#include "app/editorstartup.h"
#include "app/makeridentity.h"
#include "app/qmlregistration.h"
#include "core/drawsettings.h"
#include "core/patchdata.h"
#include "core/pixeladdress.h"
#include "edit/command.h"
#include "edit/movepixelmanage.h"
#include "edit/pixelmanagedispatch.h"
#include "patchmap/layeredits.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "persistence/patchfile.h"
#include "persistence/patchmaprecords.h"
#include "persistence/pixelexportfile.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "pixel/pixeledits.h"
#include "pixel/universecounter.h"
#include "render/pixelglyphatlas.h"
#include "render/pixellayernode.h"
#include "render/pixellineatlas.h"

#include "benchsupport.h"

#include <QCommandLineParser>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QPainter>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGMaterial>
#include <QSGMaterialShader>
#include <QSGTexture>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

using BenchSupport::out;

// Pixels per row for the drawing area, the generated patches and the bare items alike, so that
// figure and baseline cover the same grid.
constexpr int COLUMNS = 200;
// Distance in map units between the left or top edges of neighbouring pixels.
constexpr double PITCH = 40.0;

using BenchSupport::residentKiB;

// CPU time of the whole process, summed over its threads, so with several render threads it can
// grow faster than wall time. Only the difference between two calls is meaningful.
double cpuMillis()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Holds the next free universe for automatic addressing. A draw that reports universe 3 as used
// leaves 4 here, and a new counter starts at 0.
class Counter : public UniverseCounter
{
public:
    int currentUniverse() const override { return current; }
    void advanceUniverse(int universe) override { current = universe + 1; }
    int current = 0;
};

// Only the direction and the universe size are set; the other settings keep their defaults.
DrawSettings snake()
{
    DrawSettings s;
    s.direction = Draw::SNAKE_LEFT_RIGHT;
    s.channelsPerUniverse = 512;
    return s;
}

// Rounds up to whole rows: 1000 pixels give 5 rows, but 1001 give 6, an area of 1200 cells. Use
// multiples of 200 where the exact pixel count matters.
QPainterPath cells(int pixels)
{
    const int rows = (pixels + COLUMNS - 1) / COLUMNS;
    QPainterPath path;
    path.addRect(QRectF(0, 0, COLUMNS * PITCH, rows * PITCH));
    return path;
}

// Pixels on a grid of COLUMNS per row, 170 three-channel pixels per universe, spread over the
// maps evenly; universes run on from map to map.
PatchData makePatch(int pixels, int maps)
{
    PatchData patch;
    const int perMap = (pixels + maps - 1) / maps;
    int universe = 0;
    int done = 0;
    for (int m = 0; m < maps && done < pixels; ++m) {
        MapData &map = patch.maps[m];
        map.z = m;
        const int count = std::min(perMap, pixels - done);
        map.width = COLUMNS * PITCH;
        // The height covers whole rows, so 1001 pixels need 6 rows, or 240 units.
        map.height = std::ceil(double(count) / COLUMNS) * PITCH;
        map.gridOn = false; // the figures are of the pixels, not of the grid
        int inUniverse = 0;
        for (int i = 0; i < count; ++i) {
            // The test comes before the pixel is placed, so a universe that ends up exactly full
            // doesn't leave an empty one behind it. 170 pixels take 510 of the 512 channels.
            if (inUniverse == 170) {
                inUniverse = 0;
                ++universe;
            }
            // Created on the first pixel of the universe; later pixels find the same group.
            GroupData &group = map.groups[universe];
            group.universe = universe;
            PixelData p;
            p.position = QPointF((i % COLUMNS) * PITCH, (i / COLUMNS) * PITCH);
            p.universe = universe;
            p.channel = inUniverse * 3;
            p.color = PixelAddress(universe, p.channel).universeColor();
            group.pixels.append(p);
            ++inUniverse;
        }
        // The next map starts on a universe of its own, even when the last one here is only partly
        // filled, so no two maps share one.
        ++universe;
    }
    // One past the last universe used. 1000 pixels on one map fill universes 0 to 4 and put 150
    // pixels in universe 5, so this becomes 6.
    patch.currentUniverse = universe;
    return patch;
}

// The editor's real main window, as the executable shows it.
class Editor
{
public:
    // The test paths, the application's identity and the QML types all have to be in place before
    // the document loads, since loading already makes use of them. The constructor returns after
    // the first frame, so start-up work stays out of the samples. On failure it leaves pointers
    // null for ready() to report.
    Editor()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(MakerIdentity::organizationName);
        QCoreApplication::setOrganizationDomain(MakerIdentity::organizationDomain);
        QCoreApplication::setApplicationName(QStringLiteral("ZorPatch3D"));
        registerQmlTypes();
        engine.load(mainDocumentUrl());
        // A document that fails to load leaves no root objects, and one whose root isn't a window
        // fails the cast; both leave window null.
        if (!engine.rootObjects().isEmpty())
            window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        if (!window)
            return;
        // The collection isn't found by name itself but read from a property of the named object.
        if (QObject *data = findObject(QStringLiteral("n_qcenterdata")))
            collection = data->property("patchMapCollection").value<PatchMapCollection *>();
        mapRect = qobject_cast<QQuickItem *>(findObject(QStringLiteral("n_patchMapRect")));
        window->show();
        nextFrame();
    }

    // Has to be checked before any other use: findObject() and nextFrame() follow window without a
    // test.
    bool ready() const { return window && collection && mapRect; }

    // Searches the QObject children first, then the tree of visual items. The two trees can
    // differ, because an item's visual parent need not be its QObject parent.
    QObject *findObject(const QString &name) const
    {
        if (QObject *found = window->findChild<QObject *>(name))
            return found;
        return findItem(window->contentItem(), name);
    }

    // Depth first, starting with the item itself, and the first match wins. Returns null when the
    // name isn't found.
    static QObject *findItem(QQuickItem *item, const QString &name)
    {
        if (item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QObject *found = findItem(child, name))
                return found;
        }
        return nullptr;
    }

    // Asks for a repaint and handles events until a frame has been swapped. It has no time limit,
    // so the window must be shown and able to render.
    void nextFrame()
    {
        int swapped = 0;
        // The lambda writes to a local variable, so the connection must be cut before the function
        // returns. A plain int is enough because main() selects the basic render loop, which
        // renders on the GUI thread.
        auto c = QObject::connect(window, &QQuickWindow::frameSwapped, [&] { ++swapped; });
        window->update();
        while (swapped == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QObject::disconnect(c);
    }

    QQmlApplicationEngine engine;
    // This and the two pointers below own nothing. They point into what the engine loaded and are
    // valid only as long as the engine is.
    QQuickWindow *window = nullptr;
    PatchMapCollection *collection = nullptr;
    QQuickItem *mapRect = nullptr;
};

// Zooms the items in and out once per frame, as the editor zooms a map by its own scale; the
// mean wall and CPU milliseconds per frame.
QPair<double, double> zoomFrames(QQuickWindow *window, const QList<QQuickItem *> &items, int frames)
{
    int swapped = 0;
    auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&] { ++swapped; });
    // The fixed top-left origin keeps the items' corners in place while the scale changes.
    auto zoom = [&items](double scale) {
        for (QQuickItem *item : items) {
            item->setTransformOrigin(QQuickItem::TopLeft);
            item->setScale(scale);
        }
    };
    for (int i = 0; i < 5; ++i) { // the first frames upload textures and geometry
        // Each warm-up frame has a scale of its own, 0.50 to 0.54, so each really changes the
        // scene.
        zoom(0.5 + 0.01 * i);
        // The target is taken after the scale change, so the loop waits for a frame that comes
        // later than the change.
        const int target = swapped + 1;
        while (swapped < target)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QElapsedTimer timer;
    timer.start();
    // CPU and wall time start here, after the warm-up frames, which are therefore in neither mean.
    const double cpu = cpuMillis();
    const int start = swapped;
    for (int i = 0; i < frames; ++i) {
        // The scale swings between 0.1 and 0.5 around 0.3, so the frames cover small and larger
        // pixels alike.
        zoom(0.3 + 0.2 * std::sin(i * 0.2));
        const int target = swapped + 1;
        while (swapped < target)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // Divides by the frames really swapped, since more than one may arrive per step. The lower
    // bound of 1 avoids a division by zero when frames is 0.
    const int n = std::max(1, swapped - start);
    const double wall = double(timer.nsecsElapsed()) / 1e6 / n;
    QObject::disconnect(connection);
    return {wall, (cpuMillis() - cpu) / n};
}

// ---- The zoom baseline: one geometry node, squares and whole label lines from one atlas ----

struct PlainVertex
{
    float x, y, u, v;
    unsigned char r, g, b, a;
};

// Static, because QSGGeometry keeps a reference to the set and doesn't copy it; it has to outlive
// every geometry made with it.
const QSGGeometry::AttributeSet &plainAttributes()
{
    // The numbers 0, 1 and 2 are the attribute slots, in the order of the shader's
    // attributeNames(). The last argument of the first entry marks it as the vertex position.
    static const QSGGeometry::Attribute attributes[]
            = {QSGGeometry::Attribute::create(0, 2, GL_FLOAT, true),
               QSGGeometry::Attribute::create(1, 2, GL_FLOAT),
               QSGGeometry::Attribute::create(2, 4, GL_UNSIGNED_BYTE)};
    // Three attributes, with the size of one vertex as the stride.
    static const QSGGeometry::AttributeSet set = {3, sizeof(PlainVertex), attributes};
    return set;
}

// Ties the shader to one atlas texture. The texture belongs to the node, which sets the pointer
// before the material is first used.
class PlainLabelMaterial : public QSGMaterial
{
public:
    // One static type for all instances is how the scene graph knows that they can share a
    // compiled shader.
    QSGMaterialType *type() const override
    {
        static QSGMaterialType t;
        return &t;
    }
    // Defined below the shader class, since it needs the complete type. The scene graph takes over
    // the shader it returns.
    QSGMaterialShader *createShader() const override;
    QSGTexture *texture = nullptr;
};

class PlainLabelShader : public QSGMaterialShader
{
public:
    const char *vertexShader() const override
    {
        return "attribute highp vec4 pos; attribute highp vec2 uv; attribute lowp vec4 col;"
               "uniform highp mat4 qt_Matrix; varying highp vec2 vUv; varying lowp vec4 vCol;"
               "void main() { vUv = uv; vCol = col; gl_Position = qt_Matrix * pos; }";
    }
    // Reads only the atlas's alpha, a, and blends the square's colour with white: at a = 0 the
    // plain colour shows, at a = 1 pure white, at 0.5 half of each. The result is then scaled by
    // the item's opacity.
    const char *fragmentShader() const override
    {
        return "uniform sampler2D tex; uniform lowp float qt_Opacity; varying highp vec2 vUv;"
               "varying lowp vec4 vCol; void main() { lowp float a = texture2D(tex, vUv).a;"
               "gl_FragColor = (vCol * (1.0 - a) + vec4(a)) * qt_Opacity; }";
    }
    // The position in this list is the attribute slot, so the order must follow plainAttributes().
    // The null pointer ends the list.
    char const *const *attributeNames() const override
    {
        static const char *const names[] = {"pos", "uv", "col", nullptr};
        return names;
    }
    // Looks the uniform locations up once for updateState() to reuse, and points the sampler at
    // texture unit 0, where the atlas is bound.
    void initialize() override
    {
        m_matrix = program()->uniformLocation("qt_Matrix");
        m_opacity = program()->uniformLocation("qt_Opacity");
        program()->setUniformValue("tex", 0);
    }
    // Uploads matrix and opacity only when they have changed, but binds the texture on each call,
    // because another material may have left its own bound. The cast holds because this shader is
    // created only by PlainLabelMaterial.
    void updateState(const RenderState &state, QSGMaterial *m, QSGMaterial *) override
    {
        if (state.isMatrixDirty())
            program()->setUniformValue(m_matrix, state.combinedMatrix());
        if (state.isOpacityDirty())
            program()->setUniformValue(m_opacity, state.opacity());
        static_cast<PlainLabelMaterial *>(m)->texture->bind();
    }

private:
    int m_matrix = -1;
    int m_opacity = -1;
};

QSGMaterialShader *PlainLabelMaterial::createShader() const
{
    return new PlainLabelShader;
}

class PlainLabelNode : public QSGGeometryNode
{
public:
    // Does all the work up front: collects the distinct lines, paints them into one image, uploads
    // it and fills one geometry. Nothing is updated later, so a zoom frame costs only the drawing.
    // It needs the window for the texture and is meant to be called from updatePaintNode().
    PlainLabelNode(const QVector<PixelSprite> &sprites, QQuickWindow *window)
    {
        // One cell per distinct label line, at the line atlas's resolution; two quads per
        // pixel, its halves, each with its square's colour and its line.
        const int scale = PixelLineAtlas::SCALE;
        // A cell is as wide as a pixel and half as high, because the two lines of a label share
        // the square.
        const QSize cell(int(Pixel::SIZE) * scale, int(Pixel::SIZE / 2) * scale);
        QHash<QString, int> index;
        // Cell 0 belongs to the empty line and is never painted. It is also what the hash returns
        // for a line it doesn't know, so such a quad shows plain colour.
        index.insert(QString(), 0);
        QStringList lines {QString()};
        for (const PixelSprite &s : sprites) {
            for (const QString &line :
                 {QStringLiteral("U%1").arg(s.universe), QStringLiteral("C%1").arg(s.channel)}) {
                // Pixels share most of their lines: 170 pixels of one universe need a single U
                // line between them.
                if (!index.contains(line)) {
                    index.insert(line, lines.size());
                    lines.append(line);
                }
            }
        }
        // The atlas is at most 8192 texels wide and holds whole cells only; a cell of, say, 160
        // texels would give 51 per row.
        const int perRow = 8192 / cell.width();
        // Rounds up, so a last row that is only partly filled still gets its space.
        const int rows = (lines.size() + perRow - 1) / perRow;
        QImage image(perRow * cell.width(), rows * cell.height(),
                     QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined contents, so without this, noise would show as text around
        // the lines and in cell 0.
        image.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the image is turned into a texture.
            QPainter painter(&image);
            QFont font = PixelGlyphAtlas::labelFont();
            // A font sized in points reports a pixel size of -1; it then gets 10 pixels. Both
            // cases are multiplied by the scale, so that the text fits the enlarged cells.
            font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() * scale : 10 * scale);
            painter.setFont(font);
            painter.setPen(Qt::white);
            // Starts at 1 to leave cell 0 empty. Cell i lies in column i % perRow and row i /
            // perRow, the same arithmetic as in addQuad below.
            for (int i = 1; i < lines.size(); ++i) {
                const QRect r((i % perRow) * cell.width(), (i / perRow) * cell.height(),
                              cell.width(), cell.height());
                painter.drawText(r, Qt::AlignCenter, lines.at(i));
            }
        }
        m_texture.reset(window->createTextureFromImage(image));
        m_texture->setFiltering(QSGTexture::Linear);
        // The material only borrows the texture; the unique_ptr in this node keeps it alive.
        m_material.texture = m_texture.get();
        // The shader mixes label and square itself, so the squares can be drawn as opaque
        // geometry, without blending in the renderer.
        m_material.setFlag(QSGMaterial::Blending, false);

        // Two quads per sprite make 8 vertices and 12 indices. 20000 sprites give 160000 vertices,
        // more than 16-bit indices can address, hence the 32-bit type.
        auto *geometry = new QSGGeometry(plainAttributes(), sprites.size() * 8, sprites.size() * 12,
                                         QSGGeometry::UnsignedIntType);
        auto *v = static_cast<PlainVertex *>(geometry->vertexData());
        quint32 *ix = geometry->indexDataAsUInt();
        const float tw = image.width();
        const float th = image.height();
        int quad = 0;
        // Writes the next quad: four vertices, then six indices. It must run exactly twice per
        // sprite, or the buffers sized above are overrun or left partly undefined.
        auto addQuad = [&](const QRectF &r, int cellIndex, const QColor &c) {
            const float u0 = ((cellIndex % perRow) * cell.width()) / tw;
            const float v0 = ((cellIndex / perRow) * cell.height()) / th;
            // For cell 0 the quad's far corner gets the same texture coordinate as the near one,
            // so all of it samples a single transparent spot.
            const float u1 = cellIndex ? u0 + cell.width() / tw : u0;
            const float v1 = cellIndex ? v0 + cell.height() / th : v0;
            const unsigned char r8 = c.red(), g8 = c.green(), b8 = c.blue(), a8 = c.alpha();
            PlainVertex *q = v + quad * 4;
            q[0] = {float(r.left()), float(r.top()), u0, v0, r8, g8, b8, a8};
            q[1] = {float(r.right()), float(r.top()), u1, v0, r8, g8, b8, a8};
            q[2] = {float(r.left()), float(r.bottom()), u0, v1, r8, g8, b8, a8};
            q[3] = {float(r.right()), float(r.bottom()), u1, v1, r8, g8, b8, a8};
            // Quad 2 uses vertices 8 to 11 and indices 12 to 17. Its two triangles share the
            // diagonal from top right to bottom left.
            const quint32 b = quad * 4;
            quint32 *i = ix + quad * 6;
            i[0] = b;
            i[1] = b + 1;
            i[2] = b + 2;
            i[3] = b + 1;
            i[4] = b + 3;
            i[5] = b + 2;
            ++quad;
        };
        for (const PixelSprite &s : sprites) {
            // The upper half carries the universe line and the lower half the channel line. Both
            // have the same fill, so together they look like one square.
            const QRectF top(s.rect.x(), s.rect.y(), s.rect.width(), s.rect.height() / 2);
            const QRectF bottom = top.translated(0, s.rect.height() / 2);
            // The strings must be built exactly as in the collecting loop above, or the lookup
            // falls back to cell 0.
            addQuad(top, index.value(QStringLiteral("U%1").arg(s.universe)), s.fill);
            addQuad(bottom, index.value(QStringLiteral("C%1").arg(s.channel)), s.fill);
        }
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        setGeometry(geometry);
        // Lets the node delete the geometry. The material has no such flag, because it is a member
        // and goes with the node anyway.
        setFlag(OwnsGeometry);
        setMaterial(&m_material);
    }

private:
    PlainLabelMaterial m_material;
    std::unique_ptr<QSGTexture> m_texture;
};

// Draws the sprites from one prebuilt node: with the plain atlas, or with the pixel layer node
// the maps use (which leaves out only the items).
class BaselineItem : public QQuickItem
{
public:
    BaselineItem(const QVector<PixelSprite> &sprites, bool plain, QQuickItem *parent)
        : QQuickItem(parent), m_sprites(sprites), m_plain(plain)
    {
        // Without this flag the scene graph doesn't call updatePaintNode() and nothing is drawn.
        setFlag(ItemHasContents);
    }

protected:
    // Builds the node on the first call and returns it unchanged from then on, so a later change
    // to the sprites or the scale would not show. The zoom frames therefore measure drawing and
    // not rebuilding. The scene graph owns the node returned.
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override
    {
        if (old)
            return old;
        if (m_plain)
            return new PlainLabelNode(m_sprites, window());
        // Built once, in the mode a map picks at the scale of the first frame.
        auto *node = new PixelLayerNode;
        node->rebuild(m_sprites, window(),
                      PixelLayerNode::modeFor(window(), PixelLayerNode::pixelsPerUnit(this)));
        return node;
    }

private:
    QVector<PixelSprite> m_sprites;
    bool m_plain;
};

// ---- One sample of one figure ----

struct Options
{
    QString figure;
    int pixels = 20000;
    // main() raises this to at least 1, which the division by the number of maps relies on.
    int maps = 1;
    bool baseline = false;
    QString baselineKind; // for figures with more than one baseline
};

// Makes n plain items of a pixel's size on the same grid as the real pixels. They belong to
// parent; the list returned owns nothing, and most callers drop it.
QVector<QQuickItem *> bareItems(QQuickItem *parent, int n)
{
    QVector<QQuickItem *> items;
    items.reserve(n);
    for (int i = 0; i < n; ++i) {
        auto *item = new QQuickItem(parent);
        item->setSize(QSizeF(Pixel::SIZE, Pixel::SIZE));
        item->setPosition(QPointF((i % COLUMNS) * PITCH, (i / COLUMNS) * PITCH));
        items.append(item);
    }
    return items;
}

// Times one call by the wall clock. Whatever is prepared outside the callable isn't counted, but
// temporaries made inside it are, including their destruction.
template<typename F>
double millis(F &&work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

double sampleDraw(const Options &o)
{
    // The window is never shown, so this measures making the items and not rendering them.
    // Cleaning up happens after the time has been taken.
    QQuickWindow window;
    auto *map = new QQuickItem(window.contentItem());
    if (o.baseline)
        return millis([&] { bareItems(map, o.pixels); });
    Counter counter;
    PixelBundle bundle(map);
    // The counter has to be attached before drawing, since the automatic addresses start from its
    // current universe.
    bundle.setUniverseCounter(&counter);
    return millis([&] { bundle.drawPixels(cells(o.pixels), snake()); });
}

// 40000 pixels drawn row by row; 20000 of them deleted: the first rows, the left half of
// every row, or the last rows.
double sampleDelete(const Options &o)
{
    QQuickWindow window;
    auto *map = new QQuickItem(window.contentItem());
    // The pixel option is the number to delete, so twice as many are made.
    const int n = o.pixels * 2;
    if (o.baseline) {
        const QVector<QQuickItem *> items = bareItems(map, n);
        // The baseline deletes the first half in order of creation, whichever of the delete
        // figures was asked for.
        return millis([&] {
            for (int i = 0; i < o.pixels; ++i)
                delete items.at(i);
        });
    }
    Counter counter;
    PixelBundle bundle(map);
    bundle.setUniverseCounter(&counter);
    bundle.drawPixels(cells(n), snake());
    // With 40000 pixels there are 200 rows, or 8000 units, so the front and back parts are 4000
    // units high each.
    const double height = std::ceil(double(n) / COLUMNS) * PITCH;
    QPainterPath part;
    // Each choice removes the same number of pixels and only their place in the drawing order
    // differs; the last branch takes the left 100 columns of every row.
    if (o.figure == QLatin1String("delete-front"))
        part.addRect(QRectF(0, 0, COLUMNS * PITCH, height / 2));
    else if (o.figure == QLatin1String("delete-back"))
        part.addRect(QRectF(0, height / 2, COLUMNS * PITCH, height / 2));
    else
        part.addRect(QRectF(0, 0, COLUMNS * PITCH / 2, height));
    // The search is done beforehand so that only the removal is timed.
    const QList<Pixel *> doomed = bundle.pixelsInPath(part);
    return millis([&] { bundle.removePixels(doomed); });
}

// The file vanishes with the directory object, so that must outlive every use of the path.
QString patchPath(const QTemporaryDir &dir)
{
    return dir.filePath(QStringLiteral("bench.zorpatch"));
}

// The same bytes through a data stream on the file, value by value, into plain values: the
// file's layout read with nothing but the stream's own readers.
PatchData bareRead(const QString &path)
{
    PatchData patch;
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QDataStream stream(&file);
    qint32 magic = 0, version = 0, universe = 0;
    stream >> magic >> version;
    // The encoding of a qint32 doesn't depend on the stream version, so the first two values can
    // be read before it is set. It must be set before the strings, points and colours, whose
    // encoding can depend on it.
    stream.setVersion(17);
    stream >> universe;
    patch.currentUniverse = universe;
    // One pass per map until the data ends. A short or damaged file sets the stream's status,
    // which ends this loop and the inner ones instead of trusting the counts read.
    while (!stream.atEnd() && stream.status() == QDataStream::Ok) {
        QString mapTag, bundleTag;
        qint32 z = 0;
        quint32 groups = 0;
        MapData map;
        // The values carry no names, so the order of the reads is the file layout; leaving one out
        // would shift all that follow. The tags are read only to get past them.
        stream >> mapTag >> z >> map.width >> map.height >> map.gridOn >> bundleTag >> groups;
        for (quint32 g = 0; g < groups && stream.status() == QDataStream::Ok; ++g) {
            QString groupTag;
            // Read through fixed-width temporaries, so that the number of bytes taken doesn't
            // depend on the types of the data structures. Here cpp, cpu and u are then dropped.
            qint32 key = 0, cpp = 0, cpu = 0, u = 0;
            quint32 count = 0;
            GroupData group;
            stream >> key >> groupTag >> cpp >> cpu >> group.reservedFlag >> u >> count;
            group.pixels.reserve(int(count));
            for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
                PixelData p;
                qint32 pu = 0, pc = 0, ppp = 0;
                stream >> pu >> pc >> p.position >> p.color >> ppp >> p.selected;
                p.universe = pu;
                p.channel = pc;
                p.channelsPerPixel = ppp;
                group.pixels.append(p);
            }
            map.groups.insert(key, group);
        }
        // Maps are keyed by the z just read; a second map with the same z would replace the first.
        patch.maps.insert(z, map);
    }
    return patch;
}

// Every pixel's values straight into a data stream on the file.
void bareWrite(const QString &path, const PatchData &patch)
{
    // The file is closed, and its buffer written out, when this object is destroyed at the end of
    // the function, which is inside the caller's timed span.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QDataStream stream(&file);
    stream.setVersion(17);
    for (const MapData &map : patch.maps) {
        // Only the pixels' own values are written, with no map or group headers, so bareRead()
        // can't read the result back.
        for (const GroupData &group : map.groups) {
            for (const PixelData &p : group.pixels)
                stream << qint32(p.universe) << qint32(p.channel) << p.position << p.color
                       << qint32(p.channelsPerPixel) << p.selected;
        }
    }
}

double sampleFile(const Options &o)
{
    QTemporaryDir dir;
    const QString path = patchPath(dir);
    const PatchData patch = makePatch(o.pixels, o.maps);
    // Written before any timing starts; every open figure and its baseline read this same file.
    PatchFile::save(path, patch);
    const bool shown = o.figure == QLatin1String("open-shown");
    if (shown || o.figure == QLatin1String("open")) {
        // The plain baseline needs no window, so it returns before the editor is started.
        if (o.baseline && !shown && o.baselineKind != QLatin1String("items"))
            return millis([&] { bareRead(path); });
        Editor editor;
        if (!editor.ready())
            return -1;
        // The open-shown figure has no baseline here; its row in the table uses the bare read of
        // the open figure instead.
        if (o.baseline && !shown) {
            // The floor of any open that makes one child item per pixel: the bare read, then
            // a plain item of the pixel's size at each pixel's place, on one holder per map.
            return millis([&] {
                const PatchData read = bareRead(path);
                for (const MapData &map : read.maps) {
                    auto *holder = new QQuickItem(editor.mapRect);
                    for (const GroupData &group : map.groups) {
                        for (const PixelData &p : group.pixels) {
                            auto *item = new QQuickItem(holder);
                            item->setSize(QSizeF(Pixel::SIZE, Pixel::SIZE));
                            item->setPosition(p.position);
                        }
                    }
                }
            });
        }
        // Reading the file and filling the collection count together; open-shown also waits for
        // the frame that shows the pixels.
        return millis([&] {
            PatchData read;
            PatchFile::read(path, read);
            editor.collection->loadPatchData(read);
            if (shown)
                editor.nextFrame();
        });
    }
    // Save and export start from the patch in a collection, as the editor does.
    PatchMapCollection collection;
    collection.loadPatchData(patch);
    const QString target = dir.filePath(QStringLiteral("out"));
    // Baseline and figures all call patchData() inside the timed span, so the cost of gathering
    // the values is on both sides of the ratio.
    if (o.baseline)
        return millis([&] { bareWrite(target, collection.patchData()); });
    if (o.figure == QLatin1String("save"))
        return millis([&] { PatchFile::save(target, collection.patchData()); });
    return millis([&] { PixelExportFile::write(target, collection.patchData()); });
}

// The pixels in the real window; zoom frames of the maps, or of one prebuilt node in their
// place. Prints wall and CPU milliseconds per frame.
QPair<double, double> sampleZoom(const Options &o)
{
    Editor editor;
    // A negative value marks a sample that could not be taken; zoom gives two, one for each of its
    // columns.
    if (!editor.ready())
        return {-1, -1};
    const PatchData patch = makePatch(o.pixels, o.maps);
    editor.collection->loadPatchData(patch);
    // Large patches get fewer frames to keep the run short. The result is a mean per frame, so the
    // count doesn't scale it.
    const int frames = o.pixels > 200000 ? 15 : 40;
    QList<QQuickItem *> maps;
    for (PatchMap *map : editor.collection->patchMaps())
        maps.append(map);
    if (!o.baseline)
        return zoomFrames(editor.window, maps, frames);
    QVector<PixelSprite> sprites;
    for (PatchMap *map : editor.collection->patchMaps()) {
        // Sprites of all maps go into one list, to be drawn by a single node. The maps stay loaded
        // but hidden, so their own nodes don't add to the baseline's frames.
        sprites += map->pixelBundle()->sprites();
        map->setVisible(false);
    }
    // Only the kind "layer" selects the maps' own node; any other kind, or none, gives the plain
    // atlas.
    auto *item
            = new BaselineItem(sprites, o.baselineKind != QLatin1String("layer"), editor.mapRect);
    item->setSize(editor.mapRect->size());
    return zoomFrames(editor.window, {item}, frames);
}

// Resident growth per pixel while the pixels are made and shown in the real window.
double sampleMemory(const Options &o)
{
    Editor editor;
    if (!editor.ready())
        return -1;
    // Built before the first reading, so the patch data itself isn't counted as growth.
    const PatchData patch = makePatch(o.pixels, 1);
    const double before = residentKiB();
    if (o.baseline) {
        auto *holder = new QQuickItem(editor.mapRect);
        bareItems(holder, o.pixels);
    } else {
        editor.collection->loadPatchData(patch);
    }
    // The second reading comes only after frames have been drawn, so what rendering allocates is
    // included.
    editor.nextFrame();
    editor.nextFrame();
    // Growth in KiB becomes bytes per pixel: 100000 KiB more for 100000 pixels are 1024 bytes
    // each.
    return (residentKiB() - before) * 1024.0 / o.pixels;
}

// Resident growth per pixel as the user meets it: the patch opened from its file through the
// window's open command, then frames drawn at the opening zoom and with the map zoomed out (its
// labels from whole-line cells), and at the opening zoom again. ZORPATCH3D_MEMORY_STEPS=1
// prints the growth after each step.
double sampleWindowMemory(const Options &o)
{
    // As the editor's own start does.
    returnLargeBlocksToTheSystem();
    // The allocator setting above comes first, so that it also applies to what the editor
    // allocates while starting.
    Editor editor;
    if (!editor.ready())
        return -1;
    QObject *center = editor.findObject(QStringLiteral("n_qcenterdata"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("memory.zorpatch"));
    // The patch is a temporary that is gone once the file is saved, before the first reading is
    // taken.
    if (!center || !PatchFile::save(path, makePatch(o.pixels, 1)))
        return -1;
    const bool steps = qEnvironmentVariableIsSet("ZORPATCH3D_MEMORY_STEPS");
    editor.nextFrame();
    const double before = residentKiB();
    // Prints the growth since before, not since the last step. The lines lack the RESULT prefix,
    // so a parent process that reads this output skips them.
    const auto step = [&](const char *name) {
        if (steps) {
            out() << name << ": " << (residentKiB() - before) * 1024.0 / o.pixels
                  << " bytes per pixel";
            out() << "\n";
            out().flush();
        }
    };
    if (o.baseline) {
        auto *holder = new QQuickItem(editor.mapRect);
        bareItems(holder, o.pixels);
        editor.nextFrame();
        editor.nextFrame();
        return (residentKiB() - before) * 1024.0 / o.pixels;
    }
    // Calls the open command by name, with the file as a URL string. Both objects live on this
    // thread, so the call returns only after the command has run.
    QMetaObject::invokeMethod(center, "slotOpenPatchFile",
                              Q_ARG(QString, QUrl::fromLocalFile(path).toString()));
    step("opened");
    editor.nextFrame();
    step("first frame");
    editor.nextFrame();
    step("shown at scale 1");
    // At a tenth of the size the labels are drawn another way, and what that allocates should be
    // part of the figure.
    for (PatchMap *map : editor.collection->patchMaps())
        map->setScale(0.1);
    editor.nextFrame();
    editor.nextFrame();
    step("shown zoomed out");
    for (PatchMap *map : editor.collection->patchMaps())
        map->setScale(1.0);
    editor.nextFrame();
    editor.nextFrame();
    step("shown at scale 1 again");
    // Measured after the return to scale 1, so whatever the zoomed-out frames left allocated is
    // still counted.
    return (residentKiB() - before) * 1024.0 / o.pixels;
}

// One pointer move while carrying the selected pixels: every one moves by a cell, and the next
// frame shows them there.
double sampleCarry(const Options &o)
{
    Editor editor;
    if (!editor.ready())
        return -1;
    QVector<QQuickItem *> moving;
    if (o.baseline) {
        auto *holder = new QQuickItem(editor.mapRect);
        moving = bareItems(holder, o.pixels);
    } else {
        editor.collection->loadPatchData(makePatch(o.pixels, 1));
        for (PatchMap *map : editor.collection->patchMaps()) {
            // The area covers the whole grid, so all pixels are carried.
            for (Pixel *p : map->pixelBundle()->pixelsInPath(cells(o.pixels)))
                moving.append(p);
        }
    }
    editor.nextFrame();
    double total = 0;
    // An even number of steps: the offset alternates between +40 and -40 units, so the items end
    // where they began.
    const int steps = 10;
    for (int s = 0; s < steps; ++s) {
        // Moving the items and drawing the frame that shows them are timed as one step.
        total += millis([&] {
            const QPointF offset(s % 2 ? -PITCH : PITCH, 0);
            for (QQuickItem *item : qAsConst(moving))
                item->setPosition(item->position() + offset);
            editor.nextFrame();
        });
    }
    return total / steps;
}

// A 10000-pixel draw, or a deletion of 10000 pixels, as the user's step in a patch of 100000
// pixels; then that step undone, or undone and redone. The baseline is the step itself.
double sampleHistory(const Options &o)
{
    const bool deleting = o.figure.endsWith(QLatin1String("delete"));
    // Both cases work on the full count: a deletion starts from it, and a draw starts 10000 below
    // and reaches it. The pixel option must therefore be above 10000 for a draw.
    const PatchData patch = BenchSupport::gridPatch(deleting ? o.pixels : o.pixels - 10000);
    PatchMapCollection collection;
    collection.loadPatchData(patch);
    PatchMap *map = collection.findPatchMap(0);
    PatchHistory *history = collection.history();

    double step = 0;
    if (deleting) {
        // The first 10000 of them, row by row from the top.
        QPainterPath rows;
        // With 300 pixels per row, 10000 / 300 = 33 full rows hold 9900 pixels; the second
        // rectangle adds the 100 still needed from the row below.
        rows.addRect(QRectF(-1, -1, PITCH * 300 + 1, PITCH * (10000 / 300) + 1));
        QList<Pixel *> doomed = map->pixelBundle()->pixelsInPath(rows);
        QPainterPath rest;
        rest.addRect(QRectF(-1, PITCH * (10000 / 300) - 1, PITCH * (10000 % 300) + 1, PITCH + 1));
        doomed += map->pixelBundle()->pixelsInPath(rest);
        // The edit and its entry in the history are timed together, since the two make up the
        // user's step. The pointers in doomed must not be used afterwards.
        step = millis([&] { map->pixelsDeleted(PixelEdits::remove(*map->pixelBundle(), doomed)); });
    } else {
        QPainterPath drawn;
        drawn.addRect(QRectF(PITCH * 400, 0, PITCH * 100, PITCH * 100));
        step = millis(
                [&] { map->pixelsDrawn(PixelEdits::draw(*map->pixelBundle(), drawn, snake())); });
    }
    if (o.baseline)
        return step;
    // The undo always runs, because redo needs something undone. For a redo figure its time is
    // simply dropped.
    const double undo = millis([&] { history->undo(); });
    if (o.figure.startsWith(QLatin1String("undo")))
        return undo;
    return millis([&] { history->redo(); });
}

// 10000 pixels (a block of 100 x 100 cells at the top left) pasted, mirrored or repeated once
// as an array on a map that holds 100000 pixels afterwards (mirrored ones among 100000), each
// as the user's step; the baseline is the draw of 10000 pixels into 90000 as one step. A paste
// is timed from the click that drops it: the pixels have followed the pointer before.
double sampleLayerEdit(const Options &o)
{
    const bool mirroring = o.figure == QLatin1String("mirror");
    PatchMapCollection collection;
    // Paste and array add 10000 pixels and so start that much lower. Mirroring only rearranges, so
    // it starts from the full count, while its baseline still needs room for the draw.
    collection.loadPatchData(
            BenchSupport::gridPatch(o.pixels - (mirroring && !o.baseline ? 0 : 10000)));
    PatchMap *map = collection.findPatchMap(0);
    Command command;
    map->setCommand(&command);
    if (o.baseline) {
        QPainterPath drawn;
        drawn.addRect(QRectF(PITCH * 400, 0, PITCH * 100, PITCH * 100));
        return millis(
                [&] { map->pixelsDrawn(PixelEdits::draw(*map->pixelBundle(), drawn, snake())); });
    }
    // Puts the map into the mode for moving pixels with automatic addresses. The baseline returns
    // before this, since it only draws.
    command.setCmdVarMap({{"CmdType", "CMD_TYPE_MOVE_PIXEL"},
                          {"OperateShape", "RECT"},
                          {"DrawAssignAddressMethod", "ASSIGN_ADDRESS_AUTO"},
                          {"ChannelsPerUniverse", "512"}});
    QList<Pixel *> chosen;
    for (const UniversePixels &group : map->pixelBundle()->groups()) {
        for (Pixel *pixel : group.pixels) {
            // The top-left 100 x 100 cells, x and y below 4000, which are the 10000 pixels to
            // edit.
            if (pixel->x() < PITCH * 100 && pixel->y() < PITCH * 100)
                chosen.append(pixel);
        }
    }
    // The layer edits work on the selection, so it has to be handed over before any of them is
    // called.
    map->dispatcher()->adoptSelection(chosen);
    LayerEdits *edits = collection.layerEdits();
    bool done = false;
    double ms = 0;
    if (mirroring) {
        ms = millis([&] { done = edits->mirror(0, true); });
    } else if (o.figure == QLatin1String("array")) {
        ms = millis([&] { done = edits->makeArray(0, 1, 0, 320); });
    } else {
        // Copying, pasting and the move of the pointer come before the timer starts; only the
        // click that drops the pixels is measured.
        edits->copy(0);
        edits->paste(0);
        // Five units inside the cell at column 100 and row 340, so the point doesn't fall on a
        // border between cells.
        const QPointF target(PITCH * 100 + 5, PITCH * 340 + 5);
        map->dispatcher()->hoverMove(target);
        ms = millis([&] { map->dispatcher()->mousePress(target); });
        // The click's result isn't looked at, so success is read from the count: 90000 pixels and
        // 10000 pasted must give 100000.
        done = map->pixelBundle()->pixelCount() == o.pixels;
    }
    return done ? ms : -1;
}

// Picks the sampler by the figure's name, some by prefix, so delete-front and delete-back share
// one. The names must agree with those in runTable(). Returns 2 for an unknown name and 0
// otherwise, even if the sampler reported failure as -1.
int runSample(const Options &o)
{
    QString value;
    if (o.figure == QLatin1String("draw"))
        value = QString::number(sampleDraw(o));
    else if (o.figure.startsWith(QLatin1String("delete")))
        value = QString::number(sampleDelete(o));
    else if (o.figure == QLatin1String("open") || o.figure == QLatin1String("open-shown")
             || o.figure == QLatin1String("save") || o.figure == QLatin1String("export"))
        value = QString::number(sampleFile(o));
    else if (o.figure == QLatin1String("zoom")) {
        const auto r = sampleZoom(o);
        // Two numbers separated by a space: wall time is column 0, CPU time column 1.
        value = QString::number(r.first) + ' ' + QString::number(r.second);
    } else if (o.figure == QLatin1String("memory"))
        value = QString::number(sampleMemory(o));
    else if (o.figure == QLatin1String("memory-window"))
        value = QString::number(sampleWindowMemory(o));
    else if (o.figure == QLatin1String("carry"))
        value = QString::number(sampleCarry(o));
    else if (o.figure.startsWith(QLatin1String("undo"))
             || o.figure.startsWith(QLatin1String("redo")))
        value = QString::number(sampleHistory(o));
    else if (o.figure == QLatin1String("paste") || o.figure == QLatin1String("mirror")
             || o.figure == QLatin1String("array"))
        value = QString::number(sampleLayerEdit(o));
    else {
        out() << "unknown figure " << o.figure << '\n';
        return 2;
    }
    // The prefix is what runChild() looks for, so other output on the same stream does no harm.
    out() << "RESULT " << value << '\n';
    out().flush();
    return 0;
}

// ---- The table ----

struct Row
{
    // Also what the words on the command line are matched against.
    QString name;
    QStringList figure; // arguments of the figure's sample
    QStringList baseline; // arguments of the baseline's sample, or a program to start
    QString baselineName;
    QString unit;
    QString goal; // shown beside the ratio
    double goalRatio = 0; // the ratio must stay at or below it, when non-zero
    double goalAbsolute = 0; // the figure must stay at or below it, when non-zero
    QByteArray threads {}; // LP_NUM_THREADS for the renderer, or empty
    // The counts used are odd, so each median is a sample that was really measured and not a mean
    // of two.
    int repeats = 5;
    bool process = false; // figure and baseline are programs, timed from start to exit
    int column = 0; // which number of a sample's result to use
    double baselineScale = 1; // the baseline's samples count this many times over
};

// Filled in rounds, so entry i of both lists comes from neighbouring runs.
struct Samples
{
    QVector<double> figure;
    QVector<double> baseline;
};

// Takes its argument by value because it sorts it. {3, 1, 2} gives 2, {1, 2, 3, 10} gives 2.5 and
// an empty list 0.
double median(QVector<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    const int n = v.size();
    return n % 2 ? v.at(n / 2) : (v.at(n / 2 - 1) + v.at(n / 2)) / 2;
}

// Samples of 90, 100 and 120 give (120 - 90) / 100 = 30 percent. An empty list or a median that
// isn't positive gives 0, which avoids the division.
double spread(const QVector<double> &v)
{
    if (v.isEmpty())
        return 0;
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    const double m = median(v);
    return m > 0 ? (*hi - *lo) / m * 100.0 : 0;
}

// Runs one program to its end and returns the numbers of its first RESULT line, or an empty list
// if there is none. The wall time, when asked for, includes starting the process and its exit.
QStringList runChild(const QString &program, const QStringList &arguments,
                     const QByteArray &threads, double *wallMs)
{
    QProcess process;
    // Starts from the parent's environment, so the display and any settings of the user reach the
    // child.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!threads.isEmpty())
        env.insert(QStringLiteral("LP_NUM_THREADS"), QString::fromLatin1(threads));
    // Set for each child; the start-up row depends on the program ending by itself once its first
    // frame is shown.
    env.insert(QStringLiteral("ZORPATCH3D_QUIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    // Warnings on standard error stay out of the text searched for the result.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    // Waits at most ten minutes, instead of the 30 seconds that are Qt's default, since the large
    // figures can take long.
    process.waitForFinished(600000);
    if (wallMs)
        *wallMs = double(timer.nsecsElapsed()) / 1e6;
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
    for (const QString &line : output.split('\n')) {
        if (line.startsWith(QLatin1String("RESULT ")))
            return line.mid(7).split(' ');
    }
    return {};
}

// For a process row the first argument is the program and the rest are passed to it; the time is
// taken from outside. Any other row starts this executable again, so each sample gets a fresh
// process.
double sampleOf(const Row &row, const QStringList &args, bool isBaseline)
{
    const QString self = QCoreApplication::applicationFilePath();
    if (row.process) {
        double wall = 0;
        runChild(args.first(), args.mid(1), row.threads, &wall);
        return wall;
    }
    QStringList a = args;
    if (isBaseline)
        a << QStringLiteral("--baseline");
    const QStringList result = runChild(self, a, row.threads, nullptr);
    // With the result "8.1 12.3", column 1 gives 12.3. A child that printed no result, or too few
    // numbers, counts as -1.
    return result.size() > row.column ? result.at(row.column).toDouble() : -1;
}

// Keeps about three significant digits: 123.4 becomes 123, 12.34 becomes 12.3 and 1.234 becomes
// 1.23.
QString fmt(double v)
{
    return QString::number(v, 'f', v >= 100 ? 0 : v >= 10 ? 1 : 2);
}

// Lists all rows first and then measures those asked for, one after the other, so the order of the
// list is the order of the table.
int runTable(const QStringList &only)
{
    const QString dir = QCoreApplication::applicationDirPath();
    // Both programs are looked up relative to this executable, so the working directory doesn't
    // matter, but the layout of the build directory does.
    const QString editor = QDir(dir).absoluteFilePath(QStringLiteral("../src/ZorPatch3D"));
    const QString minimal = QDir(dir).absoluteFilePath(QStringLiteral("minimal_window"));
    const QByteArray all = QByteArray::number(QThread::idealThreadCount());

    // Builds the arguments that main() parses in the child process. The kind is added only when
    // one is given.
    auto fig = [](const QString &figure, int pixels, int maps = 1, const QString &kind = {}) {
        QStringList a {QStringLiteral("--figure"), figure,
                       QStringLiteral("--pixels"), QString::number(pixels),
                       QStringLiteral("--maps"),   QString::number(maps)};
        if (!kind.isEmpty())
            a << QStringLiteral("--kind") << kind;
        return a;
    };
    QVector<Row> rows;
    // Figure and baseline have the same arguments; sampleOf() adds the switch that makes the child
    // measure the baseline.
    for (int n : {1000, 10000, 100000})
        rows.append({QStringLiteral("draw %1").arg(n), fig("draw", n), fig("draw", n),
                     QStringLiteral("bare child items"), QStringLiteral("ms"), QString()});
    rows.append({QStringLiteral("delete front 20k of 40k"), fig("delete-front", 20000),
                 fig("delete-front", 20000), QStringLiteral("bare items, front"),
                 QStringLiteral("ms"), QString()});
    for (const char *which : {"interleaved", "back"}) {
        Row r {QStringLiteral("delete %1 20k of 40k").arg(which),
               fig(QStringLiteral("delete-") + which, 20000),
               fig("delete-front", 20000),
               QStringLiteral("delete front"),
               QStringLiteral("ms"),
               QStringLiteral("<= 1.5")};
        r.goalRatio = 1.5;
        // A marker for the loop below, which removes it before starting the child and leaves out
        // the baseline switch. The parser knows no such option.
        r.baseline << QStringLiteral("--pixel-figure"); // the baseline is the figure itself
        rows.append(r);
    }
    for (int n : {20000, 100000, 500000}) {
        // Each size is run with four threads and with as many as the machine has.
        for (const QByteArray &t : {QByteArray("4"), all}) {
            const int maps = n >= 500000 ? 10 : 1;
            Row wall {QStringLiteral("zoom %1, %2 threads, wall").arg(n).arg(QString(t)),
                      fig("zoom", n, maps),
                      fig("zoom", n, maps, "plain"),
                      QStringLiteral("one node, plain atlas"),
                      QStringLiteral("ms/frame"),
                      QStringLiteral("<= 1.2")};
            wall.goalRatio = 1.2;
            wall.threads = t;
            wall.repeats = n >= 500000 ? 3 : 5;
            // The same runs judged by their second number. The copy is made after threads and
            // repeats are set, so it inherits both; it takes samples of its own.
            Row cpu = wall;
            cpu.name = QStringLiteral("zoom %1, %2 threads, CPU").arg(n).arg(QString(t));
            cpu.goal = QStringLiteral("<= 1.5");
            cpu.goalRatio = 1.5;
            cpu.column = 1;
            rows.append(wall);
            rows.append(cpu);
        }
    }
    {
        Row r {QStringLiteral("zoom 20000, all threads, wall"),
               fig("zoom", 20000),
               fig("zoom", 20000, 1, "layer"),
               QStringLiteral("the maps' own node, no items"),
               QStringLiteral("ms/frame"),
               QString()};
        r.threads = all;
        rows.append(r);
    }
    for (int n : {50000, 500000}) {
        const int maps = n >= 500000 ? 10 : 1;
        Row open {
                QStringLiteral("open %1").arg(n),   fig("open", n, maps), fig("open", n, maps),
                QStringLiteral("bare stream read"), QStringLiteral("ms"), QStringLiteral("<= 1.5")};
        open.goalRatio = 1.5;
        open.repeats = n >= 500000 ? 3 : 5;
        rows.append(open);
        Row floor {QStringLiteral("open %1, items").arg(n),
                   fig("open", n, maps),
                   fig("open", n, maps, "items"),
                   QStringLiteral("bare read, bare child items"),
                   QStringLiteral("ms"),
                   QString()};
        // As many repeats as the open row above it, so the two can be compared.
        floor.repeats = open.repeats;
        rows.append(floor);
        for (const char *what : {"save", "export"}) {
            Row r {QStringLiteral("%1 %2").arg(what).arg(n),
                   fig(what, n, maps),
                   fig(what, n, maps),
                   QStringLiteral("bare stream write"),
                   QStringLiteral("ms"),
                   QString()};
            r.repeats = open.repeats;
            rows.append(r);
        }
    }
    {
        Row r {QStringLiteral("open 500000 on 10 maps, first frame"),
               fig("open-shown", 500000, 10),
               fig("open", 500000, 10),
               QStringLiteral("bare stream read"),
               QStringLiteral("ms"),
               QStringLiteral("< 1000 ms")};
        // Here the time itself is judged; the ratio to the bare read is printed only for
        // information.
        r.goalAbsolute = 1000;
        r.repeats = 3;
        rows.append(r);
    }
    {
        Row r {QStringLiteral("start-up to first frame"),
               {editor},
               {minimal},
               QStringLiteral("minimal Qt Quick window"),
               QStringLiteral("ms"),
               QStringLiteral("<= 1.8")};
        r.goalRatio = 1.8;
        // Makes the two lists above mean programs to start instead of options for this one.
        r.process = true;
        r.repeats = 7;
        rows.append(r);
    }
    {
        Row r {QStringLiteral("memory per pixel, 100k"),
               fig("memory", 100000),
               fig("memory", 100000),
               QStringLiteral("bare child items"),
               QStringLiteral("bytes"),
               QStringLiteral("< 1536 B")};
        r.goalAbsolute = 1536;
        r.repeats = 3;
        rows.append(r);
    }
    {
        Row r {QStringLiteral("memory per pixel, 100k opened in the window"),
               fig("memory-window", 100000),
               fig("memory-window", 100000),
               QStringLiteral("bare child items"),
               QStringLiteral("bytes"),
               QStringLiteral("<= 1536 B")};
        r.goalAbsolute = 1536;
        r.repeats = 3;
        rows.append(r);
    }
    rows.append({QStringLiteral("carry step 10k"), fig("carry", 10000), fig("carry", 10000),
                 QStringLiteral("bare child items"), QStringLiteral("ms"), QString()});
    // At installation scale: 50000 pixels drawn, carried or deleted, against five times the
    // same edit of 10000.
    const QVector<QPair<QString, QString>> scaled {
            {QStringLiteral("draw"), QStringLiteral("draw")},
            {QStringLiteral("carry"), QStringLiteral("carry step")},
            {QStringLiteral("delete-front"), QStringLiteral("delete front")}};
    for (const auto &edit : scaled) {
        const bool deleting = edit.first.startsWith(QLatin1String("delete"));
        Row r {QStringLiteral("%1 %2").arg(edit.second,
                                           deleting ? QStringLiteral("50k of 100k")
                                                    : QStringLiteral("50000")),
               fig(edit.first, 50000),
               fig(edit.first, 10000),
               QStringLiteral("5 x %1 %2")
                       .arg(edit.second,
                            deleting ? QStringLiteral("10k of 20k") : QStringLiteral("10000")),
               QStringLiteral("ms"),
               QStringLiteral("<= 2")};
        r.goalRatio = 2;
        // Five times the small edit is what the large one would take if cost grew in step with
        // size, a ratio of 1. If 10000 take 10 ms and 50000 take 75 ms, the ratio is 75 / 50 =
        // 1.5.
        r.baselineScale = 5;
        r.baseline << QStringLiteral("--pixel-figure");
        r.repeats = 3;
        rows.append(r);
    }
    for (const char *edit : {"draw", "delete"}) {
        for (const char *way : {"undo", "redo"}) {
            // Gives names such as undo-draw; sampleHistory() reads the way from the start of the
            // name and the edit from its end.
            const QString figure = QStringLiteral("%1-%2").arg(way, edit);
            rows.append({QStringLiteral("%1 %2 10k in 100k").arg(way, edit), fig(figure, 100000),
                         fig(figure, 100000), QStringLiteral("the %1 step").arg(edit),
                         QStringLiteral("ms"), QString()});
        }
    }
    for (const char *edit : {"paste", "mirror", "array"}) {
        // The baseline of all three is the same draw step, which sampleLayerEdit() takes when the
        // baseline switch is set.
        Row r {QStringLiteral("%1 10k in 100k").arg(edit),
               fig(edit, 100000),
               fig(edit, 100000),
               QStringLiteral("draw 10k in 100k"),
               QStringLiteral("ms"),
               QStringLiteral("<= 1.5")};
        r.goalRatio = 1.5;
        rows.append(r);
    }

    out() << "| Figure | Median | Spread | Baseline | Median | Spread | Ratio | Goal |\n";
    out() << "|---|---|---|---|---|---|---|---|\n";
    // Flushed here and after each row, so that a long run shows its progress.
    out().flush();
    for (const Row &row : qAsConst(rows)) {
        // A row is measured if its name contains at least one of the words, with upper and lower
        // case told apart. Without words all rows run.
        if (!only.isEmpty() && std::none_of(only.begin(), only.end(), [&row](const QString &w) {
                return row.name.contains(w);
            }))
            continue;
        Samples s;
        // The marker is read from the row and then taken out of a copy of the arguments, so the
        // child never sees it.
        const bool baselineIsFigure = row.baseline.contains(QStringLiteral("--pixel-figure"));
        QStringList baselineArgs = row.baseline;
        baselineArgs.removeAll(QStringLiteral("--pixel-figure"));
        for (int i = 0; i < row.repeats; ++i) {
            // Alternating, so that a slow spell of the machine hits both.
            if (i % 2 == 0) {
                s.figure.append(sampleOf(row, row.figure, false));
                s.baseline.append(sampleOf(row, baselineArgs, !baselineIsFigure));
            } else {
                s.baseline.append(sampleOf(row, baselineArgs, !baselineIsFigure));
                s.figure.append(sampleOf(row, row.figure, false));
            }
        }
        const double f = median(s.figure);
        // Scaling comes after the median. The spread is relative to the median, so it would be the
        // same either way.
        const double b = median(s.baseline) * row.baselineScale;
        // A baseline that is zero or negative gives a ratio of 0 in place of a division by it.
        const double ratio = b > 0 ? f / b : 0;
        QString verdict = row.goal;
        if (row.goalRatio > 0)
            verdict += ratio <= row.goalRatio ? QStringLiteral(" ok") : QStringLiteral(" MISS");
        if (row.goalAbsolute > 0)
            verdict += f < row.goalAbsolute ? QStringLiteral(" ok") : QStringLiteral(" MISS");
        out() << "| " << row.name << " | " << fmt(f) << ' ' << row.unit << " | " << QChar(0xB1)
              << QString::number(spread(s.figure), 'f', 0) << "% | " << row.baselineName << " | "
              << fmt(b) << ' ' << row.unit << " | " << QChar(0xB1)
              << QString::number(spread(s.baseline), 'f', 0) << "% | "
              << QString::number(ratio, 'f', 2) << " | " << verdict << " |\n";
        out().flush();
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Frames paced by the GUI thread, so that each scale change is one frame.
    qputenv("QSG_RENDER_LOOP", "basic");
    // The render loop is chosen through the environment, which has to happen before the first
    // window is made. Without it, frames might be swapped on another thread, and the counters in
    // the frame loops aren't made for that.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption(
            {QStringLiteral("figure"), QStringLiteral("One sample of."), QStringLiteral("name")});
    parser.addOption({QStringLiteral("pixels"), QStringLiteral("Pixels."), QStringLiteral("n"),
                      QStringLiteral("20000")});
    parser.addOption({QStringLiteral("maps"), QStringLiteral("Maps."), QStringLiteral("n"),
                      QStringLiteral("1")});
    parser.addOption(
            {QStringLiteral("kind"), QStringLiteral("Baseline kind."), QStringLiteral("k")});
    parser.addOption({QStringLiteral("baseline"), QStringLiteral("Measure the baseline.")});
    parser.addPositionalArgument(QStringLiteral("rows"),
                                 QStringLiteral("Only rows whose names contain these words."));
    // Prints a message and ends the process on an unknown option, so nothing below runs with
    // arguments half understood.
    parser.process(app);
    // One executable plays both parts: without a figure it is the parent that prints the table,
    // with one it is a child that measures a single sample.
    if (!parser.isSet(QStringLiteral("figure")))
        return runTable(parser.positionalArguments());
    Options o;
    o.figure = parser.value(QStringLiteral("figure"));
    o.pixels = parser.value(QStringLiteral("pixels")).toInt();
    // Text that isn't a number converts to 0, which the lower bound turns into 1 map.
    o.maps = std::max(1, parser.value(QStringLiteral("maps")).toInt());
    o.baseline = parser.isSet(QStringLiteral("baseline"));
    o.baselineKind = parser.value(QStringLiteral("kind"));
    return runSample(o);
}
