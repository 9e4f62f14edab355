#include "core/patchcheck.h"

#include "core/gridhelpers.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

namespace {

constexpr int DMX_CHANNELS = 512;

// The last channel a pixel occupies, without overflow for any stored value.
qint64 lastChannelOf(const PixelData &pixel)
{
    return qint64(pixel.channel) + qMax(1, pixel.channelsPerPixel) - 1;
}

int groupCapacity(const GroupData &group)
{
    return std::clamp(group.channelsPerUniverse, 0, DMX_CHANNELS);
}

template<typename Visit>
void forEachGroup(const PatchData &patch, Visit visit)
{
    for (auto map = patch.maps.cbegin(); map != patch.maps.cend(); ++map) {
        for (auto group = map->groups.cbegin(); group != map->groups.cend(); ++group)
            visit(map.key(), group.key(), group.value());
    }
}

} // namespace

PatchCheck::PatchCheck(const PatchData &patch)
{
    summarise(patch);
    findSharedAddresses(patch);
    findStackedPixels(patch);
    findOverCapacity(patch);
    findGaps(patch);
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
        row.freeChannels = int(qMax<qint64>(0, row.capacity - (last + 1)));
        m_universes.append(row);
        m_pixelCount += row.pixelCount;
        universes.insert(universe);
    });
    m_universeCount = universes.size();
}

// Every channel of a universe remembers the pixels occupying it; a channel held on more than
// one map is driven for all of them at once.
void PatchCheck::findSharedAddresses(const PatchData &patch)
{
    QHash<qint64, QVector<PixelRef>> uses; // universe << 16 | channel
    forEachGroup(patch, [&](int z, int universe, const GroupData &group) {
        for (int i = 0; i < group.pixels.size(); ++i) {
            const PixelData &pixel = group.pixels.at(i);
            const qint64 first = qMax(0, pixel.channel);
            const qint64 last = qMin<qint64>(lastChannelOf(pixel), DMX_CHANNELS - 1);
            for (qint64 channel = first; channel <= last; ++channel)
                uses[(qint64(pixel.universe) << 16) | channel].append({z, universe, i});
        }
    });
    QMap<int, QSet<PixelRef>> sharedByUniverse;
    for (auto it = uses.cbegin(); it != uses.cend(); ++it) {
        const QVector<PixelRef> &list = it.value();
        const bool shared = std::any_of(list.cbegin(), list.cend(),
                                        [&](const PixelRef &p) { return p.z != list.first().z; });
        if (shared) {
            QSet<PixelRef> &pixels = sharedByUniverse[int(it.key() >> 16)];
            for (const PixelRef &pixel : list)
                pixels.insert(pixel);
        }
    }
    for (auto it = sharedByUniverse.cbegin(); it != sharedByUniverse.cend(); ++it) {
        AddressWarning warning;
        warning.kind = AddressWarning::SharedAddress;
        warning.universe = it.key();
        warning.pixels = QVector<PixelRef>(it->cbegin(), it->cend());
        std::sort(warning.pixels.begin(), warning.pixels.end(),
                  [](const PixelRef &a, const PixelRef &b) {
                      return std::tie(a.z, a.universe, a.index)
                              < std::tie(b.z, b.universe, b.index);
                  });
        warning.z = warning.pixels.first().z;
        m_warnings.append(warning);
    }
}

void PatchCheck::findStackedPixels(const PatchData &patch)
{
    for (auto map = patch.maps.cbegin(); map != patch.maps.cend(); ++map) {
        QHash<QPair<qint64, qint64>, QVector<PixelRef>> cells;
        for (auto group = map->groups.cbegin(); group != map->groups.cend(); ++group) {
            for (int i = 0; i < group->pixels.size(); ++i) {
                const QPointF p = group->pixels.at(i).position;
                if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                    continue;
                const QPair<qint64, qint64> cell(qint64(std::floor(p.x() / GRID_PITCH)),
                                                 qint64(std::floor(p.y() / GRID_PITCH)));
                cells[cell].append({map.key(), group.key(), i});
            }
        }
        AddressWarning warning;
        warning.kind = AddressWarning::StackedPixels;
        warning.z = map.key();
        warning.universe = -1;
        for (const QVector<PixelRef> &onCell : qAsConst(cells)) {
            if (onCell.size() > 1)
                warning.pixels += onCell;
        }
        if (!warning.pixels.isEmpty())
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
            if (qint64(pixel.channel) > lastChannelOf(before) + 1)
                warning.pixels.append({z, universe, order.at(k)});
        }
        if (!warning.pixels.isEmpty())
            m_warnings.append(warning);
    });
}
