/*
 * Gives the interface's virtual destructor its out-of-line definition; it releases nothing.
 */
#include "edit/pixeledithost.h"

PixelEditHost::~PixelEditHost() = default;
