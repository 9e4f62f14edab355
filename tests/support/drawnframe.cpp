#include "support/drawnframe.h"

#include <QQuickWindow>
#include <QTest>

QImage drawnFrame(QQuickWindow *window)
{
    // The render loop may swap on a thread of its own: the receiver's thread takes the signal.
    QObject receiver;
    bool swapped = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, &receiver,
                     [&swapped] { swapped = true; });
    window->update();
    if (!QTest::qWaitFor([&swapped] { return swapped; }, 10000))
        return QImage();
    return window->grabWindow();
}
