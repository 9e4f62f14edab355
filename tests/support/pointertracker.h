#pragma once

#include <QObject>
#include <QPoint>

// Where the pointer was when this process last took in a move of it, and how many wheel
// notches it has taken in. The X server merges the moves that a window has not yet read, so a
// stroke driven from outside (xdotool) has each of its points taken in before the next is sent;
// a notch is judged once it has arrived.
class PointerTracker : public QObject
{
public:
    PointerTracker();
    ~PointerTracker() override;

    // Up to 5 s for a move to that screen point to arrive; true when the pointer is there.
    bool waitUntilAt(const QPoint &screen) const;
    int wheelNotches() const { return m_notches; }
    // Up to 5 s for the notches taken in to reach that count.
    bool waitForNotches(int count) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPoint m_last {-1, -1};
    int m_notches = 0;
};
