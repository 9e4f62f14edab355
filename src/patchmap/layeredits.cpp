/*
 * Carries out edits on a layer's selection or on a whole layer. Selection edits first ask
 * selectionOn() which map's move manager to use and then leave the work to that manager. Copy and
 * cut fill the one clipboard, which paste hands to the manager of the target layer. Duplicating
 * needs no selection: it builds a new map while recording is suspended, then records the whole
 * result as a single step.
 */
#include "patchmap/layeredits.h"

#include "core/gridhelpers.h"
#include "edit/command.h"
#include "edit/movepixelmanage.h"
#include "edit/pixelmanagedispatch.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "patchmap/patchsteps.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "pixel/pixeledits.h"

LayerEdits::LayerEdits(PatchMapCollection *collection) : m_collection(collection) { }

void LayerEdits::report(const QString &message, bool refused) const
{
    // The first map that has a command channel carries the message; without one it is dropped.
    for (PatchMap *map : m_collection->patchMaps()) {
        if (Command *command = map->command()) {
            command->reportEdit(message, refused);
            return;
        }
    }
}

MovePixelManage *LayerEdits::selectionOn(int zindex) const
{
    // The named layer wins if it has a selection. With a selection on layer 2 alone, a call for
    // layer 0 falls through to the loop and gets layer 2's manager.
    PatchMap *named = m_collection->findPatchMap(zindex);
    if (named && named->dispatcher()->moveManager()->hasSelection())
        return named->dispatcher()->moveManager();
    for (PatchMap *map : m_collection->patchMaps()) {
        if (map->dispatcher()->moveManager()->hasSelection())
            return map->dispatcher()->moveManager();
    }
    // The named layer's manager says itself that nothing is selected.
    if (named)
        return named->dispatcher()->moveManager();
    // An unknown z index with no selection anywhere still gets the first map's manager, so the
    // result is null only when there are no maps.
    const QList<PatchMap *> maps = m_collection->patchMaps();
    return maps.isEmpty() ? nullptr : maps.first()->dispatcher()->moveManager();
}

bool LayerEdits::copy(int zindex)
{
    MovePixelManage *manager = selectionOn(zindex);
    if (!manager)
        return false;
    const PixelClip clip = manager->copySelection();
    if (clip.isEmpty())
        return false;
    // Replaced only by a clip with pixels, so a copy that finds nothing keeps the earlier
    // clipboard.
    m_clip = clip;
    emit clipboardChanged();
    return true;
}

bool LayerEdits::cut(int zindex)
{
    MovePixelManage *manager = selectionOn(zindex);
    if (!manager)
        return false;
    const PixelClip clip = manager->cutSelection();
    if (clip.isEmpty())
        return false;
    m_clip = clip;
    emit clipboardChanged();
    return true;
}

bool LayerEdits::paste(int zindex)
{
    PatchMap *map = m_collection->findPatchMap(zindex);
    if (!map) {
        report(tr("Nothing was pasted: choose a layer to paste on"), true);
        return false;
    }
    // A locked layer takes no pasted pixels; it says so on the status line.
    if (!map->dispatcher()->acceptsEdit())
        return false;
    // A paste on one layer ends one going on elsewhere.
    for (PatchMap *other : m_collection->patchMaps()) {
        if (other != map && other->dispatcher()->moveManager()->isPasting())
            other->dispatcher()->moveManager()->abandon();
    }
    const bool started = map->dispatcher()->moveManager()->startPaste(m_clip);
    // Focus moves to the map whether or not the paste started, so that Escape and Enter reach its
    // keyPressEvent().
    map->forceActiveFocus();
    map->update();
    return started;
}

bool LayerEdits::mirror(int zindex, bool leftRight)
{
    MovePixelManage *manager = selectionOn(zindex);
    return manager
            && manager->transformSelection(leftRight ? CellTransform::MIRROR_LEFT_RIGHT
                                                     : CellTransform::MIRROR_TOP_BOTTOM);
}

bool LayerEdits::rotate(int zindex, bool clockwise)
{
    MovePixelManage *manager = selectionOn(zindex);
    return manager
            && manager->transformSelection(clockwise ? CellTransform::ROTATE_CLOCKWISE
                                                     : CellTransform::ROTATE_COUNTER_CLOCKWISE);
}

bool LayerEdits::makeArray(int zindex, int copies, int columns, int rows)
{
    MovePixelManage *manager = selectionOn(zindex);
    if (!manager)
        return false;
    if (copies > MAX_ARRAY_COPIES) {
        report(tr("No array was made: at most %1 copies at once").arg(MAX_ARRAY_COPIES), true);
        return false;
    }
    return manager->arraySelection(copies, QPoint(columns, rows));
}

bool LayerEdits::duplicateLayer(int zindex)
{
    PatchMap *source = m_collection->findPatchMap(zindex);
    if (!source) {
        report(tr("No layer was duplicated: choose the layer to duplicate"), true);
        return false;
    }
    const int target = m_collection->nextFreeZIndex();
    if (target > m_collection->maxZIndex()) {
        report(tr("No layer was duplicated: every z index up to %1 is taken")
                       .arg(m_collection->maxZIndex()),
               true);
        return false;
    }
    // Checked before the new map exists, so a refusal here has nothing to take back.
    Command *command = source->command();
    const QString fields = command ? command->addressProblem() : QString();
    if (!command || !fields.isEmpty()) {
        report(tr("No layer was duplicated. %1").arg(fields), true);
        return false;
    }

    // The pixels as the file would keep them: carried ones where they were picked up.
    const QHash<const Pixel *, QPointF> undecided = source->dispatcher()->undecidedPositions();
    // Positions are kept in the order of the bundle's groups and their pixels, the order in which
    // place() receives them.
    QVector<QPointF> positions;
    for (const UniversePixels &group : source->pixelBundle()->groups()) {
        for (const Pixel *pixel : group.pixels)
            positions.append(undecided.value(pixel, pixel->position()));
    }
    MapData shape;
    shape.z = target;
    shape.width = source->width();
    shape.height = source->height();
    shape.gridOn = source->gridOn() != 0;

    // Creating the map and placing its pixels must not become steps of their own; the step
    // recorded at the end covers both.
    PatchHistory *history = m_collection->history();
    history->suspend();
    PatchMap *copy = m_collection->createPatchMapFrom(shape);
    DrawRecord record;
    if (copy)
        record = PixelEdits::place(*copy->pixelBundle(), positions, command->drawSettings());
    const int placed = record.pixelCount();
    // Fewer pixels placed than asked for means an incomplete copy: with 100 positions and 60
    // placed, the new layer is removed and the universe counter goes back to its value before
    // placing. This happens before recording resumes, so the removal leaves no step.
    if (copy && placed < positions.size()) {
        m_collection->removePatchMap(target);
        m_collection->setCurrentUniverse(record.counterBefore);
    }
    history->resume();
    if (!copy || placed < positions.size()) {
        report(tr("No layer was duplicated: the draw page's addresses have room for %1 of the %2")
                       .arg(placed)
                       .arg(positions.size()),
               true);
        return false;
    }
    record.kind = DrawRecord::Kind::Duplicated;
    // The resume() above has to come first: while suspended, record() would delete this step and
    // the new layer could not be undone.
    history->record(new DuplicateMapStep(m_collection, shape, record));
    m_collection->markPatchEdited();
    report(positions.size() == 1
                   ? tr("Layer %1 duplicated as layer %2 with 1 pixel").arg(zindex).arg(target)
                   : tr("Layer %1 duplicated as layer %2 with %3 pixels")
                             .arg(zindex)
                             .arg(target)
                             .arg(positions.size()),
           false);
    return true;
}
