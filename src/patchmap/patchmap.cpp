#include "patchmap/patchmap.h"

#include "core/wiringrun.h"
#include "edit/command.h"
#include "patchmap/patchmapcollection.h"
#include "patchmap/patchsteps.h"
#include "pixel/pixel.h"
#include "render/patchmapnode.h"
#include "render/wiringlayout.h"
#include "render/wiringnode.h"

#include <QKeyEvent>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cmath>
#include <cstdlib>

namespace {

constexpr double WHEEL_ZOOM_IN = 1.05;
constexpr double WHEEL_ZOOM_OUT = 0.95;
constexpr double ZOOM_IN_LIMIT = 1.8;
constexpr double ZOOM_OUT_LIMIT = 0.1;
// Left free around a fitted picture, in the area's units.
constexpr double FIT_MARGIN = 20.0;

// Where the map shows in its parent: it is scaled about its centre.
QRectF shownRect(const QQuickItem *map)
{
    const QPointF centre = map->position() + QPointF(map->width() / 2, map->height() / 2);
    const QSizeF size(map->width() * map->scale(), map->height() * map->scale());
    return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

} // namespace

PatchMap::PatchMap(QQuickItem *parent)
    : QQuickItem(nullptr), m_gridColor(QStringLiteral("gray")), m_pixelBundle(this),
      m_pixelLayer(this, &m_pixelBundle), m_dispatcher(this)
{
    // The bundle tells its map of every change to the pixels and hands it every edit for undo.
    m_pixelBundle.setHost(this);
    m_pixelBundle.setJournal(this);
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    setAcceptHoverEvents(false);
    setFocus(true);
    setScale(1.0);
    setParent(parent);
    setParentItem(parent);
    // The grid is built for the zoom it is shown at.
    connect(this, &QQuickItem::scaleChanged, this, &QQuickItem::update);
}

// Leaves the collection while still whole, so that its list never shows a map being torn down.
PatchMap::~PatchMap()
{
    if (m_collection)
        m_collection->forgetPatchMap(this);
}

void PatchMap::fitIntoArea(const QList<PatchMap *> &maps, const QRectF &area)
{
    QRectF picture;
    for (const PatchMap *map : maps)
        picture = picture.united(shownRect(map));
    if (picture.width() <= 0 || picture.height() <= 0 || area.width() <= 0 || area.height() <= 0)
        return;
    const double margin = qMin(FIT_MARGIN, qMin(area.width(), area.height()) / 4);
    const QRectF room = area.adjusted(margin, margin, -margin, -margin);
    double factor = qMin(room.width() / picture.width(), room.height() / picture.height());
    // The picture's largest zoom decides how far it may grow.
    double largestScale = 0;
    for (const PatchMap *map : maps)
        largestScale = qMax(largestScale, map->scale());
    if (largestScale * factor > ZOOM_IN_LIMIT)
        factor = ZOOM_IN_LIMIT / largestScale;
    const QSizeF fitted = picture.size() * factor;
    const QPointF corner = room.center() - QPointF(fitted.width() / 2, fitted.height() / 2);
    for (PatchMap *map : maps) {
        const QRectF shown = shownRect(map);
        const QPointF centre = corner + (shown.center() - picture.topLeft()) * factor;
        map->setScale(map->scale() * factor);
        map->setPosition(centre - QPointF(map->width() / 2, map->height() / 2));
    }
}

void PatchMap::setZIndex(int zIndex)
{
    if (zIndex == m_zIndex)
        return;
    m_zIndex = zIndex;
    emit zIndexChanged();
    if (m_name.isEmpty())
        emit layerStateChanged();
}

QString PatchMap::defaultName(int zIndex)
{
    MapData unnamed;
    unnamed.z = zIndex;
    return unnamed.displayName();
}

QString PatchMap::displayName() const
{
    return m_name.isEmpty() ? defaultName(m_zIndex) : m_name;
}

void PatchMap::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit layerStateChanged();
}

void PatchMap::setHidden(bool hidden)
{
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    if (hidden)
        abandonEdits();
    applyVisibility();
    emit layerStateChanged();
}

void PatchMap::setLocked(bool locked)
{
    if (locked == m_locked)
        return;
    m_locked = locked;
    if (locked)
        abandonEdits();
    emit layerStateChanged();
}

void PatchMap::setShown(bool shown)
{
    m_shown = shown;
    applyVisibility();
}

void PatchMap::applyVisibility()
{
    setVisible(m_shown && !m_hidden);
}

void PatchMap::abandonEdits()
{
    m_dispatcher.abandonAll();
    PixelEdits::settle(m_pixelBundle);
    update();
}

void PatchMap::editRefusedLocked()
{
    if (m_collection)
        m_collection->tell(tr("%1 is locked: unlock it on the Z Axis page to edit its pixels")
                                   .arg(displayName()));
}

void PatchMap::setCommand(Command *command)
{
    if (m_command)
        disconnect(m_command, &Command::toolChanged, this, nullptr);
    m_command = command;
    m_dispatcher.setCommand(command);
    if (m_command) {
        connect(m_command, &Command::toolChanged, this, [this] {
            m_dispatcher.toolChanged();
            update();
        });
    }
}

void PatchMap::setGridOn(int gridOn)
{
    if ((gridOn != 0) == m_gridOn)
        return;
    m_gridOn = gridOn != 0;
    emit gridOnChanged();
}

void PatchMap::setBackgroundColor(const QColor &color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    emit backgroundColorChanged();
    update();
}

void PatchMap::setCollection(PatchMapCollection *collection)
{
    m_collection = collection;
    m_pixelBundle.setUniverseCounter(collection);
}

void PatchMap::setWiringVisible(bool visible)
{
    if (m_wiringVisible == visible)
        return;
    m_wiringVisible = visible;
    m_wiringDirty = true;
    update();
}

void PatchMap::pixelsChanged()
{
    m_pixelBundle.markDirty();
    m_wiringDirty = true;
    update();
    if (m_collection)
        m_collection->markPatchEdited();
}

PixelBundle *PatchMap::addLayerLikeThis()
{
    if (!m_collection)
        return nullptr;
    MapData shape;
    shape.z = m_collection->nextFreeZIndex();
    if (shape.z > m_collection->maxZIndex())
        return nullptr;
    shape.width = width();
    shape.height = height();
    shape.gridOn = m_gridOn;
    PatchMap *map = m_collection->createPatchMapFrom(shape);
    if (!map)
        return nullptr;
    // Made as a file's layers are, which records nothing: the new layer is part of the edit.
    if (m_collection->history()->isRecording())
        m_collection->history()->record(new AddMapStep(m_collection, shape));
    return map->pixelBundle();
}

void PatchMap::beginCompoundEdit(const QString &text)
{
    if (m_collection && m_collection->history()->isRecording())
        m_collection->history()->stack()->beginMacro(text);
}

void PatchMap::endCompoundEdit()
{
    if (m_collection && m_collection->history()->isRecording())
        m_collection->history()->stack()->endMacro();
}

void PatchMap::pixelsDrawn(const DrawRecord &record)
{
    if (m_collection && !record.isEmpty())
        m_collection->history()->record(new DrawStep(m_collection, m_zIndex, record));
}

void PatchMap::pixelsDeleted(const DeleteRecord &record)
{
    if (m_collection && !record.isEmpty())
        m_collection->history()->record(new DeleteStep(m_collection, m_zIndex, record));
}

void PatchMap::pixelsMoved(const MoveRecord &record)
{
    if (m_collection && !record.isEmpty())
        m_collection->history()->record(new MoveStep(m_collection, m_zIndex, record));
}

bool PatchMap::hasPixelAt(const QPointF &point) const
{
    return m_pixelBundle.pixelAt(point) != nullptr;
}

void PatchMap::buildGrid(double width, double height, double spacing)
{
    m_gridSpacing = spacing;
    m_gridLines.clear();
    // Lines at every multiple of the spacing up to the first one not below the size, which may
    // lie past the edge; none at 0.
    if (width > 0) {
        double x = 0;
        do {
            x = std::trunc(x + spacing);
            m_gridLines.append(QLineF(x, 0, x, height));
        } while (x < width);
    }
    if (height > 0) {
        double y = 0;
        do {
            y = std::trunc(y + spacing);
            m_gridLines.append(QLineF(0, y, width, y));
        } while (y < height);
    }
}

void PatchMap::componentComplete()
{
    QQuickItem::componentComplete();
    if (m_gridOn && width() < GRID_SIZE_LIMIT && height() < GRID_SIZE_LIMIT)
        buildGrid(width(), height(), GRID_PITCH);
    m_moveMap.setTarget(this);

    if (!m_command) {
        // A map without the command channel cannot work; this is the editor's one fatal error.
        qCritical("ZorPatch3D: a patch map was created without its command channel (the "
                  "map's \"command\" property); the editor cannot go on.");
        std::exit(-1);
    }
    update();
}

void PatchMap::onCmdAction(int action)
{
    m_dispatcher.onCmdAction(action);
    update();
}

void PatchMap::keyPressEvent(QKeyEvent *event)
{
    // The action keys take the path of the context menu's actions, and only that one, so each
    // acts once; other keys go to the manager as they are.
    switch (event->key()) {
    case Qt::Key_Escape:
        m_dispatcher.onCmdAction(Command::CMD_ACTION_CANCEL);
        break;
    case Qt::Key_Backspace:
        m_dispatcher.onCmdAction(Command::CMD_ACTION_OOPS);
        break;
    // Return as keypad Enter: most laptops have no keypad.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_dispatcher.onCmdAction(Command::CMD_ACTION_DONE);
        break;
    default:
        m_dispatcher.keyPress(event);
        break;
    }
    event->accept();
    update();
}

void PatchMap::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}

void PatchMap::mousePressEvent(QMouseEvent *event)
{
    switch (event->button()) {
    case Qt::MiddleButton:
        m_moveMap.startMove(QPointF(event->globalPos()), position());
        break;
    case Qt::LeftButton:
        m_dispatcher.mousePress(QPointF(event->pos()));
        event->accept();
        update();
        break;
    case Qt::RightButton:
        // Taken over a pixel, so that no map below opens its menu either. The map's own menu
        // opens there only over a selected pixel, whose menu copies or cuts the selection.
        if (const Pixel *pixel = m_pixelBundle.pixelAt(event->localPos())) {
            event->accept();
            if (pixel->selected())
                emit contextMenuRequested(QPointF(event->pos()));
        } else {
            emit contextMenuRequested(QPointF(event->pos()));
        }
        break;
    default:
        break;
    }
}

// Arrives after the second press of the double-click, which the managers have had as a press.
void PatchMap::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QQuickItem::mouseDoubleClickEvent(event);
        return;
    }
    m_dispatcher.mouseDoubleClick(QPointF(event->pos()));
    event->accept();
    update();
}

void PatchMap::mouseMoveEvent(QMouseEvent *event)
{
    m_moveMap.moveTo(QPointF(event->globalPos()));
    update();
}

void PatchMap::mouseReleaseEvent(QMouseEvent *event)
{
    // Where a map lies is the view, not the patch (the file does not keep it): a drag is no
    // step of the history and leaves the patch unmodified.
    if (event->button() == Qt::MiddleButton)
        m_moveMap.stopMove();
    else
        update();
}

void PatchMap::wheelEvent(QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    // The bounds are tested before the step, so the scale may end slightly past them.
    if (delta > 0 && scale() < ZOOM_IN_LIMIT)
        setScale(scale() * WHEEL_ZOOM_IN);
    else if (delta < 0 && scale() > ZOOM_OUT_LIMIT)
        setScale(scale() * WHEEL_ZOOM_OUT);
}

void PatchMap::hoverMoveEvent(QHoverEvent *event)
{
    m_dispatcher.hoverMove(QPointF(event->pos()));
    forceActiveFocus();
    update();
}

QSGNode *PatchMap::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<PatchMapNode *>(oldNode);
    if (!node)
        node = new PatchMapNode;
    const QSizeF size(width(), height());
    node->updateBackground(size, m_backgroundColor);

    QQuickWindow *win = window();
    const bool software = !win || !win->rendererInterface()
            || win->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    if (m_command && !software) {
        // The map's share of the screen: its own zoom and any of the items it lies in.
        const double screenScale
                = mapRectToScene(QRectF(0, 0, 1, 1)).width() * win->effectiveDevicePixelRatio();
        node->updateGrid(win, m_gridLines, size, m_gridColor, screenScale);
        node->updateTrace(m_dispatcher.visibleTrace());
    }
    node->setPixelNode(m_pixelLayer.updateNode(node->pixelNode(), win));
    // The software renderer draws no custom geometry.
    if (m_wiringVisible && !software) {
        if (m_wiringDirty || !node->wiringNode()) {
            m_wiringDirty = false;
            const WiringLayout layout = WiringLayout::fromRuns(m_pixelBundle.wiringRuns());
            // The overlay node exists only while there is wiring to show, as the trace's does:
            // the renderer may leave a node that joined the tree without vertices out of its
            // render lists.
            if (layout.isEmpty()) {
                node->setWiringNode(nullptr);
            } else {
                auto *wiring = static_cast<WiringNode *>(node->wiringNode());
                if (!wiring) {
                    wiring = new WiringNode;
                    wiring->rebuild(layout);
                    node->setWiringNode(wiring);
                } else {
                    wiring->rebuild(layout);
                }
            }
        }
    } else {
        node->setWiringNode(nullptr);
        m_wiringDirty = true;
    }
    return node;
}
