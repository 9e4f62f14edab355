#include "edit/operateshapedxf.h"

#include "core/gridhelpers.h"
#include "core/patchdata.h"
#include "edit/command.h"
#include "edit/pixelmanage.h"
#include "import/dxfstream.h"
#include "pixel/pixelbundle.h"
#include "pixel/pixeledits.h"
#include "pixel/pixeljournal.h"

#include <QFileInfo>
#include <QQuickItem>
#include <QThread>

#include <cmath>

OperateShapeDxf::OperateShapeDxf(PixelManage *manager)
    : OperateShapeFromFile(
            manager,
            {&Command::isDxfFileRequested, &Command::requestDxfFile, &Command::dxfFileChosen})
{
    m_progressTimer.setInterval(100);
    connect(&m_progressTimer, &QTimer::timeout, this, &OperateShapeDxf::reportProgress);
}

// The reader looks for the cancel at every line of the file, so the wait is short.
OperateShapeDxf::~OperateShapeDxf()
{
    if (m_reader) {
        m_reader->disconnect(this);
        m_control->cancel = true;
        m_reader->wait();
        delete m_reader;
        if (m_readingCommand)
            m_readingCommand->setDxfReading(false, 0);
    }
}

// While the file is read, clicks on the map go nowhere.
bool OperateShapeDxf::mousePress(const QPointF &p)
{
    if (m_reader)
        return true;
    return OperateShapeFromFile::mousePress(p);
}

// A large drawing takes seconds to read and expand, so that runs on a thread of its own and
// the window stays responsive; the drawing comes back whole or not at all.
void OperateShapeDxf::readFile(const QString &path)
{
    Command *command = m_manager->command();
    auto control = std::make_shared<DxfReadControl>();
    auto result = std::make_shared<DxfDrawing>();
    m_control = control;
    m_reader = QThread::create(
            [path, control, result] { *result = DxfDrawing::read(path, control.get()); });
    m_readingCommand = command;
    // Queued to this thread; finished comes just before the thread's end, hence the wait.
    connect(m_reader, &QThread::finished, this, [this, control, result] {
        m_reader->wait();
        delete m_reader;
        m_reader = nullptr;
        m_control.reset();
        m_progressTimer.stop();
        setDrawing(false);
        if (m_readingCommand)
            m_readingCommand->setDxfReading(false, 1);
        // A cancel that came after the last line was read still holds.
        if (!control->cancel)
            readingFinished(*result);
    });
    if (command)
        connect(command, &Command::dxfReadingCancelled, this, &OperateShapeDxf::stopReading,
                Qt::UniqueConnection);
    // Drawing, with nothing to show yet: Escape and a change of tool reach the shape and stop
    // the reading, and the manager keeps its input.
    m_points.clear();
    m_shapePath = QPainterPath();
    m_tracePath = QPainterPath();
    setDrawing(true);
    m_reader->start();
    m_progressTimer.start();
    if (command)
        command->setDxfReading(true, 0);
}

void OperateShapeDxf::stopReading()
{
    if (m_control)
        m_control->cancel = true;
}

void OperateShapeDxf::reportProgress()
{
    if (m_readingCommand && m_control)
        m_readingCommand->setDxfReading(true, m_control->permille.load() / 1000.0);
}

void OperateShapeDxf::readingFinished(const DxfDrawing &drawing)
{
    Command *command = m_manager->command();
    // A cancel is the user's own doing: the progress closing says enough.
    if (drawing.error() == DxfDrawing::CANCELLED)
        return;
    if (!drawing.isValid()) {
        if (command)
            command->reportDxfError(drawing.errorText());
        return;
    }
    m_dxf = drawing;
    m_points.clear();
    updateShapePath();
    const QQuickItem *map = mapItem();
    if (map && !fitsOn(map)) {
        if (command)
            command->reportDxfError(tooLargeText(map));
        cancel();
        return;
    }
    if (command)
        connect(command, &Command::dxfScaleChanged, this, &OperateShapeDxf::scaleChanged,
                Qt::UniqueConnection);
    setDrawing(true);
    if (command && !drawing.skippedText().isEmpty())
        command->reportDxfError(
                tr("Parts of the drawing %1 cannot be placed and are left out: %2.")
                        .arg(QFileInfo(drawing.path()).fileName(), drawing.skippedText()));
    followPointer();
}

// A drawing larger than its map at the chosen scale is nearly always a wrong scale (a plan in
// millimetres read as one cell a unit), and filling it would walk millions of cells.
bool OperateShapeDxf::fitsOn(const QQuickItem *map) const
{
    const QRectF placed = m_shapePath.boundingRect();
    return placed.width() <= map->width() && placed.height() <= map->height();
}

QString OperateShapeDxf::tooLargeText(const QQuickItem *map) const
{
    const QRectF placed = m_shapePath.boundingRect();
    return tr("At this scale the drawing is %1 by %2 cells, larger than the map (%3 by %4 "
              "cells). Change the scale on the draw page.")
            .arg(std::ceil(placed.width() / GRID_PITCH))
            .arg(std::ceil(placed.height() / GRID_PITCH))
            .arg(std::ceil(map->width() / GRID_PITCH))
            .arg(std::ceil(map->height() / GRID_PITCH));
}

// The scale is typed while the drawing is shown: the preview follows each keystroke, and a
// scale that makes it too large for the map is told when the drawing is placed.
void OperateShapeDxf::scaleChanged()
{
    if (!isDrawing() || m_reader || !m_dxf.isValid())
        return;
    updateShapePath();
    if (QQuickItem *map = mapItem())
        map->update();
}

// The pixels are drawn here rather than through signalShapeReady: a drawing is many outlines,
// each filled or walked on its own.
void OperateShapeDxf::done()
{
    if (!isDrawing() || m_reader)
        return;
    // The preview stays, for the scale to be mended.
    if (const QQuickItem *map = mapItem(); map && !fitsOn(map)) {
        if (Command *command = m_manager->command())
            command->reportDxfError(tooLargeText(map));
        return;
    }
    setDrawing(false);
    // An address field out of range draws nothing, and the command says why.
    if (Command *command = m_manager->command(); command && command->acceptDraw())
        drawOutlines(m_manager->pixelBundle(), m_placed, command->drawSettings());
    m_dxf = DxfDrawing();
    m_placed.clear();
}

void OperateShapeDxf::cancel()
{
    stopReading();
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
    along.direction = Draw::CLOCKWISE; // the path track, in the outline's own direction
    // One edit for the whole drawing, kept for undo: it is what marks the patch unsaved.
    const DrawRecord record = PixelEdits::drawAsOne(*bundle, [&] {
        for (const DxfOutline &outline : outlines)
            bundle->drawPixels(outline.path, outline.closed ? settings : along);
    });
    if (PixelJournal *journal = bundle->journal())
        journal->pixelsDrawn(record);
}
