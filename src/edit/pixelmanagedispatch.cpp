#include "edit/pixelmanagedispatch.h"

#include "edit/command.h"
#include "edit/deletepixelmanage.h"
#include "edit/drawpixelmanage.h"
#include "edit/movepixelmanage.h"
#include "edit/pixeledithost.h"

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
    return static_cast<MovePixelManage *>(m_managers.value(Command::CMD_TYPE_MOVE_PIXEL));
}

PixelManage *PixelManageDispatch::currentManager() const
{
    if (!m_command)
        return nullptr;
    return m_managers.value(m_command->cmdType(), nullptr);
}

void PixelManageDispatch::mousePress(const QPointF &pos)
{
    toolChanged();
    if (PixelManage *manager = currentManager())
        manager->mousePress(pos);
}

void PixelManageDispatch::mouseDoubleClick(const QPointF &pos)
{
    toolChanged();
    if (PixelManage *manager = currentManager())
        manager->mouseDoubleClick(pos);
}

void PixelManageDispatch::hoverMove(const QPointF &pos)
{
    toolChanged();
    if (PixelManage *manager = currentManager())
        manager->hoverMove(pos);
}

void PixelManageDispatch::keyPress(QKeyEvent *event)
{
    toolChanged();
    if (PixelManage *manager = currentManager())
        manager->keyPress(event);
}

void PixelManageDispatch::onCmdAction(int action)
{
    toolChanged();
    if (PixelManage *manager = currentManager())
        manager->onCmdAction(action);
}

bool PixelManageDispatch::adoptSelection(const QList<Pixel *> &pixels)
{
    PixelManage *manager = currentManager();
    return manager && manager->adoptSelection(pixels);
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
