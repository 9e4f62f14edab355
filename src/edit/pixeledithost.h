#pragma once

#include <QString>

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

    // A new layer of this one's size and grid at the lowest free z index, for a placement that
    // spans layers; null when none can be made.
    virtual PixelBundle *addLayerLikeThis() { return nullptr; }
    // The edits between the two calls, on any layer, are taken back by one undo.
    virtual void beginCompoundEdit(const QString &) { }
    virtual void endCompoundEdit() { }
};
