#include "edit/movepixelmanage.h"

#include "edit/command.h"
#include "pixel/gridhelpers.h"
#include "pixel/operateshapecircle.h"
#include "pixel/operateshapepainted.h"
#include "pixel/operateshapepolygon.h"
#include "pixel/operateshaperectangle.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"

MovePixelManage::MovePixelManage(PixelManageDispatch *owner) : PixelManage(owner)
{
    addShape(Command::RECT, new OperateShapeRectangle);
    addShape(Command::CIRCLE, new OperateShapeCircle);
    addShape(Command::POLYGON, new OperateShapePolygon);
    addShape(Command::PAINTED, new OperateShapePainted);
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
    switch (action) {
    case Command::CMD_ACTION_DONE:
        done();
        break;
    case Command::CMD_ACTION_OOPS:
        oops();
        break;
    case Command::CMD_ACTION_CANCEL:
        cancel();
        break;
    default:
        break;
    }
    // An outline given up before it selected anything leaves nothing dimmed.
    if (m_state == Selecting && !shape->isDrawing()) {
        pixelBundle()->setPixelsOpacity(1.0);
        setHover(false);
    }
}

void MovePixelManage::slotShapeReady(QPainterPath path)
{
    m_selection.assign(pixelBundle()->pixelsInPath(path));
    if (!m_selection.isEmpty()) {
        m_state = Selected;
    } else {
        m_state = Selecting;
        pixelBundle()->setPixelsOpacity(1.0);
    }
}
