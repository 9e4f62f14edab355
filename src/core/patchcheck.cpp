#include "core/patchcheck.h"

#include "core/gridhelpers.h"
#include "core/patchdata.h"
#include "core/patchlimits.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The last channel a pixel occupies, without overflow for any stored value.
qint64 lastChannelOf(const PixelData &pixel)
{
    // A channel count below one is taken as one: a pixel at channel 9 ends at 11 with 3 channels
    // and at 9 with 0.
    return qint64(pixel.channel) + qMax(1, pixel.channelsPerPixel) - 1;
}

int groupCapacity(const GroupData &group)
{
    return std::clamp(group.channelsPerUniverse, 0, PatchLimits::DMX_CHANNELS);
}

// Both containers are QMaps, so the visits come in rising z and, within a map, in rising universe
// key. The searches rely on this for the order of their lists and for which map counts as the
// first.
template<typename Visit>
void forEachGroup(const PatchData &patch, Visit visit)
{
    for (auto map = patch.maps.cbegin(); map != patch.maps.cend(); ++map) {
        for (auto group = map->groups.cbegin(); group != map->groups.cend(); ++group)
            visit(map.key(), group.key(), group.value());
    }
}

// Which map first used each channel of each universe, and whether a pixel of another map uses
// it too: such a channel is shared. Unaddressed pixels (channel -1) occupy no channel.
class ChannelUses
{
public:
    // Marks the pixel's channels as used by map z; returns whether that made one shared.
    bool markUsed(int z, const PixelData &pixel)
    {
        if (pixel.channel < 0)
            return false;
        Channels &table = channelsOf(pixel.universe);
        const auto [first, last] = range(pixel);
        bool shared = false;
        for (qint64 channel = first; channel <= last; ++channel) {
            ChannelUse &use = table[size_t(channel)];
            if (!use.used) {
                use.used = true;
                use.firstZ = z;
            } else if (use.firstZ != z) {
                use.shared = true;
                shared = true;
            }
        }
        return shared;
    }

    bool touchesShared(const PixelData &pixel)
    {
        if (pixel.channel < 0)
            return false;
        const Channels &table = channelsOf(pixel.universe);
        const auto [first, last] = range(pixel);
        for (qint64 channel = first; channel <= last; ++channel) {
            if (table[size_t(channel)].shared)
                return true;
        }
        return false;
    }

private:
    struct ChannelUse
    {
        int firstZ = 0;
        bool used = false;
        bool shared = false;
    };
    using Channels = std::vector<ChannelUse>;

    static std::pair<qint64, qint64> range(const PixelData &pixel)
    {
        return std::make_pair(qint64(pixel.channel),
                              qMin<qint64>(lastChannelOf(pixel), PatchLimits::DMX_CHANNELS - 1));
    }

    // Pixels come group by group, so the universe asked for is mostly the last one.
    Channels &channelsOf(int universe)
    {
        if (!m_last || m_lastUniverse != universe) {
            auto it = m_uses.find(universe);
            if (it == m_uses.end())
                it = m_uses.insert(universe, Channels(PatchLimits::DMX_CHANNELS));
            m_last = &it.value();
            m_lastUniverse = universe;
        }
        return *m_last;
    }

    QHash<int, Channels> m_uses;
    Channels *m_last = nullptr;
    int m_lastUniverse = 0;
};

} // namespace

PatchCheck::PatchCheck(const PatchData &patch)
{
    summarise(patch);
    findSharedAddresses(patch);
    findStackedPixels(patch);
    findOverCapacity(patch);
    findGaps(patch);
    // The shared addresses arrive by universe rather than by map, so they need this: universe 1
    // shared from map 2 on and universe 5 shared from map 0 on end up with 5 ahead of 1. Kinds
    // rank by their place in the enumeration.
    std::stable_sort(m_warnings.begin(), m_warnings.end(),
                     [](const AddressWarning &a, const AddressWarning &b) {
                         if (a.kind != b.kind)
                             return a.kind < b.kind;
                         if (a.z != b.z)
                             return a.z < b.z;
                         return a.universe < b.universe;
                     });
}

bool PatchCheck::hasConflicts() const
{
    return std::any_of(m_warnings.cbegin(), m_warnings.cend(),
                       [](const AddressWarning &w) { return w.isConflict(); });
}

QString PatchCheck::kindName(AddressWarning::Kind kind)
{
    switch (kind) {
    case AddressWarning::SharedAddress:
        return QStringLiteral("shared-address");
    case AddressWarning::StackedPixels:
        return QStringLiteral("stacked-pixels");
    case AddressWarning::OverCapacity:
        return QStringLiteral("over-capacity");
    case AddressWarning::ChannelGap:
        return QStringLiteral("channel-gap");
    }
    return QString();
}

// Empty groups get no row: they hold no address a controller would see.
void PatchCheck::summarise(const PatchData &patch)
{
    m_mapCount = patch.maps.size();
    QSet<int> universes;
    forEachGroup(patch, [&](int z, int universe, const GroupData &group) {
        if (group.pixels.isEmpty())
            return;
        UniverseSummary row;
        row.z = z;
        row.universe = universe;
        row.pixelCount = group.pixels.size();
        row.capacity = groupCapacity(group);
        qint64 first = INT_MAX;
        qint64 last = -1;
        for (const PixelData &pixel : group.pixels) {
            first = qMin<qint64>(first, pixel.channel);
            last = qMax(last, lastChannelOf(pixel));
        }
        row.firstChannel = int(qBound<qint64>(INT_MIN, first, INT_MAX));
        row.lastChannel = int(qBound<qint64>(INT_MIN, last, INT_MAX));
        // The first free channel is last + 1: with a capacity of 512 and a last channel of 509,
        // 512 - 510 leaves 2. Holes below the last channel are not counted, and a group past its
        // capacity gives 0.
        row.freeChannels = int(qMax<qint64>(0, row.capacity - (last + 1)));
        m_universes.append(row);
        m_pixelCount += row.pixelCount;
        // A universe used on three maps has three rows but counts once.
        universes.insert(universe);
    });
    m_universeCount = universes.size();
}

// Every channel of a universe remembers the first map that uses it and whether another map
// does too; the pixels on such a channel are driven for all of them at once. Two passes over
// the pixels with one table of 512 entries per universe keep this linear: the panel runs it
// after every edit of patches of tens of thousands of pixels.
void PatchCheck::findSharedAddresses(const PatchData &patch)
{
    ChannelUses uses;
    bool anyShared = false;
    forEachGroup(patch, [&](int z, int, const GroupData &group) {
        for (const PixelData &pixel : group.pixels)
            anyShared = uses.markUsed(z, pixel) || anyShared;
    });
    if (!anyShared)
        return;

    // Maps in z order, groups in universe order, pixels in list order: sorted as listed.
    QMap<int, QVector<PatchPixelRef>> sharedByUniverse;
    forEachGroup(patch, [&](int z, int universe, const GroupData &group) {
        for (int i = 0; i < group.pixels.size(); ++i) {
            const PixelData &pixel = group.pixels.at(i);
            if (uses.touchesShared(pixel))
                sharedByUniverse[pixel.universe].append({z, universe, i});
        }
    });
    for (auto it = sharedByUniverse.cbegin(); it != sharedByUniverse.cend(); ++it) {
        AddressWarning warning;
        warning.kind = AddressWarning::SharedAddress;
        warning.universe = it.key();
        warning.pixels = it.value();
        warning.z = warning.pixels.first().z;
        m_warnings.append(warning);
    }
}

// The pixels of a map sorted by their cell; runs of one cell longer than one pixel are stacked.
void PatchCheck::findStackedPixels(const PatchData &patch)
{
    struct Placed
    {
        qint64 column, row;
        PatchPixelRef ref;
    };
    std::vector<Placed> placed;
    for (auto map = patch.maps.cbegin(); map != patch.maps.cend(); ++map) {
        placed.clear();
        for (auto group = map->groups.cbegin(); group != map->groups.cend(); ++group) {
            for (int i = 0; i < group->pixels.size(); ++i) {
                const QPointF p = group->pixels.at(i).position;
                // Infinity and NaN have no cell and cannot be converted to an integer.
                if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                    continue;
                // Rounding down rather than towards zero keeps the cells on either side of the
                // origin apart: at a pitch of 40, x = -10 falls in column -1 and x = 10 in column
                // 0, where truncation would put both in 0.
                placed.push_back({qint64(std::floor(p.x() / GRID_PITCH)),
                                  qint64(std::floor(p.y() / GRID_PITCH)),
                                  {map.key(), group.key(), i}});
            }
        }
        std::sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
            return std::tie(a.column, a.row) < std::tie(b.column, b.row);
        });
        AddressWarning warning;
        warning.kind = AddressWarning::StackedPixels;
        warning.z = map.key();
        warning.universe = -1;
        for (size_t i = 0; i < placed.size();) {
            size_t end = i + 1;
            while (end < placed.size() && placed[end].column == placed[i].column
                   && placed[end].row == placed[i].row)
                ++end;
            if (end - i > 1) {
                for (size_t k = i; k < end; ++k)
                    warning.pixels.append(placed[k].ref);
            }
            i = end;
        }
        if (warning.pixels.isEmpty())
            continue;
        std::sort(warning.pixels.begin(), warning.pixels.end(),
                  [](const PatchPixelRef &a, const PatchPixelRef &b) {
                      return std::tie(a.universe, a.index) < std::tie(b.universe, b.index);
                  });
        m_warnings.append(warning);
    }
}

void PatchCheck::findOverCapacity(const PatchData &patch)
{
    forEachGroup(patch, [&](int z, int universe, const GroupData &group) {
        const int capacity = groupCapacity(group);
        AddressWarning warning;
        warning.kind = AddressWarning::OverCapacity;
        warning.z = z;
        warning.universe = universe;
        for (int i = 0; i < group.pixels.size(); ++i) {
            const PixelData &pixel = group.pixels.at(i);
            // With a capacity of 510, three channels from 507 end at 509 and fit; from 508 they
            // end at 510 and the pixel is listed. An unaddressed pixel is listed as well.
            if (pixel.channel < 0 || lastChannelOf(pixel) >= capacity)
                warning.pixels.append({z, universe, i});
        }
        if (!warning.pixels.isEmpty())
            m_warnings.append(warning);
    });
}

// Within one map's group, the pixels in channel order must follow each other without a hole
// from the first channel; the pixel after each hole is the one listed.
void PatchCheck::findGaps(const PatchData &patch)
{
    forEachGroup(patch, [&](int z, int universe, const GroupData &group) {
        // Indexes are sorted instead of the pixels, so that the references still give places in
        // the group's own list.
        QVector<int> order(group.pixels.size());
        for (int i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&group](int a, int b) {
            return group.pixels.at(a).channel < group.pixels.at(b).channel;
        });
        AddressWarning warning;
        warning.kind = AddressWarning::ChannelGap;
        warning.z = z;
        warning.universe = universe;
        for (int k = 1; k < order.size(); ++k) {
            const PixelData &before = group.pixels.at(order.at(k - 1));
            const PixelData &pixel = group.pixels.at(order.at(k));
            // With three-channel pixels at 0, 3 and 9, the second ends at 5, so 6 would follow on
            // and the pixel at 9 is listed. Overlapping pixels pass, and so does a first pixel
            // that starts above channel 0.
            if (qint64(pixel.channel) > lastChannelOf(before) + 1)
                warning.pixels.append({z, universe, order.at(k)});
        }
        if (!warning.pixels.isEmpty())
            m_warnings.append(warning);
    });
}
