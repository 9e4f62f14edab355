/*
 * Builds small patches from text entries and compares what PatchCheck reports about them with
 * expected values. Rows from warnings_data() pass through patchOf() into a check, whose warning
 * kinds, pixel counts and conflict flag are compared in warnings(). universeFigures() reads the
 * totals and the summary rows of one mixed patch instead. Each run builds its own patch, so the
 * tests can run in any order.
 */
#include "core/patchcheck.h"

#include "core/patchdata.h"

#include <QtTest>

// The kinds travel through QVariant as a QList in the test columns, so the enum must be known to
// Qt's meta-type system before addColumn() and QFETCH use it.
Q_DECLARE_METATYPE(AddressWarning::Kind)

namespace {

// A small patch written as text, one pixel per entry "z:universe:channel@column,row", with
// groups of 512 channels unless a capacity is given as "z:universe=capacity".
PatchData patchOf(const QStringList &entries)
{
    PatchData patch;
    for (const QString &entry : entries) {
        if (entry.contains('=')) {
            // Splits "0:0=6" into map 0, universe 0 and capacity 6. Only the capacity is set here,
            // so an entry without a matching pixel leaves an empty group behind. Capacity and
            // pixel entries may come in either order.
            const QStringList parts = entry.split(QRegularExpression("[:=]"));
            patch.maps[parts[0].toInt()].groups[parts[1].toInt()].channelsPerUniverse
                    = parts[2].toInt();
            continue;
        }
        const QStringList parts = entry.split(QRegularExpression("[:@,]"));
        const int z = parts[0].toInt();
        const int universe = parts[1].toInt();
        MapData &map = patch.maps[z];
        map.z = z;
        GroupData &group = map.groups[universe];
        group.universe = universe;
        PixelData pixel;
        pixel.universe = universe;
        pixel.channel = parts[2].toInt();
        pixel.position = QPointF(parts[3].toInt() * 40, parts[4].toInt() * 40);
        group.pixels.append(pixel);
    }
    return patch;
}

} // namespace

class TestPatchCheck : public QObject
{
    Q_OBJECT
private slots:
    void warnings_data();
    void warnings();
    void universeFigures();
};

void TestPatchCheck::warnings_data()
{
    QTest::addColumn<QStringList>("patch");
    QTest::addColumn<QList<AddressWarning::Kind>>("kinds");
    QTest::addColumn<QList<int>>("pixelCounts");
    QTest::addColumn<bool>("conflicts");

    using K = AddressWarning;
    QTest::newRow("empty patch") << QStringList() << QList<K::Kind>() << QList<int>() << false;
    QTest::newRow("clean two maps") << QStringList {"0:0:0@0,0", "0:0:3@1,0", "1:1:0@0,0"}
                                    << QList<K::Kind>() << QList<int>() << false;
    // Universe 0 on both maps: channels 0-2 overlap, channel 3-5 of z 0 does not.
    QTest::newRow("address shared by two maps")
            << QStringList {"0:0:0@0,0", "0:0:3@1,0", "1:0:0@5,5"}
            << QList<K::Kind> {K::SharedAddress} << QList<int> {2} << true;
    // Overlapping channel ranges count too: 1-3 meets 0-2.
    QTest::newRow("ranges overlapping across maps")
            << QStringList {"0:2:0@0,0", "1:2:1@0,0"} << QList<K::Kind> {K::SharedAddress}
            << QList<int> {2} << true;
    QTest::newRow("two pixels on one cell")
            << QStringList {"0:0:0@2,3", "0:1:0@2,3", "0:0:3@4,3"}
            << QList<K::Kind> {K::StackedPixels} << QList<int> {2} << true;
    // The second pixel takes channels 510-512 and so runs one past the end, while 507-509 still
    // fits.
    QTest::newRow("past channel 511") << QStringList {"0:0:507@0,0", "0:0:510@1,0"}
                                      << QList<K::Kind> {K::OverCapacity} << QList<int> {1} << true;
    // Capacity 6 means channels 0-5, so the pixel at 6-8 is the one outside.
    QTest::newRow("past the group's capacity")
            << QStringList {"0:0=6", "0:0:0@0,0", "0:0:3@1,0", "0:0:6@2,0"}
            << QList<K::Kind> {K::OverCapacity} << QList<int> {1} << true;
    QTest::newRow("gap in a universe") << QStringList {"0:0:0@0,0", "0:0:9@1,0", "0:0:12@2,0"}
                                       << QList<K::Kind> {K::ChannelGap} << QList<int> {1} << false;
    // Channels 0-2, then 4-6: channel 3 lies unused between them.
    QTest::newRow("one-channel gap") << QStringList {"0:0:0@0,0", "0:0:4@1,0"}
                                     << QList<K::Kind> {K::ChannelGap} << QList<int> {1} << false;
    // Both pixels of map 0 hold channels 0-2, yet no SharedAddress is expected, since that kind is
    // about different maps. On map 1 the pixel at 511 passes the end and also leaves 9-510 unused
    // before it.
    QTest::newRow("several at once")
            << QStringList {"0:0:0@0,0", "0:0:0@0,0", "1:0:6@0,0", "1:0:511@1,0"}
            << QList<K::Kind> {K::StackedPixels, K::OverCapacity, K::ChannelGap}
            << QList<int> {2, 1, 1} << true;
}

void TestPatchCheck::warnings()
{
    QFETCH(QStringList, patch);
    QFETCH(QList<AddressWarning::Kind>, kinds);
    QFETCH(QList<int>, pixelCounts);
    QFETCH(bool, conflicts);

    const PatchCheck check(patchOf(patch));
    QList<AddressWarning::Kind> foundKinds;
    QList<int> foundCounts;
    for (const AddressWarning &warning : check.warnings()) {
        foundKinds.append(warning.kind);
        foundCounts.append(warning.pixels.size());
    }
    // List comparison is order-sensitive, so the order in which the check reports its warnings is
    // tested as well.
    QCOMPARE(foundKinds, kinds);
    QCOMPARE(foundCounts, pixelCounts);
    QCOMPARE(check.hasConflicts(), conflicts);
}

void TestPatchCheck::universeFigures()
{
    const PatchCheck check(
            patchOf({"1:4=60", "1:4:3@0,0", "1:4:6@1,0", "0:9:0@0,0", "1:0:30@0,1", "0:2=0"}));
    QCOMPARE(check.mapCount(), 2);
    QCOMPARE(check.pixelCount(), 4);
    QCOMPARE(check.universeCount(), 3);
    const QVector<UniverseSummary> &rows = check.universes();
    QCOMPARE(rows.size(), 3); // the empty group of z 0 has no row
    // Rows are sorted by map and then by universe: universe 9 of map 0 precedes universes 0 and 4
    // of map 1.
    QCOMPARE(rows[0].z, 0);
    QCOMPARE(rows[0].universe, 9);
    QCOMPARE(rows[1].universe, 0);
    QCOMPARE(rows[2].universe, 4);
    QCOMPARE(rows[2].pixelCount, 2);
    QCOMPARE(rows[2].firstChannel, 3);
    QCOMPARE(rows[2].lastChannel, 8);
    QCOMPARE(rows[2].capacity, 60);
    // Free channels are counted behind the last one used: 60 - (8 + 1) = 51. The unused channels
    // 0-2 in front do not count.
    QCOMPARE(rows[2].freeChannels, 51);
    QCOMPARE(rows[1].freeChannels, 512 - 33);
}

QTEST_APPLESS_MAIN(TestPatchCheck)
#include "tst_patchcheck.moc"
