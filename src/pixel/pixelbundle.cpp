#include "pixel/pixelbundle.h"

#include "core/gridhelpers.h"
#include "core/patchdata.h"
#include "core/universenumbering.h"
#include "core/wiringrun.h"
#include "pixel/childorder.h"
#include "pixel/pixel.h"
#include "pixel/pixelhost.h"
#include "pixel/universecounter.h"
#include "shape/drawtrackinterface.h"
#include "shape/evenplacement.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

// Exact position and size of a pixel, with its place in the paint order, to find pixels
// stacked on the very same spot. Spots are ordered by their bits, which keeps the order strict
// whatever the values (zero is taken without its sign, as equality takes it).
struct Spot
{
    double x, y, w, h;
    int order;

    bool sameSpot(const Spot &o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
    bool operator<(const Spot &o) const
    {
        return std::make_tuple(bits(y), bits(x), bits(w), bits(h), order)
                < std::make_tuple(bits(o.y), bits(o.x), bits(o.w), bits(o.h), o.order);
    }
    static quint64 bits(double value)
    {
        const double unsignedZero = value + 0.0;
        quint64 b;
        std::memcpy(&b, &unsignedZero, sizeof b);
        return b;
    }
};

} // namespace

PixelBundle::PixelBundle(QQuickItem *patchMap) : QQuickItem(patchMap) { }

// The pixels outlive the bundle when the map is torn down (they go with the map's children),
// so they must no longer point at its groups.
PixelBundle::~PixelBundle()
{
    for (UniversePixels &g : m_groups) {
        for (Pixel *pixel : qAsConst(g.pixels)) {
            if (pixel->group() == &g)
                pixel->setGroup(nullptr);
        }
    }
}

void PixelBundle::setUniverseCounter(UniverseCounter *counter)
{
    m_counter = counter;
}

UniversePixels &PixelBundle::group(int universe)
{
    auto it = m_groups.find(universe);
    if (it == m_groups.end()) {
        UniversePixels fresh;
        fresh.universe = universe;
        it = m_groups.insert(universe, fresh);
    }
    return it.value();
}

int PixelBundle::pixelCount() const
{
    int count = 0;
    for (const UniversePixels &g : m_groups)
        count += g.pixels.size();
    return count;
}

QQuickItem *PixelBundle::pixelOwner() const
{
    return parentItem() ? parentItem() : const_cast<PixelBundle *>(this);
}

void PixelBundle::adopt(Pixel *pixel)
{
    pixel->joinQuietly(pixelOwner(), m_host);
    m_adoptedUnreported = true;
}

void PixelBundle::reportAdopted()
{
    if (!m_adoptedUnreported)
        return;
    m_adoptedUnreported = false;
    if (m_host)
        m_host->pixelsChanged();
}

// The settings are read once per outline: nothing can change them while the outline is filled.
// A pixel is addressed before it joins the map, so a refused one is dropped without ever
// having been one of the map's children.
void PixelBundle::drawPixels(const QPainterPath &path, const DrawSettings &settings)
{
    // A ring or a line of a given count: its few positions are known at once.
    if (settings.countsPixels()) {
        placePixels(EvenPlacement(path, settings.pixelCount, settings.direction).positions(),
                    settings);
        return;
    }
    const std::unique_ptr<DrawTrackInterface> track
            = DrawTrackInterface::create(settings.direction, &path);
    addAt([&track] { return track->next(); }, settings);
}

// A list of positions known beforehand; a fill walks its track rather than list it, as a large
// one holds millions of cells.
void PixelBundle::placePixels(const QVector<QPointF> &positions, const DrawSettings &settings)
{
    int index = 0;
    addAt(
            [&]() -> std::optional<QPointF> {
                if (index == positions.size())
                    return std::nullopt;
                return positions.at(index++);
            },
            settings);
}

void PixelBundle::addAt(const std::function<std::optional<QPointF>()> &next,
                        const DrawSettings &settings)
{
    const bool manual = settings.isManual();
    const int channelsPerUniverse = settings.channelsPerUniverse;
    const int universe = settings.universe;
    const int channelBegin = settings.channelBegin;
    const int channelEnd = settings.channelEnd;
    const PixelType type = PixelType::isValidChannelCount(settings.pixelType.channelsPerPixel)
            ? settings.pixelType
            : PixelType();

    // One pixel per cell: a cell that already holds one is skipped and takes no address.
    QSet<QPoint> occupied = occupiedCells();
    for (std::optional<QPointF> position = next(); position; position = next()) {
        if (occupied.contains(gridIndex(*position)))
            continue;
        occupied.insert(gridIndex(*position));
        auto *pixel = new Pixel(*position, nullptr, type.channelsPerPixel);
        const bool accepted = manual
                ? addPixelManual(pixel, universe, channelBegin, channelEnd, type)
                : addPixelAuto(pixel, channelsPerUniverse, type);
        if (accepted)
            adopt(pixel);
        else
            delete pixel;
    }
    reportAdopted();
    markDirty();
}

QSet<QPoint> PixelBundle::occupiedCells(const QSet<const Pixel *> &except) const
{
    QSet<QPoint> cells;
    for (const UniversePixels &g : m_groups) {
        for (const Pixel *pixel : g.pixels) {
            if (!except.contains(pixel))
                cells.insert(gridIndex(pixel->position()));
        }
    }
    return cells;
}

QList<Pixel *> PixelBundle::pixelsInPath(const QPainterPath &path)
{
    QList<Pixel *> inside;
    for (UniversePixels &g : m_groups)
        inside.append(g.pixelsInPath(path));
    markDirty();
    return inside;
}

Pixel *PixelBundle::pixelAt(const QPointF &point) const
{
    const QList<QQuickItem *> children = pixelOwner()->childItems();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto *pixel = qobject_cast<Pixel *>(*it);
        if (pixel && cellHolds(pixel->position(), point))
            return pixel;
    }
    return nullptr;
}

void PixelBundle::setPixelsOpacity(double alpha)
{
    for (UniversePixels &g : m_groups)
        g.setFillAlpha(alpha);
    markDirty();
}

void PixelBundle::clearSelection()
{
    pixelsInPath(QPainterPath());
}

// A universe holds pixels while a pixel's last channel stays within the group's capacity.
// Moving on past a full universe keeps the pixels of a group the map already has for the next
// one and appends after them, or moves on again when that one is full too. Groups are only
// created for a pixel that goes into them.
//
// The counter is shared but groups are per map, so a group opened here in a universe another
// map holds pixels in would start at channel 0 again, on the other map's addresses: such a
// universe is passed over as a full one is. A group this map already fills is continued, as
// the user may have put pixels of two maps into one universe on purpose (manual addressing).
bool PixelBundle::addPixelAuto(Pixel *pixel, int channelsPerUniverse, const PixelType &type)
{
    const int capacity = std::min(channelsPerUniverse, PatchLimits::DMX_CHANNELS);
    if (!m_counter || capacity <= 0 || capacity < pixel->channelsPerPixel())
        return false;
    int universe = m_counter->currentUniverse();
    for (;;) {
        auto it = m_groups.find(universe);
        const bool opening = it == m_groups.end() || it->pixels.isEmpty();
        if (opening && m_counter->usedByAnotherMap(universe, this)) {
            m_counter->advanceUniverse(universe);
            ++universe;
            continue;
        }
        if (it == m_groups.end()) {
            it = m_groups.insert(universe,
                                 UniversePixels(universe, pixel->channelsPerPixel(), capacity));
            it->colourOrder = type.colourOrder;
            it->whiteFirst = type.whiteFirst;
        } else if (it->pixels.isEmpty()) {
            it->firstChannel = 0;
            it->channelsPerPixel = pixel->channelsPerPixel();
            it->colourOrder = type.colourOrder;
            it->whiteFirst = type.whiteFirst;
        }
        if (!it->isFull(pixel)) {
            if (it->channelsPerPixel != pixel->channelsPerPixel())
                return false;
            it->append(pixel);
            return true;
        }
        m_counter->advanceUniverse(universe);
        ++universe;
    }
}

// All pixels go into the one universe from channelBegin on, while a pixel's last channel is
// within channelEnd and within the universe; the counter is never touched.
bool PixelBundle::addPixelManual(Pixel *pixel, int universe, int channelBegin, int channelEnd,
                                 const PixelType &type)
{
    const int begin = std::max(0, channelBegin);
    auto it = m_groups.find(universe);
    const bool fresh = it == m_groups.end() || it->pixels.isEmpty();
    const int channel = fresh ? begin : it->candidateChannel();
    // In 64 bits: the range comes from the interface and may lie anywhere in an int.
    const qint64 last = qint64(channel) + pixel->channelsPerPixel() - 1;
    // Channels are numbered by index, so one group holds pixels of one width only.
    if (!fresh && it->channelsPerPixel != pixel->channelsPerPixel())
        return false;
    if (last > channelEnd || last > PatchLimits::DMX_CHANNELS - 1)
        return false;
    if (it == m_groups.end()) {
        it = m_groups.insert(universe,
                             UniversePixels(universe, pixel->channelsPerPixel(),
                                            PatchLimits::DMX_CHANNELS, begin));
        it->colourOrder = type.colourOrder;
        it->whiteFirst = type.whiteFirst;
    } else if (fresh) {
        it->firstChannel = begin;
        it->channelsPerPixel = pixel->channelsPerPixel();
        it->colourOrder = type.colourOrder;
        it->whiteFirst = type.whiteFirst;
    }
    it->append(pixel);
    return true;
}

void PixelBundle::removePixels(const QList<Pixel *> &pixels)
{
    // Sorted pointers rather than sets: tens of thousands of set entries cost more to make and
    // free than the rest of the deletion.
    QVector<Pixel *> doomed;
    doomed.reserve(pixels.size());
    for (Pixel *pixel : pixels) {
        if (pixel)
            doomed.append(pixel);
    }
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    QVector<UniversePixels *> groups;
    for (Pixel *pixel : qAsConst(doomed)) {
        if (UniversePixels *g = pixel->group())
            groups.append(g);
    }
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    for (UniversePixels *g : qAsConst(groups))
        g->removePixels(doomed);

    // Each doomed pixel is at the front of the map's child lists when it goes, so that
    // leaving them is no search, whatever their places among the others.
    QVector<QQuickItem *> items;
    items.reserve(doomed.size());
    for (Pixel *pixel : qAsConst(doomed))
        items.append(pixel);
    std::sort(items.begin(), items.end());
    const QVector<QQuickItem *> order = bringChildrenToFront(pixelOwner(), items);
    // A pixel that is not the map's child (the bundle adopts all it keeps) goes as it is.
    if (order.size() != items.size()) {
        QVector<QQuickItem *> leaving = order;
        std::sort(leaving.begin(), leaving.end());
        for (QQuickItem *pixel : qAsConst(items)) {
            if (!std::binary_search(leaving.cbegin(), leaving.cend(), pixel))
                delete pixel;
        }
    }
    for (QQuickItem *pixel : order)
        delete pixel;
    markDirty();
}

// Each pixel is made in its final state and joins the map once, so that the map hears of it
// once and nothing is set twice.
void PixelBundle::loadGroups(const QMap<int, GroupData> &groups)
{
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        UniversePixels &target = group(it.key());
        const bool fresh = target.pixels.isEmpty();
        if (fresh) {
            target.universe = it->universe;
            target.channelsPerPixel = it->channelsPerPixel;
            target.channelsPerUniverse = it->channelsPerUniverse;
            target.reservedFlag = it->reservedFlag;
            target.colourOrder = it->colourOrder;
            target.whiteFirst = it->whiteFirst;
        }
        target.pixels.reserve(target.pixels.size() + it->pixels.size());
        for (const PixelData &data : it->pixels) {
            auto *pixel = new Pixel(data.position, nullptr, data.channelsPerPixel);
            pixel->setAddress(PixelAddress(data.universe, data.channel));
            pixel->setFillColor(data.color);
            pixel->setSelected(data.selected);
            pixel->setGroup(&target);
            target.pixels.append(pixel);
            adopt(pixel);
        }
        target.takeFirstChannelFromPixels();
    }
    reportAdopted();
    markDirty();
}

QVector<PixelSprite> PixelBundle::sprites() const
{
    const QList<QQuickItem *> children = pixelOwner()->childItems();
    QVector<const Pixel *> drawn;
    drawn.reserve(children.size());
    for (QQuickItem *child : children) {
        if (const auto *pixel = qobject_cast<const Pixel *>(child))
            drawn.append(pixel);
    }

    // A pixel under an opaque one of the very same spot cannot be seen. Sorting the spots puts
    // the pixels of one spot together in paint order, so those below the topmost opaque one
    // are found without a set of every spot, which costs several times more to fill.
    QVector<Spot> spots(drawn.size());
    for (int i = 0; i < drawn.size(); ++i) {
        const Pixel *pixel = drawn.at(i);
        spots[i] = Spot {pixel->x(), pixel->y(), pixel->width(), pixel->height(), i};
    }
    std::sort(spots.begin(), spots.end());
    QVector<bool> covered(drawn.size(), false);
    for (int first = 0; first < spots.size();) {
        int end = first + 1;
        while (end < spots.size() && spots.at(end).sameSpot(spots.at(first)))
            ++end;
        for (int k = end - 1; k > first; --k) {
            if (drawn.at(spots.at(k).order)->fillColor().alpha() == 255) {
                for (int below = first; below < k; ++below)
                    covered[spots.at(below).order] = true;
                break;
            }
        }
        first = end;
    }

    QVector<PixelSprite> result(drawn.size());
    int kept = drawn.size();
    for (int i = drawn.size() - 1; i >= 0; --i) {
        if (covered.at(i))
            continue;
        const Pixel *pixel = drawn.at(i);
        PixelSprite &s = result[--kept];
        s.rect = QRectF(pixel->x(), pixel->y(), pixel->width(), pixel->height());
        s.fill = pixel->fillColor();
        // The label counts universes as the user chose.
        s.universe = UniverseNumbering::shown(pixel->address().universe);
        s.channel = pixel->address().channel;
        s.selected = pixel->selected();
    }
    result.remove(0, kept);
    return result;
}

QVector<WiringRun> PixelBundle::wiringRuns() const
{
    QVector<WiringRun> runs;
    QVector<WiringRun::Stop> stops;
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it) {
        stops.clear();
        stops.reserve(it->pixels.size());
        for (const Pixel *pixel : it->pixels) {
            const QPointF centre
                    = pixel->position() + QPointF(pixel->width() / 2, pixel->height() / 2);
            stops.append({centre, pixel->address().channel});
        }
        WiringRun run = WiringRun::through(it.key(), std::move(stops));
        if (!run.isEmpty())
            runs.append(run);
    }
    return runs;
}
