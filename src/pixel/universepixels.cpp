/*
 * Keeps the channel numbers in step with the list: appending continues after the last pixel,
 * removing renumbers the rest. Group and pixels refer to each other, so removal clears a pixel's
 * back pointer, but only while it still names this group. append checks no capacity; isFull
 * answers that beforehand.
 */
#include "pixel/universepixels.h"

#include "pixel/pixel.h"

#include <algorithm>

UniversePixels::UniversePixels(int universe, int channelsPerPixel, int channelsPerUniverse,
                               int firstChannel)
    : channelsPerPixel(channelsPerPixel), channelsPerUniverse(channelsPerUniverse),
      universe(universe), firstChannel(firstChannel)
{ }

int UniversePixels::append(Pixel *pixel)
{
    // Must be worked out before the pixel joins the list, or the new pixel itself would count as
    // the last one.
    const PixelAddress address(universe, candidateChannel());
    pixels.append(pixel);
    pixel->setGroup(this);
    pixel->setAddress(address);
    pixel->setFillColor(address.universeColor());
    return pixels.size() - 1;
}

void UniversePixels::remove(Pixel *pixel)
{
    if (pixels.isEmpty())
        return;
    if (pixels.removeOne(pixel) && pixel->group() == this)
        pixel->setGroup(nullptr);
    renumber();
}

int UniversePixels::removePixels(const QVector<Pixel *> &sortedDoomed)
{
    const int before = pixels.size();
    // Keeps the remaining pixels in order, which renumbering turns into channels. The removed ones
    // stay intact at the tail, so the loop below can still reach them.
    const auto kept
            = std::stable_partition(pixels.begin(), pixels.end(), [&sortedDoomed](Pixel *p) {
                  return !std::binary_search(sortedDoomed.cbegin(), sortedDoomed.cend(), p);
              });
    for (auto it = kept; it != pixels.end(); ++it) {
        if ((*it)->group() == this)
            (*it)->setGroup(nullptr);
    }
    pixels.erase(kept, pixels.end());
    const int removed = before - pixels.size();
    if (removed > 0)
        renumber();
    return removed;
}

void UniversePixels::renumber()
{
    for (int i = 0; i < pixels.size(); ++i)
        pixels.at(i)->setChannelIndex(i);
}

int UniversePixels::nextChannel() const
{
    if (pixels.isEmpty())
        return -1;
    const Pixel *last = pixels.constLast();
    // A last pixel at 6 with three channels gives 9.
    return last->address().channel + last->channelsPerPixel();
}

int UniversePixels::candidateChannel() const
{
    return pixels.isEmpty() ? firstChannel : nextChannel();
}

int UniversePixels::capacity() const
{
    return std::clamp(channelsPerUniverse, 0, PatchLimits::DMX_CHANNELS);
}

// In 64 bits: a channel and a channel count each fill an int at worst, their sum does not.
bool UniversePixels::isFull(const Pixel *candidate) const
{
    // With capacity 512, three channels from 510 end at 512, past 511, so the group is full; from
    // 509 they still fit.
    const qint64 last = qint64(candidateChannel()) + candidate->channelsPerPixel() - 1;
    return last > qint64(capacity()) - 1;
}

// Odd-even containment of the top-left corner: a rectangle along grid lines takes the pixels
// on its top and left edges and inside it, not those on its right and bottom edges.
QList<Pixel *> UniversePixels::pixelsInPath(const QPainterPath &path)
{
    QList<Pixel *> inside;
    const bool empty = path.isEmpty();
    for (Pixel *pixel : qAsConst(pixels)) {
        const bool in = !empty && path.contains(pixel->position());
        pixel->setSelected(in);
        if (in)
            inside.append(pixel);
    }
    return inside;
}

void UniversePixels::setFillAlpha(double alpha)
{
    for (Pixel *pixel : qAsConst(pixels))
        pixel->setFillAlpha(alpha);
}

void UniversePixels::takeFirstChannelFromPixels()
{
    // A negative channel counts as 0, and an empty group keeps its firstChannel.
    if (!pixels.isEmpty())
        firstChannel = std::max(0, pixels.constFirst()->address().channel);
}
