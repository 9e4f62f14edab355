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
}

PixelBundle *PixelManageDispatch::pixelBundle() const
{
    return m_host->editedBundle();
}

PixelManage *PixelManageDispatch::currentManager() const
{
    if (!m_command)
        return nullptr;
    return m_managers.value(m_command->cmdType(), nullptr);
}

void PixelManageDispatch::mousePress(const QPointF &pos)
{
    if (PixelManage *manager = currentManager())
        manager->mousePress(pos);
}

void PixelManageDispatch::hoverMove(const QPointF &pos)
{
    if (PixelManage *manager = currentManager())
        manager->hoverMove(pos);
}

void PixelManageDispatch::keyPress(QKeyEvent *event)
{
    if (PixelManage *manager = currentManager())
        manager->keyPress(event);
}

void PixelManageDispatch::onCmdAction(int action)
{
    if (PixelManage *manager = currentManager())
        manager->onCmdAction(action);
}

QPainterPath PixelManageDispatch::visibleTrace() const
{
    if (PixelManage *manager = currentManager())
        return manager->visibleTrace();
    return QPainterPath();
}
