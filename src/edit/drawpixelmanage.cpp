#include "edit/drawpixelmanage.h"

#include "core/patchdata.h"
#include "edit/command.h"
#include "edit/operateshapedxf.h"
#include "edit/operateshapexmodel.h"
#include "pixel/pixelbundle.h"
#include "pixel/pixeledits.h"
#include "pixel/pixeljournal.h"
#include "shape/operateshapecircle.h"
#include "shape/operateshapeline.h"
#include "shape/operateshapepainted.h"
#include "shape/operateshapepolygon.h"
#include "shape/operateshaperectangle.h"

DrawPixelManage::DrawPixelManage(PixelManageDispatch *owner) : PixelManage(owner)
{
    addShape(Command::RECT, new OperateShapeRectangle);
    addShape(Command::CIRCLE, new OperateShapeCircle);
    addShape(Command::LINE, new OperateShapeLine);
    addShape(Command::POLYGON, new OperateShapePolygon);
    addShape(Command::PAINTED, new OperateShapePainted);
    addShape(Command::DXF, new OperateShapeDxf(this));
    addShape(Command::XMODEL, new OperateShapeXmodel(this));
}

void DrawPixelManage::mousePress(const QPointF &pos)
{
    if (OperateShape *shape = currentShape())
        setHover(shape->mousePress(pos));
}

void DrawPixelManage::mouseDoubleClick(const QPointF &pos)
{
    if (OperateShape *shape = currentShape())
        setHover(shape->mouseDoubleClick(pos));
}

void DrawPixelManage::hoverMove(const QPointF &pos)
{
    if (OperateShape *shape = currentShape())
        shape->mouseMove(pos);
}

// The map turns Escape, Backspace, Return and Enter into actions; no other key draws.
void DrawPixelManage::keyPress(QKeyEvent *) { }

// The same path for the keys and the context menu. An idle shape still holds its last outline;
// finishing it again would stack a second set of pixels on the first.
void DrawPixelManage::onCmdAction(int action)
{
    OperateShape *shape = currentShape();
    if (!shape || !shape->isDrawing())
        return;
    shape->cmdAction(action);
    setHover(shape->isDrawing());
}

void DrawPixelManage::abandon()
{
    cancelShapes();
    setHover(false);
}

void DrawPixelManage::slotShapeReady(QPainterPath path)
{
    Command *cmd = command();
    // An address field out of range draws nothing, and the command says why.
    if (!cmd || !cmd->acceptDraw())
        return;
    const DrawRecord record = PixelEdits::draw(*pixelBundle(), path, cmd->drawSettings());
    if (PixelJournal *journal = pixelBundle()->journal())
        journal->pixelsDrawn(record);
}
