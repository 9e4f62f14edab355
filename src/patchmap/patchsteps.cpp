/*
 * Carries out the undo and redo of patch edits, each step holding the data for both directions.
 * Qt's undo stack calls undo() and redo(), and PatchStep turns them into takeBack() and
 * makeAgain() of the concrete step. Steps on pixels look up their bundle and pass a record to
 * PixelEdits; steps on whole layers create, remove or change the map through the collection. The
 * stack runs backwards strictly in reverse order, so each record meets the patch in the state it
 * was made for.
 */
#include "patchmap/patchsteps.h"

#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixelbundle.h"

#include <QCoreApplication>

void PatchStep::undo()
{
    takeBack();
}

void PatchStep::redo()
{
    if (m_editAlreadyDone) {
        m_editAlreadyDone = false;
        return;
    }
    makeAgain();
}

// Null when the collection has no map at this z, so callers test the result before they use it.
PixelBundle *MapStep::bundle() const
{
    PatchMap *map = m_collection->findPatchMap(m_z);
    return map ? map->pixelBundle() : nullptr;
}

DrawStep::DrawStep(PatchMapCollection *collection, int zindex, const DrawRecord &record)
    : MapStep(collection, zindex), m_record(record)
{
    switch (record.kind) {
    case DrawRecord::Kind::Pasted:
        setText(QCoreApplication::translate("PatchSteps", "Paste Pixels"));
        break;
    case DrawRecord::Kind::Arrayed:
        setText(QCoreApplication::translate("PatchSteps", "Array Pixels"));
        break;
    default:
        setText(QCoreApplication::translate("PatchSteps", "Draw Pixels"));
        break;
    }
}

void DrawStep::takeBack()
{
    if (PixelBundle *b = bundle())
        PixelEdits::undoDraw(*b, m_record);
    // The counter belongs to the collection, not to the map, so it goes back even if no map was
    // found. For a draw that moved it from 5 to 7, undo sets 5 and redo sets 7.
    m_collection->setCurrentUniverse(m_record.counterBefore);
    m_collection->markPatchEdited();
}

void DrawStep::makeAgain()
{
    if (PixelBundle *b = bundle())
        PixelEdits::redoDraw(*b, m_record);
    m_collection->setCurrentUniverse(m_record.counterAfter);
    m_collection->markPatchEdited();
}

DeleteStep::DeleteStep(PatchMapCollection *collection, int zindex, const DeleteRecord &record)
    : MapStep(collection, zindex), m_record(record)
{
    setText(record.kind == DeleteRecord::Kind::Cut
                    ? QCoreApplication::translate("PatchSteps", "Cut Pixels")
                    : QCoreApplication::translate("PatchSteps", "Delete Pixels"));
}

// Unlike a draw, this step leaves the universe counter alone in both directions.
void DeleteStep::takeBack()
{
    if (PixelBundle *b = bundle())
        PixelEdits::undoDelete(*b, m_record);
}

void DeleteStep::makeAgain()
{
    if (PixelBundle *b = bundle())
        PixelEdits::redoDelete(*b, m_record);
}

MoveStep::MoveStep(PatchMapCollection *collection, int zindex, const MoveRecord &record)
    : MapStep(collection, zindex), m_record(record)
{
    switch (record.kind) {
    case MoveRecord::Kind::Mirrored:
        setText(QCoreApplication::translate("PatchSteps", "Mirror Pixels"));
        break;
    case MoveRecord::Kind::Rotated:
        setText(QCoreApplication::translate("PatchSteps", "Rotate Pixels"));
        break;
    default:
        setText(QCoreApplication::translate("PatchSteps", "Move Pixels"));
        break;
    }
}

// One record serves both ways; the last argument of applyMove tells whether it is played forward
// or back.
void MoveStep::takeBack()
{
    if (PixelBundle *b = bundle())
        PixelEdits::applyMove(*b, m_record, false);
}

void MoveStep::makeAgain()
{
    if (PixelBundle *b = bundle())
        PixelEdits::applyMove(*b, m_record, true);
}

RegroupStep::RegroupStep(PatchMapCollection *collection, int zindex, const RegroupRecord &record,
                         const QString &text)
    : MapStep(collection, zindex), m_record(record)
{
    setText(text);
}

void RegroupStep::takeBack()
{
    apply(false);
}

void RegroupStep::makeAgain()
{
    apply(true);
}

// Shared by both directions. The map is told of the change only after the groups have been
// replaced, so whatever it reads then is the new state.
void RegroupStep::apply(bool forward)
{
    PatchMap *map = m_collection->findPatchMap(m_z);
    if (!map)
        return;
    PixelEdits::applyRegroup(*map->pixelBundle(), m_record, forward);
    map->pixelsChanged();
}

// The counter is not tied to a layer, so this step has no z index and derives from PatchStep
// directly.
UniverseCounterStep::UniverseCounterStep(PatchMapCollection *collection, int from, int to)
    : m_collection(collection), m_from(from), m_to(to)
{
    setText(QCoreApplication::translate("PatchSteps", "Set Next Universe"));
}

void UniverseCounterStep::takeBack()
{
    m_collection->setCurrentUniverse(m_from);
    m_collection->markPatchEdited();
}

void UniverseCounterStep::makeAgain()
{
    m_collection->setCurrentUniverse(m_to);
    m_collection->markPatchEdited();
}

LayerStateStep::LayerStateStep(PatchMapCollection *collection, int zindex, const LayerState &from,
                               const LayerState &to, const QString &text)
    : MapStep(collection, zindex), m_from(from), m_to(to)
{
    setText(text);
}

// Each direction applies a complete LayerState, so the result does not depend on which of its
// values differ.
void LayerStateStep::takeBack()
{
    m_collection->applyLayerState(m_z, m_from);
}

void LayerStateStep::makeAgain()
{
    m_collection->applyLayerState(m_z, m_to);
}

// The z index comes from the shape itself, so undo removes the very map that redo creates.
AddMapStep::AddMapStep(PatchMapCollection *collection, const MapData &shape)
    : MapStep(collection, shape.z), m_shape(shape)
{
    setText(QCoreApplication::translate("PatchSteps", "Add Patch Map"));
}

// Whatever was put on the map later has been undone before this step is reached, so m_shape is
// enough to make it again.
void AddMapStep::takeBack()
{
    m_collection->removePatchMap(m_z);
}

void AddMapStep::makeAgain()
{
    m_collection->createPatchMapFrom(m_shape);
}

RemoveMapStep::RemoveMapStep(PatchMapCollection *collection, const MapSnapshot &snapshot)
    : MapStep(collection, snapshot.data.z), m_snapshot(snapshot)
{
    setText(QCoreApplication::translate("PatchSteps", "Remove Patch Map"));
}

// The map has to exist before the rest can be put back, so it is created first. The first
// channels, position, scale and visibility are kept outside the MapData and are set on the new
// item afterwards.
void RemoveMapStep::takeBack()
{
    PatchMap *map = m_collection->createPatchMapFrom(m_snapshot.data);
    if (!map)
        return;
    QMap<int, UniversePixels> &groups = map->pixelBundle()->groups();
    for (auto it = m_snapshot.firstChannels.cbegin(); it != m_snapshot.firstChannels.cend(); ++it) {
        // The entries are matched by universe: an entry of 41 under universe 3 sets the first
        // channel of group 3 to 41. An entry whose universe has no group in the new map is passed
        // over; operator[] would add an empty group instead.
        auto g = groups.find(it.key());
        if (g != groups.end())
            g->firstChannel = it.value();
    }
    map->setPosition(m_snapshot.position);
    map->setScale(m_snapshot.scale);
    map->setShown(m_snapshot.visible);
}

void RemoveMapStep::makeAgain()
{
    m_collection->removePatchMap(m_z);
}

DuplicateMapStep::DuplicateMapStep(PatchMapCollection *collection, const MapData &shape,
                                   const DrawRecord &record)
    : MapStep(collection, shape.z), m_shape(shape), m_record(record)
{
    setText(QCoreApplication::translate("PatchSteps", "Duplicate Layer"));
}

// The copies go with their layer, so the draw record is not undone pixel by pixel; only its
// counter value is needed here.
void DuplicateMapStep::takeBack()
{
    m_collection->removePatchMap(m_z);
    m_collection->setCurrentUniverse(m_record.counterBefore);
    m_collection->markPatchEdited();
}

void DuplicateMapStep::makeAgain()
{
    // The layer must be there first, because bundle() finds it by its z index. If it can't be
    // created the pixels are left out, while the counter is set all the same.
    if (m_collection->createPatchMapFrom(m_shape)) {
        if (PixelBundle *b = bundle())
            PixelEdits::redoDraw(*b, m_record);
    }
    m_collection->setCurrentUniverse(m_record.counterAfter);
    m_collection->markPatchEdited();
}
