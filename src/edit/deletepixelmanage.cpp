#include "edit/deletepixelmanage.h"

#include "edit/command.h"
#include "pixel/operateshape.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "pixel/pixeljournal.h"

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
        if (shape->mousePress(pos)) {
            setHover(true);
            pixelBundle()->setPixelsOpacity(0.5);
        }
    }
}

void DeletePixelManage::hoverMove(const QPointF &pos)
{
    if (m_state != Selecting)
        return;
    if (OperateShape *shape = currentShape())
        shape->mouseMove(pos);
}

void DeletePixelManage::keyPress(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Delete || m_state != Selected)
        return;
    const DeleteRecord record = PixelEdits::remove(*pixelBundle(), m_selection.pixels());
    m_selection.clear();
    m_state = Selecting;
    pixelBundle()->setPixelsOpacity(1.0);
    if (PixelJournal *journal = PixelJournal::of(pixelBundle()))
        journal->pixelsDeleted(record);
}

void DeletePixelManage::cancel()
{
    m_selection.clear();
    m_state = Selecting;
}

void DeletePixelManage::slotShapeReady(QPainterPath path)
{
    m_state = selectPixelsInside(path, m_selection) ? Selected : Selecting;
}
