#pragma once

#include "core/patchdata.h"
#include "core/pixeltype.h"

#include <QCoreApplication>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

// A new numbering of some pixels of one map, worked out on plain values before anything
// changes: the window applies it as one undo step, the command line writes it to a file.
//
// Re-addressing takes the selected pixels out of their groups (the rest of each group is
// renumbered from its first channel, as a deletion does) and numbers them from a start address
// along an order, each pixel into the group of the universe it lands in; a universe that is
// full (the group's capacity, or channel 511) passes the next pixel to channel 0 of the next
// universe. Reversing keeps every selected pixel in its group and turns their channel order
// around. Either is refused, with the first reason, when a new address would share a channel
// with a pixel outside the selection on any map, lie past channel 511 or the capacity, or put
// pixels of two widths into one group.
class ReaddressPlan
{
    Q_DECLARE_TR_FUNCTIONS(ReaddressPlan)

public:
    // A pixel of the map: its group's universe and its index in that group.
    struct Member
    {
        int universe = -1;
        int index = -1;
    };

    enum class Order {
        Wiring, // the selection's present order: by universe, then channel
        Reversed, // the same, backwards
        Track // one of the draw page's area tracks over the selection's cells
    };

    struct Request
    {
        int z = 0;
        QVector<Member> selection;
        int universe = 0;
        int channel = 0;
        PixelType type;
        Order order = Order::Wiring;
        int direction = 0; // a Draw::Direction of an area track, for Order::Track
    };

    static ReaddressPlan readdress(const PatchData &patch, const Request &request);
    static ReaddressPlan reverse(const PatchData &patch, int z, const QVector<Member> &selection);

    // The selection's members in the order, as indexes into the selection; tracks are the
    // draw page's over the cells of the selected pixels.
    static QVector<int> orderOf(const MapData &map, const QVector<Member> &selection, Order order,
                                int direction);

    bool isOk() const { return m_ok; }
    QString refusal() const { return m_refusal; }
    int z() const { return m_z; }
    // The map's groups of every universe the plan touches, as they become; a universe missing
    // here but listed in touched() loses its group.
    const QMap<int, GroupData> &groups() const { return m_groups; }
    const QSet<int> &touched() const { return m_touched; }
    int pixelCount() const { return m_pixelCount; }
    // The first and the last new address, for the message that tells the outcome.
    int firstUniverse() const { return m_firstUniverse; }
    int firstChannel() const { return m_firstChannel; }
    int lastUniverse() const { return m_lastUniverse; }
    int lastChannel() const { return m_lastChannel; }

    // Puts the plan's groups into the patch (nothing for a refused plan).
    void applyTo(PatchData &patch) const;

private:
    static ReaddressPlan refused(const QString &reason);
    // Checks the new addresses of the placed pixels against every pixel outside the selection:
    // those of the other maps and those the plan keeps on its own map.
    bool checkClashes(const PatchData &patch, const QVector<PixelData> &placed,
                      const QVector<PixelData> &kept);

    bool m_ok = false;
    QString m_refusal;
    int m_z = 0;
    QMap<int, GroupData> m_groups;
    QSet<int> m_touched;
    int m_pixelCount = 0;
    int m_firstUniverse = -1;
    int m_firstChannel = -1;
    int m_lastUniverse = -1;
    int m_lastChannel = -1;
};
