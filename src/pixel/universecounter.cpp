/*
 * Gives the abstract universe counter its out-of-line virtual destructor.
 */
#include "pixel/universecounter.h"

UniverseCounter::~UniverseCounter() = default;
