/*
 * Moves, copies, cuts, turns, arrays and pastes pixels through one state machine. An outline leads
 * from Selecting to Selected, a press from there to Carrying, and a drop on free cells back to
 * Selecting; startPaste enters Pasting from whatever state is current. During a carry the pixels
 * really move on screen, while m_pickedUp keeps their old positions, so each way out must either
 * record the move or call putBack. Commands on a selection first end a carry that way, and new
 * pixels from an array or a paste share placeNewPixels.
 */
#include "edit/movepixelmanage.h"

#include "core/gridhelpers.h"
#include "edit/command.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "pixel/pixeledits.h"
#include "pixel/pixeljournal.h"
#include "pixel/universecounter.h"
#include "shape/operateshape.h"

#include <QSet>

#include <cmath>

MovePixelManage::MovePixelManage(PixelManageDispatch *owner) : PixelManage(owner)
{
    addSelectionShapes();
}

void MovePixelManage::mousePress(const QPointF &pos)
{
    // Taken before the switch changes m_state, so it is true just for the press that starts a
    // carry. mouseDoubleClick relies on it to tell that carry from one begun earlier.
    m_pickedUpByLastPress = m_state == Selected;
    switch (m_state) {
    case Selecting:
        if (OperateShape *shape = currentShape()) {
            if (shape->mousePress(pos)) {
                setHover(true);
                pixelBundle()->setPixelsOpacity(0.5);
            }
        }
        break;
    case Selected:
        m_state = Carrying;
        // The start point is snapped like the later ones in hoverMove, so the carry advances by
        // differences between snapped points and does not jump by the pointer's offset within its
        // cell.
        m_lastPoint = snapDown(pos);
        m_pickedUp.clear();
        // These positions are the only way back: putBack restores them, undecidedPositions reports
        // them and recordMove uses them as the starting places.
        for (Pixel *pixel : m_selection.pixels())
            m_pickedUp.append({pixel, pixel->position()});
        break;
    case Carrying:
        tryDrop();
        break;
    case Pasting:
        // The cell is taken from the press itself, since the last hover may have been over another
        // one.
        m_pasteCell = gridIndex(snapDown(pos));
        tryPaste();
        break;
    }
}

// A double-click that finished the outline with its first press leaves the pixels selected,
// not picked up by its second.
void MovePixelManage::mouseDoubleClick(const QPointF &pos)
{
    if (m_state == Selecting) {
        selectingDoubleClick(pos);
    } else if (m_state == Carrying && m_pickedUpByLastPress) {
        putBack();
        m_state = Selected;
    }
    m_pickedUpByLastPress = false;
}

void MovePixelManage::hoverMove(const QPointF &pos)
{
    if (m_state == Selecting) {
        if (OperateShape *shape = currentShape())
            shape->mouseMove(pos);
    } else if (m_state == Carrying) {
        const QPointF point = snapDown(pos);
        // The offset is the step since the last event, not since the pick-up, so m_lastPoint has
        // to be updated after each move. Otherwise the same distance would be added again and the
        // pixels would run ahead of the pointer.
        const QPointF offset = point - m_lastPoint;
        if (!offset.isNull()) {
            for (Pixel *pixel : m_selection.pixels())
                pixel->setPosition(pixel->position() + offset);
        }
        m_lastPoint = point;
    } else if (m_state == Pasting) {
        m_pasteCell = gridIndex(snapDown(pos));
    }
}

void MovePixelManage::onCmdAction(int action)
{
    switch (m_state) {
    case Selecting:
        selectingAction(action);
        break;
    case Selected:
        if (action == Command::CMD_ACTION_CANCEL || action == Command::CMD_ACTION_OOPS) {
            dropSelection(m_selection);
            m_state = Selecting;
        }
        break;
    case Carrying:
        if (action == Command::CMD_ACTION_DONE) {
            tryDrop();
        } else if (action == Command::CMD_ACTION_OOPS) {
            // Oops goes back one step and keeps the pixels selected, whereas Cancel below also
            // gives the selection up.
            putBack();
            m_state = Selected;
        } else if (action == Command::CMD_ACTION_CANCEL) {
            putBack();
            dropSelection(m_selection);
            m_state = Selecting;
        }
        break;
    case Pasting:
        if (action == Command::CMD_ACTION_DONE)
            tryPaste();
        else if (action == Command::CMD_ACTION_OOPS || action == Command::CMD_ACTION_CANCEL)
            endPaste();
        break;
    }
}

// Pixels being carried go back where they were picked up, as when the carry is cancelled.
bool MovePixelManage::adoptSelection(const QList<Pixel *> &pixels)
{
    if (m_state == Carrying)
        putBack();
    else if (m_state == Pasting)
        endPaste();
    m_state = selectPixels(pixels, m_selection) ? Selected : Selecting;
    return true;
}

void MovePixelManage::abandon()
{
    cancelShapes();
    // The carry has not been recorded yet, so the pixels must return to their old places here;
    // leaving the state without that would keep a move the journal knows nothing about.
    if (m_state == Carrying)
        putBack();
    else if (m_state == Pasting)
        endPaste();
    dropSelection(m_selection);
    m_state = Selecting;
}

void MovePixelManage::shapeChanged()
{
    if (m_state == Selecting)
        abandon();
}

void MovePixelManage::slotShapeReady(QPainterPath path)
{
    // An outline finishing now would overwrite m_state and leave the clip and the occupied cells
    // of the paste behind.
    if (m_state == Pasting)
        return;
    m_state = selectPixelsInside(path, m_selection) ? Selected : Selecting;
}

// Gives one square for each carried pixel standing on a cell that another pixel holds. An empty
// path means the carry may be dropped, which is how tryDrop and stage read it; outside a carry it
// is always empty.
QPainterPath MovePixelManage::blockedCells() const
{
    QPainterPath cells;
    if (m_state != Carrying)
        return cells;
    const QList<Pixel *> carried = m_selection.pixels();
    QSet<const Pixel *> except;
    for (const Pixel *pixel : carried)
        except.insert(pixel);
    // The carried pixels are left out of the occupied cells, otherwise each would block the very
    // cell it stands on.
    const QSet<QPoint> occupied = pixelBundle()->occupiedCells(except);
    for (const Pixel *pixel : carried) {
        const QPoint cell = gridIndex(pixel->position());
        if (occupied.contains(cell))
            cells.addRect(QRectF(QPointF(cell) * GRID_PITCH, QSizeF(GRID_PITCH, GRID_PITCH)));
    }
    return cells;
}

// While carrying, the trace outlines the cells that keep the pixels from being dropped.
QPainterPath MovePixelManage::visibleTrace() const
{
    if (m_state == Carrying)
        return blockedCells();
    if (m_state == Selected)
        return QPainterPath();
    if (m_state == Pasting) {
        // The pasted cells outlined, and those that keep the paste from being dropped crossed.
        QPainterPath trace;
        const QRect layer = layerCells();
        for (const QPoint &cell : pasteCells()) {
            const QPointF corner = QPointF(cell) * GRID_PITCH;
            trace.addRect(QRectF(corner, QSizeF(GRID_PITCH, GRID_PITCH)));
            // A cell on the layer and free keeps its plain outline; the others get both diagonals
            // drawn through it.
            if (layer.contains(cell) && !m_pasteOccupied.contains(cell))
                continue;
            trace.moveTo(corner);
            trace.lineTo(corner + QPointF(GRID_PITCH, GRID_PITCH));
            trace.moveTo(corner + QPointF(GRID_PITCH, 0));
            trace.lineTo(corner + QPointF(0, GRID_PITCH));
        }
        return trace;
    }
    return PixelManage::visibleTrace();
}

PixelManage::Stage MovePixelManage::stage() const
{
    if (m_state == Carrying)
        return blockedCells().isEmpty() ? Stage::Carrying : Stage::Blocked;
    if (m_state == Pasting)
        return blockedPasteCells().isEmpty() ? Stage::Pasting : Stage::PasteBlocked;
    return PixelManage::stage();
}

// The carry is committed at the drop only; until then the pixels belong where they were.
QHash<const Pixel *, QPointF> MovePixelManage::undecidedPositions() const
{
    QHash<const Pixel *, QPointF> positions;
    if (m_state != Carrying)
        return positions;
    for (const PickedUp &picked : m_pickedUp) {
        if (picked.pixel)
            positions.insert(picked.pixel.data(), picked.position);
    }
    return positions;
}

void MovePixelManage::tryDrop()
{
    if (!blockedCells().isEmpty())
        return;
    // Must run before m_pickedUp is cleared, because the old positions are read from it.
    recordMove();
    m_pickedUp.clear();
    dropSelection(m_selection);
    m_state = Selecting;
}

// Named by their places in their groups as they stand at the drop, which is where undo finds
// them again.
void MovePixelManage::recordMove()
{
    // The three lists run in parallel: entry i of pixels moved from entry i of from to entry i of
    // to. Pixels that are gone, have not moved or have no place in a group are skipped in all
    // three at once, which keeps them aligned.
    MoveRecord record;
    for (const PickedUp &picked : qAsConst(m_pickedUp)) {
        Pixel *pixel = picked.pixel.data();
        if (!pixel || pixel->position() == picked.position)
            continue;
        const PixelRef ref = PixelEdits::refOf(pixel);
        if (ref.index < 0)
            continue;
        record.pixels.append(ref);
        record.from.append(picked.position);
        record.to.append(pixel->position());
    }
    if (PixelJournal *journal = pixelBundle()->journal())
        journal->pixelsMoved(record);
}

void MovePixelManage::putBack()
{
    for (const PickedUp &picked : qAsConst(m_pickedUp)) {
        if (picked.pixel)
            picked.pixel->setPosition(picked.position);
    }
    m_pickedUp.clear();
}

void MovePixelManage::report(const QString &message, bool refused)
{
    if (Command *c = command())
        c->reportEdit(message, refused);
}

// The gate for commands that work on the selection. A carry under way is put back first, so the
// command sees the pixels where they belong and not where they hover. While Selecting or Pasting,
// or with nothing selected, it reports the given refusal and returns false.
bool MovePixelManage::settleSelection(const QString &refusal)
{
    if (m_state == Carrying) {
        putBack();
        m_state = Selected;
    }
    if (m_state == Selected && !m_selection.isEmpty())
        return true;
    report(refusal, true);
    return false;
}

// Ends a carry as settleSelection does, but returns an empty list without a message when nothing
// is selected.
QList<Pixel *> MovePixelManage::selectedPixels()
{
    if (m_state == Carrying) {
        putBack();
        m_state = Selected;
    }
    if (m_state != Selected)
        return {};
    return PixelEdits::inWiringOrder(*pixelBundle(), m_selection.pixels());
}

PixelClip MovePixelManage::copySelection()
{
    if (!settleSelection(tr("Nothing was copied: select pixels on the Move page first")))
        return PixelClip();
    const PixelClip clip = PixelEdits::clipOf(*pixelBundle(), m_selection.pixels());
    report(clip.size() == 1 ? tr("Copied 1 pixel") : tr("Copied %1 pixels").arg(clip.size()),
           false);
    return clip;
}

PixelClip MovePixelManage::cutSelection()
{
    if (!settleSelection(tr("Nothing was cut: select pixels on the Move page first")))
        return PixelClip();
    PixelBundle *bundle = pixelBundle();
    // The list and the clip are taken while the selection and its pixels still exist. The
    // selection is then dropped before the removal, so it does not refer to pixels that are being
    // removed.
    const QList<Pixel *> pixels = m_selection.pixels();
    const PixelClip clip = PixelEdits::clipOf(*bundle, pixels);
    dropSelection(m_selection);
    m_state = Selecting;
    DeleteRecord record = PixelEdits::remove(*bundle, pixels);
    record.kind = DeleteRecord::Kind::Cut;
    if (PixelJournal *journal = bundle->journal())
        journal->pixelsDeleted(record);
    report(clip.size() == 1 ? tr("Cut 1 pixel") : tr("Cut %1 pixels").arg(clip.size()), false);
    return clip;
}

QRect MovePixelManage::layerCells() const
{
    const QQuickItem *layer = pixelBundle()->parentItem();
    if (!layer)
        return QRect();
    // Rounding up counts a partly covered cell at the edge as part of the layer: a width of 10.5
    // pitches gives 11 columns, 0 to 10. Without a parent item the rectangle is empty and contains
    // no cell, so every target counts as off the layer.
    const int columns = int(std::ceil(layer->width() / GRID_PITCH));
    const int rows = int(std::ceil(layer->height() / GRID_PITCH));
    return QRect(0, 0, columns, rows);
}

// Checks target cells for both arrays and pastes as well as turns and mirrors. Cells off the layer
// are reported ahead of occupied ones, and taken finds two pixels aimed at the same cell. For
// (0,0), (0,0) and (-1,0) on an otherwise empty layer, off and held are both 1, and the message
// speaks only of the pixel leaving the layer.
QString MovePixelManage::cellsProblem(const QVector<QPoint> &cells,
                                      const QSet<QPoint> &occupied) const
{
    const QRect layer = layerCells();
    int off = 0;
    int held = 0;
    QSet<QPoint> taken;
    taken.reserve(cells.size());
    for (const QPoint &cell : cells) {
        if (!layer.contains(cell))
            ++off;
        else if (occupied.contains(cell) || taken.contains(cell))
            ++held;
        taken.insert(cell);
    }
    if (off > 0)
        return off == 1 ? tr("1 pixel would leave the layer")
                        : tr("%1 pixels would leave the layer").arg(off);
    if (held > 0)
        return held == 1 ? tr("1 pixel would land on a cell that holds a pixel")
                         : tr("%1 pixels would land on cells that hold pixels").arg(held);
    return QString();
}

bool MovePixelManage::transformSelection(CellTransform::Kind kind)
{
    const bool mirror
            = kind == CellTransform::MIRROR_LEFT_RIGHT || kind == CellTransform::MIRROR_TOP_BOTTOM;
    if (!settleSelection(mirror ? tr("Nothing was mirrored: select pixels on the Move page first")
                                : tr("Nothing was turned: select pixels on the Move page first")))
        return false;
    const QList<Pixel *> pixels = m_selection.pixels();
    QVector<QPoint> cells;
    cells.reserve(pixels.size());
    QSet<const Pixel *> moving;
    moving.reserve(pixels.size());
    for (const Pixel *pixel : pixels) {
        cells.append(gridIndex(pixel->position()));
        moving.insert(pixel);
    }
    const QVector<QPoint> turned = CellTransform::apply(kind, cells);
    // The moving pixels are excluded because they vacate their cells together; a mirrored pair may
    // therefore trade places.
    const QString problem = cellsProblem(turned, pixelBundle()->occupiedCells(moving));
    if (!problem.isEmpty()) {
        report((mirror ? tr("Not mirrored: %1") : tr("Not turned: %1")).arg(problem), true);
        return false;
    }
    // Each pixel keeps where it lies in its cell, so that one off the grid stays as it was.
    QVector<QPointF> positions;
    positions.reserve(pixels.size());
    // Only the difference in cells is added, not the new cell's corner. A pixel going from column
    // 2 to column 7 shifts by 5 pitches and keeps its offset inside the cell.
    for (int i = 0; i < pixels.size(); ++i)
        positions.append(pixels.at(i)->position()
                         + QPointF(turned.at(i) - cells.at(i)) * GRID_PITCH);
    MoveRecord record = PixelEdits::relocate(pixels, positions);
    record.kind = mirror ? MoveRecord::Kind::Mirrored : MoveRecord::Kind::Rotated;
    pixelBundle()->markDirty();
    if (PixelJournal *journal = pixelBundle()->journal())
        journal->pixelsMoved(record);
    const int count = pixels.size();
    if (mirror)
        report(count == 1 ? tr("Mirrored 1 pixel") : tr("Mirrored %1 pixels").arg(count), false);
    else
        report(count == 1 ? tr("Turned 1 pixel") : tr("Turned %1 pixels").arg(count), false);
    return true;
}

// Creates a pixel in each given cell, in the given order, or none at all. Callers check the cells
// beforehand with cellsProblem; this method checks the addresses. Apart from a missing command, it
// reports the refusal itself, so callers just return on false.
bool MovePixelManage::placeNewPixels(const QVector<QPoint> &cells, DrawRecord::Kind kind)
{
    Command *c = command();
    if (!c)
        return false;
    const QString fields = c->addressProblem();
    if (!fields.isEmpty()) {
        report(tr("No pixels were added. %1").arg(fields), true);
        return false;
    }
    QVector<QPointF> positions;
    positions.reserve(cells.size());
    for (const QPoint &cell : cells)
        positions.append(QPointF(cell) * GRID_PITCH);
    PixelBundle *bundle = pixelBundle();
    DrawRecord record = PixelEdits::place(*bundle, positions, c->drawSettings());
    record.kind = kind;
    const int placed = record.pixelCount();
    // Fewer pixels than cells means the addresses ran out partway, which shows only after placing.
    // The pixels made so far are taken out again, and the journal never hears of them.
    if (placed < cells.size()) {
        // A part of a paste is no paste: the draw page's range must hold all of it.
        PixelEdits::undoDraw(*bundle, record);
        // The counter moves only forwards: moving on from the universe before the one it held
        // puts it back there.
        UniverseCounter *counter = bundle->universeCounter();
        // If the counter held universe 3 before and stands at 5 now, it is told to advance from 2
        // and so ends at 3 again. Without this, a refused paste would still use up universes.
        if (counter && counter->currentUniverse() != record.counterBefore)
            counter->advanceUniverse(record.counterBefore - 1);
        report(tr("No pixels were added: the draw page's addresses have room for %1 of the %2")
                       .arg(placed)
                       .arg(cells.size()),
               true);
        return false;
    }
    if (PixelJournal *journal = bundle->journal())
        journal->pixelsDrawn(record);
    return true;
}

bool MovePixelManage::arraySelection(int copies, const QPoint &step)
{
    if (!settleSelection(tr("No array was made: select pixels on the Move page first")))
        return false;
    if (copies < 1 || step.isNull()) {
        report(tr("No array was made: give at least one copy and an offset other than 0, 0"), true);
        return false;
    }
    // Wiring order within each copy, and one whole copy after another, so the new pixels are
    // placed along the same run as the originals.
    const QList<Pixel *> pixels = PixelEdits::inWiringOrder(*pixelBundle(), m_selection.pixels());
    QVector<QPoint> cells;
    cells.reserve(pixels.size() * copies);
    for (int k = 1; k <= copies; ++k) {
        for (const Pixel *pixel : pixels)
            cells.append(gridIndex(pixel->position()) + step * k);
    }
    // Nothing is excluded here, since the originals stay. Pixels in (0,0) and (1,0) with a step of
    // (1,0) are refused, because the first copy would land on the second original.
    const QString problem = cellsProblem(cells, pixelBundle()->occupiedCells());
    if (!problem.isEmpty()) {
        report(tr("No array was made: %1").arg(problem), true);
        return false;
    }
    if (!placeNewPixels(cells, DrawRecord::Kind::Arrayed))
        return false;
    report(tr("Made %1 copies of %2 pixels").arg(copies).arg(pixels.size()), false);
    return true;
}

bool MovePixelManage::startPaste(const PixelClip &clip)
{
    if (clip.isEmpty()) {
        report(tr("Nothing to paste: copy pixels first"), true);
        return false;
    }
    // Comes after the test for an empty clip, so a refused paste leaves the selection alone, and
    // before the occupied cells are read, so pixels put back from a carry are counted in their own
    // places.
    abandon();
    m_clip = clip;
    // Until the pointer moves, the paste is shown at the clip's origin.
    m_pasteCell = clip.origin;
    m_pasteOccupied = pixelBundle()->occupiedCells();
    m_state = Pasting;
    setHover(true);
    return true;
}

QVector<QPoint> MovePixelManage::pasteCells() const
{
    QVector<QPoint> cells;
    cells.reserve(m_clip.size());
    // The clip's cells are relative to the paste cell: (2,1) with the paste cell at (10,4) becomes
    // (12,5).
    for (const QPoint &cell : m_clip.cells)
        cells.append(cell + m_pasteCell);
    return cells;
}

QPainterPath MovePixelManage::blockedPasteCells() const
{
    QPainterPath blocked;
    if (m_state != Pasting)
        return blocked;
    const QRect layer = layerCells();
    for (const QPoint &cell : pasteCells()) {
        if (!layer.contains(cell) || m_pasteOccupied.contains(cell))
            blocked.addRect(QRectF(QPointF(cell) * GRID_PITCH, QSizeF(GRID_PITCH, GRID_PITCH)));
    }
    return blocked;
}

void MovePixelManage::tryPaste()
{
    const QVector<QPoint> cells = pasteCells();
    // Tested against the cells read when the paste began, the same ones the trace and the stage
    // use, so what is shown as blocked is also refused here.
    const QString problem = cellsProblem(cells, m_pasteOccupied);
    if (!problem.isEmpty()) {
        report(tr("Not pasted here: %1").arg(problem), true);
        return;
    }
    // A failed placement has already been reported and leaves the paste active, so it can be tried
    // again at once.
    if (!placeNewPixels(cells, DrawRecord::Kind::Pasted))
        return;
    const int count = cells.size();
    endPaste();
    report(count == 1 ? tr("Pasted 1 pixel") : tr("Pasted %1 pixels").arg(count), false);
}

void MovePixelManage::endPaste()
{
    m_clip = PixelClip();
    m_pasteOccupied.clear();
    m_state = Selecting;
    setHover(false);
}
