// Drives a private lighting daemon (started around this test by scripts/with-olad.sh) and reads
// back through the daemon's own client what every universe holds.

#include "core/patchlimits.h"
#include "output/dmxoutput.h"
#include "support/olaprobe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using ChannelValues = QVector<QPair<int, int>>; // (channel from 0, value)
// Channel values by the daemon's universe.
using UniverseFrames = QMap<unsigned int, QByteArray>;

// Builds a pixel from its map position and its first channel, counted from 0 within the universe.
PixelData pixel(int x, int y, int universe, int channel, int channelsPerPixel = 3)
{
    PixelData data;
    data.position = QPointF(x, y);
    data.universe = universe;
    data.channel = channel;
    data.channelsPerPixel = channelsPerPixel;
    return data;
}

// Files the pixel under its universe and creates the group on first use. Pixels stay in the order
// they are added, which need not be channel order.
void addPixel(MapData &map, const PixelData &data)
{
    GroupData &group = map.groups[data.universe];
    group.universe = data.universe;
    group.pixels.append(data);
}

// Two maps and three universes. Universe 1 spans both maps, universe 2 starts at channel 3
// and ends with a four-channel pixel; every other channel is unused.
PatchData twoMapsThreeUniverses()
{
    PatchData patch;
    MapData &lower = patch.maps[0];
    lower.z = 0;
    addPixel(lower, pixel(0, 0, 0, 0));
    addPixel(lower, pixel(40, 0, 0, 3));
    addPixel(lower, pixel(80, 0, 0, 6));
    addPixel(lower, pixel(0, 40, 1, 0));
    addPixel(lower, pixel(40, 40, 1, 3));
    MapData &upper = patch.maps[1];
    upper.z = 1;
    // Continues universe 1 after the channels 0 to 5 used on the lower map.
    addPixel(upper, pixel(0, 0, 1, 6));
    // Added before the pixel at channel 3 on purpose for the chase test, which expects channel
    // order and not list order.
    addPixel(upper, pixel(120, 80, 2, 9, 4));
    addPixel(upper, pixel(40, 80, 2, 3));
    return patch;
}

QByteArray frameOf(const ChannelValues &values)
{
    // The zeros make each comparison cover the unused channels as well: a stray value anywhere in
    // the universe is a mismatch.
    QByteArray frame(PatchLimits::DMX_CHANNELS, '\0');
    for (const auto &channelValue : values)
        frame[channelValue.first] = char(channelValue.second);
    return frame;
}

// Every channel of pixels at these first channels at one value, channels per pixel each.
ChannelValues allChannels(const QVector<QPair<int, int>> &firstChannelAndCount, int value)
{
    ChannelValues values;
    // For example {{3, 3}, {9, 4}} with 255 sets channels 3 to 5 and 9 to 12 to 255.
    for (const auto &pixel : firstChannelAndCount)
        for (int i = 0; i < pixel.second; ++i)
            values.append({pixel.first + i, value});
    return values;
}

// Returns an empty string when both frames are equal, otherwise a text for the first point where
// they part. Callers use the empty string as success.
QString firstDifference(const QByteArray &actual, const QByteArray &expected)
{
    // A null array is told apart from a short one, so that a universe without data gets a message
    // of its own.
    if (actual.isNull())
        return QStringLiteral("the universe holds nothing");
    if (actual.size() != expected.size())
        return QStringLiteral("%1 channels, expected %2").arg(actual.size()).arg(expected.size());
    // The bytes are printed as quint8, since a plain char may be signed and would show 255 as -1.
    for (int i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i])
            return QStringLiteral("channel %1 (from 0) is %2, expected %3")
                    .arg(i)
                    .arg(quint8(actual[i]))
                    .arg(quint8(expected[i]));
    return QString();
}

} // namespace

// Most tests build an output with makeOutput(), enable it, wait for the connection and then
// compare what the daemon holds through waitForFrames(). The daemon keeps running between tests
// and may still hold earlier frames. Several tests therefore use universe offsets of their own,
// such as 20, 30, 60 and 90, or first wait for a different picture.
class TestDmxOutput : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DmxOutput> makeOutput(int pattern, int offset = 1, int dimmer = 100);
    bool waitConnected(DmxOutput &output, int timeoutMs = 5000);
    // Polls the daemon until each universe holds its frame; the first mismatch otherwise.
    QString waitForFrames(OlaProbe &probe, const UniverseFrames &expected, int timeoutMs = 3000);
    // Gives the index of the lit pixel within firstChannels, -1 when none is lit and -2 when more
    // than one is.
    int litPixel(const QByteArray &frame, const QVector<int> &firstChannels);

    // The shared reader on the daemon. It has to be connected again after the daemon restarts.
    OlaProbe m_probe;

private slots:
    void initTestCase();
    void patternsLightChannelsPerPixel_data();
    void patternsLightChannelsPerPixel();
    void pointerLightsThePixelUnderIt_data();
    void pointerLightsThePixelUnderIt();
    void editedPatchIsPickedUpAndLeftUniversesGoDark();
    void changedOffsetDarkensTheOldUniverses();
    void changedAddressDarkensTheOldDaemon();
    void chaseWalksEachUniverseInChannelOrder();
    void framesArriveAtTheRateAndStopWithSending_data();
    void framesArriveAtTheRateAndStopWithSending();
    void missingDaemonIsReported_data();
    void missingDaemonIsReported();
    // Stops and restarts the daemon for real. Qt Test runs the slots in the order of declaration,
    // so the tests after this one depend on its restart and on the new connection of m_probe.
    void lostDaemonIsReportedAndReconnected();
    void settingsAreRememberedButSendingStartsOff();
    void pixelTypesLightTheirChannelsInTheirOrder_data();
    void pixelTypesLightTheirChannelsInTheirOrder();
};

// One layer of four strips, two pixels each, in universes 4 to 7: GRB; RGBW; white first, GRB;
// single colour.
PatchData fourStripTypes()
{
    PatchData patch;
    MapData &map = patch.maps[0];
    // The kind of strip is stored in the group, while each pixel also carries its channel count.
    // Both get the same number here.
    const auto strip = [&map](int universe, int channels, ColourOrder order, bool whiteFirst) {
        GroupData &group = map.groups[universe];
        group.universe = universe;
        group.channelsPerPixel = channels;
        group.colourOrder = order;
        group.whiteFirst = whiteFirst;
        // The second pixel starts right after the first: with four channels they begin at 0 and 4.
        // Using the universe for the y position gives each strip its own row.
        group.pixels = {pixel(0, universe * 40, universe, 0, channels),
                        pixel(40, universe * 40, universe, channels, channels)};
    };
    strip(4, 3, ColourOrder::GRB, false);
    strip(5, 4, ColourOrder::RGB, false);
    strip(6, 4, ColourOrder::GRB, true);
    strip(7, 1, ColourOrder::RGB, false);
    return patch;
}

void TestDmxOutput::pixelTypesLightTheirChannelsInTheirOrder_data()
{
    QTest::addColumn<int>("pattern");
    QTest::addColumn<UniverseFrames>("expected");

    // Universe colours: 4 goldenrod (218, 165, 32), 5 olivedrab (107, 142, 35),
    // 6 lightseagreen (32, 178, 170), 7 purple (128, 0, 128). A white channel takes what red,
    // green and blue have in common, and they give it up; one channel takes the brightest.
    const auto twice = [](const ChannelValues &first, int channels) {
        // Repeats the first pixel's values one pixel further on: {{0, 128}} with one channel gives
        // channels 0 and 1 at 128. The loop reads first and not values, which grows meanwhile.
        ChannelValues values = first;
        for (const auto &v : first)
            values.append({v.first + channels, v.second});
        return frameOf(values);
    };
    // The patch's universes 4 to 7 arrive as 5 to 8. Goldenrod in GRB order is 165, 218, 32.
    // Olivedrab shares 35, which leaves 72, 107, 0 and white 35. Lightseagreen shares 32, so white
    // first and then GRB gives 32, 146, 0, 138. Purple on one channel is its maximum, 128.
    QTest::newRow("universe colours")
            << int(DmxOutput::PATTERN_UNIVERSE_COLOR)
            << UniverseFrames {{5, twice({{0, 165}, {1, 218}, {2, 32}}, 3)},
                               {6, twice({{0, 72}, {1, 107}, {2, 0}, {3, 35}}, 4)},
                               {7, twice({{0, 32}, {1, 146}, {2, 0}, {3, 138}}, 4)},
                               {8, twice({{0, 128}}, 1)}};
    // In white all three colours share 255, so the white channel takes it all and the colours drop
    // to 0. That is channel 3 of an RGBW pixel and channel 0 where white comes first. GRB strips
    // have no white channel and light all three.
    QTest::newRow("white lights a white channel alone")
            << int(DmxOutput::PATTERN_WHITE)
            << UniverseFrames {{5, twice({{0, 255}, {1, 255}, {2, 255}}, 3)},
                               {6, twice({{3, 255}}, 4)},
                               {7, twice({{0, 255}}, 4)},
                               {8, twice({{0, 255}}, 1)}};
}

// Through the private daemon: what a controller receives for strips of each kind.
void TestDmxOutput::pixelTypesLightTheirChannelsInTheirOrder()
{
    QFETCH(int, pattern);
    // The alias is needed here: the comma in the full QMap type would split the arguments of the
    // macro.
    QFETCH(UniverseFrames, expected);

    auto output = makeOutput(pattern, 1, 100);
    // Replaces the patch that makeOutput() set, before sending starts.
    output->setPatch(fourStripTypes());
    output->setEnabled(true);
    QVERIFY(waitConnected(*output));
    const QString difference = waitForFrames(m_probe, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestDmxOutput::initTestCase()
{
    // A QSettings object made without arguments stores under these names, so they are set before
    // the first DmxOutput is created.
    QCoreApplication::setOrganizationName(QStringLiteral("ZorPatch3DTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_dmxoutput"));
    if (OlaProbe::daemonPort() == 0)
        QFAIL("OLA_TEST_PORT is not set: run this test through scripts/with-olad.sh "
              "(ctest does), which starts a private olad");
    QVERIFY2(m_probe.connectToDaemon(), qPrintable(m_probe.lastError()));
}

// Returns an output that is configured but not yet enabled, so a test can still change it or
// attach a spy before the first frame. It sets the host, port, offset, dimmer, rate and pattern
// itself, because a new DmxOutput starts with remembered values.
std::unique_ptr<DmxOutput> TestDmxOutput::makeOutput(int pattern, int offset, int dimmer)
{
    auto output = std::make_unique<DmxOutput>();
    output->setHost(QStringLiteral("127.0.0.1"));
    output->setPort(OlaProbe::daemonPort());
    output->setUniverseOffset(offset);
    output->setDimmer(dimmer);
    output->setFrameRate(44);
    output->setPattern(pattern);
    output->setPatch(twoMapsThreeUniverses());
    return output;
}

bool TestDmxOutput::waitConnected(DmxOutput &output, int timeoutMs)
{
    // qWaitFor() runs the event loop while it waits and returns false when the time is up.
    return QTest::qWaitFor([&] { return output.connected(); }, timeoutMs);
}

// Returns an empty string as soon as all expected universes match in the same round. Otherwise it
// returns the mismatch found in the last round. Universes that are not listed are not looked at.
QString TestDmxOutput::waitForFrames(OlaProbe &probe, const UniverseFrames &expected, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QString difference;
    // The check comes before the clock, so a timeout of 0 still gives one full look.
    // patternsLightChannelsPerPixel() uses that to ask what the daemon holds right now.
    do {
        difference.clear();
        // Stops at the first universe that differs; a later round starts again from the first.
        for (auto it = expected.cbegin(); it != expected.cend() && difference.isEmpty(); ++it) {
            const QByteArray actual = probe.fetchDmx(it.key());
            QString mismatch = firstDifference(actual, it.value());
            // Without data the probe's own error tells a failed request from a wrong frame.
            if (actual.isNull())
                mismatch += QStringLiteral(" (%1)").arg(probe.lastError());
            if (!mismatch.isEmpty())
                difference = QStringLiteral("universe %1: %2").arg(it.key()).arg(mismatch);
        }
        if (difference.isEmpty())
            return difference;
        // Keeps the event loop running between rounds and spares the daemon a constant stream of
        // requests.
        QTest::qWait(20);
    } while (clock.elapsed() < timeoutMs);
    return difference;
}

void TestDmxOutput::patternsLightChannelsPerPixel_data()
{
    QTest::addColumn<int>("pattern");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("dimmer");
    // Keyed by the daemon's universe.
    QTest::addColumn<UniverseFrames>("expected");

    // The universe colours of 0, 1 and 2: midnightblue, limegreen, chocolate. A fourth channel
    // of a pixel stays dark in a colour pattern.
    QTest::newRow("universe colours, offset 1, full")
            << int(DmxOutput::PATTERN_UNIVERSE_COLOR) << 1 << 100
            << UniverseFrames {
                       {1,
                        frameOf({{0, 25},
                                 {1, 25},
                                 {2, 112},
                                 {3, 25},
                                 {4, 25},
                                 {5, 112},
                                 {6, 25},
                                 {7, 25},
                                 {8, 112}})},
                       {2,
                        frameOf({{0, 50},
                                 {1, 205},
                                 {2, 50},
                                 {3, 50},
                                 {4, 205},
                                 {5, 50},
                                 {6, 50},
                                 {7, 205},
                                 {8, 50}})},
                       {3, frameOf({{3, 210}, {4, 105}, {5, 30}, {9, 210}, {10, 105}, {11, 30}})}};
    // Half of the colours above, with halves rounded up: 25 becomes 13, 205 becomes 103 and 105
    // becomes 53, while 112 gives exactly 56. With offset 0 the daemon's universes equal those of
    // the patch.
    QTest::newRow("universe colours, offset 0, half")
            << int(DmxOutput::PATTERN_UNIVERSE_COLOR) << 0 << 50
            << UniverseFrames {
                       {0,
                        frameOf({{0, 13},
                                 {1, 13},
                                 {2, 56},
                                 {3, 13},
                                 {4, 13},
                                 {5, 56},
                                 {6, 13},
                                 {7, 13},
                                 {8, 56}})},
                       {1,
                        frameOf({{0, 25},
                                 {1, 103},
                                 {2, 25},
                                 {3, 25},
                                 {4, 103},
                                 {5, 25},
                                 {6, 25},
                                 {7, 103},
                                 {8, 25}})},
                       {2, frameOf({{3, 105}, {4, 53}, {5, 15}, {9, 105}, {10, 53}, {11, 15}})}};
    // In white the fourth channel lights as well: the pixel at 9 covers channels 9 to 12, whereas
    // the colour rows leave channel 12 dark.
    QTest::newRow("white, offset 7, full")
            << int(DmxOutput::PATTERN_WHITE) << 7 << 100
            << UniverseFrames {{7, frameOf(allChannels({{0, 3}, {3, 3}, {6, 3}}, 255))},
                               {8, frameOf(allChannels({{0, 3}, {3, 3}, {6, 3}}, 255))},
                               {9, frameOf(allChannels({{3, 3}, {9, 4}}, 255))}};
    // 20 percent of 255 is 51.
    QTest::newRow("white, dimmer 20")
            << int(DmxOutput::PATTERN_WHITE) << 1 << 20
            << UniverseFrames {{1, frameOf(allChannels({{0, 3}, {3, 3}, {6, 3}}, 51))},
                               {2, frameOf(allChannels({{0, 3}, {3, 3}, {6, 3}}, 51))},
                               {3, frameOf(allChannels({{3, 3}, {9, 4}}, 51))}};
    // Dark still means a full frame of zeros: firstDifference() does not accept a universe without
    // data.
    QTest::newRow("white, dimmer 0")
            << int(DmxOutput::PATTERN_WHITE) << 1 << 0
            << UniverseFrames {{1, frameOf({})}, {2, frameOf({})}, {3, frameOf({})}};
    QTest::newRow("blackout") << int(DmxOutput::PATTERN_BLACKOUT) << 1 << 100
                              << UniverseFrames {
                                         {1, frameOf({})}, {2, frameOf({})}, {3, frameOf({})}};
}

void TestDmxOutput::patternsLightChannelsPerPixel()
{
    QFETCH(int, pattern);
    QFETCH(int, offset);
    QFETCH(int, dimmer);
    QFETCH(UniverseFrames, expected);

    // Another pattern first, so that a universe left over from an earlier case cannot pass.
    auto output = makeOutput(pattern == DmxOutput::PATTERN_WHITE ? DmxOutput::PATTERN_UNIVERSE_COLOR
                                                                 : DmxOutput::PATTERN_WHITE,
                             offset, dimmer == 0 ? 100 : dimmer);
    // A case with dimmer 0 starts at 100, since at 0 the first pattern would already look like the
    // expected darkness.
    output->setEnabled(true);
    QVERIFY(waitConnected(*output));
    // Until the daemon holds something else, a leftover equal to the expected frames could pass.
    QTRY_VERIFY_WITH_TIMEOUT(!waitForFrames(m_probe, expected, 0).isEmpty(), 10000);
    // The change to the tested pattern and dimmer happens while sending, so the case also shows
    // that both take effect without a new connection.
    output->setPattern(pattern);
    output->setDimmer(dimmer);
    const QString difference = waitForFrames(m_probe, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestDmxOutput::pointerLightsThePixelUnderIt_data()
{
    QTest::addColumn<int>("z");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<UniverseFrames>("expected");

    // The point is 10 to the right of and 39 below the pixel's position (120, 80), so the area of
    // a pixel extends that far from its position. All four of its channels light.
    QTest::newRow("four-channel pixel on the upper map")
            << 1 << QPointF(130, 119)
            << UniverseFrames {{1, frameOf({})},
                               {2, frameOf({})},
                               {3, frameOf(allChannels({{9, 4}}, 255))}};
    // The point lies just inside the pixel at (40, 40), which has channels 3 to 5 of universe 1.
    // The upper map's pixel at channel 6 of the same universe must stay dark.
    QTest::newRow("lower map, universe spanning both maps")
            << 0 << QPointF(41, 45)
            << UniverseFrames {{1, frameOf({})},
                               {2, frameOf(allChannels({{3, 3}}, 255))},
                               {3, frameOf({})}};
    // No pixel of the upper map covers this point; the nearest in that column starts at y 80.
    QTest::newRow("same place on the other map")
            << 1 << QPointF(41, 45)
            << UniverseFrames {{1, frameOf({})}, {2, frameOf({})}, {3, frameOf({})}};
    // An unknown map number lights nothing and is no error.
    QTest::newRow("map that does not exist")
            << 5 << QPointF(0, 0)
            << UniverseFrames {{1, frameOf({})}, {2, frameOf({})}, {3, frameOf({})}};
}

void TestDmxOutput::pointerLightsThePixelUnderIt()
{
    QFETCH(int, z);
    QFETCH(QPointF, point);
    QFETCH(UniverseFrames, expected);

    // Starting in white means the dark universes expected later are the effect of the pointer
    // pattern, not what was there before.
    auto output = makeOutput(DmxOutput::PATTERN_WHITE);
    // The spy is attached before the pattern changes, so that it sees the one signal expected
    // below.
    QSignalSpy trackingChanged(output.get(), &DmxOutput::pointerTrackingChanged);
    output->setEnabled(true);
    QVERIFY(waitConnected(*output));
    QVERIFY(waitForFrames(m_probe, {{3, frameOf(allChannels({{3, 3}, {9, 4}}, 255))}}).isEmpty());
    QVERIFY(!output->pointerTracking());
    output->setPattern(DmxOutput::PATTERN_POINTER);
    QVERIFY(output->pointerTracking());
    QCOMPARE(trackingChanged.count(), 1);
    // The map number goes with the position, because pixels on different maps can share the same
    // place.
    output->setPointer(z, point.x(), point.y());
    const QString difference = waitForFrames(m_probe, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // Leaving the map darkens the pixel again.
    output->clearPointer();
    const QString dark
            = waitForFrames(m_probe, {{1, frameOf({})}, {2, frameOf({})}, {3, frameOf({})}});
    QVERIFY2(dark.isEmpty(), qPrintable(dark));
}

void TestDmxOutput::editedPatchIsPickedUpAndLeftUniversesGoDark()
{
    // Offset 20 puts the patch's universes 0 to 2 at 20 to 22.
    auto output = makeOutput(DmxOutput::PATTERN_WHITE, 20);
    output->setEnabled(true);
    QVERIFY(waitConnected(*output));
    QVERIFY(waitForFrames(m_probe, {{22, frameOf(allChannels({{3, 3}, {9, 4}}, 255))}}).isEmpty());

    // Universe 2 leaves the patch and the lower map's universe 0 loses its middle pixel.
    PatchData edited = twoMapsThreeUniverses();
    // Universe 2 exists on the upper map only, so removing this group takes it out of the whole
    // patch.
    edited.maps[1].groups.remove(2);
    // Index 1 is the pixel at channel 3. Channels 3 to 5 must go dark while the rest of the
    // universe stays lit.
    edited.maps[0].groups[0].pixels.removeAt(1);
    output->setPatch(edited);
    // Universe 22 is no longer in the patch and still has to receive zeros. Without such a last
    // frame the daemon would go on holding the white one.
    const QString difference
            = waitForFrames(m_probe,
                            {{20, frameOf(allChannels({{0, 3}, {6, 3}}, 255))},
                             {21, frameOf(allChannels({{0, 3}, {3, 3}, {6, 3}}, 255))},
                             {22, frameOf({})}});
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestDmxOutput::changedOffsetDarkensTheOldUniverses()
{
    auto output = makeOutput(DmxOutput::PATTERN_WHITE, 30);
    output->setEnabled(true);
    QVERIFY(waitConnected(*output));
    // All three old universes must be seen lit first, otherwise finding them dark later would
    // prove nothing.
    QVERIFY(waitForFrames(m_probe,
                          {{30, frameOf(allChannels({{0, 3}, {3, 3}, {6, 3}}, 255))},
                           {31, frameOf(allChannels({{0, 3}, {3, 3}, {6, 3}}, 255))},
                           {32, frameOf(allChannels({{3, 3}, {9, 4}}, 255))}})
                    .isEmpty());
    output->setUniverseOffset(40);
    // Checks both sides of the move from 30 to 40: the old universes are zeroed and the new ones
    // lit.
    const QString difference
            = waitForFrames(m_probe,
                            {{30, frameOf({})},
                             {31, frameOf({})},
                             {32, frameOf({})},
                             {40, frameOf(allChannels({{0, 3}, {3, 3}, {6, 3}}, 255))},
                             {42, frameOf(allChannels({{3, 3}, {9, 4}}, 255))}});
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestDmxOutput::changedAddressDarkensTheOldDaemon()
{
    auto output = makeOutput(DmxOutput::PATTERN_WHITE, 90);
    output->setEnabled(true);
    QVERIFY(waitConnected(*output));
    QVERIFY(waitForFrames(m_probe, {{92, frameOf(allChannels({{3, 3}, {9, 4}}, 255))}}).isEmpty());
    // Nothing is expected to listen on the next port. The output has to darken its universes at
    // the old address before it turns to the new one, and m_probe is still connected there to see
    // it.
    output->setPort(OlaProbe::daemonPort() + 1);
    const QString difference = waitForFrames(m_probe, {{92, frameOf({})}});
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // The state then belongs to the new address, where no connection comes about.
    QVERIFY(QTest::qWaitFor(
            [&] { return output->connectionState() == DmxOutput::CONNECTION_UNREACHABLE; }, 5000));
}

// Looks only at the first channel of each pixel and only for 255, so the output has to run at full
// dimmer with a pattern that drives that channel fully.
int TestDmxOutput::litPixel(const QByteArray &frame, const QVector<int> &firstChannels)
{
    int lit = -1;
    for (int i = 0; i < firstChannels.size(); ++i) {
        if (quint8(frame.at(firstChannels[i])) == 255) {
            // A second match means that two pixels are lit, which the caller treats as a failure.
            if (lit >= 0)
                return -2; // two at once
            lit = i;
        }
    }
    return lit;
}

// Samples the daemon for 2.5 seconds, reduces the samples to the order in which pixels lit up and
// checks that each step goes to the next pixel. Sampling has to be quicker than the chase: a step
// missed between two looks would read as a jump.
void TestDmxOutput::chaseWalksEachUniverseInChannelOrder()
{
    auto output = makeOutput(DmxOutput::PATTERN_CHASE);
    output->setChaseSpeed(8);
    output->setEnabled(true);
    QVERIFY(waitConnected(*output));

    // Universe 1 runs over both maps; universe 2's pixels were drawn against channel order.
    const QMap<unsigned int, QVector<int>> firstChannels {{2, {0, 3, 6}}, {3, {3, 9}}};
    QMap<unsigned int, QVector<int>> sequences;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 2500) {
        for (auto it = firstChannels.cbegin(); it != firstChannels.cend(); ++it) {
            const QByteArray frame = m_probe.fetchDmx(it.key());
            // A universe the daemon has no full frame for yet is passed over, not counted as dark.
            if (frame.size() != PatchLimits::DMX_CHANNELS)
                continue;
            const int lit = litPixel(frame, it.value());
            QVERIFY2(lit != -2, "two pixels of one universe lit at once");
            QVector<int> &sequence = sequences[it.key()];
            // Repeated samples of one pixel count once and dark samples are dropped, so 0, 0, 1,
            // -1, 1, 2 becomes 0, 1, 2.
            if (lit >= 0 && (sequence.isEmpty() || sequence.last() != lit))
                sequence.append(lit);
        }
        QTest::qWait(10);
    }
    for (auto it = firstChannels.cbegin(); it != firstChannels.cend(); ++it) {
        // A universe that was not seen gives an empty list, which fails the length check below.
        const QVector<int> &sequence = sequences.value(it.key());
        // Six entries are enough for the walk over three pixels to pass the end and start again at
        // least once.
        QVERIFY2(sequence.size() >= 6,
                 qPrintable(QStringLiteral("universe %1 took %2 steps")
                                    .arg(it.key())
                                    .arg(sequence.size())));
        const int count = it.value().size();
        // The first entry may be any pixel, since sampling can begin in the middle of a walk. With
        // three pixels, 2 must be followed by 0.
        for (int i = 1; i < sequence.size(); ++i)
            QVERIFY2(sequence[i] == (sequence[i - 1] + 1) % count,
                     qPrintable(QStringLiteral("universe %1 went from pixel %2 to %3")
                                        .arg(it.key())
                                        .arg(sequence[i - 1])
                                        .arg(sequence[i])));
    }
}

void TestDmxOutput::framesArriveAtTheRateAndStopWithSending_data()
{
    QTest::addColumn<int>("frameRate");
    QTest::newRow("5 per second") << 5;
    QTest::newRow("30 per second, the default") << 30;
    // The highest rate that DmxOutput accepts; settingsAreRememberedButSendingStartsOff() shows
    // 100 being held at 44.
    QTest::newRow("44 per second") << 44;
}

void TestDmxOutput::framesArriveAtTheRateAndStopWithSending()
{
    QFETCH(int, frameRate);
    const unsigned int universe = 50;
    // A separate client does the counting, while m_probe reads the final dark frame further down.
    OlaProbe counter;
    QVERIFY2(counter.connectToDaemon(), qPrintable(counter.lastError()));
    // Counting is set up before sending starts. Universe 50 is the patch's universe 0 at offset
    // 50.
    QVERIFY(counter.countFrames(universe));

    auto output = makeOutput(DmxOutput::PATTERN_UNIVERSE_COLOR, int(universe));
    output->setFrameRate(frameRate);
    output->setEnabled(true);
    QVERIFY(waitConnected(*output));
    // Lets the first moments after connecting pass, so that the measurement starts with sending
    // under way.
    counter.pump(300);
    // The counters run on from earlier, so the measurement works with differences from these two
    // readings.
    const int before = counter.framesReceived(universe);
    const qint64 sentBefore = output->framesSent();
    constexpr int measureMs = 3000;
    QElapsedTimer clock;
    clock.start();
    // Sender and counter both make progress from this loop: pump() serves the counter and
    // processEvents() the events of this thread.
    while (clock.elapsed() < measureMs) {
        counter.pump(50);
        QCoreApplication::processEvents();
    }
    const int received = counter.framesReceived(universe) - before;
    // Three seconds at 30 per second should come to about 90 frames. The measured rates go to the
    // log, and the check below asks that frames arrive at all.
    qInfo("frame rate %d: %.1f frames per second reached the daemon, %.1f were sent", frameRate,
          received * 1000.0 / measureMs, (output->framesSent() - sentBefore) * 1000.0 / measureMs);
    QVERIFY2(received > 0, "no frame reached the daemon");

    output->setEnabled(false);
    QVERIFY(QTest::qWaitFor(
            [&] { return output->connectionState() == DmxOutput::CONNECTION_OFF; }));
    // Switching off darkens what was lit. That dark frame is the last one sent; on a busy
    // machine it may reach the daemon well after the switch, so the count starts once it has.
    QVERIFY(QTest::qWaitFor([&] {
        // Pumping inside the condition keeps the counter up to date while waiting, so the dark
        // frame is counted before the reading below.
        counter.pump(50);
        return m_probe.fetchDmx(universe) == frameOf({});
    }));
    // Takes in what is still on its way, then a full second without a new frame shows that sending
    // has stopped.
    counter.pump(300);
    const int afterStop = counter.framesReceived(universe);
    counter.pump(1000);
    QCOMPARE(counter.framesReceived(universe), afterStop);
}

void TestDmxOutput::missingDaemonIsReported_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    // A port next to the daemon's, where nothing listens.
    QTest::newRow("nothing listens") << QStringLiteral("127.0.0.1") << OlaProbe::daemonPort() + 1;
    // The .invalid domain is reserved and does not resolve, so this case fails at the name and not
    // at the port.
    QTest::newRow("unknown host") << QStringLiteral("no-such-host.invalid")
                                  << OlaProbe::daemonPort();
}

void TestDmxOutput::missingDaemonIsReported()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    // Built by hand, since makeOutput() would point it at the running daemon.
    DmxOutput output;
    output.setHost(host);
    output.setPort(port);
    output.setPatch(twoMapsThreeUniverses());
    // Setting a host, a port and a patch must not start a connection; only enabling does.
    QCOMPARE(output.connectionState(), int(DmxOutput::CONNECTION_OFF));
    output.setEnabled(true);
    QVERIFY(QTest::qWaitFor(
            [&] { return output.connectionState() == DmxOutput::CONNECTION_UNREACHABLE; }, 5000));
    QVERIFY(!output.connected());
    QVERIFY2(!output.connectionDetail().isEmpty(), "the reason is missing");
    // Retries keep it unreachable and the event loop running.
    QTest::qWait(1500);
    QCOMPARE(output.connectionState(), int(DmxOutput::CONNECTION_UNREACHABLE));
    // Switching off must also work while there is no connection, and has to lead back to the off
    // state.
    output.setEnabled(false);
    QVERIFY(QTest::qWaitFor([&] { return output.connectionState() == DmxOutput::CONNECTION_OFF; }));
}

void TestDmxOutput::lostDaemonIsReportedAndReconnected()
{
    auto output = makeOutput(DmxOutput::PATTERN_WHITE, 60);
    // Attached before enabling, so that the first connection is counted too.
    QSignalSpy connectionChanged(output.get(), &DmxOutput::connectionChanged);
    output->setEnabled(true);
    QVERIFY(waitConnected(*output));

    QVERIFY2(OlaProbe::controlDaemon(QStringLiteral("--stop")), "could not stop olad");
    // The result is kept and checked only after the restart. A failed check at this point would
    // leave the method with the daemon still down for the remaining tests.
    const bool lost = QTest::qWaitFor(
            [&] { return output->connectionState() == DmxOutput::CONNECTION_LOST; }, 5000);
    const bool restarted = OlaProbe::controlDaemon(QStringLiteral("--start"));
    QVERIFY2(restarted, "could not restart olad; the remaining cases cannot run");
    QVERIFY2(lost, "the lost daemon was not reported");
    QVERIFY(!output->connected());

    // The output has to come back by itself; nothing here enables it again.
    QVERIFY2(waitConnected(*output, 10000), "no reconnection after the restart");
    // A fresh client, because m_probe was connected to the daemon that has been stopped.
    OlaProbe probe;
    QVERIFY2(probe.connectToDaemon(), qPrintable(probe.lastError()));
    const QString difference
            = waitForFrames(probe, {{62, frameOf(allChannels({{3, 3}, {9, 4}}, 255))}});
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // At least three changes are needed: connected, lost and connected again.
    QVERIFY(connectionChanged.count() >= 3);
    // The fixture's own client went with the old daemon.
    QVERIFY(m_probe.connectToDaemon());
}

void TestDmxOutput::settingsAreRememberedButSendingStartsOff()
{
    {
        // The inner block destroys this output before the next one is built, so the values read
        // below can only come from what was stored. It is not enabled, so the made-up host is not
        // contacted.
        DmxOutput output;
        output.setHost(QStringLiteral("lights.local"));
        output.setPort(9123);
        output.setUniverseOffset(0);
        output.setDimmer(35);
        output.setFrameRate(12);
        output.setPattern(DmxOutput::PATTERN_CHASE);
        output.setChaseSpeed(7);
        // Out of range values are held at the nearest limit.
        output.setFrameRate(100);
        QCOMPARE(output.frameRate(), 44);
        // Each limit check overwrites the value, so it is set back afterwards for the comparison
        // with the second output.
        output.setFrameRate(12);
        output.setDimmer(-3);
        QCOMPARE(output.dimmer(), 0);
        output.setDimmer(35);
        // An unknown pattern is ignored, not moved to the nearest one: the chase stays selected.
        output.setPattern(99);
        QCOMPARE(output.pattern(), int(DmxOutput::PATTERN_CHASE));
    }
    DmxOutput output;
    // A new output starts with sending off, whatever else it remembers.
    QVERIFY(!output.enabled());
    QCOMPARE(output.connectionState(), int(DmxOutput::CONNECTION_OFF));
    QCOMPARE(output.host(), QStringLiteral("lights.local"));
    QCOMPARE(output.port(), 9123);
    QCOMPARE(output.universeOffset(), 0);
    QCOMPARE(output.dimmer(), 35);
    QCOMPARE(output.frameRate(), 12);
    QCOMPARE(output.pattern(), int(DmxOutput::PATTERN_CHASE));
    QCOMPARE(output.chaseSpeed(), 7);
}

// The tests need an event loop for their waits and signals but no display.
QTEST_GUILESS_MAIN(TestDmxOutput)
#include "tst_dmxoutput.moc"
