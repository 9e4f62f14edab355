#pragma once

#include "core/patchdata.h"

#include <QString>

// What the peers' files call a layer and in which order a pixel takes its colours. Each has
// one home, so that the exports follow when the patch learns named layers and colour orders.
namespace PeerNaming {

// The order of a group's colour channels as the peers spell it: "RGB", "GRB", "RGBW", ...
QString colourOrder(const MapData &map, const GroupData &group);
// The layer's name for the user: "Layer 2".
QString layerName(const MapData &map);
// The layer's name made safe as part of a file name on every desktop.
QString fileNamePart(const QString &text);

} // namespace PeerNaming
