#include "edit/drawpixelmanage.h"

#include "edit/command.h"
#include "edit/operateshapedxf.h"
#include "pixel/operateshapecircle.h"
#include "pixel/operateshapeline.h"
#include "pixel/operateshapepainted.h"
#include "pixel/operateshapepolygon.h"
#include "pixel/operateshaperectangle.h"
#include "pixel/pixelbundle.h"

#include <QKeyEvent>

DrawPixelManage::DrawPixelManage(PixelManageDispatch *owner) : PixelManage(owner)
{
    addShape(Command::RECT, new OperateShapeRectangle);
    addShape(Command::CIRCLE, new OperateShapeCircle);
    addShape(Command::LINE, new OperateShapeLine);
    addShape(Command::POLYGON, new OperateShapePolygon);
    addShape(Command::PAINTED, new OperateShapePainted);
    addShape(Command::DXF, new OperateShapeDxf(this));
}

void DrawPixelManage::mousePress(const QPointF &pos)
{
    if (OperateShape *shape = currentShape())
        setHover(shape->mousePress(pos));
}

void DrawPixelManage::hoverMove(const QPointF &pos)
{
    if (OperateShape *shape = currentShape())
        shape->mouseMove(pos);
}

void DrawPixelManage::keyPress(QKeyEvent *event)
{
    OperateShape *shape = currentShape();
    if (!shape)
        return;
    switch (event->key()) {
    case Qt::Key_Escape:
        shape->cancel();
        setHover(false);
        break;
    case Qt::Key_Backspace:
        shape->oops();
        setHover(shape->isDrawing());
        break;
    case Qt::Key_Enter:
        // An idle shape still holds its last outline; finishing it again would stack a second
        // set of pixels on the first.
        if (shape->isDrawing()) {
            shape->done();
            setHover(false);
        }
        break;
    default:
        break;
    }
}

void DrawPixelManage::onCmdAction(int)
{
    // The map also passes the action keys to keyPress, where drawing reacts to them; reacting
    // here too would apply every key twice.
}

void DrawPixelManage::slotShapeReady(QPainterPath path)
{
    if (Command *cmd = command())
        pixelBundle()->drawPixels(path, cmd->drawSettings());
}
