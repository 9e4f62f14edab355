#include "edit/movepixelmanage.h"

#include "core/gridhelpers.h"
#include "edit/command.h"
#include "pixel/operateshape.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "pixel/pixeljournal.h"

MovePixelManage::MovePixelManage(PixelManageDispatch *owner) : PixelManage(owner)
{
    addSelectionShapes();
}

void MovePixelManage::mousePress(const QPointF &pos)
{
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
            m_pickedUp.append(qMakePair(QPointer<Pixel>(pixel), pixel->position()));
        break;
    case Carrying:
        recordMove();
        m_state = Selecting;
        pixelBundle()->setPixelsOpacity(1.0);
        pixelBundle()->clearSelection();
        m_selection.clear();
        setHover(false);
        break;
    }
}

// Named by their places in their groups as they stand at the drop, which is where undo finds
// them again.
void MovePixelManage::recordMove()
{
    MoveRecord record;
    for (const auto &picked : qAsConst(m_pickedUp)) {
        Pixel *pixel = picked.first.data();
        if (!pixel || pixel->position() == picked.second)
            continue;
        const PixelRef ref = PixelEdits::refOf(pixel);
        if (ref.index < 0)
            continue;
        record.pixels.append(ref);
        record.from.append(picked.second);
        record.to.append(pixel->position());
    }
    m_pickedUp.clear();
    if (PixelJournal *journal = PixelJournal::of(pixelBundle()))
        journal->pixelsMoved(record);
}

void MovePixelManage::cancel()
{
    // A carry given up puts the pixels back where it took them.
    if (m_state == Carrying) {
        for (const auto &picked : qAsConst(m_pickedUp)) {
            if (Pixel *pixel = picked.first.data())
                pixel->setPosition(picked.second);
        }
    }
    m_pickedUp.clear();
    m_selection.clear();
    m_state = Selecting;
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
    OperateShape *shape = currentShape();
    if (!shape)
        return;
    // Done on an idle shape would select its last outline again, also in the middle of a carry.
    if (action == Command::CMD_ACTION_DONE && !shape->isDrawing())
        return;
    shape->cmdAction(action);
    if (action == Command::CMD_ACTION_DONE)
        done();
    else if (action == Command::CMD_ACTION_OOPS)
        oops();
    else if (action == Command::CMD_ACTION_CANCEL)
        cancel();
    // An outline given up before it selected anything leaves nothing dimmed.
    if (m_state == Selecting && !shape->isDrawing()) {
        pixelBundle()->setPixelsOpacity(1.0);
        setHover(false);
    }
}

void MovePixelManage::slotShapeReady(QPainterPath path)
{
    m_state = selectPixelsInside(path, m_selection) ? Selected : Selecting;
}
