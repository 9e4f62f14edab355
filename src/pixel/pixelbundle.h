#pragma once

#include "core/drawsettings.h"
#include "core/gridhelpers.h"
#include "pixel/pixelsprite.h"
#include "pixel/universepixels.h"
#include "shape/painterpathmetatype.h"

#include <QList>
#include <QMap>
#include <QPainterPath>
#include <QPoint>
#include <QQuickItem>
#include <QSet>
#include <QVector>

#include <functional>
#include <optional>
#include <utility>

struct GroupData;
class Pixel;
class PixelHost;
class PixelJournal;
class UniverseCounter;
class WiringRun;

// All pixels of one patch map, grouped by universe. Its parent item is the map, which also
// owns the pixels as child items; the groups hold plain pointers to them. The bundle draws
// nothing itself: the renderer takes its pixels as plain sprites.
//
// The pixels point into the groups, so the group map must never be copied and then changed
// while a copy is alive: that would leave the pixels pointing at the copy.
class PixelBundle : public QQuickItem
{
public:
    explicit PixelBundle(QQuickItem *patchMap = nullptr);
    ~PixelBundle() override;

    // Where automatic assignment reads and moves on the current universe; not owned. With
    // none, automatic assignment refuses every pixel.
    void setUniverseCounter(UniverseCounter *counter);
    UniverseCounter *universeCounter() const { return m_counter; }
    // The item told of every change to the pixels (the map that draws them); not owned. With
    // none, no one is told.
    void setHost(PixelHost *host) { m_host = host; }
    PixelHost *host() const { return m_host; }
    // Where the edits of these pixels are kept for undo (the map's history); not owned. With
    // none, edits are not kept.
    void setJournal(PixelJournal *journal) { m_journal = journal; }
    PixelJournal *journal() const { return m_journal; }

    QMap<int, UniversePixels> &groups() { return m_groups; }
    const QMap<int, UniversePixels> &groups() const { return m_groups; }
    // The group of the universe, inserted empty when there is none.
    UniversePixels &group(int universe);
    int pixelCount() const;

    // Creates a pixel at every position of the settings' draw track over the outline and
    // addresses it the settings' way; a pixel that cannot be addressed is not kept.
    void drawPixels(const QPainterPath &path, const DrawSettings &settings);
    // The same at the given positions, in their order.
    void placePixels(const QVector<QPointF> &positions, const DrawSettings &settings);
    // The grid cells (gridIndex of the top-left corner) holding a pixel, those in except left out.
    QSet<QPoint> occupiedCells(const QSet<const Pixel *> &except = {}) const;
    // Selects the pixels whose top-left corner lies in the path, unselects all others.
    QList<Pixel *> pixelsInPath(const QPainterPath &path);
    // The topmost pixel whose cell holds the point (cellHolds), in the map's coordinates, or
    // null.
    Pixel *pixelAt(const QPointF &point) const;
    void setPixelsOpacity(double alpha);
    void clearSelection();

    // A group these open takes the type's colour order; a group holding pixels keeps its own.
    bool addPixelAuto(Pixel *pixel, int channelsPerUniverse, const PixelType &type = {});
    bool addPixelManual(Pixel *pixel, int universe, int channelBegin, int channelEnd,
                        const PixelType &type = {});

    // Takes the pixels out of their groups, renumbering each group once, and deletes them.
    void removePixels(const QList<Pixel *> &pixels);

    // Makes the pixel, set up in full, a child of the map without its telling the host;
    // reportAdopted() tells the host once for all the pixels adopted since the last report.
    void adopt(Pixel *pixel);
    void reportAdopted();
    // Adds pixels from plain values, group by group, as read from a file; each group numbers
    // on from the channel of its first pixel.
    void loadGroups(const QMap<int, GroupData> &groups);

    // Whether what sprites() returns changed since the renderer last took the flag.
    void markDirty() { m_dirty = true; }
    bool isDirty() const { return m_dirty; }
    // Clears the flag and returns what it was.
    bool takeDirty() { return std::exchange(m_dirty, false); }
    // The pixels as drawn, in paint order; a pixel wholly covered by an opaque one above it
    // at the same place is left out.
    QVector<PixelSprite> sprites() const;
    // How the data runs through the pixels, universe by universe, for the wiring overlay.
    QVector<WiringRun> wiringRuns() const;

private:
    // Adds a pixel at each position next gives, until it gives none: the one loop of both
    // draws.
    void addAt(const std::function<std::optional<QPointF>()> &next, const DrawSettings &settings);
    // The item the pixels are children of: the map, or the bundle itself when it has none.
    QQuickItem *pixelOwner() const;

    QMap<int, UniversePixels> m_groups;
    UniverseCounter *m_counter = nullptr;
    PixelHost *m_host = nullptr;
    PixelJournal *m_journal = nullptr;
    bool m_adoptedUnreported = false;
    bool m_dirty = true;
};
