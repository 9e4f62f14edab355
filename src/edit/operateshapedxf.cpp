#include "edit/operateshapedxf.h"

#include "core/gridhelpers.h"
#include "edit/command.h"
#include "edit/pixeledithost.h"
#include "edit/pixelmanage.h"
#include "pixel/pixelbundle.h"

#include <QQuickItem>

#include <cmath>

OperateShapeDxf::OperateShapeDxf(PixelManage *manager) : m_manager(manager) { }

// The drawing's corner goes to a grid corner, so that its cells are the ones it was drawn on.
bool OperateShapeDxf::mousePress(const QPointF &p)
{
    if (m_waiting)
        return false;
    m_topLeft = snapDown(p);
    if (isDrawing()) {
        updateShapePath();
        return true;
    }
    Command *command = m_manager->command();
    if (!command || command->isDxfFileRequested())
        return false;
    m_waiting = true;
    connect(command, &Command::dxfFileChosen, this, &OperateShapeDxf::fileChosen,
            Qt::UniqueConnection);
    command->requestDxfFile();
    return false;
}

// Every shape of every map hears the answer; only the one that asked takes it.
void OperateShapeDxf::fileChosen(const QString &path)
{
    if (!m_waiting)
        return;
    m_waiting = false;
    if (path.isEmpty())
        return;
    const DxfDrawing drawing = DxfDrawing::read(path);
    if (!drawing.isValid()) {
        if (Command *command = m_manager->command())
            command->reportDxfError(drawing.errorText());
        return;
    }
    m_dxf = drawing;
    m_points.clear();
    updateShapePath();
    auto *map = dynamic_cast<QQuickItem *>(m_manager->host());
    if (map && !fitsOn(map)) {
        const QRectF placed = m_shapePath.boundingRect();
        if (Command *command = m_manager->command())
            command->reportDxfError(
                    tr("At this scale the drawing is %1 by %2 cells, larger than the map (%3 by "
                       "%4 cells). Change the scale on the draw page.")
                            .arg(std::ceil(placed.width() / GRID_PITCH))
                            .arg(std::ceil(placed.height() / GRID_PITCH))
                            .arg(std::ceil(map->width() / GRID_PITCH))
                            .arg(std::ceil(map->height() / GRID_PITCH)));
        cancel();
        return;
    }
    setDrawing(true);
    // The answer came through a dialog, not through the map's input: the map has to show the
    // trace itself, and follows the pointer so that it takes the keys again as the pointer
    // comes back from the dialog. A host that is no item has nothing to show.
    if (PixelEditHost *host = m_manager->host())
        host->setPointerTracking(true);
    if (map) {
        map->forceActiveFocus();
        map->update();
    }
}

// A drawing larger than its map at the chosen scale is nearly always a wrong scale (a plan in
// millimetres read as one cell a unit), and filling it would walk millions of cells.
bool OperateShapeDxf::fitsOn(const QQuickItem *map) const
{
    const QRectF placed = m_shapePath.boundingRect();
    return placed.width() <= map->width() && placed.height() <= map->height();
}

// The pixels are drawn here rather than through signalShapeReady: a drawing is many outlines,
// each filled or walked on its own.
void OperateShapeDxf::done()
{
    if (!isDrawing())
        return;
    setDrawing(false);
    if (Command *command = m_manager->command())
        drawOutlines(m_manager->pixelBundle(), m_placed, command->drawSettings());
    m_dxf = DxfDrawing();
    m_placed.clear();
}

void OperateShapeDxf::cancel()
{
    OperateShape::cancel();
    m_dxf = DxfDrawing();
    m_placed.clear();
}

void OperateShapeDxf::updateShapePath()
{
    Command *command = m_manager->command();
    m_placed = m_dxf.placedAt(m_topLeft, command ? command->dxfScale() : DxfScale());
    m_shapePath = QPainterPath();
    for (const DxfOutline &outline : qAsConst(m_placed))
        m_shapePath.addPath(outline.path);
    m_tracePath = m_shapePath;
}

void OperateShapeDxf::drawOutlines(PixelBundle *bundle, const QVector<DxfOutline> &outlines,
                                   const DrawSettings &settings)
{
    DrawSettings along = settings;
    along.method = Draw::PATH;
    along.direction = Draw::CLOCKWISE; // the path track, in the outline's own direction
    for (const DxfOutline &outline : outlines)
        bundle->drawPixels(outline.path, outline.closed ? settings : along);
}
