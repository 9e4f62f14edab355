#pragma once

class PixelBundle;

// The universe that automatic address assignment fills, shared by all patch maps.
class UniverseCounter
{
public:
    virtual ~UniverseCounter();

    virtual int currentUniverse() const = 0;
    // Moves the counter on past a full universe: the current universe becomes universe + 1.
    virtual void advanceUniverse(int universe) = 0;
    // Whether a map other than the one of this bundle holds pixels in the universe. Automatic
    // assignment opens no group there, so that two maps never share addresses by itself. A
    // counter that knows of no other map answers false.
    virtual bool usedByAnotherMap(int universe, const PixelBundle *bundle) const;
};
