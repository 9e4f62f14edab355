#include "edit/operateshapefromfile.h"

#include "core/gridhelpers.h"
#include "edit/command.h"
#include "edit/pixeledithost.h"
#include "edit/pixelmanage.h"

#include <QQuickItem>
#include <QQuickWindow>

OperateShapeFromFile::OperateShapeFromFile(PixelManage *manager, const FileRequest &request)
    : m_manager(manager), m_request(request)
{ }

QQuickItem *OperateShapeFromFile::mapItem() const
{
    return dynamic_cast<QQuickItem *>(m_manager->host());
}

// The corner goes to a grid corner, so that the contents' cells are the grid's own.
bool OperateShapeFromFile::mousePress(const QPointF &p)
{
    if (m_waiting)
        return false;
    m_topLeft = snapDown(p);
    if (isDrawing()) {
        updateShapePath();
        return true;
    }
    Command *command = m_manager->command();
    if (!command || (command->*m_request.isRequested)())
        return false;
    m_waiting = true;
    connect(command, m_request.chosen, this, &OperateShapeFromFile::fileChosen,
            Qt::UniqueConnection);
    (command->*m_request.request)();
    return false;
}

// Every shape of every map hears the answer; only the one that asked takes it.
void OperateShapeFromFile::fileChosen(const QString &path)
{
    if (!m_waiting)
        return;
    m_waiting = false;
    // The click that asked for the file opened a modal dialog, which can keep its release
    // from the map: the map would then hold the pointer and take every later click in the
    // window, the side panel's included.
    QQuickItem *map = mapItem();
    if (map && map->window() && map->window()->mouseGrabberItem() == map)
        map->ungrabMouse();
    if (!path.isEmpty())
        readFile(path);
}

// The answer came through a dialog, not through the map's input: the map has to show the
// trace itself, and follows the pointer so that it takes the keys again as the pointer comes
// back from the dialog. A host that is no item has nothing to show.
void OperateShapeFromFile::followPointer()
{
    if (PixelEditHost *host = m_manager->host())
        host->setPointerTracking(true);
    if (QQuickItem *map = mapItem()) {
        map->forceActiveFocus();
        map->update();
    }
}
