/*
 * Tests how a bundle hands out universe and channel numbers to pixels as they are drawn, removed
 * or loaded. A Map couples a parent item with its PixelBundle; autoCommand() and manualCommand()
 * make the settings for the two ways of numbering, and draw() passes them on. Automatic drawing
 * goes by a universe counter that maps can share, while manual drawing takes its universe and
 * range from the command. The tests compare channel lists, often built with steps(), and call
 * verifyBundle() for the rules that hold throughout.
 */
#include "core/patchdata.h"
#include "edit/command.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "pixel/universecounter.h"

#include "support/fakeuniversecounter.h"
#include <QQuickItem>

#include <QtTest>

#include <climits>

#include <memory>

using Channels = QVector<int>;

namespace {

// Outline over whole grid cells of 40 units: cells(3, 1, 0, 40) covers x 0 to 120 in the second
// row, three pixels. Tests pass a different top to keep later drawings off earlier ones.
QPainterPath cells(int columns, int rows, double left = 0, double top = 0)
{
    QPainterPath path;
    path.addRect(QRectF(left, top, columns * 40.0, rows * 40.0));
    return path;
}

// At three channels per pixel, channelsPerUniverse / 3 pixels fit into one universe, so 6 gives
// two and 512 gives 170. The returned pointer owns the command; where a test calls .get() on the
// temporary, the command lives until the end of that draw() statement.
std::unique_ptr<Command> autoCommand(int channelsPerUniverse,
                                     const QString &direction = QStringLiteral("SNAKE_LEFT_RIGHT"))
{
    auto command = std::make_unique<Command>();
    command->setCmdVarMap(
            {{QStringLiteral("CmdType"), QStringLiteral("CMD_TYPE_DRAW_PIXEL")},
             {QStringLiteral("DrawDirection"), direction},
             {QStringLiteral("DrawAssignAddressMethod"), QStringLiteral("ASSIGN_ADDRESS_AUTO")},
             {QStringLiteral("ChannelsPerUniverse"), QString::number(channelsPerUniverse)}});
    return command;
}

// The range is inclusive at its end: begin 0 and end 8 leave room for channels 0, 3 and 6, the
// last pixel using 6 to 8.
std::unique_ptr<Command> manualCommand(int universe, int begin, int end)
{
    auto command = std::make_unique<Command>();
    command->setCmdVarMap(
            {{QStringLiteral("CmdType"), QStringLiteral("CMD_TYPE_DRAW_PIXEL")},
             {QStringLiteral("DrawDirection"), QStringLiteral("SNAKE_LEFT_RIGHT")},
             {QStringLiteral("DrawAssignAddressMethod"), QStringLiteral("ASSIGN_ADDRESS_MANUAL")},
             {QStringLiteral("ChannelsPerUniverse"), QStringLiteral("512")},
             {QStringLiteral("ManualAssignUniverse"), QString::number(universe)},
             {QStringLiteral("ManualChannelsBeginFrom"), QString::number(begin)},
             {QStringLiteral("ManualChannelsEndTo"), QString::number(end)}});
    return command;
}

// One patch map: an item owning the pixels, with its bundle.
struct Map
{
    explicit Map(UniverseCounter *counter) { bundle.setUniverseCounter(counter); }

    void draw(const QPainterPath &outline, Command *command)
    {
        bundle.drawPixels(outline, command->drawSettings());
    }

    // Looks up without creating a group. A universe with no group and one with an empty group both
    // give an empty list, so tests that need the difference ask groups().contains().
    Channels channels(int universe) const
    {
        Channels result;
        const auto it = bundle.groups().constFind(universe);
        if (it != bundle.groups().constEnd()) {
            for (const Pixel *pixel : it->pixels)
                result.append(pixel->address().channel);
        }
        return result;
    }

    // The item also has the bundle as a child, and sometimes plain items, so only children that
    // are pixels are counted.
    int pixelChildren() const
    {
        int count = 0;
        for (QQuickItem *child : item.childItems())
            count += qobject_cast<Pixel *>(child) ? 1 : 0;
        return count;
    }

    // Has to stand before bundle: members are built in this order and destroyed in reverse, so the
    // item exists for the whole life of the bundle that was given its address.
    QQuickItem item;
    PixelBundle bundle {&item};
};

// The shared counter with the maps it serves, as the collection keeps them.
struct SharedCounter : FakeUniverseCounter
{
    // Tells the bundle that asks whether another one has pixels in the universe. The asker's own
    // group does not count, so a map can go on in its own universe, and neither does an emptied
    // group.
    bool usedByAnotherMap(int universe, const PixelBundle *asking) const override
    {
        for (const PixelBundle *bundle : bundles) {
            const auto it = bundle->groups().constFind(universe);
            if (bundle != asking && it != bundle->groups().constEnd() && !it->pixels.isEmpty())
                return true;
        }
        return false;
    }

    // Borrowed pointers, set after the maps are built, because each map needs the counter first.
    QList<const PixelBundle *> bundles;
};

// Expected channels at three per pixel: steps(10, 167) runs from 10 to 10 + 3 * 166 = 508.
Channels steps(int first, int count)
{
    Channels result;
    for (int i = 0; i < count; ++i)
        result.append(first + 3 * i);
    return result;
}

// What must hold for every bundle: pixels point back at their group, carry its universe and
// colour (unless read from a file), are numbered without gaps and never run past the last
// channel of a universe.
void verifyBundle(const Map &map, bool universeColours = true)
{
    // A failing QCOMPARE leaves this helper but not the test that called it.
    int total = 0;
    for (auto it = map.bundle.groups().cbegin(); it != map.bundle.groups().cend(); ++it) {
        const UniversePixels &g = it.value();
        QCOMPARE(g.universe, it.key());
        for (int i = 0; i < g.pixels.size(); ++i) {
            const Pixel *pixel = g.pixels.at(i);
            // Compares addresses: the pixel must point at the group stored in the bundle itself,
            // so a group that moved in memory without its pixels being told would fail here.
            QCOMPARE(pixel->group(), &g);
            QCOMPARE(pixel->parentItem(), &map.item);
            QCOMPARE(pixel->parent(), &map.item);
            QCOMPARE(pixel->address().universe, g.universe);
            QCOMPARE(pixel->address().channel, g.firstChannel + 3 * i);
            // The last channel counts, not the first: a pixel at 508 ends at 510, while one at 510
            // would end at 512.
            QVERIFY(pixel->address().channel + pixel->channelsPerPixel() - 1 <= 511);
            if (universeColours)
                QCOMPARE(pixel->fillColor(), pixel->address().universeColor());
        }
        total += g.pixels.size();
    }
    QCOMPARE(map.bundle.pixelCount(), total);
    QCOMPARE(map.pixelChildren(), total);
}

} // namespace

class TestAddressAssignment : public QObject
{
    Q_OBJECT
private slots:
    void rectangleOverTwoUniverses();
    void automaticCapacity_data();
    void automaticCapacity();
    void automaticWithoutCounterRefuses();
    void automaticKeepsTheCapacityAGroupWasMadeWith();
    void automaticAppendsToAGroupTheMapHas();
    void automaticSkipsAFullGroupTheMapHas();
    void twoMapsShareTheCounterButNoAddress();
    void manualRange_data();
    void manualRange();
    void manualContinuesAfterTheLastPixel();
    void manualGroupRecordsADmxUniverse();
    void manualIntoAnEmptyGroupStartsAtTheBeginField_data();
    void manualIntoAnEmptyGroupStartsAtTheBeginField();
    void renumbering_data();
    void renumbering();
    void removingManyRenumbersOnce();
    void removingKeepsTheOrderOfTheRest_data();
    void removingKeepsTheOrderOfTheRest();
    void deletedPixelLeavesItsGroup();
    void groupFromAFileStartsAtItsFirstPixel();
    void hostileCapacitiesAndRangesTakeNoPixel();
};

void TestAddressAssignment::rectangleOverTwoUniverses()
{
    FakeUniverseCounter counter;
    Map map(&counter);
    map.draw(cells(20, 10), autoCommand(512).get());

    QCOMPARE(map.bundle.pixelCount(), 200);
    QCOMPARE(map.channels(0), steps(0, 170)); // 0 ... 507
    QCOMPARE(map.channels(1), steps(0, 30)); // 0 ... 87
    QCOMPARE(counter.current, 1);
    verifyBundle(map);

    // Numbered in track order: the second row runs right to left.
    const QList<Pixel *> &u0 = map.bundle.groups().value(0).pixels;
    QCOMPARE(u0.at(0)->position(), QPointF(0, 0));
    QCOMPARE(u0.at(19)->position(), QPointF(760, 0));
    QCOMPARE(u0.at(20)->position(), QPointF(760, 40));
    // Index 169 is 8 * 20 + 9: row 8 runs left to right again, so column 9 is at x = 360 and y =
    // 320. The next cell, at x = 400, opens universe 1.
    QCOMPARE(u0.at(169)->position(), QPointF(360, 320));
    QCOMPARE(map.bundle.groups().value(1).pixels.first()->position(), QPointF(400, 320));
    QCOMPARE(map.bundle.groups().value(1).pixels.last()->position(), QPointF(0, 360));
}

void TestAddressAssignment::automaticCapacity_data()
{
    QTest::addColumn<int>("channelsPerUniverse");
    QTest::addColumn<int>("pixels"); // cells in the outline
    QTest::addColumn<QVector<int>>("perUniverse");
    QTest::addColumn<int>("counterAfter");

    QTest::newRow("0 refuses all") << 0 << 10 << QVector<int> {} << 0;
    QTest::newRow("negative refuses all") << -5 << 10 << QVector<int> {} << 0;
    QTest::newRow("2, below one pixel, refuses all") << 2 << 10 << QVector<int> {} << 0;
    // Each pixel fills a universe, so four of them move the counter from 0 to 3.
    QTest::newRow("3 holds 1") << 3 << 4 << QVector<int> {1, 1, 1, 1} << 3;
    QTest::newRow("6 holds 2") << 6 << 5 << QVector<int> {2, 2, 1} << 2;
    QTest::newRow("7 holds 2") << 7 << 5 << QVector<int> {2, 2, 1} << 2;
    QTest::newRow("9 holds 3") << 9 << 4 << QVector<int> {3, 1} << 1;
    QTest::newRow("510 holds 170") << 510 << 200 << QVector<int> {170, 30} << 1;
    QTest::newRow("512 holds 170") << 512 << 200 << QVector<int> {170, 30} << 1;
    // 600 channels would hold all 200 pixels in one universe; the limit of 512 gives 170 and 30.
    QTest::newRow("600 is cut to a DMX universe") << 600 << 200 << QVector<int> {170, 30} << 1;
    // The counter moves when a pixel needs room, not when a universe fills up.
    QTest::newRow("exactly full stays in the universe") << 512 << 170 << QVector<int> {170} << 0;
}

void TestAddressAssignment::automaticCapacity()
{
    QFETCH(int, channelsPerUniverse);
    QFETCH(int, pixels);
    QFETCH(QVector<int>, perUniverse);
    QFETCH(int, counterAfter);

    FakeUniverseCounter counter;
    Map map(&counter);
    map.draw(cells(pixels, 1), autoCommand(channelsPerUniverse).get());

    QCOMPARE(map.bundle.groups().size(), perUniverse.size());
    for (int u = 0; u < perUniverse.size(); ++u)
        QCOMPARE(map.channels(u), steps(0, perUniverse.at(u)));
    QCOMPARE(counter.current, counterAfter);
    verifyBundle(map);
}

void TestAddressAssignment::automaticWithoutCounterRefuses()
{
    Map map(nullptr);
    map.draw(cells(3, 1), autoCommand(512).get());
    QCOMPARE(map.bundle.pixelCount(), 0);
    QCOMPARE(map.pixelChildren(), 0);
    QVERIFY(map.bundle.groups().isEmpty());
}

void TestAddressAssignment::automaticKeepsTheCapacityAGroupWasMadeWith()
{
    FakeUniverseCounter counter;
    Map map(&counter);
    map.draw(cells(1, 1), autoCommand(6).get());
    // Only one of the three pixels fits: universe 0 was made for 6 channels and keeps that limit,
    // though this command says 512. It takes channel 3, and the other two open universe 1, which
    // records 512.
    map.draw(cells(3, 1, 0, 40), autoCommand(512).get());
    QCOMPARE(map.channels(0), steps(0, 2));
    QCOMPARE(map.channels(1), steps(0, 2));
    QCOMPARE(map.bundle.groups().value(0).channelsPerUniverse, 6);
    QCOMPARE(map.bundle.groups().value(1).channelsPerUniverse, 512);
    QCOMPARE(counter.current, 1);
    verifyBundle(map);
}

// Moving on to a universe the map already has: its pixels keep their addresses and the new
// ones follow them.
void TestAddressAssignment::automaticAppendsToAGroupTheMapHas()
{
    FakeUniverseCounter counter;
    Map map(&counter);
    // Three pixels wait in universe 1, which the automatic drawing reaches after 170 in universe
    // 0. The remaining 30 join them: 3 + 30 = 33.
    map.draw(cells(3, 1, 0, 1000), manualCommand(1, 0, 512).get());
    const QList<Pixel *> earlier = map.bundle.groups().value(1).pixels;

    map.draw(cells(20, 10), autoCommand(512).get());
    QCOMPARE(map.channels(0), steps(0, 170));
    QCOMPARE(map.channels(1), steps(0, 33));
    QCOMPARE(map.bundle.groups().value(1).pixels.mid(0, 3), earlier);
    QCOMPARE(earlier.at(0)->position(), QPointF(0, 1000));
    QCOMPARE(counter.current, 1);
    verifyBundle(map);
}

void TestAddressAssignment::automaticSkipsAFullGroupTheMapHas()
{
    FakeUniverseCounter counter;
    Map map(&counter);
    map.draw(cells(20, 10, 0, 1000), manualCommand(1, 0, 512).get()); // 170 of them fit
    QCOMPARE(map.channels(1), steps(0, 170));

    // Universe 0 takes 170 and universe 1 is full already, so the last 30 go to universe 2, where
    // the counter ends.
    map.draw(cells(20, 10), autoCommand(512).get());
    QCOMPARE(map.channels(0), steps(0, 170));
    QCOMPARE(map.channels(1), steps(0, 170));
    QCOMPARE(map.channels(2), steps(0, 30));
    QCOMPARE(counter.current, 2);
    verifyBundle(map);
}

void TestAddressAssignment::twoMapsShareTheCounterButNoAddress()
{
    SharedCounter counter;
    Map first(&counter);
    Map second(&counter);
    counter.bundles = {&first.bundle, &second.bundle};
    first.draw(cells(20, 10), autoCommand(512).get());
    QCOMPARE(counter.current, 1);

    // Universe 1 holds the first map's last 30 pixels: the second map opens universe 2.
    second.draw(cells(10, 1), autoCommand(512).get());
    QVERIFY(!second.bundle.groups().contains(0));
    QVERIFY(!second.bundle.groups().contains(1));
    QCOMPARE(second.channels(2), steps(0, 10));
    QCOMPARE(first.channels(1), steps(0, 30));
    QCOMPARE(counter.current, 2);

    // The second map fills its own universe 2, then opens 3 and moves the shared counter on.
    second.draw(cells(20, 10, 0, 400), autoCommand(512).get());
    // Ten pixels are there, so 160 of the 200 fit and 40 go on to universe 3.
    QCOMPARE(second.channels(2), steps(0, 170));
    QCOMPARE(second.channels(3), steps(0, 40));
    QCOMPARE(counter.current, 3);
    // And the first map, back at work, passes over the second's universe 3.
    first.draw(cells(1, 1, 0, 800), autoCommand(512).get());
    // The first map's universe 1 has room left, but the search starts at the shared counter, which
    // stands at 3.
    QVERIFY(!first.bundle.groups().contains(3));
    QCOMPARE(first.channels(4), steps(0, 1));
    QCOMPARE(counter.current, 4);
    verifyBundle(first);
    verifyBundle(second);
}

void TestAddressAssignment::manualRange_data()
{
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("end");
    QTest::addColumn<Channels>("channels");

    QTest::newRow("panel defaults") << 0 << 512 << steps(0, 170);
    QTest::newRow("end 511") << 0 << 511 << steps(0, 170);
    // At end 9 the pixel at 6 ends at 8, and one at 9 would need 9 to 11, so ends 8 and 9 give the
    // same list.
    QTest::newRow("end 9") << 0 << 9 << Channels {0, 3, 6};
    QTest::newRow("end 8") << 0 << 8 << Channels {0, 3, 6};
    QTest::newRow("end 2") << 0 << 2 << Channels {0};
    QTest::newRow("end 0") << 0 << 0 << Channels {};
    QTest::newRow("end -1") << 0 << -1 << Channels {};
    QTest::newRow("begin 10") << 10 << 512 << steps(10, 167); // 10 ... 508
    QTest::newRow("begin 10, end 20") << 10 << 20 << Channels {10, 13, 16};
    // The pixel would take 510 to 512, one past the last channel.
    QTest::newRow("begin past the universe") << 510 << 512 << Channels {};
    QTest::newRow("negative begin starts at 0") << -4 << 9 << Channels {0, 3, 6};
}

void TestAddressAssignment::manualRange()
{
    QFETCH(int, begin);
    QFETCH(int, end);
    QFETCH(Channels, channels);

    FakeUniverseCounter counter;
    // A value the command does not name: manual drawing must neither use the counter nor move it.
    counter.current = 4;
    Map map(&counter);
    map.draw(cells(20, 10), manualCommand(1, begin, end).get());

    QCOMPARE(map.channels(1), channels);
    QCOMPARE(map.bundle.groups().size(), channels.isEmpty() ? 0 : 1);
    QCOMPARE(counter.current, 4);
    verifyBundle(map);
    if (!channels.isEmpty()) {
        QCOMPARE(map.bundle.groups().value(1).firstChannel, channels.first());
        QCOMPARE(map.bundle.groups().value(1).pixels.first()->position(), QPointF(0, 0));
    }
}

void TestAddressAssignment::manualContinuesAfterTheLastPixel()
{
    FakeUniverseCounter counter;
    Map map(&counter);
    // 16 to 18 would pass the end at 17, so two of five cells get a pixel.
    map.draw(cells(5, 1), manualCommand(3, 10, 17).get());
    QCOMPARE(map.channels(3), (Channels {10, 13}));
    // A later begin does not restart a group that holds pixels.
    map.draw(cells(5, 1, 0, 40), manualCommand(3, 0, 25).get());
    // The group goes on at 16 despite begin 0. 22 to 24 fits below the end of 25, and 25 to 27
    // does not.
    QCOMPARE(map.channels(3), (Channels {10, 13, 16, 19, 22}));
    verifyBundle(map);
}

void TestAddressAssignment::manualGroupRecordsADmxUniverse()
{
    FakeUniverseCounter counter;
    Map map(&counter);
    map.draw(cells(1, 1), manualCommand(7, 0, 512).get());
    QCOMPARE(map.bundle.groups().value(7).channelsPerUniverse, 512);
    QCOMPARE(map.bundle.groups().value(7).channelsPerPixel, 3);
    QCOMPARE(map.bundle.groups().value(7).reservedFlag, false);
}

// A group that exists without pixels keeps no first channel of its own: the next manual
// drawing into its universe starts at "Channel Begin From", whatever the group started at.
void TestAddressAssignment::manualIntoAnEmptyGroupStartsAtTheBeginField_data()
{
    QTest::addColumn<bool>("emptiedByDeletion"); // else read empty from a file
    QTest::addColumn<int>("earlierBegin");

    QTest::newRow("all pixels deleted, begun at 10") << true << 10;
    QTest::newRow("all pixels deleted, begun at 0") << true << 0;
    QTest::newRow("read from a file without pixels") << false << 0;
}

void TestAddressAssignment::manualIntoAnEmptyGroupStartsAtTheBeginField()
{
    QFETCH(bool, emptiedByDeletion);
    QFETCH(int, earlierBegin);

    FakeUniverseCounter counter;
    Map map(&counter);
    if (emptiedByDeletion) {
        map.draw(cells(2, 1), manualCommand(4, earlierBegin, 512).get());
        // value() returns a copy of the group, so the list handed over does not shrink while
        // removePixels() empties the real one.
        map.bundle.removePixels(map.bundle.groups().value(4).pixels);
    } else {
        GroupData read;
        read.universe = 4;
        map.bundle.loadGroups({{4, read}});
    }
    QVERIFY(map.bundle.groups().contains(4));
    QVERIFY(map.bundle.groups().value(4).pixels.isEmpty());

    map.draw(cells(3, 1, 0, 80), manualCommand(4, 30, 512).get());
    QCOMPARE(map.channels(4), (Channels {30, 33, 36}));
    QCOMPARE(map.bundle.groups().value(4).firstChannel, 30);
    verifyBundle(map);
}

void TestAddressAssignment::renumbering_data()
{
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<int>>("removeIndexes"); // into the original list, in order
    QTest::addColumn<Channels>("after");

    QTest::newRow("middle of four") << 0 << 4 << QVector<int> {1} << Channels {0, 3, 6};
    QTest::newRow("first of three") << 0 << 3 << QVector<int> {0} << Channels {0, 3};
    QTest::newRow("last of three") << 0 << 3 << QVector<int> {2} << Channels {0, 3};
    QTest::newRow("all of them") << 0 << 2 << QVector<int> {0, 1} << Channels {};
    QTest::newRow("with begin 10") << 10 << 4 << QVector<int> {1} << Channels {10, 13, 16};
    // The survivors move down to 10 and 13: the group keeps its first channel instead of taking it
    // from the pixel now in front, which was at 13.
    QTest::newRow("with begin 10, first") << 10 << 3 << QVector<int> {0} << Channels {10, 13};
    // Indexes 1 and 3 stay, at channels 3 and 9 before, 0 and 3 after.
    QTest::newRow("three of five") << 0 << 5 << QVector<int> {0, 2, 4} << Channels {0, 3};
}

void TestAddressAssignment::renumbering()
{
    QFETCH(int, begin);
    QFETCH(int, count);
    QFETCH(QVector<int>, removeIndexes);
    QFETCH(Channels, after);

    FakeUniverseCounter counter;
    counter.current = 2;
    Map map(&counter);
    map.draw(cells(count, 1), manualCommand(1, begin, 512).get());
    // Copied before any removal, so the indexes of the row keep their meaning while the group
    // shrinks.
    const QList<Pixel *> original = map.bundle.groups().value(1).pixels;
    QCOMPARE(original.size(), count);

    for (int index : removeIndexes)
        map.bundle.removePixels({original.at(index)});

    QCOMPARE(map.channels(1), after);
    QVERIFY(map.bundle.groups().contains(1)); // even when empty
    QCOMPARE(map.bundle.groups().value(1).firstChannel, begin);
    QCOMPARE(counter.current, 2);
    verifyBundle(map);
}

void TestAddressAssignment::removingManyRenumbersOnce()
{
    FakeUniverseCounter counter;
    Map map(&counter);
    map.draw(cells(5, 1), autoCommand(6).get()); // universes 0, 1 with two each, 2 with one
    // Pixels from two groups in one call, one of them listed twice, which must not delete it
    // twice.
    QList<Pixel *> doomed {map.bundle.groups().value(0).pixels.at(0),
                           map.bundle.groups().value(1).pixels.at(0),
                           map.bundle.groups().value(1).pixels.at(0)}; // twice: removed once
    const Pixel *survivor = map.bundle.groups().value(1).pixels.at(1);
    map.bundle.removePixels(doomed);
    QCOMPARE(map.channels(0), Channels {0});
    QCOMPARE(map.channels(1), Channels {0});
    QCOMPARE(map.channels(2), Channels {0});
    QCOMPARE(map.bundle.groups().value(1).pixels.first(), survivor);
    verifyBundle(map);

    // An emptied automatic group is filled again from channel 0.
    map.bundle.removePixels(map.bundle.groups().value(0).pixels);
    // Sends the automatic drawing back to universe 0, whose group is empty but still there.
    counter.current = 0;
    map.draw(cells(1, 1, 0, 40), autoCommand(6).get());
    QCOMPARE(map.channels(0), Channels {0});
    verifyBundle(map);
}

void TestAddressAssignment::removingKeepsTheOrderOfTheRest_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("first rows") << "front";
    QTest::newRow("left half of every row") << "interleaved";
    QTest::newRow("last rows") << "back";
    QTest::newRow("every third, listed backwards") << "backwards";
}

// Whatever pixels go and in whatever order they are listed, the rest keep their order among
// the map's children (their stacking) and in their groups, and the map's other children keep
// their places around them.
void TestAddressAssignment::removingKeepsTheOrderOfTheRest()
{
    QFETCH(QString, which);
    FakeUniverseCounter counter;
    Map map(&counter);
    // Plain items on both sides of the pixels, owned by their parent, to show that removal does
    // not disturb the other children.
    auto *before = new QQuickItem(&map.item);
    map.draw(cells(10, 6), autoCommand(512).get()); // 60 pixels, row by row
    auto *after = new QQuickItem(&map.item);
    QList<Pixel *> all;
    for (QQuickItem *child : map.item.childItems()) {
        if (auto *pixel = qobject_cast<Pixel *>(child))
            all.append(pixel);
    }
    QCOMPARE(all.size(), 60);

    QList<Pixel *> doomed;
    for (int i = 0; i < all.size(); ++i) {
        // Counts cells in the order they were drawn, ten to a row; odd rows run right to left, so
        // it is not the x position there.
        const int column = i % 10;
        const bool goes = which == QLatin1String("front") ? i < 30
                : which == QLatin1String("interleaved")   ? column < 5
                : which == QLatin1String("back")          ? i >= 30
                                                          : i % 3 == 0;
        if (goes)
            doomed.prepend(all.at(i)); // listed against the children's order
    }
    // Worked out before the removal, while the doomed pixels can still be cast and compared. For a
    // child that is no pixel the cast gives null, which doomed does not contain, so the child is
    // kept.
    QList<QQuickItem *> expectedItems;
    for (QQuickItem *child : map.item.childItems()) {
        if (!doomed.contains(qobject_cast<Pixel *>(child)))
            expectedItems.append(child);
    }
    // childItems() and QObject::children() are separate lists, and both have to keep their order.
    // Objects that are not items are left out.
    QList<QObject *> expectedObjects;
    for (QObject *child : map.item.children()) {
        if (qobject_cast<QQuickItem *>(child) && !doomed.contains(qobject_cast<Pixel *>(child)))
            expectedObjects.append(child);
    }
    QCOMPARE(expectedItems.first(), static_cast<QQuickItem *>(&map.bundle));
    QCOMPARE(expectedItems.at(1), before);
    QCOMPARE(expectedItems.last(), after);
    QList<Pixel *> survivors;
    for (Pixel *pixel : qAsConst(all)) {
        if (!doomed.contains(pixel))
            survivors.append(pixel);
    }
    // A QPointer turns null when its object is destroyed, so this proves that removePixels()
    // deletes at once and not on a later event loop pass.
    QList<QPointer<Pixel>> watched;
    for (Pixel *pixel : qAsConst(doomed))
        watched.append(pixel);

    map.bundle.removePixels(doomed);
    for (const QPointer<Pixel> &pixel : qAsConst(watched))
        QVERIFY(pixel.isNull());
    QCOMPARE(map.item.childItems(), expectedItems);
    QList<QObject *> objects;
    for (QObject *child : map.item.children()) {
        if (qobject_cast<QQuickItem *>(child))
            objects.append(child);
    }
    QCOMPARE(objects, expectedObjects);
    QList<Pixel *> grouped;
    for (const UniversePixels &g : map.bundle.groups())
        grouped += g.pixels;
    // 60 pixels need 180 channels and stay in universe 0, so group order and drawing order are the
    // same.
    QCOMPARE(grouped, survivors);
    verifyBundle(map);
}

void TestAddressAssignment::deletedPixelLeavesItsGroup()
{
    FakeUniverseCounter counter;
    Map map(&counter);
    map.draw(cells(3, 1), autoCommand(512).get());
    // Deleted directly, not through removePixels(): the pixel has to leave its group on
    // destruction, and the rest close up from 0, 3, 6 to 0, 3.
    delete map.bundle.groups().value(0).pixels.at(0);
    QCOMPARE(map.channels(0), (Channels {0, 3}));
    verifyBundle(map);
}

void TestAddressAssignment::groupFromAFileStartsAtItsFirstPixel()
{
    // What every group read from a file starts from.
    const UniversePixels fresh;
    QCOMPARE(fresh.channelsPerPixel, 3);
    QCOMPARE(fresh.channelsPerUniverse, 512);
    QCOMPARE(fresh.reservedFlag, false);
    QCOMPARE(fresh.universe, -1);
    QVERIFY(fresh.pixels.isEmpty());
    QCOMPARE(fresh.firstChannel, 0);

    FakeUniverseCounter counter;
    Map map(&counter);
    GroupData read;
    read.universe = 5;
    for (int i = 0; i < 3; ++i) {
        PixelData pixel;
        pixel.position = QPointF(40 * i, 80);
        pixel.color = QColor("goldenrod");
        pixel.universe = 5;
        // Channels 30, 33 and 36: a group from a file begins where its first pixel does.
        pixel.channel = 30 + 3 * i;
        read.pixels.append(pixel);
    }
    map.bundle.loadGroups({{5, read}});
    UniversePixels &g = map.bundle.group(5);
    QCOMPARE(g.universe, 5);
    QCOMPARE(g.firstChannel, 30);
    QCOMPARE(g.pixels.at(1)->position(), QPointF(40, 80));
    QCOMPARE(g.pixels.at(1)->fillColor(), QColor("goldenrod"));
    // Colours come from the file here, goldenrod instead of the universe's colour, so that check
    // is switched off.
    verifyBundle(map, false);

    map.bundle.removePixels({g.pixels.at(0)});
    QCOMPARE(map.channels(5), (Channels {30, 33}));
    // The group holds pixels, so begin 0 is ignored and the new one follows at 33 + 3 = 36.
    map.draw(cells(1, 1, 0, 120), manualCommand(5, 0, 512).get());
    QCOMPARE(map.channels(5), (Channels {30, 33, 36}));
    verifyBundle(map, false);
}

// Values no field lets through any more, handed to the engine directly: nothing overflows, and
// nothing is addressed outside a universe.
void TestAddressAssignment::hostileCapacitiesAndRangesTakeNoPixel()
{
    FakeUniverseCounter counter;
    Map map(&counter);
    // group() creates the missing entry and returns a reference, so the capacity can be set past
    // any input check.
    UniversePixels &hostile = map.bundle.group(0);
    hostile.channelsPerUniverse = INT_MIN;
    QCOMPARE(hostile.capacity(), 0);
    // With a capacity of 0 the group counts as full, so both pixels go to universe 1.
    map.draw(cells(2, 1), autoCommand(512).get());
    QCOMPARE(map.channels(0), Channels {});
    QCOMPARE(map.channels(1), steps(0, 2));
    QCOMPARE(counter.current, 1);

    // INT_MAX + 2, the pixel's last channel, would overflow an int; as begin lies past the
    // universe, no pixel is placed.
    map.draw(cells(2, 1, 0, 400), manualCommand(9, INT_MAX, INT_MAX).get());
    QCOMPARE(map.channels(9), Channels {});

    // A typed capacity above a universe is recorded as one universe.
    FakeUniverseCounter freshCounter;
    Map fresh(&freshCounter);
    fresh.draw(cells(1, 1), autoCommand(600).get());
    QCOMPARE(fresh.bundle.groups().value(0).channelsPerUniverse, 512);
}

QTEST_MAIN(TestAddressAssignment)
#include "tst_addressassignment.moc"
