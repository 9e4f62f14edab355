/*
 * Holds what the pixel commands share: the outline shapes, kept by the command's shape number, the
 * steps that turn an outline into a selection, and the stage shown to the user. The shape in force
 * is looked up in the command at every call, so a manager keeps no pointer to a current one. A
 * finished shape signals its path, which reaches slotShapeReady(); a selecting manager can hand it
 * on to selectPixelsInside(). Selection, pixel opacity and pointer tracking belong together, so
 * dropSelection() resets all three.
 */
#include "edit/pixelmanage.h"

#include "edit/command.h"
#include "edit/operateshapedxf.h"
#include "edit/operateshapexmodel.h"
#include "edit/pixeledithost.h"
#include "edit/pixelmanagedispatch.h"
#include "edit/pixelselection.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "shape/operateshapecircle.h"
#include "shape/operateshapepainted.h"
#include "shape/operateshapepolygon.h"
#include "shape/operateshaperectangle.h"
#include "shape/operateshapevertex.h"

PixelManage::PixelManage(PixelManageDispatch *owner) : m_owner(owner) { }

PixelManage::~PixelManage()
{
    for (OperateShape *shape : qAsConst(m_shapes))
        delete shape;
}

Command *PixelManage::command() const
{
    return m_owner->command();
}

PixelEditHost *PixelManage::host() const
{
    return m_owner->host();
}

PixelBundle *PixelManage::pixelBundle() const
{
    return m_owner->pixelBundle();
}

bool PixelManage::acceptsEdit() const
{
    return m_owner->acceptsEdit();
}

void PixelManage::addShape(int kind, OperateShape *shape)
{
    // Each kind may be added once: insert() replaces the pointer held for a kind without deleting
    // the shape behind it.
    m_shapes.insert(kind, shape);
    connect(shape, &OperateShape::signalShapeReady, this,
            [this](const QPainterPath &path) { slotShapeReady(path); });
}

OperateShape *PixelManage::currentShape() const
{
    // Without a command the rectangle stands in; null comes back only if no rectangle was added
    // either.
    const int kind = command() ? command()->operateShape() : int(Command::RECT);
    if (OperateShape *shape = m_shapes.value(kind, nullptr))
        return shape;
    return m_shapes.value(Command::RECT, nullptr);
}

void PixelManage::setHover(bool on)
{
    host()->setPointerTracking(on);
}

void PixelManage::addSelectionShapes()
{
    addShape(Command::RECT, new OperateShapeRectangle);
    addShape(Command::CIRCLE, new OperateShapeCircle);
    addShape(Command::POLYGON, new OperateShapePolygon);
    addShape(Command::PAINTED, new OperateShapePainted);
}

bool PixelManage::selectPixelsInside(const QPainterPath &path, PixelSelection &selection)
{
    selection.assign(pixelBundle()->pixelsInPath(path));
    if (!selection.isEmpty())
        return true;
    pixelBundle()->setPixelsOpacity(1.0);
    return false;
}

void PixelManage::shapeChanged()
{
    // Abandoning gives up a selection too, so a manager that must keep one across a change of
    // shape overrides this.
    abandon();
}

void PixelManage::cancelShapes()
{
    for (OperateShape *shape : qAsConst(m_shapes)) {
        if (shape->isDrawing())
            shape->cancel();
    }
}

void PixelManage::selectingAction(int action)
{
    OperateShape *shape = currentShape();
    if (!shape)
        return;
    if (action == Command::CMD_ACTION_DONE && !shape->isDrawing())
        return;
    shape->cmdAction(action);
    // Asked after the action, which may have finished the outline or given it up. A finished one
    // that selected pixels keeps its dimming and tracking.
    if (!shape->isDrawing() && !hasSelection()) {
        pixelBundle()->setPixelsOpacity(1.0);
        setHover(false);
    }
}

void PixelManage::selectingDoubleClick(const QPointF &pos)
{
    OperateShape *shape = currentShape();
    if (!shape)
        return;
    shape->mouseDoubleClick(pos);
    if (!shape->isDrawing() && !hasSelection()) {
        pixelBundle()->setPixelsOpacity(1.0);
        setHover(false);
    }
}

void PixelManage::dropSelection(PixelSelection &selection)
{
    selection.clear();
    pixelBundle()->clearSelection();
    pixelBundle()->setPixelsOpacity(1.0);
    setHover(false);
}

bool PixelManage::selectPixels(const QList<Pixel *> &pixels, PixelSelection &selection)
{
    cancelShapes();
    PixelBundle *bundle = pixelBundle();
    bundle->clearSelection();
    for (Pixel *pixel : pixels)
        pixel->setSelected(true);
    selection.assign(pixels);
    const bool any = !selection.isEmpty();
    bundle->setPixelsOpacity(any ? 0.5 : 1.0);
    setHover(any);
    return any;
}

QPainterPath PixelManage::visibleTrace() const
{
    if (OperateShape *shape = currentShape())
        return shape->visibleTrace();
    return QPainterPath();
}

PixelManage::Stage PixelManage::stage() const
{
    const OperateShape *shape = currentShape();
    if (!shape)
        return Stage::Idle;
    // File shapes are asked first, because isDrawing() alone cannot tell choosing or reading a
    // file from placing it.
    if (const auto *dxf = qobject_cast<const OperateShapeDxf *>(shape)) {
        if (dxf->isWaitingForFile())
            return Stage::WaitingForFile;
        if (dxf->isReading())
            return Stage::Reading;
        return dxf->isDrawing() ? Stage::Placing : Stage::Idle;
    }
    if (const auto *model = qobject_cast<const OperateShapeXmodel *>(shape)) {
        if (model->isWaitingForFile())
            return Stage::WaitingForFile;
        return model->isDrawing() ? Stage::Placing : Stage::Idle;
    }
    // An outline being drawn outranks a selection, which shows as Selected only while no outline
    // is open.
    if (!shape->isDrawing())
        return hasSelection() ? Stage::Selected : Stage::Idle;
    const auto *vertex = dynamic_cast<const OperateShapeVertex *>(shape);
    return vertex && vertex->isClosing() ? Stage::Closing : Stage::Outlining;
}
