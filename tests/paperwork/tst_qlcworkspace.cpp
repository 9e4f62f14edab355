/*
 * Checks the workspace made from a patch for the QLC+ desk at several depths, from single values
 * up to the running program. A table first fixes which fixture model and mode a channel count and
 * colour order give. One sample patch then goes through the fixture list and the XML, and its
 * expected ids, names and group heads follow from the order in which that patch lists its pixels.
 * The last test writes the XML to disk, has the desk open it and compares the channels the desk
 * reports with the same fixture list. That desk process is a member of the test class, so it can
 * be stopped even when a test returns early.
 */
#include "paperwork/qlcworkspace.h"
#include "support/gridpatch.h"
#include "support/qlcdesk.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>
#include <QtTest>

namespace {

// Two layers and three universes. Universe 6 lies past the desk's first four, a group of
// five-channel pixels becomes the desk's generic dimmers, the strips take their colours in
// three orders, and the front layer has a name.
PatchData twoLayerPatch()
{
    PatchData patch;
    MapData front;
    front.z = 0;
    // The sizes are in map units at 40 to a cell, so this layer of 160 by 120 must come out as a
    // group of 4x3.
    front.width = 4 * 40;
    front.height = 3 * 40;
    front.name = QStringLiteral("Roof");
    GroupData u0;
    u0.universe = 0;
    // A snake over the first two rows.
    u0.pixels = {cellPixel(0, 0, 0, 0),  cellPixel(1, 0, 0, 3),  cellPixel(2, 0, 0, 6),
                 cellPixel(3, 0, 0, 9),  cellPixel(3, 1, 0, 12), cellPixel(2, 1, 0, 15),
                 cellPixel(1, 1, 0, 18), cellPixel(0, 1, 0, 21)};
    // The front layer's ten pixels get ids 0 to 7 from universe 0 and 8 to 9 from this group,
    // because groups are walked by universe.
    GroupData u1;
    u1.universe = 1;
    u1.colourOrder = ColourOrder::GRB;
    u1.pixels = {cellPixel(0, 2, 1, 30), cellPixel(2, 2, 1, 33)};
    front.groups.insert(0, u0);
    front.groups.insert(1, u1);

    MapData back;
    back.z = 1;
    back.width = 3 * 40;
    back.height = 2 * 40;
    GroupData u6;
    u6.universe = 6;
    u6.colourOrder = ColourOrder::BGR;
    // These are out of channel order on purpose: 507, 3, 0. The expected ids 12, 13 and 14 follow
    // this listing, so sorting the pixels by channel here or in the exporter would break the
    // tests. The pixel at 507 takes 507 to 509, near the end of the 512 channels.
    u6.pixels = {cellPixel(2, 1, 6, 507), cellPixel(1, 1, 6, 3), cellPixel(0, 0, 6, 0)};
    GroupData dimmers;
    dimmers.universe = 1;
    dimmers.channelsPerPixel = 5;
    dimmers.pixels = {cellPixel(1, 0, 1, 100, 5), cellPixel(2, 0, 1, 105, 5)};
    // Inserted before universe 6, but the map is ordered by key anyway: the dimmers take ids 10
    // and 11 and the BGR pixels the rest.
    back.groups.insert(1, dimmers);
    back.groups.insert(6, u6);
    patch.maps.insert(0, front);
    patch.maps.insert(1, back);
    return patch;
}

// The offset must lie within the mode's text. For "GRB", offset 0 gives green and offset 1 red.
// Any other letter gives a null string, which every text contains, so callers compare only modes
// made of R, G and B.
QString colourOfMode(const QString &mode, int offset)
{
    switch (mode.at(offset).toLatin1()) {
    case 'R':
        return QStringLiteral("#FF0000");
    case 'G':
        return QStringLiteral("#00FF00");
    case 'B':
        return QStringLiteral("#0000FF");
    default:
        return QString();
    }
}

// The level a channel should hold when its pixel shows the colour: with "BGR", offset 0 takes the
// blue part and offset 2 the red. The -1 for another letter lies outside the 0 to 255 of a QColor
// part and so cannot pass for a real level.
int componentOfMode(const QColor &colour, const QString &mode, int offset)
{
    switch (mode.at(offset).toLatin1()) {
    case 'R':
        return colour.red();
    case 'G':
        return colour.green();
    case 'B':
        return colour.blue();
    default:
        return -1;
    }
}

} // namespace

class TestQlcWorkspace : public QObject
{
    Q_OBJECT
private slots:
    void fixtureKinds_data();
    void fixtureKinds();
    void fixturesFollowThePatch();
    void workspaceUsesTheDesksElements();
    void deskLoadsFixturesAndRunsAMatrix();
    void cleanup();

private:
    // A member rather than a local, so that cleanup() reaches the process after a failed check has
    // already left the test function.
    QlcDesk m_desk;
};

// QtTest calls this after each test function and each data row, passed or failed. It therefore
// also runs when no desk was started, and stop() has to accept that.
void TestQlcWorkspace::cleanup()
{
    m_desk.stop();
}

void TestQlcWorkspace::fixtureKinds_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("mode");
    QTest::newRow("RGB") << 3 << "RGB"
                         << "Generic RGB"
                         << "RGB";
    QTest::newRow("GRB") << 3 << "GRB"
                         << "Generic RGB"
                         << "GRB";
    QTest::newRow("BGR") << 3 << "BGR"
                         << "Generic RGB"
                         << "BGR";
    // No definition of the desk's has these: its dimmer of three channels is the nearest.
    QTest::newRow("RBG") << 3 << "RBG"
                         << "Generic"
                         << "3 Channel";
    QTest::newRow("RGBW") << 4 << "RGBW"
                          << "Generic RGBW"
                          << "RGBW";
    QTest::newRow("WRGB") << 4 << "WRGB"
                          << "Generic RGBW"
                          << "WRGB";
    // Four channels alone do not make an RGBW fixture: the order must name the white channel too,
    // otherwise the plain dimmer of that many channels is chosen.
    QTest::newRow("RGB order on 4") << 4 << "RGB"
                                    << "Generic"
                                    << "4 Channel";
    QTest::newRow("single") << 1 << "RGB"
                            << "Generic"
                            << "1 Channel";
    // The dimmer's mode is built from the channel count, so the colour order plays no part at one
    // or five channels.
    QTest::newRow("five") << 5 << "RGB"
                          << "Generic"
                          << "5 Channel";
}

void TestQlcWorkspace::fixtureKinds()
{
    QFETCH(int, channels);
    QFETCH(QString, order);
    QString manufacturer, model, mode;
    QlcWorkspace::fixtureKind(channels, order, &manufacturer, &model, &mode);
    QCOMPARE(manufacturer, QStringLiteral("Generic"));
    // QTEST compares with the column of that name in the current row, so these two columns need no
    // QFETCH.
    QTEST(model, "model");
    QTEST(mode, "mode");
}

void TestQlcWorkspace::fixturesFollowThePatch()
{
    PatchData patch = twoLayerPatch();
    // Without a whole address there is nothing to patch on the desk.
    patch.maps[0].groups[1].pixels.append(cellPixel(3, 2, 1, -1));
    // Channels count from 0 to 511, so a three-channel pixel at 510 would need 512, one past the
    // end. It must be left out whole, not cut short.
    patch.maps[1].groups[6].pixels.append(cellPixel(0, 1, 6, 510)); // channels 510 to 512
    const QVector<QlcFixture> fixtures = QlcWorkspace::fixtures(patch);
    // 8 + 2 + 2 + 3 pixels of the sample patch; the two appended above add nothing.
    QCOMPARE(fixtures.size(), 15);
    // Ids have no gaps where a pixel was left out: id and list index stay equal, and the group
    // heads refer to fixtures by these ids.
    for (int i = 0; i < fixtures.size(); ++i)
        QCOMPARE(fixtures.at(i).id, i);
    const QlcFixture &first = fixtures.first();
    QCOMPARE(first.name, QStringLiteral("L0 c0 r0"));
    QCOMPARE(first.model, QStringLiteral("Generic RGB"));
    QCOMPARE(first.universe, 0);
    QCOMPARE(first.address, 0);
    QCOMPARE(first.channels, 3);
    // Index 10 is the first fixture of the second layer, after the front layer's 8 + 2. Its name
    // starts with L1 and counts columns and rows from 0.
    const QlcFixture &dimmer = fixtures.at(10);
    QCOMPARE(dimmer.name, QStringLiteral("L1 c1 r0"));
    QCOMPARE(dimmer.model, QStringLiteral("Generic"));
    QCOMPARE(dimmer.mode, QStringLiteral("5 Channel"));
    QCOMPARE(dimmer.universe, 1);
    QCOMPARE(dimmer.address, 100);
    QCOMPARE(dimmer.channels, 5);
    // The last pixel listed in universe 6, although its channel 0 is the lowest there: fixtures
    // keep the order of the pixel list.
    QCOMPARE(fixtures.last().name, QStringLiteral("L1 c0 r0"));
    QCOMPARE(fixtures.at(8).mode, QStringLiteral("GRB"));
    QCOMPARE(fixtures.last().mode, QStringLiteral("BGR"));
}

void TestQlcWorkspace::workspaceUsesTheDesksElements()
{
    const PatchData patch = twoLayerPatch();
    const QByteArray xml = QlcWorkspace::toXml(patch);
    // Looked for in the raw bytes, because readNextStartElement() below steps over the document
    // type without reporting it.
    QVERIFY(xml.contains("<!DOCTYPE Workspace>"));
    QXmlStreamReader reader(xml);
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name().toString(), QStringLiteral("Workspace"));
    QCOMPARE(reader.namespaceUri().toString(), QStringLiteral("http://www.qlcplus.org/Workspace"));
    QStringList top;
    QStringList universes;
    QStringList fixtureFields;
    QStringList groups;
    // Each nested loop reads the children of one element and stops at its end tag. Every child
    // must be consumed to its own end, by skipCurrentElement() or readElementText(), or the loop
    // above would go on from the wrong depth.
    while (reader.readNextStartElement()) {
        top.append(reader.name().toString());
        if (reader.name() == QLatin1String("Creator")) {
            QStringList fields;
            while (reader.readNextStartElement()) {
                fields.append(reader.name().toString());
                reader.skipCurrentElement();
            }
            QCOMPARE(fields, QStringList({"Name", "Version", "Author"}));
            continue;
        }
        QCOMPARE(reader.name().toString(), QStringLiteral("Engine"));
        while (reader.readNextStartElement()) {
            const QString name = reader.name().toString();
            if (name == QLatin1String("InputOutputMap")) {
                while (reader.readNextStartElement()) {
                    QCOMPARE(reader.name().toString(), QStringLiteral("Universe"));
                    universes.append(reader.attributes().value("ID").toString());
                    reader.skipCurrentElement();
                }
            } else if (name == QLatin1String("Fixture")) {
                QStringList fields;
                while (reader.readNextStartElement())
                    fields.append(reader.name() + QLatin1Char('=') + reader.readElementText());
                // Only the first fixture's fields are kept; the group heads below show the ids of
                // the others.
                if (fixtureFields.isEmpty())
                    fixtureFields = fields;
            } else if (name == QLatin1String("FixtureGroup")) {
                // Flattens a group to one line, "id:name WxH x,y=fixture ...", so that a single
                // comparison covers its name, size and heads as well as their order.
                QString group = QStringLiteral("%1:").arg(reader.attributes().value("ID"));
                while (reader.readNextStartElement()) {
                    const QXmlStreamAttributes a = reader.attributes();
                    if (reader.name() == QLatin1String("Name")) {
                        group += reader.readElementText();
                        // readElementText() has already reached the end of Name. Going on to
                        // skipCurrentElement() would skip the rest of the group, its size and
                        // heads included.
                        continue;
                    }
                    if (reader.name() == QLatin1String("Size"))
                        group += QStringLiteral(" %1x%2").arg(a.value("X"), a.value("Y"));
                    else if (reader.name() == QLatin1String("Head"))
                        group += QStringLiteral(" %1,%2=%3")
                                         .arg(a.value("X"), a.value("Y"), a.value("Fixture"));
                    reader.skipCurrentElement();
                }
                groups.append(group);
            } else {
                QFAIL(qPrintable("unexpected element " + name));
            }
        }
    }
    // The loops also end quietly on malformed XML, so this check comes before the collected lists
    // are compared.
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(top, QStringList({"Creator", "Engine"}));
    // Universes 2 to 5 hold no pixels, yet the list runs without gaps up to the highest one
    // patched.
    QCOMPARE(universes, QStringList({"0", "1", "2", "3", "4", "5", "6"}));
    QCOMPARE(fixtureFields,
             QStringList({"Manufacturer=Generic", "Model=Generic RGB", "Mode=RGB", "ID=0",
                          "Name=L0 c0 r0", "Universe=0", "Address=0", "Channels=3"}));
    QCOMPARE(groups,
             QStringList({"0:Roof 4x3 0,0=0 1,0=1 2,0=2 3,0=3 3,1=4 2,1=5 1,1=6 "
                          "0,1=7 0,2=8 2,2=9",
                          "1:Layer 1 3x2 1,0=10 2,0=11 2,1=12 1,1=13 0,0=14"}));
}

// The desk opens the workspace headless; its web access tells which channels hold fixture
// channels and what an RGB matrix over each layer's group sends to them.
void TestQlcWorkspace::deskLoadsFixturesAndRunsAMatrix()
{
    if (QlcDesk::program().isEmpty())
        QSKIP("qlcplus is not installed (scripts/install-deps.sh installs it with the test "
              "tools): the workspace is not checked against the desk");
    QTemporaryDir dir;
    const PatchData patch = twoLayerPatch();
    const QVector<QlcFixture> fixtures = QlcWorkspace::fixtures(patch);

    // What a user adds on the desk once the workspace is open: a matrix per layer, here one
    // that shows a picture with a colour of its own on each cell.
    const QString workspace = dir.filePath(QStringLiteral("patch.qxw"));
    QFile out(workspace);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QlcDesk::withPictureMatrices(QlcWorkspace::toXml(patch), patch, dir.path()));
    // Closing flushes the buffered bytes, so the desk finds the whole workspace when it starts.
    out.close();
    QVERIFY2(m_desk.start(workspace, dir.path()), qPrintable(m_desk.lastError()));

    // Every channel of every fixture, and no other, is a fixture's channel on the desk.
    QMap<int, QVector<QlcDesk::Channel>> universes;
    // The macro evaluates its expression again until it holds, so each try fetches universe 0
    // anew. The empty test guards the index after it. Channel 0 belongs to the first fixture, so
    // once it has a kind the workspace is loaded, and the other universes are read once below.
    QTRY_VERIFY_WITH_TIMEOUT(!(universes[0] = m_desk.universe(0)).isEmpty()
                                     && !universes[0][0].kind.isEmpty(),
                             30000);
    for (int u : {1, 6})
        universes[u] = m_desk.universe(u);
    QMap<int, QSet<int>> taken;
    for (const QlcFixture &f : fixtures) {
        const QVector<QlcDesk::Channel> &channels = universes.value(f.universe);
        // Checked before at(), which requires an index in range; the loop over all 512 channels
        // further down relies on it too.
        QVERIFY2(channels.size() == 512, qPrintable(QStringLiteral("universe %1").arg(f.universe)));
        for (int i = 0; i < f.channels; ++i) {
            const QlcDesk::Channel &channel = channels.at(f.address + i);
            QVERIFY2(!channel.kind.isEmpty(),
                     qPrintable(QStringLiteral("%1: channel %2 is no fixture's")
                                        .arg(f.name)
                                        .arg(f.address + i)));
            if (f.model == QLatin1String("Generic RGB"))
                QVERIFY2(channel.kind.contains(colourOfMode(f.mode, i)),
                         qPrintable(QStringLiteral("%1, channel %2: %3")
                                            .arg(f.name)
                                            .arg(i)
                                            .arg(channel.kind)));
            // Collected for the opposite check below. Universe 6, for example, ends with 0 to 5
            // and 507 to 509 taken, and its other channels must be free.
            taken[f.universe].insert(f.address + i);
        }
    }
    for (auto u = universes.cbegin(); u != universes.cend(); ++u) {
        for (int c = 0; c < 512; ++c) {
            if (!taken.value(u.key()).contains(c))
                QVERIFY2(u->at(c).kind.isEmpty(),
                         qPrintable(QStringLiteral("universe %1 channel %2 holds a fixture the "
                                                   "patch does not have")
                                            .arg(u.key())
                                            .arg(c)));
        }
    }

    // Each layer's matrix, started from the web access, colours the pixel at (c, r) with the
    // picture's colour of (c, r): the group's heads sit at the pixels' cells.
    m_desk.startFunction(0);
    m_desk.startFunction(1);
    // Returns at the first channel that differs and describes it in wrong, so a timeout reports
    // the mismatch of the latest try.
    const auto matrixShown = [&](QString *wrong) {
        QMap<int, QVector<QlcDesk::Channel>> now;
        // Fetched again on every call, since the matrices need time to reach the channels.
        for (int u : {0, 1, 6})
            now[u] = m_desk.universe(u);
        for (const QlcFixture &f : fixtures) {
            if (f.model != QLatin1String("Generic RGB"))
                continue;
            const QColor colour = QlcDesk::cellColour(f.z, f.column, f.row);
            for (int i = 0; i < 3; ++i) {
                // value() gives a default channel when a reply came back empty, so that try fails
                // and is repeated instead of indexing out of range.
                const int value = now.value(f.universe).value(f.address + i).value;
                if (value != componentOfMode(colour, f.mode, i)) {
                    *wrong = QStringLiteral("%1 channel %2 holds %3, the matrix's colour %4")
                                     .arg(f.name)
                                     .arg(i)
                                     .arg(value)
                                     .arg(colour.name());
                    return false;
                }
            }
        }
        return true;
    };
    QString wrong;
    QTRY_VERIFY2_WITH_TIMEOUT(matrixShown(&wrong), qPrintable(wrong), 20000);
}

// No test here opens a window, so an application object without a GUI will do, and the test needs
// no display.
QTEST_GUILESS_MAIN(TestQlcWorkspace)
#include "tst_qlcworkspace.moc"
