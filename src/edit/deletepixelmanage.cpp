/*
 * Deletes pixels in two steps held in m_state. While Selecting, pointer events go to the current
 * outline shape, and the finished path arrives in slotShapeReady, which picks the pixels inside
 * it. In Selected the pointer is ignored, and the Delete key removes the pixels and hands the
 * resulting record to the journal, if there is one.
 */
#include "edit/deletepixelmanage.h"

#include "core/patchdata.h"
#include "edit/command.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "pixel/pixeledits.h"
#include "pixel/pixeljournal.h"
#include "shape/operateshape.h"

#include <QKeyEvent>

DeletePixelManage::DeletePixelManage(PixelManageDispatch *owner) : PixelManage(owner)
{
    addSelectionShapes();
}

void DeletePixelManage::mousePress(const QPointF &pos)
{
    if (m_state != Selecting)
        return;
    if (OperateShape *shape = currentShape()) {
        // The pixels are dimmed to half opacity only when the shape takes the press, so a press it
        // refuses leaves the map looking as it did.
        if (shape->mousePress(pos)) {
            setHover(true);
            pixelBundle()->setPixelsOpacity(0.5);
        }
    }
}

void DeletePixelManage::mouseDoubleClick(const QPointF &pos)
{
    if (m_state == Selecting)
        selectingDoubleClick(pos);
}

void DeletePixelManage::hoverMove(const QPointF &pos)
{
    if (m_state != Selecting)
        return;
    if (OperateShape *shape = currentShape())
        shape->mouseMove(pos);
}

// After a deletion the map is as before the outline began: ready for the next one.
void DeletePixelManage::keyPress(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Delete || m_state != Selected)
        return;
    const DeleteRecord record = PixelEdits::remove(*pixelBundle(), m_selection.pixels());
    dropSelection(m_selection);
    m_state = Selecting;
    if (PixelJournal *journal = pixelBundle()->journal())
        journal->pixelsDeleted(record);
}

// Cancel and Oops give a pending selection up; Done deletes nothing, the Delete key does.
void DeletePixelManage::onCmdAction(int action)
{
    if (m_state == Selecting) {
        selectingAction(action);
    } else if (action == Command::CMD_ACTION_CANCEL || action == Command::CMD_ACTION_OOPS) {
        dropSelection(m_selection);
        m_state = Selecting;
    }
}

void DeletePixelManage::abandon()
{
    cancelShapes();
    dropSelection(m_selection);
    m_state = Selecting;
}

void DeletePixelManage::shapeChanged()
{
    // A selection already made survives a change of shape; only an outline still in progress is
    // thrown away.
    if (m_state == Selecting)
        abandon();
}

bool DeletePixelManage::adoptSelection(const QList<Pixel *> &pixels)
{
    m_state = selectPixels(pixels, m_selection) ? Selected : Selecting;
    return true;
}

void DeletePixelManage::slotShapeReady(QPainterPath path)
{
    // An outline that picks no pixel falls back to Selecting, so Selected is not entered with
    // nothing to delete.
    m_state = selectPixelsInside(path, m_selection) ? Selected : Selecting;
}
