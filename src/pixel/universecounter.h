#pragma once

// The universe that automatic address assignment fills, shared by all patch maps.
class UniverseCounter
{
public:
    virtual ~UniverseCounter();

    virtual int currentUniverse() const = 0;
    // Moves the counter on past a full universe: the current universe becomes universe + 1.
    virtual void advanceUniverse(int universe) = 0;
};
