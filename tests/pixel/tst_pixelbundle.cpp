/*
 * Checks how pixels are addressed, coloured, selected, stacked, drawn and found by point once a
 * bundle manages them. Most tests put pixels on a small host item through the bundle's draw call,
 * then read back groups, sprites, change counts or grabbed images. A change to a pixel travels to
 * its parent in its role as host, which counts it, marks the bundle dirty and asks for a repaint;
 * the paint step then lets the layer turn the bundle into scene graph nodes. Each test builds its
 * own items, so none depends on another having run. The last test compares the bundle's lookup by
 * point with the one that works on plain patch data.
 */
#include "core/patchdata.h"
#include "output/dmxframes.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "pixel/pixelhost.h"
#include "pixel/universecounter.h"
#include "render/pixellayer.h"
#include "render/pixellayernode.h"

#include "support/fakeuniversecounter.h"
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSGRectangleNode>

#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// A patch map in miniature: the pixels' parent and host, drawing them through its bundle, and
// recording the mouse presses that reach it.
class HostMap : public QQuickItem, public PixelHost
{
public:
    explicit HostMap(QQuickItem *parent = nullptr) : QQuickItem(parent)
    {
        // Without this flag Qt Quick does not call updatePaintNode, and nothing would be drawn.
        setFlag(ItemHasContents);
        setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
        // The body runs after the members below are built, so the counter and the bundle both
        // exist by the time they are joined.
        bundle.setUniverseCounter(&counter);
        bundle.setHost(this);
    }

    void pixelsChanged() override
    {
        // Counting the calls lets a test tell one notice from several, which the bundle's dirty
        // flag alone cannot show.
        ++changes;
        bundle.markDirty();
        update();
    }

    // The order of these members matters: the bundle is handed the counter's address and the layer
    // the bundle's. Members are destroyed in reverse, so the layer goes first and the counter
    // outlasts the bundle.
    FakeUniverseCounter counter;
    PixelBundle bundle {this};
    PixelLayer layer {this, &bundle};
    int changes = 0;
    QList<Qt::MouseButton> presses;

protected:
    // A black background with the pixels above it, as the real map draws them.
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override
    {
        // The scene graph passes back the node returned last time, or null on the first paint, so
        // the cast holds as long as only this rectangle node is returned.
        auto *background = static_cast<QSGRectangleNode *>(oldNode);
        if (!background) {
            background = window()->createRectangleNode();
            background->setColor(Qt::black);
        }
        background->setRect(boundingRect());
        // The background has at most one child, the pixels' node, and it is null on the first
        // paint. The layer may update that node in place or hand back another; in the second case
        // the old one is detached and deleted here, since nothing else would free it.
        QSGNode *pixels = background->firstChild();
        QSGNode *updated = layer.updateNode(pixels, window());
        if (updated != pixels) {
            if (pixels) {
                background->removeChildNode(pixels);
                delete pixels;
            }
            background->appendChildNode(updated);
        }
        return background;
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        presses.append(event->button());
        event->accept();
    }
};

// Any method name other than ASSIGN_ADDRESS_MANUAL gives automatic addressing. The tests pass a
// universe together with the manual method, so that they know which group the pixels land in.
DrawSettings drawCommand(const QString &method = QStringLiteral("ASSIGN_ADDRESS_AUTO"),
                         int universe = 0)
{
    DrawSettings settings;
    settings.direction = Draw::UNIFY_LEFT_RIGHT;
    settings.addressMethod = method == QLatin1String("ASSIGN_ADDRESS_MANUAL")
            ? Draw::ASSIGN_ADDRESS_MANUAL
            : Draw::ASSIGN_ADDRESS_AUTO;
    settings.channelsPerUniverse = 512;
    settings.universe = universe;
    settings.channelBegin = 0;
    settings.channelEnd = 512;
    return settings;
}

// Columns and rows count cells of 40 units, but left and top are map units: cells(1, 1, 0, 40) is
// the single cell in the second row, and cells(4, 3) is a rectangle of 160 by 120.
QPainterPath cells(int columns, int rows, double left = 0, double top = 0)
{
    QPainterPath path;
    path.addRect(QRectF(left, top, columns * 40.0, rows * 40.0));
    return path;
}

// Matches the pixel's top-left corner, not the area it covers, and gives null if no pixel sits
// there. Where two share a position the first in group order is returned, which need not be the
// one on top.
Pixel *pixelAt(const PixelBundle &bundle, const QPointF &position)
{
    for (const UniversePixels &g : bundle.groups()) {
        for (Pixel *pixel : g.pixels) {
            if (pixel->position() == position)
                return pixel;
        }
    }
    return nullptr;
}

// Each colour channel is compared on its own, and alpha is ignored.
bool isNear(QRgb actual, const QColor &expected, int tolerance = 3)
{
    return qAbs(qRed(actual) - expected.red()) <= tolerance
            && qAbs(qGreen(actual) - expected.green()) <= tolerance
            && qAbs(qBlue(actual) - expected.blue()) <= tolerance;
}

// The item as the scene graph draws it (the software renderer cannot grab the whole window).
QImage grab(QQuickItem *item)
{
    // The grab completes only once the scene has been rendered, so the event loop must run. The
    // spy is set up before waiting so that the signal cannot be missed. A grab that cannot start
    // or takes over five seconds gives a null image.
    const QSharedPointer<QQuickItemGrabResult> result = item->grabToImage();
    if (!result)
        return QImage();
    QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
    if (!ready.wait(5000))
        return QImage();
    return result->image();
}

// Both ends of the area are included, because QRect's bottom and right are its last row and
// column: QRect(5, 3, 29, 15) covers x 5 to 33 and y 3 to 17. The area must lie within the image.
int whiteDots(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            count += (qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200) ? 1 : 0;
        }
    }
    return count;
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills the table for
// the slot of the same name, which then runs once per row.
class TestPixelBundle : public QObject
{
    Q_OBJECT
private slots:
    void newPixel();
    void universeColours_data();
    void universeColours();
    void groupGivesItsColour();
    void selectionOnGridLines();
    void selectionByOutline_data();
    void selectionByOutline();
    void opacityRoundTrip();
    void changesReachTheHost();
    void hostIsOnlyTheCurrentParent();
    void sharedStackingHidesCoveredPixels();
    void rendersInAWindow();
    void pixelAtFindsTheTopmostSquare();
    void windowAndOutputNameOnePixel();
};

void TestPixelBundle::newPixel()
{
    QQuickItem map;
    Pixel plain(&map);
    QCOMPARE(plain.parentItem(), &map);
    QCOMPARE(plain.size(), QSizeF(39, 39));
    QCOMPARE(plain.fillColor(), QColor(128, 128, 128));
    QCOMPARE(plain.channelsPerPixel(), 3);
    QCOMPARE(plain.address(), PixelAddress(-1, -1));
    QCOMPARE(plain.address().universeText(), QStringLiteral("U-1"));
    QCOMPARE(plain.address().channelText(), QStringLiteral("C-1"));
    // A pixel takes no mouse buttons, so that presses pass through it to the map.
    QCOMPARE(plain.acceptedMouseButtons(), Qt::MouseButtons(Qt::NoButton));
    QVERIFY(!plain.selected());
    QVERIFY(!plain.group());
    // A pixel draws nothing itself; its picture comes from the layer that the map paints.
    QVERIFY(!plain.flags().testFlag(QQuickItem::ItemHasContents));

    Pixel placed(QPointF(80, 120), &map, 4);
    QCOMPARE(placed.position(), QPointF(80, 120));
    QCOMPARE(placed.channelsPerPixel(), 4);
    placed.setAddress(PixelAddress(0, 0));
    // Channel index 5 at four channels per pixel gives channel 5 * 4 = 20; the universe stays 0.
    placed.setChannelIndex(5); // without a group, counted from 0
    QCOMPARE(placed.address(), PixelAddress(0, 20));
}

void TestPixelBundle::universeColours_data()
{
    QTest::addColumn<int>("universe");
    QTest::addColumn<QString>("colour");

    QTest::newRow("0") << 0 << "midnightblue";
    QTest::newRow("1") << 1 << "limegreen";
    QTest::newRow("7") << 7 << "purple";
    QTest::newRow("15") << 15 << "indigo";
    QTest::newRow("16 wraps round") << 16 << "midnightblue";
    QTest::newRow("17 wraps round") << 17 << "limegreen";
    // In C++ -1 % 16 is -1, so a plain remainder would not do as an index for negative universes.
    // The expected colours wrap upwards instead: -1 shares the colour of 15, and -16 that of 0.
    QTest::newRow("-1, unassigned") << -1 << "indigo";
    QTest::newRow("-16") << -16 << "midnightblue";
}

void TestPixelBundle::universeColours()
{
    QFETCH(int, universe);
    QFETCH(QString, colour);

    // Only the colour wraps. Universe 16 has the colour of universe 0 but still reads "U16".
    QCOMPARE(PixelAddress(universe, 0).universeColor(), QColor(colour));
    QCOMPARE(PixelAddress(universe, 9).universeText(), QStringLiteral("U%1").arg(universe));
    QCOMPARE(PixelAddress(universe, 9).channelText(), QStringLiteral("C9"));
}

void TestPixelBundle::groupGivesItsColour()
{
    HostMap map;
    // Universe 17 shares its colour with 1 and universe 16 with 0, so the two neighbouring pixels
    // show that the colour comes from the group each was drawn into.
    map.bundle.drawPixels(cells(1, 1), drawCommand(QStringLiteral("ASSIGN_ADDRESS_MANUAL"), 17));
    map.bundle.drawPixels(cells(1, 1, 40),
                          drawCommand(QStringLiteral("ASSIGN_ADDRESS_MANUAL"), 16));
    QCOMPARE(pixelAt(map.bundle, {0, 0})->fillColor(), QColor("limegreen"));
    QCOMPARE(pixelAt(map.bundle, {40, 0})->fillColor(), QColor("midnightblue"));
}

void TestPixelBundle::selectionOnGridLines()
{
    HostMap map;
    map.bundle.drawPixels(cells(4, 3), drawCommand()); // corners 0 ... 120 by 0 ... 80
    QCOMPARE(map.bundle.pixelCount(), 12);

    // Edges along grid lines: top and left edge in, right and bottom edge out.
    const QList<Pixel *> selected = map.bundle.pixelsInPath(cells(2, 2));
    QList<QPointF> positions;
    for (const Pixel *pixel : selected)
        positions.append(pixel->position());
    // The order is checked too: the selection comes back row by row, left to right.
    QCOMPARE(positions, (QList<QPointF> {{0, 0}, {40, 0}, {0, 40}, {40, 40}}));
    // The pixels' own flags must agree with the returned list, including those left out. The
    // const_cast is there only because the list holds non-const pointers.
    for (const UniversePixels &g : map.bundle.groups()) {
        for (const Pixel *pixel : g.pixels)
            QCOMPARE(pixel->selected(), selected.contains(const_cast<Pixel *>(pixel)));
    }

    // A new selection replaces the old one.
    QCOMPARE(map.bundle.pixelsInPath(cells(1, 1, 120, 80)).size(), 1);
    QVERIFY(!pixelAt(map.bundle, {0, 0})->selected());
    QVERIFY(pixelAt(map.bundle, {120, 80})->selected());

    map.bundle.clearSelection();
    for (const UniversePixels &g : map.bundle.groups()) {
        for (const Pixel *pixel : g.pixels)
            QVERIFY(!pixel->selected());
    }
}

void TestPixelBundle::selectionByOutline_data()
{
    QTest::addColumn<QPainterPath>("outline");
    QTest::addColumn<int>("count");

    // A pixel counts by its top-left corner. The slanted edge runs along x + y = 160, so the ten
    // pixels with column + row up to 3 are inside, while corners such as (120, 40) lie exactly on
    // the edge and stay out.
    QPainterPath openTriangle; // emitted without its closing segment
    openTriangle.moveTo(-1, -1);
    openTriangle.lineTo(161, -1);
    openTriangle.lineTo(-1, 161);
    QTest::newRow("open polygon counts as closed") << openTriangle << 10;
    // The diagonal passes through the corners of four pixels, but it encloses no area.
    QPainterPath line;
    line.moveTo(0, 0);
    line.lineTo(160, 160);
    QTest::newRow("a line selects nothing") << line << 0;
    QPainterPath circle;
    // The corners at 40 and 80 are about 28.3 from the centre, within the radius of 30; those at 0
    // or 120 are well outside.
    circle.addEllipse(QPointF(60, 60), 30, 30);
    QTest::newRow("circle") << circle << 4;
    QTest::newRow("empty outline") << QPainterPath() << 0;
}

void TestPixelBundle::selectionByOutline()
{
    QFETCH(QPainterPath, outline);
    QFETCH(int, count);

    HostMap map;
    map.bundle.drawPixels(cells(4, 4), drawCommand());
    QCOMPARE(map.bundle.pixelsInPath(outline).size(), count);
}

void TestPixelBundle::opacityRoundTrip()
{
    HostMap map;
    map.bundle.drawPixels(cells(2, 1), drawCommand(QStringLiteral("ASSIGN_ADDRESS_MANUAL"), 17));
    map.bundle.setPixelsOpacity(0.5);
    for (const Pixel *pixel : map.bundle.groups().value(17).pixels) {
        // Half of 255 is 127.5, which rounds to 128. The dimming sits in the fill colour's alpha,
        // while the item's own opacity stays at 1. QColor::rgb() leaves alpha out, so the next
        // check compares the hue alone.
        QCOMPARE(pixel->fillColor().alpha(), 128);
        QCOMPARE(pixel->fillColor().rgb(), QColor("limegreen").rgb());
        QCOMPARE(pixel->opacity(), 1.0);
    }
    map.bundle.setPixelsOpacity(1.0);
    for (const Pixel *pixel : map.bundle.groups().value(17).pixels)
        QCOMPARE(pixel->fillColor(), QColor("limegreen"));
}

void TestPixelBundle::changesReachTheHost()
{
    HostMap map;
    auto *pixel = new Pixel(QPointF(0, 0), &map, 3);
    QCOMPARE(map.changes, 1); // created: told once

    // The rows run in order and build on each other: "same place" and "select again" repeat the
    // row before them and so must change nothing. The visible field says whether the host should
    // hear of the change.
    struct Change
    {
        const char *what;
        std::function<void()> apply;
        bool visible;
    };
    const QVector<Change> changes {
            {"move", [&] { pixel->setPosition(QPointF(40, 0)); }, true},
            {"same place", [&] { pixel->setPosition(QPointF(40, 0)); }, false},
            {"select", [&] { pixel->setSelected(true); }, true},
            {"select again", [&] { pixel->setSelected(true); }, false},
            {"recolour", [&] { pixel->setFillColor(Qt::red); }, true},
            {"dim", [&] { pixel->setFillAlpha(0.5); }, true},
            {"readdress", [&] { pixel->setAddress(PixelAddress(2, 6)); }, true},
            {"renumber", [&] { pixel->setChannelIndex(3); }, true},
    };
    for (const Change &change : changes) {
        const int before = map.changes;
        // Clears the flag left by the previous row, so that the check after the change sees only
        // this row's effect.
        map.bundle.takeDirty();
        QVERIFY(!map.bundle.isDirty());
        change.apply();
        // This asks only whether the host was told, not how often; the exact counts are checked
        // for creating, deleting and drawing.
        QVERIFY2((map.changes > before) == change.visible, change.what);
        QVERIFY2(map.bundle.isDirty() == change.visible, change.what);
    }

    const int beforeDelete = map.changes;
    delete pixel;
    QCOMPARE(map.changes, beforeDelete + 1);

    // A draw tells the host once for all the pixels it adds.
    const int beforeDraw = map.changes;
    map.bundle.drawPixels(cells(3, 1), drawCommand());
    QCOMPARE(map.bundle.pixelCount(), 3);
    QCOMPARE(map.changes, beforeDraw + 1);
    QVERIFY(map.bundle.isDirty());
}

void TestPixelBundle::hostIsOnlyTheCurrentParent()
{
    HostMap first;
    HostMap second;
    QQuickItem plain;
    Pixel pixel(QPointF(0, 0), &first, 3);
    pixel.setParentItem(&plain);
    // Read after the pixel has left, so that any notice caused by leaving is not mistaken for one
    // caused by the selection.
    const int firstChanges = first.changes;
    pixel.setSelected(true);
    QCOMPARE(first.changes, firstChanges);

    pixel.setParentItem(&second);
    // Arriving under a host is itself a change that the new host must hear of, since it now has
    // one more pixel to draw.
    QCOMPARE(second.changes, 1);
    pixel.setSelected(false);
    QCOMPARE(second.changes, 2);
    QCOMPARE(first.changes, firstChanges);
    pixel.setParentItem(nullptr); // before the hosts go
}

// A pixel under an opaque one of the same place and size cannot be seen; under a dimmed one it
// can. Paint order is the order of the map's children.
void TestPixelBundle::sharedStackingHidesCoveredPixels()
{
    HostMap map;
    map.bundle.drawPixels(cells(2, 1), drawCommand(QStringLiteral("ASSIGN_ADDRESS_MANUAL"), 1));
    map.bundle.drawPixels(cells(1, 1, 0, 40),
                          drawCommand(QStringLiteral("ASSIGN_ADDRESS_MANUAL"), 2));
    // Drawing keeps one pixel per cell; a patch written before that can still stack them.
    pixelAt(map.bundle, QPointF(0, 40))->setPosition(QPointF(0, 0));
    // Three pixels exist, but the universe 1 pixel at (0, 0) is fully hidden by the opaque one
    // moved onto it, so two sprites remain. They come in paint order, the topmost last.
    QVector<PixelSprite> sprites = map.bundle.sprites();
    QCOMPARE(sprites.size(), 2);
    QCOMPARE(sprites.at(0).rect, QRectF(40, 0, 39, 39));
    QCOMPARE(sprites.at(0).universe, 1);
    QCOMPARE(sprites.at(1).rect, QRectF(0, 0, 39, 39));
    QCOMPARE(sprites.at(1).universe, 2);

    // Once the pixels are translucent the covered one shows through, so it returns as the first
    // sprite, with channel 0 of universe 1.
    map.bundle.setPixelsOpacity(0.5);
    sprites = map.bundle.sprites();
    QCOMPARE(sprites.size(), 3);
    QCOMPARE(sprites.at(0).universe, 1);
    QCOMPARE(sprites.at(0).channel, 0);
    QCOMPARE(sprites.at(2).universe, 2);
}

void TestPixelBundle::rendersInAWindow()
{
    QQuickWindow window;
    window.resize(240, 120);
    // The window's content item becomes the map's parent and deletes it, so the test does not.
    auto *map = new HostMap(window.contentItem());
    map->setSize(QSizeF(240, 120));
    map->bundle.drawPixels(cells(2, 1), drawCommand());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QImage frame = grab(map);
    QVERIFY(!frame.isNull());
    // Corners of the squares are clear of the labels.
    QVERIFY(isNear(frame.pixel(2, 2), QColor("midnightblue")));
    // The second square starts at x 40, so this point is 2 in from its left edge and near its
    // bottom.
    QVERIFY(isNear(frame.pixel(42, 36), QColor("midnightblue")));
    QVERIFY(isNear(frame.pixel(39, 20), Qt::black)); // the gap between pixels
    // The two areas take the upper and lower half of the first square. The count shows only that
    // there is light text in each, not what it says.
    QVERIFY(whiteDots(frame, QRect(5, 3, 29, 15)) > 10); // "U0"
    QVERIFY(whiteDots(frame, QRect(5, 21, 29, 15)) > 10); // "C0"

    Pixel *first = pixelAt(map->bundle, {0, 0});
    first->setSelected(true);
    first->setPosition(QPointF(120, 40));
    pixelAt(map->bundle, {40, 0})->setFillAlpha(0.5);
    frame = grab(map);
    QVERIFY(isNear(frame.pixel(2, 2), Qt::black));
    const QColor blue("midnightblue");
    // The selected pixel is expected to be 70% its own colour and 30% white, 0.3 * 255 being 76.5.
    // Midnight blue (25, 25, 112) thus becomes about (94, 94, 154).
    QVERIFY(isNear(frame.pixel(122, 42),
                   QColor(int(blue.red() * 0.7 + 76.5), int(blue.green() * 0.7 + 76.5),
                          int(blue.blue() * 0.7 + 76.5)),
                   4));
    // Half alpha over the map's black background halves each channel, to about (12, 12, 56).
    QVERIFY(isNear(frame.pixel(42, 2), QColor(blue.red() / 2, blue.green() / 2, blue.blue() / 2),
                   4));

    map->bundle.removePixels({first});
    frame = grab(map);
    QVERIFY(isNear(frame.pixel(122, 42), Qt::black));
}

// Clicks reach the map, which asks what lies under them: the topmost pixel whose square
// holds the point, none in the gaps.
void TestPixelBundle::pixelAtFindsTheTopmostSquare()
{
    // A plain item serves as the parent here: finding a pixel by point needs neither a host nor a
    // window.
    QQuickItem map;
    FakeUniverseCounter counter;
    PixelBundle bundle(&map);
    bundle.setUniverseCounter(&counter);
    bundle.drawPixels(cells(2, 1), drawCommand());
    bundle.drawPixels(cells(1, 1, 0, 40), drawCommand());
    QCOMPARE(bundle.pixelCount(), 3);
    // This is a copy of the group's list, so its indices keep their meaning after a pixel is
    // removed from the bundle. Both draws were addressed automatically and landed in universe 0,
    // hence three entries.
    const QList<Pixel *> first = bundle.groups().value(0).pixels;
    first.at(2)->setPosition(QPointF(0, 0)); // stacked on the first, as an old patch may be

    QCOMPARE(bundle.pixelAt(QPointF(20, 20)), first.at(2));
    QCOMPARE(bundle.pixelAt(QPointF(0, 0)), first.at(2));
    QCOMPARE(bundle.pixelAt(QPointF(41, 1)), first.at(1));
    // The unit-wide gap right of a drawn square is still its cell; the cell's right edge is the
    // next cell's.
    QCOMPARE(bundle.pixelAt(QPointF(39.5, 20)), first.at(2));
    QCOMPARE(bundle.pixelAt(QPointF(40, 20)), first.at(1));
    // The third pixel has left this cell, and y 40 no longer belongs to the row above.
    QVERIFY(!bundle.pixelAt(QPointF(20, 40)));
    QVERIFY(!bundle.pixelAt(QPointF(100, 20)));
    Pixel *top = first.at(2);
    bundle.removePixels({top});
    QCOMPARE(bundle.pixelAt(QPointF(20, 20)), first.at(0));
}

// The window (a right click, the status line) and the output's lit pixel decide alike which pixel
// is at a point: over the squares, in the gaps between them, on cell edges, off the grid and
// where two pixels share a cell.
void TestPixelBundle::windowAndOutputNameOnePixel()
{
    PatchData patch;
    GroupData &group = patch.maps[0].groups[1];
    group.universe = 1;
    // The third and fourth pixels share a cell, the fifth stands apart and the last is off the 40
    // unit grid.
    const QList<QPointF> positions {{0, 0}, {40, 0}, {0, 40}, {0, 40}, {120, 80}, {200.5, 10}};
    for (int i = 0; i < positions.size(); ++i) {
        PixelData pixel;
        pixel.position = positions.at(i);
        pixel.color = QColor(Qt::red);
        pixel.universe = 1;
        // Each pixel gets its own channel, so comparing channels below is enough to tell which
        // pixel was found.
        pixel.channel = 3 * i;
        group.pixels.append(pixel);
    }
    QQuickItem map;
    FakeUniverseCounter counter;
    PixelBundle bundle(&map);
    bundle.setUniverseCounter(&counter);
    bundle.loadGroups(patch.maps[0].groups);
    QCOMPARE(bundle.pixelCount(), positions.size());

    int named = 0;
    // Steps of 2.5 are exact in binary, so the points do not drift and some fall right on cell
    // edges. Along one side of a cell they run from 0 to 37.5, which is 16 points; 40 belongs to
    // the next cell.
    for (double y = -5; y <= 130; y += 2.5) {
        for (double x = -5; x <= 250; x += 2.5) {
            const QPointF point(x, y);
            const Pixel *inWindow = bundle.pixelAt(point);
            const PixelData *inOutput = pixelAt(patch, MapPoint {true, 0, point});
            QVERIFY2(bool(inWindow) == bool(inOutput),
                     qPrintable(QStringLiteral("at (%1, %2)").arg(x).arg(y)));
            // The check above has shown that both lookups agree, so past this line inOutput is not
            // null either.
            if (!inWindow)
                continue;
            ++named;
            QVERIFY2(inWindow->address().channel == inOutput->channel,
                     qPrintable(QStringLiteral("at (%1, %2)").arg(x).arg(y)));
        }
    }
    // Five cells of 16 by 16 points each: no point of a cell is left out.
    QCOMPARE(named, 5 * 16 * 16);
    // The pixel made last is the one on top of its cell.
    QCOMPARE(pixelAt(patch, MapPoint {true, 0, {20, 60}})->channel, 9);
}

// The moc output is included after this line because the Q_OBJECT class is declared in a source
// file rather than a header.
QTEST_MAIN(TestPixelBundle)
#include "tst_pixelbundle.moc"
