/*
 * Passes pointer events and actions to the shape in force and turns its finished outline into
 * pixels. The outline arrives in slotShapeReady, which runs its checks in order: a command must
 * exist, the edit must be accepted, the address fields must be usable, and a counted ring or line
 * must fit. Only then does PixelEdits::draw change the bundle, and its record goes to the journal,
 * if there is one. Each refusal leaves the bundle untouched.
 */
#include "edit/drawpixelmanage.h"

#include "core/gridhelpers.h"
#include "core/patchdata.h"
#include "edit/command.h"
#include "edit/operateshapedxf.h"
#include "edit/operateshapexmodel.h"
#include "pixel/pixelbundle.h"
#include "pixel/pixeledits.h"
#include "pixel/pixeljournal.h"
#include "shape/evenplacement.h"
#include "shape/operateshapecircle.h"
#include "shape/operateshapeline.h"
#include "shape/operateshapepainted.h"
#include "shape/operateshapepolygon.h"
#include "shape/operateshaperectangle.h"

#include <QSet>

#include <cmath>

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
    // Asked again after the action, because the action may have ended the outline; hover must
    // follow the state the shape is in now.
    setHover(shape->isDrawing());
}

void DrawPixelManage::abandon()
{
    cancelShapes();
    setHover(false);
}

namespace {

// Rounds a needed size up, so that the size named in a message is really enough. Taking 1e-9 off
// first absorbs floating-point noise: 12.0000000001 gives 12 and not 13, while 12.3 still gives
// 13.
QString units(double value)
{
    return QString::number(std::ceil(value - 1e-9), 'f', 0);
}

QString cells(double value)
{
    return QString::number(std::ceil(value / GRID_PITCH - 1e-9), 'f', 0);
}

} // namespace

// A ring or a line of a given count is all or nothing: a pixel left out would put the rest
// off their even spacing.
QString DrawPixelManage::countedDrawProblem(const QPainterPath &path,
                                            const DrawSettings &settings) const
{
    const EvenPlacement placement(path, settings.pixelCount, settings.direction);
    // A path without length gives no reason here. The negated comparison also catches a length
    // that is not a number, which a plain test for zero would let through.
    if (!(path.length() > 0))
        return QString();
    if (!placement.fits()) {
        const QSizeF need = placement.smallestSizeThatFits();
        const QSizeF have = placement.size();
        if (settings.shape == Draw::LINE) {
            return tr("No pixels were drawn. A pixel count of %1, each pixel in a cell of its "
                      "own, needs a line of length %2 or more (in cells: %3); this one is %4 "
                      "long.")
                    .arg(settings.pixelCount)
                    .arg(units(need.width()), cells(need.width()), units(have.width()));
        }
        return tr("No pixels were drawn. A pixel count of %1, each pixel in a cell of its own, "
                  "needs a circle at least %2 × %3 units (in cells: %4 × %5); this one is %6 "
                  "× %7.")
                .arg(settings.pixelCount)
                .arg(units(need.width()), units(need.height()), cells(need.width()),
                     cells(need.height()), units(have.width()), units(have.height()));
    }
    // Reached only when the placement fits, with each pixel in a cell of its own, so the number of
    // occupied cells found equals the number of pixels that could not be placed. With a count of
    // 10 and 3 of the cells taken, the message says 3 of 10 and nothing is drawn.
    const QSet<QPoint> occupied = pixelBundle()->occupiedCells();
    int held = 0;
    for (const QPointF &position : placement.positions()) {
        if (occupied.contains(gridIndex(position)))
            ++held;
    }
    if (held > 0) {
        return tr("No pixels were drawn: pixels already stand in %1 of its %2 places; a ring or "
                  "line of a given pixel count is drawn whole or not at all.")
                .arg(held)
                .arg(settings.pixelCount);
    }
    return QString();
}

void DrawPixelManage::slotShapeReady(QPainterPath path)
{
    Command *cmd = command();
    // An address field out of range draws nothing, and the command says why.
    if (!cmd || !acceptsEdit() || !cmd->acceptDraw())
        return;
    const DrawSettings settings = cmd->drawSettings();
    // Only shapes drawn by a pixel count are all or nothing; other outlines skip this check and go
    // straight to drawing.
    if (settings.countsPixels()) {
        const QString problem = countedDrawProblem(path, settings);
        if (!problem.isEmpty()) {
            cmd->refuseDraw(problem);
            return;
        }
    }
    const DrawRecord record = PixelEdits::draw(*pixelBundle(), path, settings);
    if (PixelJournal *journal = pixelBundle()->journal())
        journal->pixelsDrawn(record);
}
