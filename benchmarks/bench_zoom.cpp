// Prints the cost of zooming a patch map of many pixels on the real scene graph: milliseconds
// per frame and process memory per pixel, the frames again with the wiring overlay on, and a
// baseline item that draws the same quads and labels from one prebuilt node and has no pixel
// items at all. Run it on a display with OpenGL, e.g.
// `xvfb-run -a -s "-screen 0 1600x1000x24" build/benchmarks/bench_zoom [pixels]`.
// Asserts nothing.

#include "app/qmlregistration.h"
#include "edit/command.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "patchmap/universepanelmodel.h"
#include "pixel/pixelbundle.h"
#include "render/pixellayernode.h"

#include "benchsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <malloc.h>

namespace {

using BenchSupport::out;

using BenchSupport::residentKiB;

// The same pixels as one node built once: what the drawing alone costs.
class BaselineItem : public QQuickItem
{
public:
    explicit BaselineItem(const QVector<PixelSprite> &sprites) : m_sprites(sprites)
    {
        setFlag(ItemHasContents);
    }

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override
    {
        if (old)
            return old;
        auto *node = new PixelLayerNode;
        node->rebuild(m_sprites, window());
        return node;
    }

private:
    QVector<PixelSprite> m_sprites;
};

// Zooms the item in and out once per frame and returns the mean time between frames.
double zoomFrames(QQuickWindow *window, QQuickItem *item, int frames)
{
    int swapped = 0;
    QElapsedTimer timer;
    auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&] { ++swapped; });
    // Settle first: the first frames upload textures and geometry.
    for (int i = 0; i < 5; ++i) {
        item->setScale(0.5 + 0.01 * i);
        window->update();
        const int target = swapped + 1;
        while (swapped < target)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    timer.start();
    const int start = swapped;
    for (int i = 0; i < frames; ++i) {
        item->setScale(0.3 + 0.2 * std::sin(i * 0.2));
        const int target = swapped + 1;
        while (swapped < target)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6 / (swapped - start);
    QObject::disconnect(connection);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    // Frames paced by the GUI thread, so that each scale change is one frame.
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    registerQmlTypes();
    const int wanted = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;
    const int columns = 200;
    const int rows = qMax(1, (wanted + columns - 1) / columns);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick 2.9
import QtQuick.Window 2.2
import ZorLight3D.Command 1.0
import ZorLight3D.PatchMap 1.0
Window {
    width: 1400; height: 900; visible: true
    Command { objectName: "n_qcommand" }
    Item { objectName: "n_qparameter"; signal cmdAction(int act) }
    Item { objectName: "area"; anchors.fill: parent }
}
)",
                      QUrl(QStringLiteral("qrc:/bench/window.qml")));
    auto *window = qobject_cast<QQuickWindow *>(component.create());
    if (!window) {
        out() << "bench_zoom: " << component.errorString() << "\n";
        return 1;
    }
    if (window->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL)
        out() << "bench_zoom: no OpenGL scene graph here; the figures mean little\n";
    QQuickItem *area = window->findChild<QQuickItem *>(QStringLiteral("area"));

    QQmlComponent mapComponent(&engine);
    mapComponent.setData("import ZorLight3D.PatchMap 1.0\nPatchMap {}",
                         QUrl(QStringLiteral("qrc:/bench/map.qml")));
    auto *map = qobject_cast<PatchMap *>(mapComponent.beginCreate(engine.rootContext()));
    map->setParentItem(area);
    map->setSize(QSizeF(columns * 40.0, rows * 40.0));
    map->setGridOn(1);
    map->setCommand(window->findChild<Command *>(QStringLiteral("n_qcommand")));
    mapComponent.completeCreate();
    PatchMapCollection collection;
    collection.patchmapListviewModel()->addPatchmap(map);
    map->setTransformOrigin(QQuickItem::TopLeft);

    const double before = residentKiB();
    Command command;
    command.setCmdVarMap({{"CmdType", "CMD_TYPE_DRAW_PIXEL"},
                          {"DrawDirection", "SNAKE_LEFT_RIGHT"},
                          {"ChannelsPerUniverse", "512"}});
    QPainterPath outline;
    outline.addRect(QRectF(0, 0, columns * 40.0, rows * 40.0));
    QElapsedTimer timer;
    timer.start();
    map->pixelBundle()->drawPixels(outline, command.drawSettings());
    const double drawMs = double(timer.nsecsElapsed()) / 1e6;
    const int pixels = map->pixelBundle()->pixelCount();
    // What the universe panel redoes after every edit: the patch as values, checked.
    UniversePanelModel panel(&collection);
    timer.restart();
    panel.refresh();
    const double panelMs = double(timer.nsecsElapsed()) / 1e6;
    const double items = residentKiB();
    const double heapBefore = double(mallinfo2().uordblks) / 1024.0;
    const double mapMs = zoomFrames(window, map, 60);
    const double after = residentKiB();
    const double heapAfter = double(mallinfo2().uordblks) / 1024.0;
    // The frames with and without the wiring overlay, taken in turns so that a busy machine
    // slows both alike; the best round of each counts. The overlay's geometry is built at the
    // first settling frame of each of its rounds.
    double plainMs = mapMs;
    double wiringMs = 1e9;
    for (int round = 0; round < 3; ++round) {
        map->setWiringVisible(true);
        wiringMs = std::min(wiringMs, zoomFrames(window, map, 40));
        map->setWiringVisible(false);
        plainMs = std::min(plainMs, zoomFrames(window, map, 40));
    }

    const QVector<PixelSprite> sprites = map->pixelBundle()->sprites();
    map->setVisible(false);
    auto *baseline = new BaselineItem(sprites);
    baseline->setParentItem(area);
    baseline->setTransformOrigin(QQuickItem::TopLeft);
    const double baselineMs = zoomFrames(window, baseline, 60);

    out() << "pixels                          " << pixels << "\n";
    out() << "drawPixels                      " << QString::number(drawMs, 'f', 1) << " ms\n";
    out() << "universe panel after an edit    " << QString::number(panelMs, 'f', 1) << " ms\n";
    out() << "zoom frame, patch map           " << QString::number(mapMs, 'f', 2) << " ms\n";
    out() << "zoom frame, best without wiring " << QString::number(plainMs, 'f', 2) << " ms\n";
    out() << "zoom frame, best with wiring    " << QString::number(wiringMs, 'f', 2) << " ms ("
          << QString::number(wiringMs / plainMs, 'f', 2) << " x without)\n";
    out() << "zoom frame, one prebuilt node   " << QString::number(baselineMs, 'f', 2) << " ms\n";
    out() << "ratio                           " << QString::number(mapMs / baselineMs, 'f', 2)
          << "\n";
    out() << "memory per pixel                "
          << QString::number((after - before) * 1024.0 / qMax(1, pixels), 'f', 0)
          << " bytes (resident growth while drawing and showing them)\n";
    out() << "  of which heap for drawing     "
          << QString::number((heapAfter - heapBefore) * 1024.0 / qMax(1, pixels), 'f', 0)
          << " bytes\n";
    out() << "  of which the pixel items      "
          << QString::number((items - before) * 1024.0 / qMax(1, pixels), 'f', 0) << " bytes\n";
    out().flush();
    delete window;
    return 0;
}
