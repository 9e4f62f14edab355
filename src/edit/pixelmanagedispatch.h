#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QPainterPath>
#include <QPointF>

class Command;
class PixelEditHost;
class PixelBundle;
class PixelManage;
class MovePixelManage;
class Pixel;
class QKeyEvent;

// Routes a map's input to the pixel manager of the command in force. The command type is
// decoded again at every call, so switching commands in the UI needs no notification.
class PixelManageDispatch
{
public:
    explicit PixelManageDispatch(PixelEditHost *host);
    ~PixelManageDispatch();

    PixelManageDispatch(const PixelManageDispatch &) = delete;
    PixelManageDispatch &operator=(const PixelManageDispatch &) = delete;

    void setCommand(Command *command);

    PixelEditHost *host() const { return m_host; }
    PixelBundle *pixelBundle() const;
    Command *command() const { return m_command; }

    void mousePress(const QPointF &pos);
    void mouseDoubleClick(const QPointF &pos);
    void hoverMove(const QPointF &pos);
    void keyPress(QKeyEvent *event);
    void onCmdAction(int action);
    // Called when the command or its shape may have changed: work in progress under the tool
    // left behind is abandoned, so nothing half-done waits for the user's return.
    void toolChanged();
    // Hands the pixels to the move or delete command in force as its selection (an empty
    // list clears it); false under any other command.
    bool adoptSelection(const QList<Pixel *> &pixels);
    // Abandons whatever every manager has in progress, not only the one in force.
    void abandonAll();

    // Whether an edit may start on the layer now; when it is locked, the user is told so and
    // false is returned. Every edit of a layer's pixels, of any command, asks this first.
    bool acceptsEdit() const;

    // The outline being drawn under the command in force, empty when none; the map draws it
    // in place of a painter pass.
    QPainterPath visibleTrace() const;
    // The manager of the command in force, or null under none.
    PixelManage *managerInForce() const { return currentManager(); }
    // The move command's manager, which copies, pastes and turns selections.
    MovePixelManage *moveManager() const;
    // The pixels that any manager has on the move, each with its place before the move.
    QHash<const Pixel *, QPointF> undecidedPositions() const;

private:
    PixelManage *currentManager() const;

    PixelEditHost *m_host;
    Command *m_command = nullptr;
    QMap<int, PixelManage *> m_managers;
    int m_lastType = 0;
    int m_lastShape = 0;
};
