#include "edit/movepixelmanage.h"

#include "core/gridhelpers.h"
#include "edit/command.h"
#include "pixel/operateshape.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"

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
        break;
    case Carrying:
        m_state = Selecting;
        pixelBundle()->setPixelsOpacity(1.0);
        pixelBundle()->clearSelection();
        m_selection.clear();
        setHover(false);
        break;
    }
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
