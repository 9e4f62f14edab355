#include "edit/deletepixelmanage.h"

#include "edit/command.h"
#include "pixel/operateshape.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"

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
    pixelBundle()->removePixels(m_selection.pixels());
    m_selection.clear();
    m_state = Selecting;
    pixelBundle()->setPixelsOpacity(1.0);
}

bool DeletePixelManage::adoptSelection(const QList<Pixel *> &pixels)
{
    m_state = selectPixels(pixels, m_selection) ? Selected : Selecting;
    return true;
}

void DeletePixelManage::slotShapeReady(QPainterPath path)
{
    m_state = selectPixelsInside(path, m_selection) ? Selected : Selecting;
}
