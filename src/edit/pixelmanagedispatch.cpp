/*
 * Keeps one manager each for drawing, moving and deleting pixels and passes the map's input to the
 * one the command's type names. Every input handler first calls toolChanged(), which compares type
 * and shape with those of the last call and lets the manager left behind give up its work. Then
 * the handler looks up the manager, asks whether the layer is locked, and forwards the event.
 * adoptSelection() and visibleTrace() go to the manager in force without that comparison.
 */
#include "edit/pixelmanagedispatch.h"

#include "edit/command.h"
#include "edit/deletepixelmanage.h"
#include "edit/drawpixelmanage.h"
#include "edit/movepixelmanage.h"
#include "edit/pixeledithost.h"

#include <QKeyEvent>

PixelManageDispatch::PixelManageDispatch(PixelEditHost *host) : m_host(host)
{
    m_managers.insert(Command::CMD_TYPE_DRAW_PIXEL, new DrawPixelManage(this));
    m_managers.insert(Command::CMD_TYPE_MOVE_PIXEL, new MovePixelManage(this));
    m_managers.insert(Command::CMD_TYPE_DELETE_PIXEL, new DeletePixelManage(this));
}

PixelManageDispatch::~PixelManageDispatch()
{
    for (PixelManage *manager : qAsConst(m_managers))
        delete manager;
}

void PixelManageDispatch::setCommand(Command *command)
{
    m_command = command;
    if (m_command) {
        // Taking over the new command's type and shape here keeps the first input under it from
        // counting as a change of tool.
        m_lastType = m_command->cmdType();
        m_lastShape = m_command->operateShape();
    }
}

void PixelManageDispatch::toolChanged()
{
    if (!m_command)
        return;
    const int type = m_command->cmdType();
    const int shape = m_command->operateShape();
    // A new type abandons the old manager's work and skips the shape test, since the old shape
    // number belonged to another manager. Only a new shape under the same type reaches
    // shapeChanged().
    if (type != m_lastType) {
        if (PixelManage *left = m_managers.value(m_lastType, nullptr))
            left->abandon();
    } else if (shape != m_lastShape) {
        if (PixelManage *manager = m_managers.value(type, nullptr))
            manager->shapeChanged();
    }
    m_lastType = type;
    m_lastShape = shape;
}

PixelBundle *PixelManageDispatch::pixelBundle() const
{
    return m_host->editedBundle();
}

MovePixelManage *PixelManageDispatch::moveManager() const
{
    // The cast relies on the constructor, which files a MovePixelManage under this key.
    return static_cast<MovePixelManage *>(m_managers.value(Command::CMD_TYPE_MOVE_PIXEL));
}

PixelManage *PixelManageDispatch::currentManager() const
{
    if (!m_command)
        return nullptr;
    return m_managers.value(m_command->cmdType(), nullptr);
}

bool PixelManageDispatch::acceptsEdit() const
{
    if (!m_host->isEditLocked())
        return true;
    // The refusal is announced from here, so callers that must stay silent ask isEditLocked()
    // themselves, as hoverMove() and onCmdAction() do.
    m_host->editRefusedLocked();
    return false;
}

// A locked layer refuses the presses and keys that would begin or carry on an edit, and says
// so; locking abandons whatever was in progress, so pointer moves and actions that reach it
// afterwards have nothing to act on and pass in silence (actions from the interface reach
// every layer).
void PixelManageDispatch::mousePress(const QPointF &pos)
{
    toolChanged();
    PixelManage *manager = currentManager();
    if (manager && acceptsEdit())
        manager->mousePress(pos);
}

void PixelManageDispatch::mouseDoubleClick(const QPointF &pos)
{
    toolChanged();
    PixelManage *manager = currentManager();
    if (manager && acceptsEdit())
        manager->mouseDoubleClick(pos);
}

void PixelManageDispatch::hoverMove(const QPointF &pos)
{
    toolChanged();
    PixelManage *manager = currentManager();
    if (manager && !m_host->isEditLocked())
        manager->hoverMove(pos);
}

void PixelManageDispatch::keyPress(QKeyEvent *event)
{
    toolChanged();
    PixelManage *manager = currentManager();
    if (!manager)
        return;
    // A modifier held down on its own starts nothing.
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        // On a locked layer a modifier key is dropped without the message; on an unlocked one it
        // goes on to the manager like other keys.
        if (m_host->isEditLocked())
            return;
        break;
    default:
        if (!acceptsEdit())
            return;
        break;
    }
    manager->keyPress(event);
}

void PixelManageDispatch::onCmdAction(int action)
{
    toolChanged();
    PixelManage *manager = currentManager();
    if (manager && !m_host->isEditLocked())
        manager->onCmdAction(action);
}

bool PixelManageDispatch::adoptSelection(const QList<Pixel *> &pixels)
{
    PixelManage *manager = currentManager();
    if (!manager)
        return false;
    // Clearing a selection is no edit; selecting pixels to move or delete is the start of one.
    if (!pixels.isEmpty() && !acceptsEdit())
        return false;
    return manager->adoptSelection(pixels);
}

void PixelManageDispatch::abandonAll()
{
    for (PixelManage *manager : qAsConst(m_managers))
        manager->abandon();
}

QHash<const Pixel *, QPointF> PixelManageDispatch::undecidedPositions() const
{
    QHash<const Pixel *, QPointF> positions;
    for (const PixelManage *manager : m_managers) {
        const QHash<const Pixel *, QPointF> own = manager->undecidedPositions();
        // Should two managers name the same pixel, the one of the higher command type wins, since
        // QMap runs in key order.
        for (auto it = own.cbegin(); it != own.cend(); ++it)
            positions.insert(it.key(), it.value());
    }
    return positions;
}

QPainterPath PixelManageDispatch::visibleTrace() const
{
    if (PixelManage *manager = currentManager())
        return manager->visibleTrace();
    return QPainterPath();
}
