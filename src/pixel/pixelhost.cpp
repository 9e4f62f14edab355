/*
 * Gives the interface's virtual destructor its one out-of-line definition.
 */
#include "pixel/pixelhost.h"

PixelHost::~PixelHost() = default;
