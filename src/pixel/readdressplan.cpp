/*
 * Computes new channel numbers on copies of the groups, so the patch stays as it was until
 * applyTo. Both builders check the selection first, then split the pixels into placed ones with
 * new addresses and kept ones outside the selection. These two lists go to checkClashes, and m_ok
 * is set only once that passes. Members name pixels by universe and index, so a plan fits the
 * patch it was worked out from and no later state of it.
 */
#include "pixel/readdressplan.h"

#include "core/gridhelpers.h"
#include "core/patchlimits.h"
#include "core/pixeladdress.h"
#include "core/universenumbering.h"
#include "shape/drawtrackinterface.h"

#include <QHash>
#include <QPainterPath>

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

// The universe fills the high 32 bits and the index the low 32. Going through quint32 keeps a
// negative value from spreading its sign into the other half. Universe 2, index 5 gives
// 0x0000000200000005.
quint64 memberKey(int universe, int index)
{
    return (quint64(quint32(universe)) << 32) | quint32(index);
}

// Packed like memberKey; the two kinds of key must not share a container, as index 3 and channel 3
// would look the same.
quint64 channelKey(int universe, int channel)
{
    return (quint64(quint32(universe)) << 32) | quint32(channel);
}

// A negative channel count gives capacity 0, where no pixel fits.
int capacityOf(const GroupData &group)
{
    return std::clamp(group.channelsPerUniverse, 0, PatchLimits::DMX_CHANNELS);
}

// Who holds a channel, for the message naming a clash.
struct Holder
{
    int z = 0;
    QPoint cell;
};

// The group of the map a pixel lands in, as the plan has made it so far: the remainder of a
// group the selection leaves, a group the map has, or a new one.
GroupData &landingGroup(QMap<int, GroupData> &work, const MapData &map, int universe,
                        const PixelType &type)
{
    // The entry in work must win: the map's own group still holds the selected pixels at their old
    // channels.
    auto it = work.find(universe);
    if (it != work.end())
        return *it;
    // A group copied here holds no selected pixel, since readdress puts every universe of the
    // selection into work beforehand.
    const auto existing = map.groups.constFind(universe);
    if (existing != map.groups.cend())
        return *work.insert(universe, *existing);
    // The colour order stays at its default here; readdress sets it after placing.
    GroupData fresh;
    fresh.universe = universe;
    fresh.channelsPerPixel = type.channelsPerPixel;
    fresh.channelsPerUniverse = PatchLimits::DMX_CHANNELS;
    return *work.insert(universe, fresh);
}

} // namespace

// m_ok keeps its default of false, which makes applyTo do nothing.
ReaddressPlan ReaddressPlan::refused(const QString &reason)
{
    ReaddressPlan plan;
    plan.m_refusal = reason;
    return plan;
}

// Every member must name an existing pixel, as the lookups here are unchecked; readdress verifies
// that before it calls. The result is a permutation of 0 to size - 1.
QVector<int> ReaddressPlan::orderOf(const MapData &map, const QVector<Member> &selection,
                                    Order order, int direction)
{
    const auto pixelOf = [&map](const Member &m) -> const PixelData & {
        return map.groups.find(m.universe)->pixels.at(m.index);
    };
    QVector<int> wiring(selection.size());
    std::iota(wiring.begin(), wiring.end(), 0);
    // Sorts indexes, not members: channels 6, 0, 3 in one universe give 1, 2, 0. The index in the
    // group settles ties between pixels on the same channel.
    std::stable_sort(wiring.begin(), wiring.end(), [&](int a, int b) {
        const PixelData &pa = pixelOf(selection.at(a));
        const PixelData &pb = pixelOf(selection.at(b));
        return std::make_tuple(selection.at(a).universe, pa.channel, selection.at(a).index)
                < std::make_tuple(selection.at(b).universe, pb.channel, selection.at(b).index);
    });
    if (order == Order::Wiring)
        return wiring;
    if (order == Order::Reversed) {
        std::reverse(wiring.begin(), wiring.end());
        return wiring;
    }

    // The track runs over a small square around each selected pixel's grid corner: the area
    // tracks take exactly those corners, in their own order.
    QPainterPath cells;
    cells.setFillRule(Qt::WindingFill);
    // Pixels that share a cell add one square between them.
    QSet<QPoint> seen;
    for (const Member &m : selection) {
        const QPointF corner = snapDown(pixelOf(m).position);
        if (seen.contains(gridIndex(corner)))
            continue;
        seen.insert(gridIndex(corner));
        // A quarter pitch to each side puts the corner in the middle of its square instead of on
        // an edge, and leaves a gap to the square one pitch away.
        cells.addRect(QRectF(corner - QPointF(GRID_PITCH / 4, GRID_PITCH / 4),
                             QSizeF(GRID_PITCH / 2, GRID_PITCH / 2)));
    }
    QHash<QPoint, int> rank;
    // Receives a pointer to cells, which is declared earlier and therefore outlives the track.
    const std::unique_ptr<DrawTrackInterface> track = DrawTrackInterface::create(direction, &cells);
    for (std::optional<QPointF> p = track->next(); p; p = track->next()) {
        const QPoint cell = gridIndex(*p);
        // A cell the track meets again keeps the rank of its first visit.
        if (!rank.contains(cell))
            rank.insert(cell, rank.size());
    }
    // The inverse of wiring: 1, 2, 0 becomes 2, 0, 1, so pixel 0 comes last in wiring order.
    QVector<int> place(selection.size());
    for (int i = 0; i < wiring.size(); ++i)
        place[wiring.at(i)] = i;
    QVector<int> tracked = wiring;
    std::stable_sort(tracked.begin(), tracked.end(), [&](int a, int b) {
        // A cell the track did not reach ranks last, so its pixels are still numbered. Pixels of
        // equal rank follow their wiring order.
        const int ra = rank.value(gridIndex(snapDown(pixelOf(selection.at(a)).position)),
                                  std::numeric_limits<int>::max());
        const int rb = rank.value(gridIndex(snapDown(pixelOf(selection.at(b)).position)),
                                  std::numeric_limits<int>::max());
        return std::make_pair(ra, place.at(a)) < std::make_pair(rb, place.at(b));
    });
    return tracked;
}

// Takes the selection out of its groups, closes up what remains, places the pixels one by one,
// then merges and checks the result. An error on the way returns a refusal in place of the
// half-built plan.
ReaddressPlan ReaddressPlan::readdress(const PatchData &patch, const Request &request)
{
    const auto mapIt = patch.maps.constFind(request.z);
    if (mapIt == patch.maps.cend())
        return refused(tr("There is no layer %1.").arg(request.z));
    const MapData &map = *mapIt;
    if (request.selection.isEmpty())
        return refused(tr("Select the pixels to re-address first."));
    QSet<quint64> selected;
    for (const Member &m : request.selection) {
        // This bounds check is what allows the unchecked at() calls in orderOf and in the placing
        // loop.
        const auto g = map.groups.constFind(m.universe);
        if (g == map.groups.cend() || m.index < 0 || m.index >= g->pixels.size())
            return refused(
                    tr("The selection holds a pixel layer %1 does not have.").arg(request.z));
        selected.insert(memberKey(m.universe, m.index));
    }
    // The set swallows duplicates, so a smaller size means a member came twice.
    if (selected.size() != request.selection.size())
        return refused(tr("The selection names a pixel twice."));
    const PixelType &type = request.type;
    if (!PixelType::isValidChannelCount(type.channelsPerPixel))
        return refused(tr("A pixel has 1, 3 or 4 channels, not %1.").arg(type.channelsPerPixel));
    if (request.universe < 0 || request.universe > PatchLimits::MAX_UNIVERSE)
        return refused(tr("The universe must lie between %1 and %2.")
                               .arg(UniverseNumbering::shown(0))
                               .arg(UniverseNumbering::shown(PatchLimits::MAX_UNIVERSE)));
    // Tests the start channel alone. Three channels from 510 pass here and are refused in the
    // placing loop, as 510 + 3 exceeds 512.
    if (request.channel < 0 || request.channel >= PatchLimits::DMX_CHANNELS)
        return refused(tr("The channel must lie between 0 and 511."));

    const QVector<int> order = orderOf(map, request.selection, request.order, request.direction);

    // What stays of the groups the selection leaves, renumbered from their first channel.
    ReaddressPlan plan;
    plan.m_z = request.z;
    QMap<int, GroupData> work;
    // Source universes count as touched even if no pixel lands there again, so that applyTo can
    // drop a group left empty.
    for (const Member &m : request.selection)
        plan.m_touched.insert(m.universe);
    for (int universe : qAsConst(plan.m_touched)) {
        const GroupData &source = map.groups.value(universe);
        GroupData rest = source;
        rest.pixels.clear();
        // Taken from the first pixel even if that one is selected, so the remainder moves up to
        // the group's old start.
        const int first = source.pixels.isEmpty() ? 0 : std::max(0, source.pixels.first().channel);
        for (int i = 0; i < source.pixels.size(); ++i) {
            if (selected.contains(memberKey(universe, i)))
                continue;
            PixelData kept = source.pixels.at(i);
            // Uses the size before appending. With three-channel pixels at 0, 3, 6, 9 and the
            // second one selected, the others get 0, 3, 6.
            kept.channel = first + rest.pixels.size() * source.channelsPerPixel;
            rest.pixels.append(kept);
        }
        // An empty remainder goes in too: landingGroup then finds the group's own capacity, and
        // without pixels its old width blocks nothing.
        work.insert(universe, rest);
    }

    // The selection from the start on, universe after universe.
    QMap<int, int> placedIn; // by universe: pixels of the selection it received
    QVector<PixelData> placed;
    int universe = request.universe;
    int channel = request.channel;
    for (int k = 0; k < order.size(); ++k) {
        const Member &m = request.selection.at(order.at(k));
        // Tries the same pixel again in the next universe until it fits, because each group has
        // its own capacity. With capacity 512 and three channels, a pixel at 507 still fits; the
        // next would need 510 to 512 and moves to channel 0 of the following universe.
        for (;;) {
            GroupData &target = landingGroup(work, map, universe, type);
            const int capacity = capacityOf(target);
            // Checked until the universe receives its first selected pixel. The group's width is
            // updated after the loop, so an emptied three-channel group taking one-channel pixels
            // would otherwise refuse the second of them.
            if (!placedIn.contains(universe) && !target.pixels.isEmpty()
                && target.channelsPerPixel != type.channelsPerPixel)
                return refused(tr("%1 on layer %2 holds %3-channel pixels, not %4-channel ones.")
                                       .arg(UniverseNumbering::text(universe))
                                       .arg(request.z)
                                       .arg(target.channelsPerPixel)
                                       .arg(type.channelsPerPixel));
            if (channel + type.channelsPerPixel <= capacity)
                break;
            // The start address is kept or refused, never shifted. A pixel that does not fit at
            // channel 0 either ends the plan instead of skipping over the universe.
            if (k == 0 || channel == 0) {
                if (capacity < PatchLimits::DMX_CHANNELS)
                    return refused(tr("%1 C%2 runs past the capacity of %1 (C0 to C%3).")
                                           .arg(UniverseNumbering::text(universe))
                                           .arg(channel)
                                           .arg(capacity - 1));
                return refused(tr("%1 C%2 runs past channel 511.")
                                       .arg(UniverseNumbering::text(universe))
                                       .arg(channel));
            }
            if (universe >= PatchLimits::MAX_UNIVERSE)
                return refused(tr("The pixels run past universe %1.")
                                       .arg(UniverseNumbering::shown(PatchLimits::MAX_UNIVERSE)));
            ++universe;
            channel = 0;
        }
        GroupData &target = work[universe];
        // Read from the original map, because the groups in work no longer hold the pixel at its
        // old index.
        PixelData pixel = map.groups.value(m.universe).pixels.at(m.index);
        pixel.universe = universe;
        pixel.channel = channel;
        pixel.channelsPerPixel = type.channelsPerPixel;
        pixel.color = PixelAddress(universe, channel).universeColor();
        pixel.selected = false;
        // Placed pixels collect behind the remainder; the split into kept pixels below counts on
        // that.
        target.pixels.append(pixel);
        placed.append(pixel);
        ++placedIn[universe];
        plan.m_touched.insert(universe);
        if (k == 0) {
            plan.m_firstUniverse = universe;
            plan.m_firstChannel = channel;
        }
        plan.m_lastUniverse = universe;
        plan.m_lastChannel = channel;
        channel += type.channelsPerPixel;
    }

    QVector<PixelData> kept;
    // Cuts the placed pixels off the tail: 10 pixels with 4 placed leave the first 6. This must
    // happen before the sort, which mixes the two parts.
    for (auto it = work.cbegin(); it != work.cend(); ++it)
        kept += it->pixels.mid(0, it->pixels.size() - placedIn.value(it.key()));
    for (auto it = placedIn.cbegin(); it != placedIn.cend(); ++it) {
        GroupData &target = work[it.key()];
        // Pixels already in the group have this width too, as checked in the loop, but they also
        // take on the type's colour order.
        target.channelsPerPixel = type.channelsPerPixel;
        target.colourOrder = type.colourOrder;
        target.whiteFirst = type.whiteFirst;
        // Restores channel order: a remainder at 0, 3, 60 followed by placed pixels at 30, 33
        // becomes 0, 3, 30, 33, 60.
        std::stable_sort(
                target.pixels.begin(), target.pixels.end(),
                [](const PixelData &a, const PixelData &b) { return a.channel < b.channel; });
    }
    for (auto it = work.cbegin(); it != work.cend(); ++it) {
        // An empty group is left out but its universe stays in m_touched, which together mean
        // removal.
        if (!it->pixels.isEmpty())
            plan.m_groups.insert(it.key(), *it);
    }
    plan.m_pixelCount = order.size();
    // On a clash the plan already carries its refusal and m_ok is still false.
    if (!plan.checkClashes(patch, placed, kept))
        return plan;
    plan.m_ok = true;
    return plan;
}

// Exchanges pixels between the list positions and channels the selection already occupies,
// separately in each universe, so unselected pixels keep both.
ReaddressPlan ReaddressPlan::reverse(const PatchData &patch, int z,
                                     const QVector<Member> &selection)
{
    const auto mapIt = patch.maps.constFind(z);
    if (mapIt == patch.maps.cend())
        return refused(tr("There is no layer %1.").arg(z));
    if (selection.isEmpty())
        return refused(tr("Select the pixels to reverse first."));
    const MapData &map = *mapIt;
    QMap<int, QVector<int>> indexes; // by universe, ascending
    QSet<quint64> selected;
    for (const Member &m : selection) {
        const auto g = map.groups.constFind(m.universe);
        if (g == map.groups.cend() || m.index < 0 || m.index >= g->pixels.size())
            return refused(tr("The selection holds a pixel layer %1 does not have.").arg(z));
        if (selected.contains(memberKey(m.universe, m.index)))
            return refused(tr("The selection names a pixel twice."));
        selected.insert(memberKey(m.universe, m.index));
        indexes[m.universe].append(m.index);
    }

    ReaddressPlan plan;
    plan.m_z = z;
    QVector<PixelData> placed;
    QVector<PixelData> kept;
    for (auto it = indexes.begin(); it != indexes.end(); ++it) {
        QVector<int> &places = *it;
        // Ascending order pairs the first place with the last, and the binary search below depends
        // on it.
        std::sort(places.begin(), places.end());
        const GroupData &source = map.groups.value(it.key());
        GroupData turned = source;
        const int capacity = capacityOf(source);
        for (int j = 0; j < places.size(); ++j) {
            // Reads from source while writing to turned, so no pixel is picked up after it was
            // moved. With places 1, 2, 4 at channels 3, 6, 12, pixel 4 goes to channel 3, pixel 2
            // stays and pixel 1 goes to channel 12.
            PixelData pixel = source.pixels.at(places.at(places.size() - 1 - j));
            pixel.channel = source.pixels.at(places.at(j)).channel;
            pixel.selected = false;
            // The channels are taken over as they stand and may lie beyond a capacity smaller than
            // the pixels need.
            if (pixel.channel < 0 || pixel.channel + pixel.channelsPerPixel > capacity)
                return refused(pixel.channel + pixel.channelsPerPixel > PatchLimits::DMX_CHANNELS
                                       ? tr("%1 C%2 runs past channel 511.")
                                                 .arg(UniverseNumbering::text(it.key()))
                                                 .arg(pixel.channel)
                                       : tr("%1 C%2 runs past the capacity of %1 (C0 to C%3).")
                                                 .arg(UniverseNumbering::text(it.key()))
                                                 .arg(pixel.channel)
                                                 .arg(capacity - 1));
            turned.pixels[places.at(j)] = pixel;
            placed.append(pixel);
            // -1 marks the first address as not yet set. The map runs by ascending universe, so
            // this is the lowest one.
            if (plan.m_firstUniverse < 0) {
                plan.m_firstUniverse = it.key();
                plan.m_firstChannel = pixel.channel;
            }
            plan.m_lastUniverse = it.key();
            plan.m_lastChannel = pixel.channel;
        }
        for (int i = 0; i < source.pixels.size(); ++i) {
            if (!std::binary_search(places.cbegin(), places.cend(), i))
                kept.append(source.pixels.at(i));
        }
        plan.m_touched.insert(it.key());
        plan.m_groups.insert(it.key(), turned);
    }
    plan.m_pixelCount = selection.size();
    if (!plan.checkClashes(patch, placed, kept))
        return plan;
    plan.m_ok = true;
    return plan;
}

// Fills a table of held channels, then looks up every channel of the placed pixels; the first hit
// becomes the refusal.
bool ReaddressPlan::checkClashes(const PatchData &patch, const QVector<PixelData> &placed,
                                 const QVector<PixelData> &kept)
{
    // Every channel of the plan's universes held by a pixel outside the selection: on the other
    // maps as they are, on this map as the plan leaves it.
    QHash<quint64, Holder> held;
    const auto hold = [this, &held](int z, const PixelData &pixel) {
        // Universes outside the plan are left out, since no placed pixel lands there.
        if (pixel.channel < 0 || !m_touched.contains(pixel.universe))
            return;
        // A pixel with a channel count of 0 still holds its own channel. If several pixels hold
        // one channel, the last inserted is named, which favours this map's pixels as they come
        // last.
        for (int c = 0; c < std::max(1, pixel.channelsPerPixel); ++c)
            held.insert(channelKey(pixel.universe, pixel.channel + c),
                        Holder {z, gridIndex(pixel.position)});
    };
    for (auto map = patch.maps.cbegin(); map != patch.maps.cend(); ++map) {
        // On the plan's own map the selected pixels still sit at their old channels and would
        // clash with their new places; kept stands in for that map.
        if (map.key() == m_z)
            continue;
        for (const GroupData &g : map->groups) {
            for (const PixelData &pixel : g.pixels)
                hold(map.key(), pixel);
        }
    }
    for (const PixelData &pixel : kept)
        hold(m_z, pixel);
    for (const PixelData &pixel : placed) {
        // A three-channel pixel at 6 looks up 6, 7 and 8, so a partial overlap counts as well.
        for (int c = 0; c < pixel.channelsPerPixel; ++c) {
            const auto h = held.constFind(channelKey(pixel.universe, pixel.channel + c));
            if (h == held.cend())
                continue;
            m_refusal = tr("%1 C%2 is already used on layer %3 (column %4, row %5).")
                                .arg(UniverseNumbering::text(pixel.universe))
                                .arg(pixel.channel + c)
                                .arg(h->z)
                                .arg(h->cell.x())
                                .arg(h->cell.y());
            // m_touched stays filled, so without its m_ok test applyTo would remove every touched
            // group.
            m_groups.clear();
            return false;
        }
    }
    return true;
}

void ReaddressPlan::applyTo(PatchData &patch) const
{
    if (!m_ok)
        return;
    // A patch without this layer is left alone instead of gaining an empty one.
    auto map = patch.maps.find(m_z);
    if (map == patch.maps.end())
        return;
    // Runs over the touched universes, not the planned groups, as only the former name the groups
    // to be removed.
    for (int universe : m_touched) {
        const auto planned = m_groups.constFind(universe);
        if (planned == m_groups.cend())
            map->groups.remove(universe);
        else
            map->groups.insert(universe, *planned);
    }
}
