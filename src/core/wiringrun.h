#pragma once

#include <QPointF>
#include <QVector>

struct MapData;

// How the data runs through the pixels of one universe on one map: their centres in channel
// order. A pixel without a channel is on no wire. The editor's wiring overlay and the printed
// wiring sheet both draw these runs, so that both show the same order.
class WiringRun
{
public:
    struct Stop
    {
        QPointF centre;
        int channel = -1;
    };

    int universe = -1;
    QVector<QPointF> path; // pixel centres in channel order

    bool isEmpty() const { return path.isEmpty(); }

    // The run through the stops in channel order; stops on one channel keep their order, and
    // unaddressed ones (channel below 0) are left out. A group is in channel order as the
    // editor keeps it, but a file from elsewhere may list its pixels in any order.
    static WiringRun through(int universe, QVector<Stop> stops);
    // The run of every universe group of the map, in universe order; a group without an
    // addressed pixel has none. pixelSize is the side of a pixel's square.
    static QVector<WiringRun> ofMap(const MapData &map, double pixelSize);
};
