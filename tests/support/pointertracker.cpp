/*
 * Follows the pointer from inside the process: a filter on the application object notes the mouse
 * moves and wheel events that windows receive, and the two waits keep the event loop running until
 * those notes match.
 */
#include "support/pointertracker.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QTest>

PointerTracker::PointerTracker()
{
    QGuiApplication::instance()->installEventFilter(this);
}

PointerTracker::~PointerTracker()
{
    QGuiApplication::instance()->removeEventFilter(this);
}

bool PointerTracker::waitUntilAt(const QPoint &screen) const
{
    return QTest::qWaitFor([&] { return m_last == screen; }, 5000);
}

bool PointerTracker::waitForNotches(int count) const
{
    return QTest::qWaitFor([&] { return m_notches >= count; }, 5000);
}

bool PointerTracker::eventFilter(QObject *watched, QEvent *event)
{
    // Windows take the moves; items get them again from their window.
    if (event->type() == QEvent::MouseMove && watched->isWindowType())
        m_last = static_cast<QMouseEvent *>(event)->screenPos().toPoint();
    else if (event->type() == QEvent::Wheel && watched->isWindowType())
        ++m_notches;
    // Only watches: false lets the event go on to its receiver.
    return false;
}
