/*
 * Builds the line that the data follows through a map's pixels, one run per universe group, by
 * dropping unaddressed stops and sorting the rest by channel.
 */
#include "core/wiringrun.h"

#include "core/patchdata.h"

#include <algorithm>
#include <utility>

WiringRun WiringRun::through(int universe, QVector<Stop> stops)
{
    stops.erase(
            std::remove_if(stops.begin(), stops.end(), [](const Stop &s) { return s.channel < 0; }),
            stops.end());
    // Stability matters for stacked pixels: stops sharing a channel stay in the order they were
    // listed.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop &a, const Stop &b) { return a.channel < b.channel; });
    WiringRun run;
    run.universe = universe;
    run.path.reserve(stops.size());
    for (const Stop &stop : qAsConst(stops))
        run.path.append(stop.centre);
    return run;
}

QVector<WiringRun> WiringRun::ofMap(const MapData &map, double pixelSize)
{
    QVector<WiringRun> runs;
    // A pixel's position is its top-left corner: at (10, 20) with size 4 its centre is (12, 22).
    const QPointF half(pixelSize / 2, pixelSize / 2);
    QVector<Stop> stops;
    for (auto it = map.groups.cbegin(); it != map.groups.cend(); ++it) {
        // The vector was moved from in the previous round, so it is emptied before reuse.
        stops.clear();
        stops.reserve(it->pixels.size());
        for (const PixelData &pixel : it->pixels)
            stops.append({pixel.position + half, pixel.channel});
        WiringRun run = through(it.key(), std::move(stops));
        if (!run.isEmpty())
            runs.append(run);
    }
    return runs;
}
