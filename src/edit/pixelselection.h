#pragma once

#include <QList>
#include <QPointer>

class Pixel;

// The pixels chosen by the last finished outline of a move or delete. The references are weak:
// the other manager of the same map may delete some of these pixels in between.
class PixelSelection
{
public:
    void assign(const QList<Pixel *> &pixels);
    void clear();
    bool isEmpty() const;
    // The pixels that still exist, in selection order.
    QList<Pixel *> pixels() const;

private:
    QList<QPointer<Pixel>> m_pixels;
};
