#pragma once

#include "core/drawsettings.h"
#include "core/patchdata.h"
#include "core/patchlimits.h"
#include "pixel/pixelclip.h"

#include <QList>
#include <QPointF>
#include <QSet>
#include <QVector>

#include <functional>

class Pixel;
class PixelBundle;
class UniversePixels;
class QPainterPath;

// What one edit of a map's pixels changed, in plain values, so that the edit can be taken back
// and made again. Each record holds only the pixels the edit touched. Pixels are named by their
// universe and their index in the group: taking back the edits in reverse order puts every
// pixel back where the later edits found it, so these stay valid where pointers would not.
//
// Edits leave the map at rest: nothing selected, every pixel at full opacity. Undoing and
// redoing leave it the same way.

struct PixelRef
{
    int universe = -1;
    int index = -1;
};

// Pixels appended by one outline (or a paste, an array, a duplicated layer), group by group.
struct DrawRecord
{
    enum class Kind { Drawn, Pasted, Arrayed, Duplicated };
    struct Group
    {
        int universe = -1;
        bool existed = false; // false: the outline created the group
        int oldCount = 0;
        int oldFirstChannel = 0;
        int newFirstChannel = 0;
        int channelsPerPixel = 3;
        int channelsPerUniverse = PatchLimits::DMX_CHANNELS;
        bool reservedFlag = false;
        ColourOrder colourOrder = ColourOrder::RGB;
        bool whiteFirst = false;
        QVector<PixelData> appended;
    };
    Kind kind = Kind::Drawn;
    int counterBefore = 0;
    int counterAfter = 0;
    QVector<Group> groups;

    bool isEmpty() const { return groups.isEmpty() && counterBefore == counterAfter; }
    int pixelCount() const;
};

// Pixels deleted at once and the renumbering of the pixels left in their groups.
struct DeleteRecord
{
    enum class Kind { Deleted, Cut };
    struct Renumbered
    {
        int index = -1; // in the group before the deletion
        int oldChannel = -1;
        int newChannel = -1;
    };
    struct Group
    {
        int universe = -1;
        QVector<int> indexes; // ascending, in the group before the deletion
        QVector<PixelData> removed; // in the order of indexes
        QVector<Renumbered> renumbered;
    };
    Kind kind = Kind::Deleted;
    QVector<Group> groups;

    bool isEmpty() const { return groups.isEmpty(); }
    int pixelCount() const;
};

// Pixels carried, mirrored or turned from one place to another.
struct MoveRecord
{
    enum class Kind { Carried, Mirrored, Rotated };
    Kind kind = Kind::Carried;
    QVector<PixelRef> pixels;
    QVector<QPointF> from;
    QVector<QPointF> to;

    bool isEmpty() const { return pixels.isEmpty(); }
};

// Groups replaced whole, as a re-addressing or a reversal of wiring leaves them: each touched
// universe's group before and after (or none, where there is no group on that side).
struct RegroupRecord
{
    struct Group
    {
        int universe = -1;
        bool exists = false;
        GroupData data;
        int firstChannel = 0;
    };
    QVector<Group> before;
    QVector<Group> after;

    bool isEmpty() const { return before.isEmpty() && after.isEmpty(); }
};

namespace PixelEdits {

// The bundle's drawPixels and removePixels, returning what they changed.
DrawRecord draw(PixelBundle &bundle, const QPainterPath &path, const DrawSettings &settings);
// Whatever the function draws on the bundle, recorded as one edit: a drawing of many outlines
// is taken back by one undo.
DrawRecord drawAsOne(PixelBundle &bundle, const std::function<void()> &drawing);
DeleteRecord remove(PixelBundle &bundle, const QList<Pixel *> &pixels);
// placePixels recorded as one edit.
DrawRecord place(PixelBundle &bundle, const QVector<QPointF> &positions,
                 const DrawSettings &settings);
// Sets each pixel's position to the one at its index, recorded as one edit; pixels in no group
// and those that stay where they are are left out of the record.
MoveRecord relocate(const QList<Pixel *> &pixels, const QVector<QPointF> &positions);
// The pixels in wiring order: universe by universe, each in channel order; those in no group
// of the bundle are left out.
QList<Pixel *> inWiringOrder(const PixelBundle &bundle, const QList<Pixel *> &pixels);
// The pixels as the clipboard keeps them, in wiring order.
PixelClip clipOf(const PixelBundle &bundle, const QList<Pixel *> &pixels);
// The pixel's place in its group, or an invalid reference for a pixel in none.
PixelRef refOf(const Pixel *pixel);
Pixel *resolve(PixelBundle &bundle, const PixelRef &ref);

// The universe counter is the caller's to set back and forth.
void undoDraw(PixelBundle &bundle, const DrawRecord &record);
void redoDraw(PixelBundle &bundle, const DrawRecord &record);
void undoDelete(PixelBundle &bundle, const DeleteRecord &record);
void redoDelete(PixelBundle &bundle, const DeleteRecord &record);
void applyMove(PixelBundle &bundle, const MoveRecord &record, bool forward);
// Gives the bundle these groups for the touched universes (a touched universe without one
// loses its group), each numbering on from its first pixel's channel, and returns the record
// of it. The pixels of those groups are made anew: pointers to the old ones go stale.
RegroupRecord regroup(PixelBundle &bundle, const QMap<int, GroupData> &groups,
                      const QSet<int> &touched);
void applyRegroup(PixelBundle &bundle, const RegroupRecord &record, bool forward);
// A group of the bundle in plain values, at rest.
GroupData groupData(const UniversePixels &group);

// Clears the selection and gives every pixel its full opacity back.
void settle(PixelBundle &bundle);

} // namespace PixelEdits
