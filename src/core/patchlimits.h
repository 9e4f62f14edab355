#pragma once

// The values the editor can place and address. A patch file holding anything outside them is
// refused when read, so no arithmetic on a stored value can leave the range of an int.
namespace PatchLimits {

// Positions and map sizes lie within this many units of the origin: their grid cells and any
// difference of two of them stay far inside an int.
constexpr double MAX_COORDINATE = 1073741824.0; // 2^30

// Maps are stacked with the value 100 - z above the patch area and its watermark (stacking
// 0), so z runs from 0 to 99.
constexpr int MIN_Z = 0;
constexpr int MAX_Z = 99;
constexpr int stackingValue(int z)
{
    return 100 - z;
}

// Channels of a DMX universe, 0 to 511.
constexpr int DMX_CHANNELS = 512;
// The largest universe Art-Net can carry.
constexpr int MAX_UNIVERSE = 32767;

// The automatic universe counter stays below this, far from the end of an int, so moving it
// on can never overflow.
constexpr int MAX_UNIVERSE_COUNTER = 1 << 30;

// The longest layer name, in UTF-16 code units; a longer one is cut there.
constexpr int MAX_LAYER_NAME_LENGTH = 256; // as the patch file reads it

// The most pixels a patch may hold when read from a file; beyond it the editor could not
// show them in any useful time.
constexpr int MAX_PIXELS = 4000000;

} // namespace PatchLimits
