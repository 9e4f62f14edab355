#pragma once

#include "edit/command.h"

#include <QPointF>

class QQuickItem;

// Drags its target item with the middle mouse button. It derives from Command only for the
// shared base of the editing companions; its command map stays empty.
class MoveMap : public Command
{
public:
    MoveMap();
    ~MoveMap() override;

    void setTarget(QQuickItem *target);
    void startMove(const QPointF &globalPointer, const QPointF &itemPosition);
    void moveTo(const QPointF &globalPointer);
    void stopMove();

private:
    bool m_dragging = false;
    QQuickItem *m_target = nullptr;
    QPointF m_startItemPosition;
    QPointF m_startPointerPosition;
};
