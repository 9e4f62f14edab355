#pragma once

struct DrawRecord;
struct DeleteRecord;
struct MoveRecord;

// Where a bundle's finished edits go to be kept for undo: implemented by the patch map, which
// makes them steps of the patch's history, and handed to its bundle (PixelBundle::setJournal).
class PixelJournal
{
public:
    virtual ~PixelJournal();

    virtual void pixelsDrawn(const DrawRecord &record) = 0;
    virtual void pixelsDeleted(const DeleteRecord &record) = 0;
    virtual void pixelsMoved(const MoveRecord &record) = 0;
};
