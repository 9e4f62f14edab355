/*
 * Edits a bundle's pixels and returns records of plain values from which each edit can be undone
 * and redone. The records name pixels by universe and by index in the group's list, not by
 * pointer, because replays delete pixels and make new ones. A replay therefore needs the groups to
 * stand as the edit, or the opposite replay, left them, so records have to be replayed strictly in
 * order. Replays write the stored addresses straight into the groups rather than assigning them
 * anew, and they leave the universe counter alone.
 */
#include "pixel/pixeledits.h"

#include "core/gridhelpers.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "pixel/universecounter.h"

#include <QHash>
#include <QSet>

#include <algorithm>

// Counts only the pixels the drawing added, not those its groups held before.
int DrawRecord::pixelCount() const
{
    int count = 0;
    for (const Group &g : groups)
        count += g.appended.size();
    return count;
}

// Survivors that merely got a new channel are not counted.
int DeleteRecord::pixelCount() const
{
    int count = 0;
    for (const Group &g : groups)
        count += g.removed.size();
    return count;
}

namespace {

// A pixel as a step keeps it: at rest, whatever a selection in progress made of it.
PixelData restingData(const Pixel *pixel)
{
    PixelData data;
    data.position = pixel->position();
    data.color = pixel->fillColor();
    // The alpha is not kept: whatever it was, the pixel comes back fully opaque, the state
    // settle() brings live pixels to.
    data.color.setAlpha(255);
    data.universe = pixel->address().universe;
    data.channel = pixel->address().channel;
    data.channelsPerPixel = pixel->channelsPerPixel();
    data.selected = false;
    return data;
}

// Set up in full before it joins the map, which hears of all the pixels a replay brings back
// once, when the bundle reports them.
Pixel *makePixel(PixelBundle &bundle, const PixelData &data, UniversePixels &group)
{
    // With no parent the constructor finds no host, so the setters below notify nobody until
    // adopt() hands the host over.
    auto *pixel = new Pixel(data.position, nullptr, data.channelsPerPixel);
    pixel->setAddress(PixelAddress(data.universe, data.channel));
    pixel->setFillColor(data.color);
    pixel->setSelected(data.selected);
    // The pixel keeps this address, so the group passed in must be the entry in the bundle's own
    // map, not a copy. This sets the pointer only; the caller still has to put the pixel into the
    // group's list.
    pixel->setGroup(&group);
    bundle.adopt(pixel);
    return pixel;
}

// Out of their groups first, so that the bundle's deletion renumbers nothing and only takes
// the items away, the fastest way it knows.
void deleteDetached(PixelBundle &bundle, const QVector<Pixel *> &doomed)
{
    if (doomed.isEmpty())
        return;
    QList<Pixel *> pixels;
    pixels.reserve(doomed.size());
    for (Pixel *pixel : doomed) {
        // The callers have already taken the pixel out of its group's list. Clearing the pointer
        // also keeps the pixel's destructor from asking the group to remove it once more.
        pixel->setGroup(nullptr);
        pixels.append(pixel);
    }
    bundle.removePixels(pixels);
}

} // namespace

namespace PixelEdits {

DrawRecord draw(PixelBundle &bundle, const QPainterPath &path, const DrawSettings &settings)
{
    return drawAsOne(bundle, [&] { bundle.drawPixels(path, settings); });
}

// Finds what was drawn by comparing the groups before and after, not by watching the calls. New
// pixels go to the end of a group's list, so with 10 pixels before and 14 after, indexes 10 to 13
// are the new ones. The callback may draw several times, but it must only append: removing or
// reordering pixels would make the old count meaningless.
DrawRecord drawAsOne(PixelBundle &bundle, const std::function<void()> &drawing)
{
    struct Before
    {
        int count;
        int firstChannel;
    };
    QHash<int, Before> before;
    // A reference to the live map, so that the loop after drawing() sees the new state. A copy
    // held across the drawing would leave pixels pointing at the copy's groups.
    const QMap<int, UniversePixels> &groups = bundle.groups();
    before.reserve(groups.size());
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        before.insert(it.key(), Before {int(it->pixels.size()), it->firstChannel});
    UniverseCounter *counter = bundle.universeCounter();

    DrawRecord record;
    // Automatic addressing moves the counter on past full universes, so it is read on both sides
    // of the drawing. The replays here do not set it back; the two values are there for the
    // caller.
    record.counterBefore = counter ? counter->currentUniverse() : 0;
    drawing();
    record.counterAfter = counter ? counter->currentUniverse() : 0;

    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        const auto old = before.constFind(it.key());
        const bool existed = old != before.cend();
        const int oldCount = existed ? old->count : 0;
        // An empty group may have its first channel reset without taking a pixel.
        if (existed && it->pixels.size() <= oldCount && it->firstChannel == old->firstChannel)
            continue;
        DrawRecord::Group g;
        g.universe = it.key();
        g.existed = existed;
        g.oldCount = oldCount;
        g.oldFirstChannel = existed ? old->firstChannel : 0;
        g.newFirstChannel = it->firstChannel;
        // The layout is taken as it stands after the drawing, so that redoDraw() can open the
        // group again when the undo has erased it.
        g.channelsPerPixel = it->channelsPerPixel;
        g.channelsPerUniverse = it->channelsPerUniverse;
        g.reservedFlag = it->reservedFlag;
        g.colourOrder = it->colourOrder;
        g.whiteFirst = it->whiteFirst;
        g.appended.reserve(it->pixels.size() - oldCount);
        for (int i = oldCount; i < it->pixels.size(); ++i)
            g.appended.append(restingData(it->pixels.at(i)));
        record.groups.append(g);
    }
    return record;
}

// Notes the old channels and the doomed indexes, has the bundle delete, then compares the
// survivors' channels with the old ones. A pixel listed twice is recorded once; one without a
// group is deleted but not recorded. The pointers in the list are dead on return.
DeleteRecord remove(PixelBundle &bundle, const QList<Pixel *> &pixels)
{
    struct Touched
    {
        UniversePixels *group;
        QSet<const Pixel *> doomed;
        QVector<int> oldChannels;
    };
    // Holds places in touched rather than pointers to its entries, which would dangle when the
    // vector grows.
    QHash<UniversePixels *, int> slot;
    QVector<Touched> touched;
    for (const Pixel *pixel : pixels) {
        UniversePixels *g = pixel ? pixel->group() : nullptr;
        if (!g)
            continue;
        auto found = slot.constFind(g);
        if (found == slot.cend()) {
            found = slot.insert(g, touched.size());
            touched.append(Touched {g, {}, {}});
        }
        touched[*found].doomed.insert(pixel);
    }

    DeleteRecord record;
    record.groups.reserve(touched.size());
    for (Touched &t : touched) {
        DeleteRecord::Group g;
        g.universe = t.group->universe;
        t.oldChannels.reserve(t.group->pixels.size());
        for (int i = 0; i < t.group->pixels.size(); ++i) {
            const Pixel *pixel = t.group->pixels.at(i);
            t.oldChannels.append(pixel->address().channel);
            if (t.doomed.contains(pixel)) {
                // Walking the list from the front leaves the indexes ascending, which the merge in
                // undoDelete() and the split in redoDelete() rely on.
                g.indexes.append(i);
                g.removed.append(restingData(pixel));
            }
        }
        record.groups.append(g);
    }

    // The old values must be complete before this call, which destroys the pixels. The bundle
    // leaves emptied groups in its map, so the group pointers in touched still hold afterwards.
    bundle.removePixels(pixels);

    for (int k = 0; k < touched.size(); ++k) {
        const Touched &t = touched.at(k);
        DeleteRecord::Group &g = record.groups[k];
        int after = 0;
        int next = 0;
        // Here i runs over the old list and after over the survivors. Say the channels were 0, 3,
        // 6, 9, index 1 went, and the survivors now have 0, 3, 6: old index 2 is recorded as 6 to
        // 3 and old index 3 as 9 to 6, while index 0 is unchanged and left out.
        for (int i = 0; i < t.oldChannels.size(); ++i) {
            if (next < g.indexes.size() && g.indexes.at(next) == i) {
                ++next;
                continue;
            }
            const int now = t.group->pixels.at(after++)->address().channel;
            if (now != t.oldChannels.at(i))
                g.renumbered.append(DeleteRecord::Renumbered {i, t.oldChannels.at(i), now});
        }
    }
    return record;
}

// The record may hold fewer pixels than there are positions, as the bundle skips occupied cells
// and drops pixels it cannot address.
DrawRecord place(PixelBundle &bundle, const QVector<QPointF> &positions,
                 const DrawSettings &settings)
{
    return drawAsOne(bundle, [&] { bundle.placePixels(positions, settings); });
}

// Only positions change: group, index and channel stay, so the same refs serve undo and redo.
// Surplus entries of the longer list are ignored, and pixels already in place are left out of the
// record. Unlike a drawing, this does not skip occupied cells.
MoveRecord relocate(const QList<Pixel *> &pixels, const QVector<QPointF> &positions)
{
    MoveRecord record;
    for (int i = 0; i < pixels.size() && i < positions.size(); ++i) {
        Pixel *pixel = pixels.at(i);
        if (!pixel || pixel->position() == positions.at(i))
            continue;
        const PixelRef ref = refOf(pixel);
        // Without an index an undo could not find the pixel again, so it is not moved at all.
        if (ref.index < 0)
            continue;
        record.pixels.append(ref);
        record.from.append(pixel->position());
        record.to.append(positions.at(i));
        pixel->setPosition(positions.at(i));
    }
    return record;
}

// The order comes from the bundle: universes ascending, as the map sorts them, then each group's
// list order. The given list only says which pixels are wanted, so duplicates appear once, and
// null or ungrouped pixels drop out.
QList<Pixel *> inWiringOrder(const PixelBundle &bundle, const QList<Pixel *> &pixels)
{
    QSet<const Pixel *> wanted;
    wanted.reserve(pixels.size());
    for (const Pixel *pixel : pixels)
        wanted.insert(pixel);
    QList<Pixel *> ordered;
    ordered.reserve(pixels.size());
    for (const UniversePixels &g : bundle.groups()) {
        for (Pixel *pixel : g.pixels) {
            if (wanted.contains(pixel))
                ordered.append(pixel);
        }
    }
    return ordered;
}

PixelClip clipOf(const PixelBundle &bundle, const QList<Pixel *> &pixels)
{
    const QList<Pixel *> ordered = inWiringOrder(bundle, pixels);
    PixelClip clip;
    if (ordered.isEmpty())
        return clip;
    QVector<QPoint> cells;
    cells.reserve(ordered.size());
    for (const Pixel *pixel : ordered)
        cells.append(gridIndex(pixel->position()));
    // Starts from a real cell, since a start at 0 would be wrong for cells all lying right of or
    // below it. Cells (4,7) and (6,5) give the origin (4,5) and the relative cells (0,2) and
    // (2,0); the origin itself need not hold a pixel.
    int left = cells.first().x();
    int top = cells.first().y();
    for (const QPoint &cell : qAsConst(cells)) {
        left = std::min(left, cell.x());
        top = std::min(top, cell.y());
    }
    clip.origin = QPoint(left, top);
    clip.cells.reserve(cells.size());
    for (const QPoint &cell : qAsConst(cells))
        clip.cells.append(cell - clip.origin);
    return clip;
}

PixelRef refOf(const Pixel *pixel)
{
    PixelRef ref;
    if (const UniversePixels *g = pixel ? pixel->group() : nullptr) {
        ref.universe = g->universe;
        // This is a linear search, so naming many pixels of a large group adds up. It gives -1 for
        // a pixel its group does not list. The cast only matches the list's element type.
        ref.index = g->pixels.indexOf(const_cast<Pixel *>(pixel));
    }
    return ref;
}

// A ref says where a pixel stood, so this returns whichever pixel has that index now. It is the
// same one only while the group's list is ordered as it was when the ref was made. An unknown
// universe or an index out of range gives null.
Pixel *resolve(PixelBundle &bundle, const PixelRef &ref)
{
    auto it = bundle.groups().find(ref.universe);
    if (it == bundle.groups().end() || ref.index < 0 || ref.index >= it->pixels.size())
        return nullptr;
    return it->pixels.at(ref.index);
}

void undoDraw(PixelBundle &bundle, const DrawRecord &record)
{
    QVector<Pixel *> doomed;
    doomed.reserve(record.pixelCount());
    QMap<int, UniversePixels> &groups = bundle.groups();
    for (const DrawRecord::Group &g : record.groups) {
        auto it = groups.find(g.universe);
        if (it == groups.end())
            continue;
        // Taking from the end leaves the older pixels' indexes and channels untouched, so nothing
        // needs renumbering.
        while (it->pixels.size() > g.oldCount)
            doomed.append(it->pixels.takeLast());
        it->firstChannel = g.oldFirstChannel;
    }
    deleteDetached(bundle, doomed);
    for (const DrawRecord::Group &g : record.groups) {
        auto it = groups.find(g.universe);
        // Only groups the drawing opened go; one that was there before stays, even if empty. A
        // group still holding pixels is kept, because they point into it.
        if (!g.existed && it != groups.end() && it->pixels.isEmpty())
            groups.erase(it);
    }
    bundle.markDirty();
}

void redoDraw(PixelBundle &bundle, const DrawRecord &record)
{
    QMap<int, UniversePixels> &groups = bundle.groups();
    for (const DrawRecord::Group &g : record.groups) {
        auto it = groups.find(g.universe);
        if (it == groups.end())
            it = groups.insert(g.universe,
                               UniversePixels(g.universe, g.channelsPerPixel, g.channelsPerUniverse,
                                              g.newFirstChannel));
        it->reservedFlag = g.reservedFlag;
        it->colourOrder = g.colourOrder;
        it->whiteFirst = g.whiteFirst;
        // Needed even when nothing is appended, as a group may be in the record only because its
        // first channel was reset.
        it->firstChannel = g.newFirstChannel;
        it->pixels.reserve(it->pixels.size() + g.appended.size());
        for (const PixelData &data : g.appended)
            it->pixels.append(makePixel(bundle, data, *it));
    }
    bundle.reportAdopted();
    bundle.markDirty();
}

void undoDelete(PixelBundle &bundle, const DeleteRecord &record)
{
    QMap<int, UniversePixels> &groups = bundle.groups();
    for (const DeleteRecord::Group &g : record.groups) {
        auto it = groups.find(g.universe);
        if (it == groups.end())
            continue;
        QList<Pixel *> merged;
        merged.reserve(it->pixels.size() + g.indexes.size());
        int kept = 0;
        for (int k = 0; k < g.indexes.size(); ++k) {
            // The indexes are places in the old list, so survivors fill up to each one before the
            // removed pixel goes in. With survivors a, c, e and indexes 1 and 3, the result is a,
            // b, c, d, e.
            while (merged.size() < g.indexes.at(k) && kept < it->pixels.size())
                merged.append(it->pixels.at(kept++));
            merged.append(makePixel(bundle, g.removed.at(k), *it));
        }
        while (kept < it->pixels.size())
            merged.append(it->pixels.at(kept++));
        it->pixels = merged;
        // Has to follow the merge, because the indexes count places in the full old list. The
        // pixels brought back already carry their old channels.
        for (const DeleteRecord::Renumbered &r : g.renumbered) {
            Pixel *pixel = it->pixels.value(r.index, nullptr);
            if (pixel)
                pixel->setAddress(PixelAddress(g.universe, r.oldChannel));
        }
    }
    bundle.reportAdopted();
    bundle.markDirty();
}

void redoDelete(PixelBundle &bundle, const DeleteRecord &record)
{
    QVector<Pixel *> doomed;
    doomed.reserve(record.pixelCount());
    QMap<int, UniversePixels> &groups = bundle.groups();
    for (const DeleteRecord::Group &g : record.groups) {
        auto it = groups.find(g.universe);
        if (it == groups.end())
            continue;
        // Survivors get their channels after the deletion, named by their old indexes.
        for (const DeleteRecord::Renumbered &r : g.renumbered) {
            // The old indexes fit only while the doomed pixels are still in the list, so this
            // comes before the split. Setting the stored channels repeats the first deletion's
            // result without renumbering.
            if (Pixel *pixel = it->pixels.value(r.index, nullptr))
                pixel->setAddress(PixelAddress(g.universe, r.newChannel));
        }
        QList<Pixel *> kept;
        kept.reserve(it->pixels.size());
        int next = 0;
        for (int i = 0; i < it->pixels.size(); ++i) {
            if (next < g.indexes.size() && g.indexes.at(next) == i) {
                ++next;
                doomed.append(it->pixels.at(i));
            } else {
                kept.append(it->pixels.at(i));
            }
        }
        it->pixels = kept;
    }
    deleteDetached(bundle, doomed);
    bundle.markDirty();
}

// The record's three lists run in parallel. Refs are resolved at each replay, since the pixel
// objects may have been replaced by other replays in between.
void applyMove(PixelBundle &bundle, const MoveRecord &record, bool forward)
{
    const QVector<QPointF> &target = forward ? record.to : record.from;
    for (int i = 0; i < record.pixels.size(); ++i) {
        if (Pixel *pixel = resolve(bundle, record.pixels.at(i)))
            pixel->setPosition(target.at(i));
    }
    bundle.markDirty();
}

// The group's first channel is not copied here; regroup() stores it beside the data.
GroupData groupData(const UniversePixels &group)
{
    GroupData data;
    data.universe = group.universe;
    data.channelsPerPixel = group.channelsPerPixel;
    data.channelsPerUniverse = group.channelsPerUniverse;
    data.reservedFlag = group.reservedFlag;
    data.colourOrder = group.colourOrder;
    data.whiteFirst = group.whiteFirst;
    data.pixels.reserve(group.pixels.size());
    for (const Pixel *pixel : group.pixels)
        data.pixels.append(restingData(pixel));
    return data;
}

// Replaces the touched universes as a whole, without comparing old and new. A touched universe
// absent from the plan loses its group, and a planned one that is not touched is ignored. Pointers
// to pixels in touched universes are dead afterwards, even where a pixel looks the same as before.
RegroupRecord regroup(PixelBundle &bundle, const QMap<int, GroupData> &groups,
                      const QSet<int> &touched)
{
    QList<int> universes = touched.values();
    // A set has no fixed order; sorting makes the record's order depend on the universes alone.
    std::sort(universes.begin(), universes.end());
    RegroupRecord record;
    for (int universe : qAsConst(universes)) {
        RegroupRecord::Group before;
        before.universe = universe;
        const auto live = bundle.groups().constFind(universe);
        if (live != bundle.groups().cend()) {
            before.exists = true;
            before.data = groupData(*live);
            before.firstChannel = live->firstChannel;
        }
        record.before.append(before);

        RegroupRecord::Group after;
        after.universe = universe;
        const auto planned = groups.constFind(universe);
        if (planned != groups.cend()) {
            after.exists = true;
            after.data = *planned;
            // A plan is made from the patch as it stood, maybe dimmed by a selection.
            for (PixelData &pixel : after.data.pixels) {
                pixel.color.setAlpha(255);
                pixel.selected = false;
            }
            // Numbering starts at the first planned pixel's channel: 12 gives 12, a negative
            // channel gives 0, and so does an empty group.
            after.firstChannel
                    = planned->pixels.isEmpty() ? 0 : std::max(0, planned->pixels.first().channel);
        }
        record.after.append(after);
    }
    // The edit itself runs through the replay code, so a later redo repeats exactly these steps.
    applyRegroup(bundle, record, true);
    return record;
}

void applyRegroup(PixelBundle &bundle, const RegroupRecord &record, bool forward)
{
    const QVector<RegroupRecord::Group> &target = forward ? record.after : record.before;
    QMap<int, UniversePixels> &groups = bundle.groups();
    QVector<Pixel *> doomed;
    // All the old pixels are gathered first, so that one deletion covers every group before any
    // new pixel is made.
    for (const RegroupRecord::Group &g : target) {
        auto it = groups.find(g.universe);
        if (it == groups.end())
            continue;
        for (Pixel *pixel : qAsConst(it->pixels))
            doomed.append(pixel);
        it->pixels.clear();
    }
    deleteDetached(bundle, doomed);

    for (const RegroupRecord::Group &g : target) {
        if (!g.exists) {
            // Its pixels were deleted above, so none is left pointing into the group.
            groups.remove(g.universe);
            continue;
        }
        auto it = groups.find(g.universe);
        if (it == groups.end())
            it = groups.insert(g.universe, UniversePixels());
        it->universe = g.data.universe;
        it->channelsPerPixel = g.data.channelsPerPixel;
        it->channelsPerUniverse = g.data.channelsPerUniverse;
        it->reservedFlag = g.data.reservedFlag;
        it->colourOrder = g.data.colourOrder;
        it->whiteFirst = g.data.whiteFirst;
        it->firstChannel = g.firstChannel;
        it->pixels.reserve(g.data.pixels.size());
        for (const PixelData &data : g.data.pixels)
            it->pixels.append(makePixel(bundle, data, *it));
    }
    bundle.reportAdopted();
    bundle.markDirty();
}

// Brings the live pixels to the state the records store: unselected and fully opaque.
void settle(PixelBundle &bundle)
{
    bundle.clearSelection();
    bundle.setPixelsOpacity(1.0);
}

} // namespace PixelEdits
