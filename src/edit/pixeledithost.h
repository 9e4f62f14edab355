#pragma once

class PixelBundle;

// What the pixel managers need of the layer they edit: its pixels, and pointer tracking while
// an outline follows the pointer. The patch map implements it; the managers know nothing else
// of the map.
class PixelEditHost
{
public:
    virtual ~PixelEditHost();

    virtual PixelBundle *editedBundle() = 0;
    // Hover events reach the managers only while tracking is on.
    virtual void setPointerTracking(bool on) = 0;
    // A locked layer takes no edit of its pixels; the dispatcher asks before every one.
    virtual bool isEditLocked() const { return false; }
    // Called when an edit was refused because the layer is locked, to tell the user.
    virtual void editRefusedLocked() { }
};
