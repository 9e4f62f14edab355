#pragma once

#include "pixel/universecounter.h"

// The shared universe counter without a collection behind it.
class FakeUniverseCounter : public UniverseCounter
{
public:
    int currentUniverse() const override { return current; }
    void advanceUniverse(int universe) override { current = universe + 1; }

    int current = 0;
};
