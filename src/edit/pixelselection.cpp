/*
 * Keeps weak pointers to the chosen pixels and filters out deleted ones whenever it is read.
 */
#include "edit/pixelselection.h"

#include "pixel/pixel.h"

void PixelSelection::assign(const QList<Pixel *> &pixels)
{
    m_pixels.clear();
    m_pixels.reserve(pixels.size());
    for (Pixel *pixel : pixels)
        m_pixels.append(QPointer<Pixel>(pixel));
}

void PixelSelection::clear()
{
    m_pixels.clear();
}

bool PixelSelection::isEmpty() const
{
    // Entries of deleted pixels stay in the list as null, so three entries whose pixels are all
    // gone count as empty.
    for (const QPointer<Pixel> &pixel : m_pixels) {
        if (pixel)
            return false;
    }
    return true;
}

QList<Pixel *> PixelSelection::pixels() const
{
    QList<Pixel *> alive;
    alive.reserve(m_pixels.size());
    for (const QPointer<Pixel> &pixel : m_pixels) {
        if (pixel)
            alive.append(pixel.data());
    }
    return alive;
}
