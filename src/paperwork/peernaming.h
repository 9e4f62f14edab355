#pragma once

#include "core/patchdata.h"

#include <QString>

// What the peers' files call a layer and in which order a pixel takes its colours, in one place
// for every export.
namespace PeerNaming {

// The order of a group's colour channels as the peers spell it: "RGB", "GRB", for a strip of
// four channels "RGBW" or "WRGB", and "W" for a single colour.
QString colourOrder(const MapData &map, const GroupData &group);
// The layer's name as the user gave it, "Layer 2" for one without.
QString layerName(const MapData &map);
// The layer's name made safe as part of a file name on every desktop.
QString fileNamePart(const QString &text);

} // namespace PeerNaming
