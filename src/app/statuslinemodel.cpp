/*
 * Composes the status line: pixel and selection counts, the layer, the pointer's cell, the size of
 * the outline being drawn and a hint for the next step. Signals of the collection and the command,
 * and events watched on the window and the maps, all end in scheduleRefresh(), which queues a
 * single refresh() for the next turn of the event loop. refresh() recounts if asked to, rebuilds
 * all the texts and emits changed() once. Events are only watched and go on to their receivers.
 * The pixel count of an outline is cached with the cells already held, and any request for a
 * recount drops both.
 */
#include "app/statuslinemodel.h"

#include "app/centerdata.h"
#include "core/gridhelpers.h"
#include "edit/command.h"
#include "edit/operateshapedxf.h"
#include "edit/operateshapexmodel.h"
#include "edit/pixelmanage.h"
#include "edit/pixelmanagedispatch.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "shape/drawtrackinterface.h"
#include "shape/evenplacement.h"
#include "shape/operateshapecircle.h"
#include "shape/operateshapeline.h"
#include "shape/operateshapepainted.h"
#include "shape/operateshapepolygon.h"
#include "shape/operateshaperectangle.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// An outline over more cells than this is not counted while it is drawn: walking it at every
// pointer move would stall the window. Its size in cells still shows.
constexpr double COUNTED_CELLS_LIMIT = 1.0e6;

// Grouped as the file messages beside the counts group theirs, in every language.
QString number(int value)
{
    return CenterData::groupedCount(value);
}

// The grid cells an outline's box reaches into, at least one either way.
QSize cellSpan(const QRectF &box)
{
    // Counts whole cells touched, with the edges measured in grid pitches: 0.5 to 2.2 gives floor
    // 0 and ceil 3, so 3 cells. A flat box from 2 to 2 would give 0 and is raised to 1. The upper
    // bound keeps the conversion to int in range.
    const auto span = [](double from, double to) {
        const double first = std::floor(from / GRID_PITCH);
        const double last = std::ceil(to / GRID_PITCH);
        return int(qBound(1.0, last - first, 1.0e9));
    };
    // A box with a negative width or height would have its edges swapped and count as one cell.
    const QRectF normal = box.normalized();
    return QSize(span(normal.left(), normal.right()), span(normal.top(), normal.bottom()));
}

enum class ShapeKind { Rectangle, Circle, Line, Polygon, Stroke, Dxf, Xmodel, Other };

// The first matching cast decides. A null shape fails every cast and ends as Other, so hintFor()
// can pass the active shape without testing it.
ShapeKind kindOf(const OperateShape *shape)
{
    if (qobject_cast<const OperateShapeDxf *>(shape))
        return ShapeKind::Dxf;
    if (qobject_cast<const OperateShapeXmodel *>(shape))
        return ShapeKind::Xmodel;
    if (dynamic_cast<const OperateShapeRectangle *>(shape))
        return ShapeKind::Rectangle;
    if (dynamic_cast<const OperateShapeCircle *>(shape))
        return ShapeKind::Circle;
    if (dynamic_cast<const OperateShapeLine *>(shape))
        return ShapeKind::Line;
    if (dynamic_cast<const OperateShapePolygon *>(shape))
        return ShapeKind::Polygon;
    if (dynamic_cast<const OperateShapePainted *>(shape))
        return ShapeKind::Stroke;
    return ShapeKind::Other;
}

} // namespace

StatusLineModel::StatusLineModel(QObject *parent) : QObject(parent)
{
    // The first texts are built once control is back in the event loop, so properties set right
    // after construction are already in them.
    scheduleRefresh(true);
}

StatusLineModel::~StatusLineModel()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void StatusLineModel::setCollection(PatchMapCollection *collection)
{
    if (collection == m_collection)
        return;
    // Without this the former collection would go on triggering refreshes.
    if (m_collection)
        disconnect(m_collection, nullptr, this, nullptr);
    m_collection = collection;
    if (m_collection) {
        connect(m_collection, &PatchMapCollection::patchEdited, this,
                [this] { scheduleRefresh(true); });
        // A change of focus alters no pixels: the counts and the held cells stay valid and only
        // the texts are built again.
        connect(m_collection, &PatchMapCollection::focusedZIndexChanged, this,
                [this] { scheduleRefresh(false); });
        connect(m_collection, &PatchMapCollection::patchMapCountChanged, this,
                [this] { scheduleRefresh(true); });
    }
    emit collectionChanged();
    scheduleRefresh(true);
}

void StatusLineModel::setCommand(Command *command)
{
    if (command == m_command)
        return;
    // Cuts all connections of the former command at once, so a new connection below needs no
    // counterpart here.
    if (m_command)
        disconnect(m_command, nullptr, this, nullptr);
    m_command = command;
    if (m_command) {
        connect(m_command, &Command::toolChanged, this, [this] { scheduleRefresh(true); });
        // The answer of the file dialog arrives through another window.
        connect(m_command, &Command::dxfFileChosen, this, [this] { scheduleRefresh(false); });
        connect(m_command, &Command::dxfFileWanted, this, [this] { scheduleRefresh(false); });
        connect(m_command, &Command::xmodelFileChosen, this, [this] { scheduleRefresh(false); });
        connect(m_command, &Command::xmodelFileWanted, this, [this] { scheduleRefresh(false); });
        // A drawing is read on a thread of its own and shown when the reading ends.
        connect(m_command, &Command::dxfReadingChanged, this, [this] { scheduleRefresh(false); });
        connect(m_command, &Command::dxfScaleChanged, this, [this] { scheduleRefresh(false); });
        // The message and its flag are stored before the signal, so that a slot reading them gets
        // the new values. The counts follow later, with the queued refresh().
        connect(m_command, &Command::editReported, this,
                [this](const QString &message, bool refused) {
                    m_editMessage = message;
                    m_editRefused = refused;
                    emit editReported();
                    scheduleRefresh(true);
                });
    }
    emit commandChanged();
    scheduleRefresh(true);
}

void StatusLineModel::setPatchArea(QQuickItem *area)
{
    if (area == m_patchArea)
        return;
    if (m_patchArea)
        disconnect(m_patchArea, nullptr, this, nullptr);
    m_patchArea = area;
    if (m_patchArea) {
        // The item may enter a window only later, or move to another. The signal tells of changes
        // only, so the window it is in already has to be passed by hand.
        connect(m_patchArea, &QQuickItem::windowChanged, this, &StatusLineModel::watchWindow);
        watchWindow(m_patchArea->window());
    } else {
        watchWindow(nullptr);
    }
    emit patchAreaChanged();
}

void StatusLineModel::watchWindow(QQuickWindow *window)
{
    if (window == m_window)
        return;
    // The filter and the connections leave the old window first, so that pointer positions come
    // from one window at a time.
    if (m_window) {
        m_window->removeEventFilter(this);
        disconnect(m_window, nullptr, this, nullptr);
    }
    m_window = window;
    if (m_window) {
        m_window->installEventFilter(this);
        connect(m_window, &QQuickWindow::activeFocusItemChanged, this,
                [this] { scheduleRefresh(false); });
    }
    scheduleRefresh(true);
}

// Serves two kinds of objects: the window, whose events give the pointer position, and the maps,
// on which countPixels() installs the filter. It returns false throughout, so that no event is
// held back from its receiver.
bool StatusLineModel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window) {
        // The window hands hover moves to the maps later than it sees the pointer move; what
        // a map does with its input shows once the map has had it.
        switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::HoverLeave:
        case QEvent::MouseMove:
            scheduleRefresh(false);
            break;
        // The filter runs before the map gets the event. As refresh() is queued, it counts after
        // the map has acted on the press or key.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
            scheduleRefresh(true);
            break;
        default:
            break;
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove:
        // Window coordinates are the scene coordinates of Qt Quick, which mapAt() and
        // mapFromScene() expect.
        m_pointer = static_cast<QMouseEvent *>(event)->windowPos();
        m_pointerInside = true;
        scheduleRefresh(false);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        m_pointer = static_cast<QMouseEvent *>(event)->windowPos();
        m_pointerInside = true;
        scheduleRefresh(true);
        break;
    // The last position is kept, but with the flag cleared layerForEdit() and pointerDescription()
    // no longer use it.
    case QEvent::Leave:
        m_pointerInside = false;
        scheduleRefresh(false);
        break;
    // A key may edit pixels, so the counts are taken again. A change of language needs the refresh
    // as well, because the texts are stored already translated.
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::LanguageChange:
        scheduleRefresh(true);
        break;
    default:
        break;
    }
    return false;
}

// Merges requests: three pointer moves and a press within one turn of the event loop give one
// refresh(), with a recount. The flags are only raised here, so a later request without counts
// does not cancel an earlier one with them.
void StatusLineModel::scheduleRefresh(bool counts)
{
    if (counts) {
        m_countsDirty = true;
        m_occupiedValid = false;
    }
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, &StatusLineModel::refresh);
}

// The layer under the pointer comes before the focused one; -1 means there is neither.
int StatusLineModel::layerForEdit() const
{
    if (m_pointerInside) {
        if (PatchMap *map = mapAt(m_pointer))
            return map->zIndex();
    }
    return focusedLayer();
}

int StatusLineModel::focusedLayer() const
{
    PatchMap *map = focusedMap();
    return map ? map->zIndex() : -1;
}

// Tries three sources in turn: the map that holds the window's focus item, the map of the last
// refresh, and the first visible map of the collection. Null means no collection or no visible
// map.
PatchMap *StatusLineModel::focusedMap() const
{
    if (!m_collection)
        return nullptr;
    if (m_window) {
        // Starts at the focus item itself and climbs, so a map is found whether it has the focus
        // or an item inside it does.
        for (QQuickItem *item = m_window->activeFocusItem(); item; item = item->parentItem()) {
            if (auto *map = qobject_cast<PatchMap *>(item))
                return map;
        }
    }
    // Keeps the layer when the focus goes to an item outside the maps. A map that was hidden or
    // belongs to another collection no longer qualifies.
    if (m_lastFocused && m_lastFocused->isVisible() && m_lastFocused->collection() == m_collection)
        return m_lastFocused;
    const QList<PatchMap *> maps = m_collection->patchMaps();
    for (PatchMap *map : maps) {
        if (map->isVisible())
            return map;
    }
    return nullptr;
}

void StatusLineModel::refresh()
{
    // Cleared first, so that a request made while the texts are being built queues another refresh
    // instead of being lost.
    m_refreshPending = false;
    if (m_countsDirty)
        countPixels();
    PatchMap *map = focusedMap();
    // Remembered for the next focusedMap(), which falls back on it when no map has the focus.
    m_lastFocused = map;

    if (m_selectedPixels > 0)
        m_pixelsText = tr("%1 pixels · %2 selected")
                               .arg(number(m_patchPixels), number(m_selectedPixels));
    else
        m_pixelsText
                = m_patchPixels == 1 ? tr("1 pixel") : tr("%1 pixels").arg(number(m_patchPixels));
    if (!map)
        m_layerText = tr("No layer");
    else if (map->isLocked())
        m_layerText = tr("%1 (locked)").arg(map->displayName());
    else
        m_layerText = map->displayName();
    m_pointerText = pointerDescription();
    m_shapeText = shapeDescription(map);
    m_hint = hintFor(map);
    // Emitted once, after every text is set, so that a reader never sees new and old texts mixed.
    emit changed();
}

void StatusLineModel::countPixels()
{
    // Reset before the early return, so that without a collection both counts are zero and not
    // left over.
    m_countsDirty = false;
    m_patchPixels = 0;
    m_selectedPixels = 0;
    if (!m_collection)
        return;
    const QList<PatchMap *> maps = m_collection->patchMaps();
    for (PatchMap *map : maps) {
        // Once per map: installing the same filter again only moves it to the front.
        map->installEventFilter(this);
        // Hidden and locked maps are counted too, as no test leaves them out.
        for (const UniversePixels &group : map->pixelBundle()->groups()) {
            m_patchPixels += group.pixels.size();
            for (const Pixel *pixel : group.pixels) {
                if (pixel->selected())
                    ++m_selectedPixels;
            }
        }
    }
}

PatchMap *StatusLineModel::mapAt(const QPointF &windowPoint) const
{
    if (!m_collection || !m_patchArea)
        return nullptr;
    // A point outside the patch area hits no map, even where a map reaches beyond the area's edge.
    const QPointF inArea = m_patchArea->mapFromScene(windowPoint);
    if (!m_patchArea->contains(inArea))
        return nullptr;
    PatchMap *top = nullptr;
    const QList<PatchMap *> maps = m_collection->patchMaps();
    for (PatchMap *map : maps) {
        // Looks for the highest z among the visible maps under the point. Of equal values the
        // first stays: with z of 1, 3 and 3 the second map wins.
        if (!map->isVisible() || (top && map->z() <= top->z()))
            continue;
        if (map->contains(map->mapFromScene(windowPoint)))
            top = map;
    }
    return top;
}

QString StatusLineModel::pointerDescription() const
{
    if (!m_pointerInside)
        return QString();
    PatchMap *map = mapAt(m_pointer);
    if (!map)
        return QString();
    // Both the cell and the pixel are looked up in the map's own coordinates, so the result does
    // not depend on where the map lies in the window.
    const QPointF local = map->mapFromScene(m_pointer);
    const QPoint cell = gridIndex(local);
    if (const Pixel *pixel = map->pixelBundle()->pixelAt(local)) {
        const PixelAddress address = pixel->address();
        return tr("Column %1, row %2 · pixel %3 %4")
                .arg(cell.x())
                .arg(cell.y())
                .arg(address.universeText(), address.channelText());
    }
    return tr("Column %1, row %2").arg(cell.x()).arg(cell.y());
}

QString StatusLineModel::shapeDescription(PatchMap *map)
{
    if (!map || !m_command)
        return QString();
    // Either step may give null; the text is then empty, as it is when nothing is being drawn.
    const PixelManage *manager = map->dispatcher()->managerInForce();
    const OperateShape *shape = manager ? manager->activeShape() : nullptr;
    if (!shape || !shape->isDrawing())
        return QString();
    const bool dxf = qobject_cast<const OperateShapeDxf *>(shape)
            || qobject_cast<const OperateShapeXmodel *>(shape);
    // A drawn outline is measured by its visible trace, while its pixels are counted further down
    // from shapePath().
    const QPainterPath outline = dxf ? shape->shapePath() : shape->visibleTrace();
    if (outline.isEmpty())
        return QString();
    const QSize cells = cellSpan(outline.boundingRect());
    const QString size = tr("%1 × %2 cells").arg(number(cells.width()), number(cells.height()));
    // Only a drawn outline becomes pixels; a drawing's outlines are counted when placed.
    if (m_command->cmdType() != Command::CMD_TYPE_DRAW_PIXEL || dxf
        || double(cells.width()) * cells.height() > COUNTED_CELLS_LIMIT)
        return size;
    // Reached only by the drawing tool with an outline that is not from a file and spans at most
    // the limit: 1000 × 1000 cells are still counted, 1001 × 1000 are not. The test multiplies as
    // double, since two spans of up to 1.0e9 would overflow an int.
    const int pixels = pixelsOf(map, shape->shapePath());
    return pixels == 1 ? tr("%1, 1 pixel").arg(size)
                       : tr("%1, %2 pixels").arg(size, number(pixels));
}

// Tells how many pixels the outline would add to the map. The answer is kept with everything it
// was worked out from, because a refresh may ask again for the same outline. Needs m_command,
// which shapeDescription() has tested.
int StatusLineModel::pixelsOf(PatchMap *map, const QPainterPath &outline)
{
    const int direction = m_command->drawDirection();
    const DrawSettings settings = m_command->drawSettings();
    // Zero stands for no fixed count, so switching between a fixed count and free filling also
    // makes the cached answer stale.
    const int count = settings.countsPixels() ? settings.pixelCount : 0;
    // The outlines are compared last, as that may mean walking the whole path; the cheaper tests
    // settle most changes before it.
    if (map == m_countedMap && direction == m_countedDirection && count == m_countedCount
        && m_occupiedValid && outline == m_countedOutline)
        return m_countedPixels;
    // While an outline grows on one map, the held cells are reused and only the outline is walked
    // again. This must come before m_countedMap is set below, or a change of map would go
    // unnoticed and the cells of the former map would be used.
    if (map != m_countedMap || !m_occupiedValid) {
        m_occupied = map->pixelBundle()->occupiedCells();
        m_occupiedValid = true;
    }
    m_countedMap = map;
    m_countedOutline = outline;
    m_countedDirection = direction;
    m_countedCount = count;
    // A ring or a line of a given count takes all its cells or none.
    if (count > 0) {
        const EvenPlacement placement(outline, settings.pixelCount, direction);
        // One held cell is enough to refuse the whole: 20 wanted pixels with one position taken
        // give 0, not 19. A placement that does not fit gives 0 as well.
        bool free = placement.fits();
        for (const QPointF &position : placement.positions())
            free = free && !m_occupied.contains(gridIndex(position));
        m_countedPixels = free ? settings.pixelCount : 0;
        return m_countedPixels;
    }
    // The cells the draw would take: the same track, skipping cells already held.
    QSet<QPoint> taken;
    const std::unique_ptr<DrawTrackInterface> track
            = DrawTrackInterface::create(direction, &outline);
    // Runs until next() returns no position. As taken is a set, several positions within one cell
    // count as one pixel.
    for (std::optional<QPointF> position = track->next(); position; position = track->next()) {
        const QPoint cell = gridIndex(*position);
        if (!m_occupied.contains(cell))
            taken.insert(cell);
    }
    m_countedPixels = taken.size();
    return m_countedPixels;
}

// Picks the hint in a fixed order: no tool gives no hint, a tool without a layer asks for a layer,
// and after that the manager's stage decides, refined by the tool or the kind of shape.
QString StatusLineModel::hintFor(PatchMap *map) const
{
    if (!m_command)
        return QString();
    const int type = m_command->cmdType();
    if (type == Command::CMD_TYPE_NONE)
        return QString();
    if (!map)
        return tr("Add a layer on the Z Axis page to work on");
    const PixelManage *manager = map->dispatcher()->managerInForce();
    if (!manager)
        return QString();
    const ShapeKind kind = kindOf(manager->activeShape());
    switch (manager->stage()) {
    case PixelManage::Stage::Idle:
        // These two tools come before the kind of shape, because their outline gathers existing
        // pixels, whatever its form.
        if (type == Command::CMD_TYPE_MOVE_PIXEL)
            return tr("Click to start an outline around the pixels to move");
        if (type == Command::CMD_TYPE_DELETE_PIXEL)
            return tr("Click to start an outline around the pixels to delete");
        switch (kind) {
        case ShapeKind::Circle:
            return tr("Click to place a corner of the circle's frame");
        case ShapeKind::Line:
            return tr("Click to place the start of the line");
        case ShapeKind::Polygon:
            return tr("Click to place the first corner of the polygon");
        case ShapeKind::Stroke:
            return tr("Click to start the stroke");
        case ShapeKind::Dxf:
            return tr("Click on the layer to choose a DXF drawing");
        case ShapeKind::Xmodel:
            return tr("Click on the layer to choose an xLights model");
        default:
            return tr("Click to place the first corner");
        }
    // Rectangles and kinds without wording of their own share the default, which speaks of a
    // second corner.
    case PixelManage::Stage::Outlining:
        switch (kind) {
        case ShapeKind::Circle:
            return tr("Click to place the opposite corner · Esc gives up");
        case ShapeKind::Line:
            return tr("Click to place the end of the line · Esc gives up");
        case ShapeKind::Polygon:
            return tr("Click to add a corner · Enter or double-click finishes · Backspace takes "
                      "back a corner · Esc gives up");
        case ShapeKind::Stroke:
            return tr("Enter or double-click finishes the stroke · Esc gives up");
        default:
            return tr("Click to place the second corner · Esc gives up");
        }
    // Any kind but a stroke is called a polygon here.
    case PixelManage::Stage::Closing:
        return kind == ShapeKind::Stroke ? tr("Click to close the stroke · Esc gives up")
                                         : tr("Click to close the polygon · Esc gives up");
    case PixelManage::Stage::WaitingForFile:
        return kind == ShapeKind::Xmodel ? tr("Choose the model in the file dialog")
                                         : tr("Choose the drawing in the file dialog");
    case PixelManage::Stage::Reading:
        return tr("Reading the drawing · Esc stops the reading");
    case PixelManage::Stage::Placing:
        return kind == ShapeKind::Xmodel
                ? tr("Click moves the model · Enter places its pixels · Esc gives up")
                : tr("Click moves the drawing · Enter places the drawing · Esc gives up");
    // Only the delete tool offers removal; with any other tool a selection is there to be picked
    // up.
    case PixelManage::Stage::Selected:
        if (type == Command::CMD_TYPE_DELETE_PIXEL)
            return tr("Delete removes the selected pixels · Esc drops the selection");
        return tr("Click to pick the selected pixels up · Esc drops the selection");
    case PixelManage::Stage::Carrying:
        return tr("Click to put the pixels down · Backspace puts them back · Esc gives up the "
                  "move");
    case PixelManage::Stage::Pasting:
        return tr("Click to put the pasted pixels down · Esc gives up the paste");
    // Differs from Blocked in what Esc gives up: here the paste, there the move.
    case PixelManage::Stage::PasteBlocked:
        return tr("The crossed cells are off the layer or hold pixels: move on to put down · Esc "
                  "gives up the paste");
    case PixelManage::Stage::Blocked:
        return tr("The outlined cells hold other pixels: move on to put down · Esc gives up "
                  "the move");
    }
    // Reached by a stage without a case. The outer switch has no default, so a compiler that
    // checks enumerations can warn when a new stage is not handled.
    return QString();
}
