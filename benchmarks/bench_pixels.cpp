// Prints how long the pixel engine takes for large installations: drawing a 200 x 100-cell
// rectangle (20000 pixels), selecting, dimming, building the pixels' scene-graph geometry,
// deleting, walking long outlines, and checking and wiring such a map. Asserts nothing. Frame
// times and memory on screen depend on the renderer and belong to a run with a real window.

#include "core/patchcheck.h"
#include "core/wiringrun.h"
#include "edit/command.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "pixel/pixeledits.h"
#include "pixel/universecounter.h"
#include "render/pixellayernode.h"
#include "render/wiringlayout.h"
#include "shape/drawtrackinterface.h"

#include "benchsupport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QTextStream>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Keeps the universe in a plain int that starts at 0. Reporting universe 5 as used moves it to 6,
// so the next automatic draw starts on a fresh universe.
class Counter : public UniverseCounter
{
public:
    int currentUniverse() const override { return current; }
    void advanceUniverse(int universe) override { current = universe + 1; }
    int current = 0;
};

using BenchSupport::out;

// Runs the work once, synchronously, and converts the elapsed wall time from nanoseconds to
// milliseconds. There is no warm-up and no averaging, so each figure is a single sample.
double millis(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The time per item is left out when items is 0. Otherwise 50 ms over 20000 items prints as 50 *
// 1000 / 20000 = 2.50 us.
void report(const QString &what, double ms, int items = 0)
{
    // A stream's field width stays in force until it is changed, so it goes back to 0 after the
    // label; otherwise the number and the unit would be padded to 52 characters too.
    out() << qSetFieldWidth(52) << Qt::left << what << qSetFieldWidth(0)
          << QString::number(ms, 'f', 2) << " ms";
    if (items > 0)
        out() << "  (" << QString::number(ms * 1000.0 / items, 'f', 2) << " us each)";
    out() << '\n';
    out().flush();
}

// The caller owns the result. Where drawSettings() is called on the returned temporary, the
// command lives until the end of that full expression, which covers the drawPixels call around it.
std::unique_ptr<Command> command(const QString &direction, bool manual = false)
{
    auto c = std::make_unique<Command>();
    c->setCmdVarMap({{QStringLiteral("CmdType"), QStringLiteral("CMD_TYPE_DRAW_PIXEL")},
                     {QStringLiteral("DrawDirection"), direction},
                     {QStringLiteral("DrawAssignAddressMethod"),
                      manual ? QStringLiteral("ASSIGN_ADDRESS_MANUAL")
                             : QStringLiteral("ASSIGN_ADDRESS_AUTO")},
                     {QStringLiteral("ChannelsPerUniverse"), QStringLiteral("512")},
                     {QStringLiteral("ManualAssignUniverse"), QStringLiteral("1")},
                     {QStringLiteral("ManualChannelsBeginFrom"), QStringLiteral("0")},
                     {QStringLiteral("ManualChannelsEndTo"), QStringLiteral("512")}});
    return c;
}

// A cell is 40 units wide and high, so 200 x 100 cells make a rectangle of 8000 x 4000 units.
QPainterPath cells(int columns, int rows)
{
    QPainterPath path;
    path.addRect(QRectF(0, 0, columns * 40.0, rows * 40.0));
    return path;
}

// Counts the successful calls of next() until the track ends. The track gets the outline by
// address, so the outline has to outlive the walk.
int trackLength(int direction, const QPainterPath &outline)
{
    const auto track = DrawTrackInterface::create(direction, &outline);
    int n = 0;
    while (track->next())
        ++n;
    return n;
}

// Takes over mapItem, which must come from new, and deletes it in the last step. The steps build
// on each other's pixels, so moving one changes what the later ones measure.
void benchMap(const QString &label, QQuickItem *mapItem)
{
    Counter counter;
    auto *bundle = new PixelBundle(mapItem);
    bundle->setUniverseCounter(&counter);
    const QPainterPath rect = cells(200, 100);

    report(label + ": drawPixels 200 x 100 cells", millis([&] {
               bundle->drawPixels(rect,
                                  command(QStringLiteral("SNAKE_LEFT_RIGHT"))->drawSettings());
           }),
           bundle->pixelCount());
    // The same rectangle is filled a second time, so every new pixel lies on an old one. The time
    // is divided by the 20000 pixels added, not by the 40000 then present.
    report(label + ": drawPixels again on top (40000)", millis([&] {
               bundle->drawPixels(rect, command(QStringLiteral("UNIFY_UP_DOWN"))->drawSettings());
           }),
           20000);
    // The manual range ends at channel 512 of one universe, far too little for 20000 pixels, so
    // this times the path that turns a draw down.
    report(label + ": 20000 refused (manual, universe full)", millis([&] {
               bundle->drawPixels(
                       rect, command(QStringLiteral("SNAKE_LEFT_RIGHT"), true)->drawSettings());
           }),
           20000);
    QPainterPath half;
    // 4000 units are 100 of the 200 columns, over all 100 rows.
    half.addRect(QRectF(0, 0, 4000, 4000));
    report(label + ": pixelsInPath, left half selected",
           millis([&] { bundle->pixelsInPath(half); }), bundle->pixelCount());
    QVector<PixelSprite> sprites;
    report(label + ": collect sprites, opaque", millis([&] { sprites = bundle->sprites(); }),
           bundle->pixelCount());
    out() << "    (" << sprites.size() << " of " << bundle->pixelCount()
          << " drawn; the rest lie under opaque ones)\n";
    report(label + ": setPixelsOpacity(0.5)", millis([&] { bundle->setPixelsOpacity(0.5); }),
           bundle->pixelCount());
    // The same collection as before with the pixels half transparent, for comparison with the
    // opaque run, whose count leaves out covered pixels.
    report(label + ": collect sprites, dimmed", millis([&] { sprites = bundle->sprites(); }),
           bundle->pixelCount());
    bundle->setPixelsOpacity(1.0);
    // Looked up outside the timed step, so that only the removal is measured. Once removePixels
    // has run, only the size of this list may be used, not the pointers in it.
    const QList<Pixel *> doomed = bundle->pixelsInPath(half);
    report(label + ": removePixels, " + QString::number(doomed.size()) + " selected",
           millis([&] { bundle->removePixels(doomed); }), doomed.size());
    // Neither mapItem nor bundle may be touched after this. The counter is a local of this
    // function and so is still alive while the map goes.
    report(label + ": delete the rest with the map", millis([&] { delete mapItem; }));
}

// A 10000-pixel draw and a 10000-pixel deletion in a patch of 100000 pixels, each as the step
// the user makes, then undone and redone from the history.
void benchUndo()
{
    // The patch starts 10000 pixels short, so that the draw below brings it to 100000, the size
    // the deletion is then measured in.
    const PatchData patch = BenchSupport::gridPatch(90000);
    PatchMapCollection collection;
    collection.loadPatchData(patch);
    // The pointer is used unchecked, so the patch has to contain a map under key 0.
    PatchMap *map = collection.findPatchMap(0);
    PatchHistory *history = collection.history();

    QPainterPath drawn;
    // 100 x 100 cells from column 400 on, x = 16000 to 20000, which makes the 10000 pixels of the
    // step.
    drawn.addRect(QRectF(40.0 * 400, 0, 40.0 * 100, 40.0 * 100));
    const auto settings = command(QStringLiteral("SNAKE_LEFT_RIGHT"))->drawSettings();
    report(QStringLiteral("step: draw 10000 in 90000 pixels"), millis([&] {
               map->pixelsDrawn(PixelEdits::draw(*map->pixelBundle(), drawn, settings));
           }),
           10000);
    // Undo has to come right after the step it takes back, and redo right after that undo.
    // Together they leave the draw applied, so the deletion meets the full patch.
    report(QStringLiteral("undo that draw"), millis([&] { history->undo(); }), 10000);
    report(QStringLiteral("redo that draw"), millis([&] { history->redo(); }), 10000);
    out() << "    (" << map->pixelBundle()->pixelCount() << " pixels in the patch)\n";

    QPainterPath selected;
    // The rectangle runs from -1 to 4000 both ways, 100 cells with one unit to spare at the left
    // and top, so pixels placed at 0 lie inside it and not on its edge.
    selected.addRect(QRectF(-1, -1, 40.0 * 100 + 1, 40.0 * 100 + 1));
    const QList<Pixel *> doomed = map->pixelBundle()->pixelsInPath(selected);
    report(QStringLiteral("step: delete ") + QString::number(doomed.size())
                   + QStringLiteral(" of 100000 pixels"),
           millis([&] { map->pixelsDeleted(PixelEdits::remove(*map->pixelBundle(), doomed)); }),
           doomed.size());
    report(QStringLiteral("undo that deletion"), millis([&] { history->undo(); }), doomed.size());
    report(QStringLiteral("redo that deletion"), millis([&] { history->redo(); }), doomed.size());
}

} // namespace

int main(int argc, char **argv)
{
    // A platform chosen by the user is respected. The variable has to be set before the
    // application object exists, because its constructor picks the platform plugin.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    benchMap(QStringLiteral("detached map"), new QQuickItem);
    {
        // The window is never shown; it only gives the map a scene to belong to. The map is
        // deleted inside benchMap, before the window goes out of scope.
        QQuickWindow window;
        window.resize(800, 600);
        benchMap(QStringLiteral("map in a window"), new QQuickItem(window.contentItem()));
    }

    // The geometry the hardware renderers draw, for 20000 labelled pixels.
    QVector<PixelSprite> sprites(20000);
    for (int i = 0; i < sprites.size(); ++i) {
        // 200 squares per row, 40 units apart and 39 wide, which leaves a gap of one unit.
        sprites[i].rect = QRectF((i % 200) * 40, (i / 200) * 40, 39, 39);
        sprites[i].fill = PixelAddress(i / 170, 0).universeColor();
        // 170 pixels of three channels fill 510 channels of a universe. Pixel 171 gets universe 1
        // and channel 3; the last one, 19999, gets universe 117 and channel 327.
        sprites[i].universe = i / 170;
        sprites[i].channel = (i % 170) * 3;
        sprites[i].selected = i % 7 == 0;
    }
    double atlasMs = 0;
    std::unique_ptr<PixelLayerNode> layer;
    // Constructing the node is timed apart from rebuild(), so that its one-time cost doesn't count
    // towards the first mode's figure.
    atlasMs = millis([&] { layer = std::make_unique<PixelLayerNode>(); });
    report(QStringLiteral("layer node: glyph atlas"), atlasMs);
    const struct
    {
        PixelLayerNode::Mode mode;
        const char *name;
    } modes[] = {{PixelLayerNode::Mode::Shader, "one quad per pixel (OpenGL)"},
                 {PixelLayerNode::Mode::Glyphs, "quads per glyph (other back-ends)"}};
    for (const auto &m : modes) {
        // Both modes rebuild the same node from the same sprites, without a window.
        report(QStringLiteral("layer node: build, ") + QLatin1String(m.name),
               millis([&] { layer->rebuild(sprites, nullptr, m.mode); }), sprites.size());
        int vertices = 0;
        for (QSGNode *n = layer->firstChild(); n; n = n->nextSibling()) {
            // The type check is what makes the downcast valid; other kinds of child add nothing to
            // the vertex count.
            if (n->type() == QSGNode::GeometryNodeType)
                vertices += static_cast<QSGGeometryNode *>(n)->geometry()->vertexCount();
        }
        out() << "    (" << layer->childCount() << " geometry nodes, " << vertices
              << " vertices)\n";
    }

    // Walks along long outlines, linear in their length.
    QPainterPath circle;
    // A diameter of 8000 gives a circumference of about 25133 units.
    circle.addEllipse(QRectF(0, 0, 8000, 8000));
    int n = 0;
    report(QStringLiteral("clockwise around a circle of 25000 units"),
           millis([&] { n = trackLength(Command::CLOCKWISE, circle); }));
    out() << "    (" << n << " corners)\n";
    report(QStringLiteral("snake inside the same circle"),
           millis([&] { n = trackLength(Command::SNAKE_LEFT_RIGHT, circle); }));
    out() << "    (" << n << " corners)\n";
    QPainterPath stroke; // a free-hand stroke: a spiral of 2000 points
    stroke.moveTo(4000, 4000);
    for (int i = 1; i <= 2000; ++i) {
        // The angle grows by 0.05 radians and the radius by 2 units per point, so after 2000
        // points the spiral has made about 16 turns and reached a radius of 4000.
        const double a = i * 0.05;
        stroke.lineTo(4000 + std::cos(a) * i * 2, 4000 + std::sin(a) * i * 2);
    }
    report(QStringLiteral("clockwise along a 2000-point stroke"),
           millis([&] { n = trackLength(Command::CLOCKWISE, stroke); }));
    out() << "    (" << n << " corners, " << int(stroke.length()) << " units)\n";
    report(QStringLiteral("snake inside the same stroke"),
           millis([&] { n = trackLength(Command::SNAKE_LEFT_RIGHT, stroke); }));
    out() << "    (" << n << " corners)\n";

    // What the universe panel and the wiring overlay redo after an edit of a 20000-pixel map.
    PatchData patch;
    // The subscript creates the map on first use. The reference stays good because the patch
    // outlives it and gets no other change to its list of maps.
    MapData &map = patch.maps[0];
    for (int i = 0; i < 20000; ++i) {
        PixelData pixel;
        pixel.position = QPointF((i % 200) * 40, (i / 200) * 40);
        pixel.universe = i / 170;
        pixel.channel = (i % 170) * 3;
        // Groups are keyed by universe and created when their first pixel arrives, which gives 118
        // groups, the last with 110 pixels.
        GroupData &group = map.groups[pixel.universe];
        group.universe = pixel.universe;
        group.pixels.append(pixel);
    }
    report(QStringLiteral("patch check of 20000 pixels"), millis([&] { PatchCheck check(patch); }),
           20000);
    WiringLayout wiring;
    // Finding the runs and laying them out are timed together.
    report(QStringLiteral("wiring layout of 20000 pixels"),
           millis([&] { wiring = WiringLayout::fromRuns(WiringRun::ofMap(map, Pixel::SIZE)); }),
           20000);
    int wiringVertices = 0;
    report(QStringLiteral("wiring triangles of 20000 pixels"),
           millis([&] { wiringVertices = wiring.triangles().size(); }), 20000);
    out() << "    (" << wiringVertices << " vertices)\n";

    benchUndo();
    return 0;
}
