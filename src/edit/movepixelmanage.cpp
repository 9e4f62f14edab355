#include "edit/movepixelmanage.h"

#include "core/gridhelpers.h"
#include "edit/command.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "pixel/pixeledits.h"
#include "pixel/pixeljournal.h"
#include "shape/operateshape.h"

#include <QSet>

MovePixelManage::MovePixelManage(PixelManageDispatch *owner) : PixelManage(owner)
{
    addSelectionShapes();
}

void MovePixelManage::mousePress(const QPointF &pos)
{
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
        m_lastPoint = snapDown(pos);
        m_pickedUp.clear();
        for (Pixel *pixel : m_selection.pixels())
            m_pickedUp.append({pixel, pixel->position()});
        break;
    case Carrying:
        tryDrop();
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
        const QPointF offset = point - m_lastPoint;
        if (!offset.isNull()) {
            for (Pixel *pixel : m_selection.pixels())
                pixel->setPosition(pixel->position() + offset);
        }
        m_lastPoint = point;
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
            putBack();
            m_state = Selected;
        } else if (action == Command::CMD_ACTION_CANCEL) {
            putBack();
            dropSelection(m_selection);
            m_state = Selecting;
        }
        break;
    }
}

// Pixels being carried go back where they were picked up, as when the carry is cancelled.
bool MovePixelManage::adoptSelection(const QList<Pixel *> &pixels)
{
    if (m_state == Carrying)
        putBack();
    m_state = selectPixels(pixels, m_selection) ? Selected : Selecting;
    return true;
}

void MovePixelManage::abandon()
{
    cancelShapes();
    if (m_state == Carrying)
        putBack();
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
    m_state = selectPixelsInside(path, m_selection) ? Selected : Selecting;
}

QPainterPath MovePixelManage::blockedCells() const
{
    QPainterPath cells;
    if (m_state != Carrying)
        return cells;
    const QList<Pixel *> carried = m_selection.pixels();
    QSet<const Pixel *> except;
    for (const Pixel *pixel : carried)
        except.insert(pixel);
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
    return PixelManage::visibleTrace();
}

PixelManage::Stage MovePixelManage::stage() const
{
    if (m_state == Carrying)
        return blockedCells().isEmpty() ? Stage::Carrying : Stage::Blocked;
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
    recordMove();
    m_pickedUp.clear();
    dropSelection(m_selection);
    m_state = Selecting;
}

// Named by their places in their groups as they stand at the drop, which is where undo finds
// them again.
void MovePixelManage::recordMove()
{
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
