#pragma once

// Implemented by the item that pixels are children of (the patch map): told whenever one of
// its pixels is created, destroyed, moved, recoloured, readdressed or (un)selected, so that
// it can redraw them at the next frame.
class PixelHost
{
public:
    virtual ~PixelHost();

    virtual void pixelsChanged() = 0;
};
