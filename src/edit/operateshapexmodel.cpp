/*
 * Shows an xLights model as a trace of cell squares and, once placed, turns its nodes into pixels
 * slice by slice. The chosen path arrives in readFile, which keeps the model only if it parses and
 * fits the map. The trace and the pixel positions are both derived from m_model and m_topLeft, so
 * a further click only has to move the corner and rebuild the trace. On done, the first slice goes
 * to the manager's own bundle and deeper ones to layers requested from the host.
 */
#include "edit/operateshapexmodel.h"

#include "core/gridhelpers.h"
#include "edit/command.h"
#include "edit/pixeledithost.h"
#include "edit/pixelmanage.h"
#include "pixel/pixelbundle.h"
#include "pixel/pixeledits.h"
#include "pixel/pixeljournal.h"

#include <QFileInfo>
#include <QQuickItem>
#include <QSet>

#include <cmath>

OperateShapeXmodel::OperateShapeXmodel(PixelManage *manager)
    : OperateShapeFromFile(manager,
                           {&Command::isXmodelFileRequested, &Command::requestXmodelFile,
                            &Command::xmodelFileChosen})
{ }

// A model is a short file, read at once.
void OperateShapeXmodel::readFile(const QString &path)
{
    const QQuickItem *map = mapItem();
    const XlightsModel model = XlightsModel::read(path);
    if (!model.isValid()) {
        refuse(model.errorText());
        return;
    }
    // Up to half a map unit of overshoot is tolerated, as in placementProblem. Without a map item
    // the size goes unchecked.
    if (map
        && (model.width() * GRID_PITCH > map->width() + 0.5
            || model.height() * GRID_PITCH > map->height() + 0.5)) {
        refuse(tr("The model %1 is %2 by %3 cells, larger than the layer (%4 by %5 cells).")
                       .arg(QFileInfo(path).fileName())
                       .arg(model.width())
                       .arg(model.height())
                       .arg(std::ceil(map->width() / GRID_PITCH))
                       .arg(std::ceil(map->height() / GRID_PITCH)));
        return;
    }
    // Stored only after both refusals, and before updateShapePath, which builds the trace from it.
    m_model = model;
    m_points.clear();
    updateShapePath();
    setDrawing(true);
    followPointer();
}

void OperateShapeXmodel::refuse(const QString &message)
{
    if (Command *command = m_manager->command())
        command->reportXmodelError(message);
}

// Positions are the cells' top-left corners: column 3, row 2 lies three pitches right of m_topLeft
// and two below it.
QVector<QPointF> OperateShapeXmodel::placedPositions(int layer) const
{
    QVector<QPointF> positions;
    for (const XlightsNode &node : m_model.nodesOfLayer(layer))
        positions.append(m_topLeft + QPointF(node.column * GRID_PITCH, node.row * GRID_PITCH));
    return positions;
}

// An empty result means the model can be placed. Only slice 0 is compared with occupied cells,
// because deeper slices go to layers of their own; the edge check uses the whole model's width and
// height.
QString OperateShapeXmodel::placementProblem() const
{
    const QVector<QPointF> positions = placedPositions(0);
    if (const QQuickItem *map = mapItem()) {
        // The slack is on the right and bottom only: a corner left of or above the map's origin is
        // refused.
        const QRectF layer(0, 0, map->width() + 0.5, map->height() + 0.5);
        const QRectF model(m_topLeft,
                           QSizeF(m_model.width() * GRID_PITCH, m_model.height() * GRID_PITCH));
        if (!layer.contains(model))
            return tr("Placed here, the model reaches past the layer's edge. Click where its "
                      "top-left cell should go.");
    }
    const QSet<QPoint> occupied = m_manager->pixelBundle()->occupiedCells();
    int landing = 0;
    QSet<QPoint> cells;
    for (const QPointF &position : positions) {
        const QPoint cell = gridIndex(position);
        // Counts cells, not nodes: two nodes on the same occupied cell add one.
        if (occupied.contains(cell) && !cells.contains(cell))
            ++landing;
        cells.insert(cell);
    }
    if (landing == 1)
        return tr("Placed here, one of the model's cells already holds a pixel. Click where the "
                  "model has room.");
    if (landing > 1)
        return tr("Placed here, %1 of the model's cells already hold pixels. Click where the "
                  "model has room.")
                .arg(landing);
    return QString();
}

// The preview stays after a refusal, to be placed elsewhere.
void OperateShapeXmodel::done()
{
    if (!isDrawing() || !m_model.isValid())
        return;
    const QString problem = placementProblem();
    if (!problem.isEmpty()) {
        refuse(problem);
        return;
    }
    Command *command = m_manager->command();
    // An address field out of range draws nothing, and the command says why.
    if (!command || !command->acceptDraw())
        return;
    setDrawing(false);
    const DrawSettings settings = command->drawSettings();
    PixelEditHost *host = m_manager->host();
    PixelBundle *bundle = m_manager->pixelBundle();
    if (host)
        host->beginCompoundEdit(tr("Place xLights model"));
    // Each record goes to the journal of the bundle that was drawn on, if it has one.
    const auto place = [](PixelBundle *target, const QVector<QPointF> &positions,
                          const DrawSettings &how) {
        const DrawRecord record
                = PixelEdits::drawAsOne(*target, [&] { target->placePixels(positions, how); });
        if (PixelJournal *journal = target->journal())
            journal->pixelsDrawn(record);
    };
    place(bundle, placedPositions(0), settings);
    int missing = 0;
    // Empty slices are skipped before a layer is requested, so they create none.
    for (int layer = 1; layer < m_model.depth(); ++layer) {
        const QVector<QPointF> positions = placedPositions(layer);
        if (positions.isEmpty())
            continue;
        PixelBundle *next = host ? host->addLayerLikeThis() : nullptr;
        if (!next) {
            // The loop goes on after a failure: two failed slices of 4 and 6 nodes report 10 left
            // out, while pixels already placed stay.
            missing += positions.size();
            continue;
        }
        place(next, positions, settings);
    }
    if (host)
        host->endCompoundEdit();
    if (missing == 1)
        refuse(tr("No new layer could be made for the model's deeper slices: 1 node was left "
                  "out."));
    else if (missing > 1)
        refuse(tr("No new layer could be made for the model's deeper slices: %1 nodes were left "
                  "out.")
                       .arg(missing));
    m_model = XlightsModel();
    m_shapePath = QPainterPath();
    m_tracePath = QPainterPath();
}

void OperateShapeXmodel::cancel()
{
    OperateShape::cancel();
    m_model = XlightsModel();
    m_shapePath = QPainterPath();
    m_tracePath = QPainterPath();
}

void OperateShapeXmodel::updateShapePath()
{
    m_shapePath = QPainterPath();
    // Slices can share a column and row. Each cell is added once, since two equal rectangles would
    // cancel out under QPainterPath's default odd-even fill.
    QSet<QPoint> cells;
    for (const XlightsNode &node : m_model.nodes()) {
        const QPoint cell(node.column, node.row);
        if (cells.contains(cell))
            continue;
        cells.insert(cell);
        m_shapePath.addRect(
                QRectF(m_topLeft + QPointF(cell.x() * GRID_PITCH, cell.y() * GRID_PITCH),
                       QSizeF(GRID_PITCH, GRID_PITCH)));
    }
    m_tracePath = m_shapePath;
}
