#pragma once

#include <QImage>

class QQuickWindow;

// The window as drawn once all that was asked of it has reached the screen: an update is asked
// for, the frame that answers it swapped, and then the window grabbed. A null image when no
// frame comes within 10 s (a window that is not shown draws none).
QImage drawnFrame(QQuickWindow *window);
