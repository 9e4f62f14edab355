/*
 * Places the target at its starting position plus the pointer's displacement since startMove. Both
 * setTarget and startMove have to come before moveTo, which otherwise does nothing.
 */
#include "edit/movemap.h"

#include <QQuickItem>

MoveMap::MoveMap() = default;

MoveMap::~MoveMap() = default;

// The pointer is only borrowed: the target is not deleted here.
void MoveMap::setTarget(QQuickItem *target)
{
    m_target = target;
}

void MoveMap::startMove(const QPointF &globalPointer, const QPointF &itemPosition)
{
    m_startPointerPosition = globalPointer;
    m_startItemPosition = itemPosition;
    m_dragging = true;
}

void MoveMap::moveTo(const QPointF &globalPointer)
{
    if (!m_dragging || !m_target)
        return;
    // Follows the pointer's screen displacement exactly: no grid snapping and no bounds.
    m_target->setPosition(m_startItemPosition + (globalPointer - m_startPointerPosition));
}

void MoveMap::stopMove()
{
    m_dragging = false;
}
