/*
 * Checks the universe panel's list model against a real map window: which rows and warnings a
 * patch yields, how they follow edits, and what clicking a row selects. Each test builds a
 * PanelFixture, changes the patch through the collection, the pixel bundle or simulated input, and
 * then compares the model's rows as short strings or looks at the pixels themselves. Edits reach
 * the model through a signal that arrives later, so a test has to wait with settle() or
 * QTRY_COMPARE before reading rows. Selecting a row depends on the command set at that moment, so
 * the tests set the command before calling selectRow().
 */
#include "core/patchdata.h"
#include "edit/command.h"
#include "edit/operate.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "patchmap/universepanelmodel.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "support/mapwindowfixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A patch written as words, one pixel each: "z/universe/channel@column,row" puts a pixel of
// that address on that grid cell of map z; "cap:z/universe=n" sets that group's capacity.
// Every map named gets a 400 x 400 area.
PatchData patchOf(const QString &text)
{
    PatchData patch;
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        if (word.startsWith(QLatin1String("cap:"))) {
            // "cap:0/2=6" loses its first four characters and splits into 0, 2 and 6: map 0,
            // universe 2, capacity 6.
            const QStringList parts = word.mid(4).split(QRegularExpression("[/=]"));
            MapData &map = patch.maps[parts.at(0).toInt()];
            map.z = parts.at(0).toInt();
            // Only the capacity is written here; the group's universe number and the map's size
            // come from pixel words. Both kinds of word reach the same entries by key, so they may
            // stand in either order.
            map.groups[parts.at(1).toInt()].channelsPerUniverse = parts.at(2).toInt();
            continue;
        }
        // "0/1/3@2,0" splits into 0, 1, 3, 2 and 0. The minus sign is not a separator, so a
        // channel of -1 can be written too.
        const QStringList parts = word.split(QRegularExpression("[/@,]"));
        const int z = parts.at(0).toInt();
        const int universe = parts.at(1).toInt();
        MapData &map = patch.maps[z];
        map.z = z;
        map.width = 400;
        map.height = 400;
        GroupData &group = map.groups[universe];
        group.universe = universe;
        PixelData pixel;
        pixel.universe = universe;
        pixel.channel = parts.at(2).toInt();
        // Cells are 40 wide and high, so "@2,1" lands at (80, 40). Two words with the same column
        // and row give stacked pixels.
        pixel.position = QPointF(parts.at(3).toInt() * 40, parts.at(4).toInt() * 40);
        pixel.color = QColor(Qt::red);
        group.pixels.append(pixel);
    }
    return patch;
}

QString kindName(int kind)
{
    switch (kind) {
    case UniversePanelModel::SharedAddress:
        return QStringLiteral("shared");
    case UniversePanelModel::StackedPixels:
        return QStringLiteral("stacked");
    case UniversePanelModel::OverCapacity:
        return QStringLiteral("over");
    case UniversePanelModel::ChannelGap:
        return QStringLiteral("gap");
    }
    // A kind not listed above turns into a "?" in the row text, so the comparison with the
    // expected row fails and shows it.
    return QStringLiteral("?");
}

// One row as words, from the roles a view reads.
QString describe(const QAbstractItemModel &model, int row)
{
    const QModelIndex i = model.index(row, 0);
    // A role the model doesn't answer gives an invalid QVariant, which toInt() turns into 0, so
    // such a role shows up as a 0 in the text.
    auto value = [&](UniversePanelModel::Roles role) {
        return model.data(i, role).toInt();
    };
    // The kind of row decides which roles are read: a warning is described by its pixel and map
    // counts, a group by its channel figures.
    if (value(UniversePanelModel::KindRole) == UniversePanelModel::WarningRow) {
        return QStringLiteral("warning %1 z%2 U%3 pixels%4 maps%5")
                .arg(kindName(value(UniversePanelModel::WarningKindRole)))
                .arg(value(UniversePanelModel::ZRole))
                .arg(value(UniversePanelModel::UniverseRole))
                .arg(value(UniversePanelModel::PixelCountRole))
                .arg(value(UniversePanelModel::MapCountRole));
    }
    return QStringLiteral("group z%1 U%2 pixels%3 ch%4-%5 free%6 cap%7")
            .arg(value(UniversePanelModel::ZRole))
            .arg(value(UniversePanelModel::UniverseRole))
            .arg(value(UniversePanelModel::PixelCountRole))
            .arg(value(UniversePanelModel::FirstChannelRole))
            .arg(value(UniversePanelModel::LastChannelRole))
            .arg(value(UniversePanelModel::FreeChannelsRole))
            .arg(value(UniversePanelModel::CapacityRole));
}

// Rows are taken in model order, so comparing the list checks the sorting and the number of rows
// as well as their content.
QStringList describeAll(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(describe(model, row));
    return rows;
}

// The model over a map window's collection, checked by the tester at every signal.
struct PanelFixture
{
    PanelFixture()
        : model(window.collection()),
          tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    { }

    // Lets the collection's once-per-edit signal arrive.
    bool settle()
    {
        QSignalSpy edited(window.collection(), &PatchMapCollection::patchEdited);
        return edited.wait(1000);
    }

    // The order of these members matters: the model is built from the window's collection and the
    // tester from the model. They are destroyed in reverse, so the tester goes before the model
    // and the model before the window.
    MapWindowFixture window;
    UniversePanelModel model;
    QAbstractItemModelTester tester;
};

// Draws on the bundle directly, without pointer events, and leaves the addresses to the draw
// settings. A capacity of 3 holds just one pixel of three channels, so an 80 x 40 area of two
// cells fills two universes.
void drawRectangle(PatchMap *map, const QRectF &area, int channelsPerUniverse = 512)
{
    QVariantMap settings = MapWindowFixture::drawCommand();
    settings.insert("ChannelsPerUniverse", QString::number(channelsPerUniverse));
    Command command;
    command.setCmdVarMap(settings);
    QPainterPath outline;
    outline.addRect(area);
    map->pixelBundle()->drawPixels(outline, command.drawSettings());
}

// Into the universe from channel 0, as the user may put two maps on the same addresses.
void drawRectangleManually(PatchMap *map, const QRectF &area, int universe)
{
    QVariantMap settings = MapWindowFixture::drawCommand();
    settings.insert("DrawAssignAddressMethod", "ASSIGN_ADDRESS_MANUAL");
    settings.insert("ManualAssignUniverse", QString::number(universe));
    settings.insert("ManualChannelsBeginFrom", "0");
    settings.insert("ManualChannelsEndTo", "512");
    Command command;
    command.setCmdVarMap(settings);
    QPainterPath outline;
    outline.addRect(area);
    map->pixelBundle()->drawPixels(outline, command.drawSettings());
}

// Moves the pointer to the point in two steps within its last cell, so that the carried
// pixels end up there even if the window drops the first move after a click.
void carry(QQuickWindow *window, PatchMap *map, const QPointF &to)
{
    // For a target of (300, 340) the first move goes to (295, 335). Both points lie in the cell
    // from (280, 320) to (320, 360), so either move alone carries the pixels to the same place.
    QTest::mouseMove(window, MapWindowFixture::windowPoint(map, to - QPointF(5, 5)));
    QTest::mouseMove(window, MapWindowFixture::windowPoint(map, to));
}

// Starts from the draw command's settings and replaces only the type, so the other keys keep their
// values.
QVariantMap commandOfType(const QString &type)
{
    QVariantMap map = MapWindowFixture::drawCommand();
    map.insert("CmdType", type);
    return map;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the test of the same name, which then runs once for each table row.
class TestUniversePanelModel : public QObject
{
    Q_OBJECT
private slots:
    void rowsAndWarningsOfAPatch_data();
    void rowsAndWarningsOfAPatch();
    void totalsCountPixelsUniversesAndMaps();
    void rowsFollowDrawingAndDeleting();
    void rowsFollowUndoAndRedo();
    void unchangedRowsAreLeftAlone();
    void inactiveModelCatchesUpWhenTurnedOn();
    void clickedGroupBecomesTheMoveSelection();
    void clickedGroupCanBeDeletedWithTheKey();
    void clickedWarningSelectsItsPixelsOnEveryMap();
    void clickedGroupOnAHiddenMapIsShown();
    void commandLeftBehindDoesNotClearTheClickedGroup();
    void clickDuringACarryPutsTheCarriedPixelsBack();
    void rowOfAnotherCommandSelectsNothing();
    void selectionTakesTheMoveCommandUnlessDeleting_data();
    void selectionTakesTheMoveCommandUnlessDeleting();
};

void TestUniversePanelModel::rowsAndWarningsOfAPatch_data()
{
    // The column names and types must match the QFETCH lines of the test; Qt Test stops on a
    // mismatch.
    QTest::addColumn<QString>("patch");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("empty patch") << "" << QStringList();
    // A pixel takes three channels, so the one at 6 ends at 8. Free channels are those after the
    // last one used: 512 - 9 = 503.
    QTest::newRow("one contiguous group")
            << "0/0/0@0,0 0/0/3@1,0 0/0/6@2,0"
            << QStringList {"group z0 U0 pixels3 ch0-8 free503 cap512"};
    QTest::newRow("sorted by z, then universe")
            << "2/0/0@0,0 0/5/0@0,0 0/1/0@1,0"
            << QStringList {"group z0 U1 pixels1 ch0-2 free509 cap512",
                            "group z0 U5 pixels1 ch0-2 free509 cap512",
                            "group z2 U0 pixels1 ch0-2 free509 cap512"};
    // Channels 3 to 5 of universe 1 drive a pixel on each map.
    QTest::newRow("two maps sharing an address")
            << "0/1/0@0,0 0/1/3@1,0 1/1/3@0,0"
            << QStringList {"warning shared z0 U1 pixels2 maps2",
                            "group z0 U1 pixels2 ch0-5 free506 cap512",
                            "group z1 U1 pixels1 ch3-5 free506 cap512"};
    // The free figure looks only at the group's own last channel. Map 0 ends at 2 and has 509
    // left, map 1 ends at 5 and has 506 left, although the two share the universe.
    QTest::newRow("the same universe on two maps, apart")
            << "0/1/0@0,0 1/1/3@0,0"
            << QStringList {"group z0 U1 pixels1 ch0-2 free509 cap512",
                            "group z1 U1 pixels1 ch3-5 free506 cap512"};
    // Stacking is judged by cell, and its warning carries universe -1 because the pixels on a cell
    // may belong to different universes, as in the next case. The third pixel, on a cell of its
    // own, is not counted.
    QTest::newRow("two pixels on one cell")
            << "0/0/0@1,1 0/0/3@1,1 0/0/6@2,1"
            << QStringList {"warning stacked z0 U-1 pixels2 maps1",
                            "group z0 U0 pixels3 ch0-8 free503 cap512"};
    QTest::newRow("stacked across universes")
            << "0/0/0@1,1 0/4/0@1,1"
            << QStringList {"warning stacked z0 U-1 pixels2 maps1",
                            "group z0 U0 pixels1 ch0-2 free509 cap512",
                            "group z0 U4 pixels1 ch0-2 free509 cap512"};
    // With a capacity of 6 the pixels at 0 and 3 fit, and the one at 6 ends at 8, so the warning
    // counts one pixel. The free figure would be 6 - 9 = -3 and is held at 0.
    QTest::newRow("over its capacity") << "0/2/0@0,0 0/2/3@1,0 0/2/6@2,0 cap:0/2=6"
                                       << QStringList {"warning over z0 U2 pixels1 maps1",
                                                       "group z0 U2 pixels3 ch0-8 free0 cap6"};
    // The pixel at 507 ends at 509 and fits. The one at 510 ends at 512, one past the last
    // channel, so a pixel counts as over even when only its last channel is outside.
    QTest::newRow("channels past 511")
            << "0/3/507@0,0 0/3/510@1,0"
            << QStringList {"warning over z0 U3 pixels1 maps1",
                            "group z0 U3 pixels2 ch507-512 free0 cap512"};
    // After the pixel at 3 the next free channel is 6, but the next pixel starts at 12. The
    // warning counts the one pixel behind the gap, and the skipped channels are not free: 512 - 15
    // = 497.
    QTest::newRow("a gap in the channels")
            << "0/2/0@0,0 0/2/3@1,0 0/2/12@2,0"
            << QStringList {"warning gap z0 U2 pixels1 maps1",
                            "group z0 U2 pixels3 ch0-14 free497 cap512"};
    // Channels below the first pixel are no gap, yet they are not counted as free either: 512 - 36
    // = 476.
    QTest::newRow("a group starting above channel 0 has no gap")
            << "0/2/30@0,0 0/2/33@1,0"
            << QStringList {"group z0 U2 pixels2 ch30-35 free476 cap512"};
    // An unaddressed pixel (possible in files from elsewhere) drives no channel of any map.
    QTest::newRow("an unaddressed pixel shares nothing")
            << "0/1/-1@0,0 1/1/0@0,0"
            << QStringList {"warning over z0 U1 pixels1 maps1",
                            "group z0 U1 pixels1 ch-1-1 free510 cap512",
                            "group z1 U1 pixels1 ch0-2 free509 cap512"};
    // One patch raises three kinds at once: channel 0 is on both maps, two pixels of map 0 lie on
    // one cell, and channels 3 to 8 are skipped. All warnings stand before the first group.
    QTest::newRow("warnings first, by kind")
            << "0/1/0@0,0 0/1/9@0,0 1/1/0@3,3"
            << QStringList {"warning shared z0 U1 pixels2 maps2",
                            "warning stacked z0 U-1 pixels2 maps1",
                            "warning gap z0 U1 pixels1 maps1",
                            "group z0 U1 pixels2 ch0-11 free500 cap512",
                            "group z1 U1 pixels1 ch0-2 free509 cap512"};
}

void TestUniversePanelModel::rowsAndWarningsOfAPatch()
{
    QFETCH(QString, patch);
    QFETCH(QStringList, rows);

    PanelFixture fixture;
    fixture.window.collection()->loadPatchData(patchOf(patch));
    // Calling refresh() directly brings the rows up to date without waiting for the collection's
    // signal.
    fixture.model.refresh();
    QCOMPARE(describeAll(fixture.model), rows);
    int warnings = 0;
    for (const QString &row : rows)
        warnings += row.startsWith(QLatin1String("warning"));
    // The expected count comes from the expected rows, so a new table row needs no separate
    // figure.
    QCOMPARE(fixture.model.warningCount(), warnings);
}

void TestUniversePanelModel::totalsCountPixelsUniversesAndMaps()
{
    PanelFixture fixture;
    QSignalSpy totals(&fixture.model, &UniversePanelModel::totalsChanged);
    QCOMPARE(fixture.model.pixelTotal(), 0);
    QCOMPARE(fixture.model.mapTotal(), 0);

    // Universe 1 on two maps counts once; an empty map counts as a map.
    PatchData patch = patchOf("0/1/0@0,0 0/1/3@1,0 1/1/0@0,0 1/4/0@1,0");
    // The map gets a number but no groups, so it adds to the map total without adding pixels,
    // universes or rows.
    patch.maps[3].z = 3;
    fixture.window.collection()->loadPatchData(patch);
    QVERIFY(fixture.settle());
    QCOMPARE(fixture.model.pixelTotal(), 4);
    QCOMPARE(fixture.model.universeTotal(), 2);
    QCOMPARE(fixture.model.mapTotal(), 3);
    // Loading three maps with four pixels is announced as one change of the totals, not one for
    // each map or pixel.
    QCOMPARE(totals.count(), 1);

    // Loading an empty patch replaces the old one, so totals and rows must fall back to zero.
    fixture.window.collection()->loadPatchData(PatchData());
    QVERIFY(fixture.settle());
    QCOMPARE(fixture.model.pixelTotal(), 0);
    QCOMPARE(fixture.model.universeTotal(), 0);
    QCOMPARE(fixture.model.mapTotal(), 0);
    QCOMPARE(fixture.model.rowCount(), 0);
}

void TestUniversePanelModel::rowsFollowDrawingAndDeleting()
{
    PanelFixture fixture;
    PatchMap *map = fixture.window.createMap(0, 800, 400, false);
    QVERIFY(fixture.settle());
    // A map without pixels has no group to show, so it gives no row.
    QCOMPARE(fixture.model.rowCount(), 0);

    QSignalSpy inserted(&fixture.model, &QAbstractItemModel::rowsInserted);
    // Three channels per universe: one pixel each.
    drawRectangle(map, QRectF(0, 0, 80, 40), 3);
    QVERIFY(fixture.settle());
    QCOMPARE(describeAll(fixture.model),
             (QStringList {"group z0 U0 pixels1 ch0-2 free0 cap3",
                           "group z0 U1 pixels1 ch0-2 free0 cap3"}));
    // Both new rows arrive in a single insertion, so a view is told once.
    QCOMPARE(inserted.count(), 1);

    // Universes 0 and 1 are taken, so the three pixels go into universe 2 with the default
    // capacity of 512.
    drawRectangle(map, QRectF(0, 40, 120, 40));
    QVERIFY(fixture.settle());
    QCOMPARE(describeAll(fixture.model),
             (QStringList {"group z0 U0 pixels1 ch0-2 free0 cap3",
                           "group z0 U1 pixels1 ch0-2 free0 cap3",
                           "group z0 U2 pixels3 ch0-8 free503 cap512"}));

    // Deleting the middle pixel of universe 2 renumbers the rest.
    QSignalSpy changed(&fixture.model, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(&fixture.model, &QAbstractItemModel::rowsRemoved);
    Pixel *middle = map->pixelBundle()->group(2).pixels.at(1);
    // The pixel at channel 6 moves down to 3, so the group ends at 5 and has 512 - 6 = 506
    // channels free.
    map->pixelBundle()->removePixels({middle});
    QVERIFY(fixture.settle());
    QCOMPARE(describe(fixture.model, 2),
             QStringLiteral("group z0 U2 pixels2 ch0-5 free506 cap512"));
    // Only the third row may be reported as changed, and none removed. Rebuilding the list would
    // give the same text but fail here.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 2);
    QCOMPARE(removed.count(), 0);

    // An emptied group has no row.
    map->pixelBundle()->removePixels(map->pixelBundle()->group(0).pixels);
    QVERIFY(fixture.settle());
    QCOMPARE(describeAll(fixture.model),
             (QStringList {"group z0 U1 pixels1 ch0-2 free0 cap3",
                           "group z0 U2 pixels2 ch0-5 free506 cap512"}));
    // The spy has been counting since before the middle pixel was deleted, so this is the first
    // row removed in all that time.
    QCOMPARE(removed.count(), 1);

    // Removing the map takes its rows.
    fixture.window.collection()->removePatchMap(0);
    QVERIFY(fixture.settle());
    QCOMPARE(fixture.model.rowCount(), 0);
}

// Drawn through the draw command and deleted through a clicked row, so that both edits are
// steps of the history.
void TestUniversePanelModel::rowsFollowUndoAndRedo()
{
    PanelFixture fixture;
    PatchMap *map = fixture.window.createMap(0, 800, 400, false);
    QVariantMap draw = MapWindowFixture::drawCommand();
    draw.insert("ChannelsPerUniverse", "3");
    fixture.window.command()->setCmdVarMap(draw);
    // The first press starts the rectangle at column 0 and the second ends it at column 2, since x
    // = 85 lies between 80 and 120. Three pixels at three channels per universe fill universes 0
    // to 2.
    map->dispatcher()->mousePress({5, 5});
    map->dispatcher()->hoverMove({85, 5});
    map->dispatcher()->mousePress({85, 5});
    const QStringList drawn {"group z0 U0 pixels1 ch0-2 free0 cap3",
                             "group z0 U1 pixels1 ch0-2 free0 cap3",
                             "group z0 U2 pixels1 ch0-2 free0 cap3"};
    // QTRY_COMPARE runs the event loop and repeats the comparison until it holds or times out,
    // which lets the collection's signal reach the model.
    QTRY_COMPARE(describeAll(fixture.model), drawn);

    // The command must be set before the row is selected: under the draw command selectRow() would
    // select nothing, and the key would have no pixels to delete.
    fixture.window.command()->setCmdVarMap(commandOfType("CMD_TYPE_DELETE_PIXEL"));
    QCOMPARE(fixture.model.selectRow(1), 1);
    QTest::keyClick(fixture.window.window(), Qt::Key_Delete);
    const QStringList deleted {"group z0 U0 pixels1 ch0-2 free0 cap3",
                               "group z0 U2 pixels1 ch0-2 free0 cap3"};
    QTRY_COMPARE(describeAll(fixture.model), deleted);

    PatchHistory *history = fixture.window.collection()->history();
    history->undo();
    QTRY_COMPARE(describeAll(fixture.model), drawn);
    // The second undo takes back the drawing itself, so rows and total are empty. The two redos
    // must then pass through the same two states in the opposite order.
    history->undo();
    QTRY_COMPARE(fixture.model.rowCount(), 0);
    QCOMPARE(fixture.model.pixelTotal(), 0);
    history->redo();
    QTRY_COMPARE(describeAll(fixture.model), drawn);
    history->redo();
    QTRY_COMPARE(describeAll(fixture.model), deleted);
}

void TestUniversePanelModel::unchangedRowsAreLeftAlone()
{
    PanelFixture fixture;
    PatchMap *map = fixture.window.createMap(0, 800, 400, false);
    drawRectangle(map, QRectF(0, 0, 120, 40));
    // The row inserted by drawing has to arrive before the spies are set up, or it would be
    // counted below.
    QVERIFY(fixture.settle());
    QCOMPARE(fixture.model.rowCount(), 1);

    QSignalSpy changed(&fixture.model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&fixture.model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&fixture.model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&fixture.model, &QAbstractItemModel::rowsRemoved);
    // Selecting, dimming and moving change no figure of the group.
    map->pixelBundle()->setPixelsOpacity(0.5);
    Pixel *pixel = map->pixelBundle()->group(0).pixels.first();
    // The pixel moves five cells straight down to an empty cell, so no stacked warning arises and
    // the address stays the same.
    pixel->setPosition(pixel->position() + QPointF(0, 200));
    QVERIFY(fixture.settle());
    // The collection did signal an edit, as settle() returned true, but with equal rows the model
    // must stay silent. The sum covers all four ways of telling a view about rows.
    QCOMPARE(changed.count() + reset.count() + inserted.count() + removed.count(), 0);
}

void TestUniversePanelModel::inactiveModelCatchesUpWhenTurnedOn()
{
    PanelFixture fixture;
    // Switched off before the first edit, so that the model has seen nothing of the map when it is
    // turned on again.
    fixture.model.setActive(false);
    PatchMap *map = fixture.window.createMap(0, 800, 400, false);
    drawRectangle(map, QRectF(0, 0, 120, 40));
    QVERIFY(fixture.settle());
    QCOMPARE(fixture.model.rowCount(), 0);

    fixture.model.setActive(true);
    // Read without settle(): turning the model on must bring the rows up to date before
    // setActive() returns.
    QCOMPARE(describeAll(fixture.model), QStringList {"group z0 U0 pixels3 ch0-8 free503 cap512"});
}

void TestUniversePanelModel::clickedGroupBecomesTheMoveSelection()
{
    PanelFixture fixture;
    PatchMap *map = fixture.window.createMap(0, 800, 400, false);
    // With the map away from the window's corner, map and window coordinates differ, so the clicks
    // below only work if points are converted.
    map->setPosition(QPointF(20, 20));
    drawRectangle(map, QRectF(0, 0, 80, 40), 3);
    drawRectangle(map, QRectF(0, 80, 120, 40));
    QVERIFY(fixture.settle());
    QCOMPARE(fixture.model.rowCount(), 3);
    fixture.window.command()->setCmdVarMap(commandOfType("CMD_TYPE_MOVE_PIXEL"));

    // The return value is the number of pixels selected. Row 2 is universe 2, whose three pixels
    // lie at y = 80.
    QCOMPARE(fixture.model.selectRow(2), 3);
    const QList<Pixel *> chosen = map->pixelBundle()->group(2).pixels;
    for (const UniversePixels &group : map->pixelBundle()->groups()) {
        for (Pixel *pixel : group.pixels)
            QCOMPARE(pixel->selected(), chosen.contains(pixel));
    }
    // Without the focus on the map, key presses after a click in the panel would not reach it.
    QVERIFY(map->hasActiveFocus());

    // The next click picks them up, the pointer carries them one cell down, a click drops them.
    QQuickWindow *window = fixture.window.window();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      MapWindowFixture::windowPoint(map, {300, 300}));
    carry(window, map, {300, 340});
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      MapWindowFixture::windowPoint(map, {300, 340}));
    // From (300, 300) to (300, 340) is one cell down, so y goes from 80 to 120 for the whole group
    // while the pixels of other groups stay where they were.
    QCOMPARE(chosen.at(0)->position(), QPointF(0, 120));
    QCOMPARE(chosen.at(2)->position(), QPointF(80, 120));
    QCOMPARE(map->pixelBundle()->group(0).pixels.first()->position(), QPointF(0, 0));
}

void TestUniversePanelModel::clickedGroupCanBeDeletedWithTheKey()
{
    PanelFixture fixture;
    PatchMap *map = fixture.window.createMap(0, 800, 400, false);
    drawRectangle(map, QRectF(0, 0, 80, 40), 3);
    QVERIFY(fixture.settle());
    fixture.window.command()->setCmdVarMap(commandOfType("CMD_TYPE_DELETE_PIXEL"));

    QCOMPARE(fixture.model.selectRow(0), 1);
    QTest::keyClick(fixture.window.window(), Qt::Key_Delete);
    // The pixel is gone as soon as the key is handled, whereas the rows follow with the
    // collection's signal and need the retry below.
    QCOMPARE(map->pixelBundle()->pixelCount(), 1);
    QTRY_COMPARE(describeAll(fixture.model), QStringList {"group z0 U1 pixels1 ch0-2 free0 cap3"});
}

void TestUniversePanelModel::clickedWarningSelectsItsPixelsOnEveryMap()
{
    PanelFixture fixture;
    PatchMap *first = fixture.window.createMap(0, 400, 400, false);
    PatchMap *second = fixture.window.createMap(1, 400, 400, false);
    drawRectangleManually(first, QRectF(0, 0, 120, 40), 0);
    drawRectangleManually(second, QRectF(0, 0, 80, 40), 0);
    QVERIFY(fixture.settle());
    // Channels 0 to 5 of universe 0 are on both maps; the first map's third pixel is not.
    QCOMPARE(describe(fixture.model, 0), QStringLiteral("warning shared z0 U0 pixels4 maps2"));
    fixture.window.command()->setCmdVarMap(commandOfType("CMD_TYPE_MOVE_PIXEL"));

    // A group of the first map selected before is given up.
    QCOMPARE(fixture.model.selectRow(1), 3);
    QCOMPARE(fixture.model.selectRow(0), 4);
    const QList<Pixel *> onFirst = first->pixelBundle()->group(0).pixels;
    const QList<Pixel *> onSecond = second->pixelBundle()->group(0).pixels;
    QVERIFY(onFirst.at(0)->selected() && onFirst.at(1)->selected());
    QVERIFY(!onFirst.at(2)->selected());
    QVERIFY(onSecond.at(0)->selected() && onSecond.at(1)->selected());

    // A group of the second map leaves nothing selected on the first.
    QCOMPARE(fixture.model.selectRow(2), 2);
    QVERIFY(!onFirst.at(0)->selected() && !onFirst.at(1)->selected());
    // Giving up a selection must restore the look as well as the flag: the fill is fully opaque
    // again, not left dimmed.
    QCOMPARE(onFirst.at(0)->fillColor().alpha(), 255);
}

void TestUniversePanelModel::clickedGroupOnAHiddenMapIsShown()
{
    PanelFixture fixture;
    PatchMap *first = fixture.window.createMap(0, 400, 400, false);
    PatchMap *second = fixture.window.createMap(1, 400, 400, false);
    drawRectangle(first, QRectF(0, 0, 80, 40), 3);
    drawRectangle(second, QRectF(0, 0, 80, 40), 3);
    QVERIFY(fixture.settle());
    // Automatic addressing passes over universe 1, which the first map uses.
    QCOMPARE(describe(fixture.model, 2), QStringLiteral("group z1 U2 pixels1 ch0-2 free0 cap3"));
    fixture.window.command()->setCmdVarMap(commandOfType("CMD_TYPE_MOVE_PIXEL"));
    // Brings the first map to the front, which hides the second, so that the row clicked next
    // belongs to a map out of sight.
    fixture.window.collection()->focusPatchMap(0);
    QVERIFY(!second->isVisible());

    // Selecting must do more than mark the pixel: it switches to the map that holds it, hides the
    // other and moves the focus along.
    QCOMPARE(fixture.model.selectRow(2), 1);
    QVERIFY(second->isVisible());
    QVERIFY(!first->isVisible());
    QVERIFY(second->hasActiveFocus());
}

// The map last worked under the delete command; the panel then hands a group to the move
// command, and picking it up must not have the delete command's leaving unmark it.
void TestUniversePanelModel::commandLeftBehindDoesNotClearTheClickedGroup()
{
    PanelFixture fixture;
    PatchMap *map = fixture.window.createMap(0, 400, 400, false);
    drawRectangle(map, QRectF(0, 0, 120, 40));
    QVERIFY(fixture.settle());
    QQuickWindow *window = fixture.window.window();
    fixture.window.command()->setCmdVarMap(commandOfType("CMD_TYPE_DELETE_PIXEL"));
    QTest::keyClick(window, Qt::Key_Escape);
    // The point lies clear of the three pixels, which end at x = 120 and y = 40. The click makes
    // the map work under the delete command before the move command is set.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      MapWindowFixture::windowPoint(map, {300, 300}));
    QTest::keyClick(window, Qt::Key_Escape);

    fixture.window.command()->setCmdVarMap(commandOfType("CMD_TYPE_MOVE_PIXEL"));
    QCOMPARE(fixture.model.selectRow(0), 3);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      MapWindowFixture::windowPoint(map, {300, 300}));
    // Both signs are checked after the pick-up click: the flag, and the dimmed fill of 128 in
    // place of the full 255.
    for (Pixel *pixel : map->pixelBundle()->group(0).pixels) {
        QVERIFY(pixel->selected());
        QCOMPARE(pixel->fillColor().alpha(), 128);
    }
}

void TestUniversePanelModel::clickDuringACarryPutsTheCarriedPixelsBack()
{
    PanelFixture fixture;
    PatchMap *map = fixture.window.createMap(0, 400, 400, false);
    drawRectangle(map, QRectF(0, 0, 80, 40), 3);
    QVERIFY(fixture.settle());
    fixture.window.command()->setCmdVarMap(commandOfType("CMD_TYPE_MOVE_PIXEL"));
    QQuickWindow *window = fixture.window.window();
    Pixel *first = map->pixelBundle()->group(0).pixels.first();
    Pixel *second = map->pixelBundle()->group(1).pixels.first();

    QCOMPARE(fixture.model.selectRow(0), 1);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      MapWindowFixture::windowPoint(map, {300, 300}));
    carry(window, map, {300, 380});
    // The pointer went from y = 300 to 380, two cells, so the pixel is shown at y = 80 although no
    // click has dropped it yet.
    QCOMPARE(first->position(), QPointF(0, 80));

    // A second row is clicked in mid-carry. The carried pixel must return to where it was picked
    // up and lose its mark before the other one is selected, or an unfinished move would stay in
    // the patch.
    QCOMPARE(fixture.model.selectRow(1), 1);
    QCOMPARE(first->position(), QPointF(0, 0));
    QVERIFY(!first->selected());
    QVERIFY(second->selected());
}

void TestUniversePanelModel::rowOfAnotherCommandSelectsNothing()
{
    PanelFixture fixture;
    PatchMap *map = fixture.window.createMap(0, 400, 400, false);
    drawRectangle(map, QRectF(0, 0, 80, 40));
    QVERIFY(fixture.settle());
    fixture.window.command()->setCmdVarMap(MapWindowFixture::drawCommand());

    QCOMPARE(fixture.model.selectRow(0), 0);
    // There is one row, so 7 and -1 lie outside the list; both must return 0 instead of reaching
    // past its ends.
    QCOMPARE(fixture.model.selectRow(7), 0);
    QCOMPARE(fixture.model.selectRow(-1), 0);
    for (Pixel *pixel : map->pixelBundle()->group(0).pixels)
        QVERIFY(!pixel->selected());
}

void TestUniversePanelModel::selectionTakesTheMoveCommandUnlessDeleting_data()
{
    // Enum values are stored as int so that the cells match the column type and the arguments of
    // the function under test.
    QTest::addColumn<int>("opMode");
    QTest::addColumn<int>("cmdType");
    QTest::addColumn<bool>("switchesToMove");

    QTest::newRow("general mode") << int(Operate::OP_GENERAL) << int(Command::CMD_TYPE_NONE)
                                  << true;
    QTest::newRow("z axis page") << int(Operate::OP_Z_AXIS_EDIT) << int(Command::CMD_TYPE_NONE)
                                 << true;
    // A command left from pixel editing does not count outside it.
    QTest::newRow("delete left from pixel editing")
            << int(Operate::OP_GENERAL) << int(Command::CMD_TYPE_DELETE_PIXEL) << true;
    QTest::newRow("drawing") << int(Operate::OP_PIXEL_EDIT) << int(Command::CMD_TYPE_DRAW_PIXEL)
                             << true;
    QTest::newRow("no command yet")
            << int(Operate::OP_PIXEL_EDIT) << int(Command::CMD_TYPE_NONE) << true;
    // Only in pixel editing, and only with the move or delete command set, is the present command
    // kept; these two rows are the false cases.
    QTest::newRow("moving") << int(Operate::OP_PIXEL_EDIT) << int(Command::CMD_TYPE_MOVE_PIXEL)
                            << false;
    QTest::newRow("deleting") << int(Operate::OP_PIXEL_EDIT) << int(Command::CMD_TYPE_DELETE_PIXEL)
                              << false;
}

void TestUniversePanelModel::selectionTakesTheMoveCommandUnlessDeleting()
{
    QFETCH(int, opMode);
    QFETCH(int, cmdType);
    QFETCH(bool, switchesToMove);
    PanelFixture fixture;
    // The answer depends on the two arguments, so no map is created and no command is set on the
    // window.
    QCOMPARE(fixture.model.selectionNeedsMoveCommand(opMode, cmdType), switchesToMove);
}

// The test class is declared in a source file, so the code moc generates for its Q_OBJECT has to
// be included after it; without that the test would not link.
QTEST_MAIN(TestUniversePanelModel)
#include "tst_universepanelmodel.moc"
