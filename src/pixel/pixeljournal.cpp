/*
 * Holds the out-of-line definition of the journal interface's virtual destructor.
 */
#include "pixel/pixeljournal.h"

PixelJournal::~PixelJournal() = default;
