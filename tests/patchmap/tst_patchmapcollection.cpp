/*
 * Checks how the collection indexes maps by z index and how its list model presents them as rows.
 * Maps are made as children of a plain item and registered through the model, which colours them
 * and files them in the collection; the tests then act on the collection and compare its lookups,
 * the model's rows and signals, and the maps themselves. A Qt model tester is attached to the
 * model throughout, so a signal that does not fit the rows fails the test even where no line
 * checks for it.
 */
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "patchmap/patchmaplistviewmodel.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QStringListModel>
#include <QtTest>

#include <memory>

// Maps are items owned by their parent area, as in the UI; the collection only indexes them.
class CollectionFixture
{
public:
    CollectionFixture()
        : tester(collection.patchmapListviewModel(),
                 QAbstractItemModelTester::FailureReportingMode::QtTest)
    { }

    // Makes a map without registering it, for tests that need one the collection does not know
    // yet.
    PatchMap *map(int z)
    {
        auto *map = new PatchMap(&area);
        // The z index is set before registration because the map is filed under the value it has
        // at that moment.
        map->setZIndex(z);
        map->setSize(QSizeF(400, 200));
        return map;
    }

    PatchMap *add(int z)
    {
        PatchMap *created = map(z);
        collection.patchmapListviewModel()->addPatchmap(created);
        return created;
    }

    // The order of these members matters. The tester is built from the collection's model, so it
    // comes after it and is destroyed first; the area goes last and takes the remaining maps with
    // it, after the collection is gone.
    QQuickItem area;
    PatchMapCollection collection;
    QAbstractItemModelTester tester;
};

class TestPatchMapCollection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void registeringColoursAndFilesByZIndex_data();
    void registeringColoursAndFilesByZIndex();
    void duplicateZIndexIsIgnored();
    void focusShowsOnlyTheChosenMap();
    void expandFansTheMapsOut();
    void clearDeletesMapsAndKeepsTheUniverseCounter();
    void rowsFollowZOrder();
    void addingMapsOutOfZOrderInsertsEachRowInPlace_data();
    void addingMapsOutOfZOrderInsertsEachRowInPlace();
    void nextFreeZIndexFillsTheGap_data();
    void nextFreeZIndexFillsTheGap();
    void countAndMapPropertiesNotify();
    void removingOneLayerKeepsTheOthers();
    void mapDestroyedElsewhereLeavesTheIndex();
    void modelWithoutCollectionIsEmpty();
};

void TestPatchMapCollection::initTestCase()
{
    // QSignalSpy records signal arguments as QVariant, so the argument types of layoutChanged must
    // be registered before a spy can watch it.
    qRegisterMetaType<QList<QPersistentModelIndex>>();
    qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
}

void TestPatchMapCollection::registeringColoursAndFilesByZIndex_data()
{
    QTest::addColumn<int>("z");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("0") << 0 << QColor(5, 0, 0);
    QTest::newRow("2") << 2 << QColor(25, 0, 50);
    QTest::newRow("12 equals 9") << 12 << QColor(0, 10, 20);
    QTest::newRow("17 last entry") << 17 << QColor(8, 10, 10);
    // The palette has 18 entries and the z index is taken modulo that number, so 18 uses entry 0
    // again and 19 entry 1.
    QTest::newRow("18 wraps to 0") << 18 << QColor(5, 0, 0);
    QTest::newRow("19 wraps to 1") << 19 << QColor(15, 0, 25);
    // In C++ -1 % 18 is -1, so the wrap has to bring negative remainders back into 0 to 17.
    QTest::newRow("-1 wraps to 17") << -1 << QColor(8, 10, 10);
    QTest::newRow("-18 wraps to 0") << -18 << QColor(5, 0, 0);
}

void TestPatchMapCollection::registeringColoursAndFilesByZIndex()
{
    QFETCH(int, z);
    QFETCH(QColor, colour);

    CollectionFixture fixture;
    PatchMap *map = fixture.add(z);
    QCOMPARE(map->backgroundColor(), colour);
    QCOMPARE(map->backgroundColor().alpha(), 255);
    QCOMPARE(map->collection(), &fixture.collection);
    QVERIFY(fixture.collection.patchMapExists(z));
    QCOMPARE(fixture.collection.findPatchMap(z), map);
    QCOMPARE(fixture.collection.patchMapCount(), 1);
}

void TestPatchMapCollection::duplicateZIndexIsIgnored()
{
    CollectionFixture fixture;
    PatchMap *first = fixture.add(3);
    PatchMap *second = fixture.map(3);
    QSignalSpy inserted(fixture.collection.patchmapListviewModel(),
                        &QAbstractItemModel::rowsInserted);

    // The call still answers true for a taken z index, so its result does not tell whether the map
    // was filed. The signal count, the lookup and the second map's unset colour and collection do.
    QVERIFY(fixture.collection.patchmapListviewModel()->addPatchmap(second));
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(fixture.collection.patchMapCount(), 1);
    QCOMPARE(fixture.collection.findPatchMap(3), first);
    QVERIFY(!second->backgroundColor().isValid());
    QCOMPARE(second->collection(), nullptr);
}

void TestPatchMapCollection::focusShowsOnlyTheChosenMap()
{
    CollectionFixture fixture;
    PatchMap *maps[] = {fixture.add(0), fixture.add(1), fixture.add(2)};

    // Focusing also hides: the chosen map is shown and gets the focus, the others disappear.
    fixture.collection.focusPatchMap(1);
    QVERIFY(!maps[0]->isVisible());
    QVERIFY(maps[1]->isVisible());
    QVERIFY(maps[1]->hasFocus());
    QVERIFY(!maps[2]->isVisible());
    QVERIFY(!maps[0]->hasFocus());

    // No map has z index 7, so none is chosen, and all of them end up hidden.
    fixture.collection.focusPatchMap(7);
    for (PatchMap *map : maps)
        QVERIFY(!map->isVisible());
}

void TestPatchMapCollection::expandFansTheMapsOut()
{
    CollectionFixture fixture;
    PatchMap *maps[] = {fixture.add(0), fixture.add(1), fixture.add(2)};
    // Hides two maps, and the next line zooms one, so that expanding has both visibility and scale
    // to restore.
    fixture.collection.focusPatchMap(0);
    maps[1]->setScale(1.4);

    fixture.collection.expandPatchMaps();
    // The highest layer goes to (50, 50) and each one below it lies 50 further right and down.
    // With three maps, z index 0 lands at 3 * 50 = 150.
    const QPointF expected[] = {{150, 150}, {100, 100}, {50, 50}};
    for (int z = 0; z < 3; ++z) {
        QVERIFY(maps[z]->isVisible());
        QCOMPARE(maps[z]->scale(), 1.0);
        QCOMPARE(maps[z]->position(), expected[z]);
    }
}

void TestPatchMapCollection::clearDeletesMapsAndKeepsTheUniverseCounter()
{
    CollectionFixture fixture;
    QPointer<PatchMap> first = fixture.add(0);
    QPointer<PatchMap> second = fixture.add(1);
    fixture.collection.advanceUniverse(4);
    QSignalSpy reset(fixture.collection.patchmapListviewModel(), &QAbstractItemModel::modelReset);

    fixture.collection.clearPatchMaps();
    // Clearing is announced as a single model reset, whatever the number of maps.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(fixture.collection.patchMapCount(), 0);
    QCOMPARE(fixture.collection.patchmapListviewModel()->rowCount(), 0);
    // Both pointers are null without a turn of the event loop, so the maps are deleted at once and
    // not by a deferred delete.
    QVERIFY(first.isNull());
    QVERIFY(second.isNull());
    // After advancing by 4 the counter reads 5, and clearing the maps must not set it back.
    QCOMPARE(fixture.collection.currentUniverse(), 5);
}

void TestPatchMapCollection::rowsFollowZOrder()
{
    CollectionFixture fixture;
    // Added in descending order on purpose: rows are sorted by z index, not by time of arrival.
    fixture.add(2);
    fixture.add(0);
    PatchMapListViewModel *model = fixture.collection.patchmapListviewModel();

    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->data(model->index(0), PatchMapListViewModel::ZIndexRole).toInt(), 0);
    QCOMPARE(model->data(model->index(1), PatchMapListViewModel::ZIndexRole).toInt(), 2);
    QCOMPARE(model->data(model->index(1), PatchMapListViewModel::BackgroundColorRole)
                     .value<QColor>(),
             QColor(25, 0, 50));
    for (int row = 0; row < 2; ++row)
        QCOMPARE(model->data(model->index(row), PatchMapListViewModel::UniverseRole).toString(),
                 QStringLiteral("ddd"));
    // A role the model does not serve yields an invalid value.
    QCOMPARE(model->data(model->index(0), Qt::DisplayRole), QVariant());

    // A row past the end answers nothing for every role.
    // (an index of another model is the only way to ask the list for a row it does not have)
    QStringListModel other({"a", "b", "c"});
    // The model has rows 0 and 1, so row 2 is the first one past its end.
    const QModelIndex past = other.index(2);
    for (int role :
         {int(PatchMapListViewModel::BackgroundColorRole), int(PatchMapListViewModel::ZIndexRole),
          int(PatchMapListViewModel::UniverseRole)})
        QVERIFY(!model->data(past, role).isValid());

    const QHash<int, QByteArray> roles = model->roleNames();
    QCOMPARE(roles.size(), 6);
    // Pins numbers and names together: QML delegates read the names, while C++ code asks by
    // number.
    QCOMPARE(roles.value(Qt::UserRole + 1), QByteArray("BackgroundColor"));
    QCOMPARE(roles.value(Qt::UserRole + 2), QByteArray("ZIndex"));
    QCOMPARE(roles.value(Qt::UserRole + 3), QByteArray("Universe"));
    QCOMPARE(roles.value(Qt::UserRole + 4), QByteArray("Name"));
    QCOMPARE(roles.value(Qt::UserRole + 5), QByteArray("Hidden"));
    QCOMPARE(roles.value(Qt::UserRole + 6), QByteArray("Locked"));
}

void TestPatchMapCollection::addingMapsOutOfZOrderInsertsEachRowInPlace_data()
{
    QTest::addColumn<QList<int>>("order");
    // The row each map's insertion must announce.
    QTest::addColumn<QList<int>>("rows");

    QTest::newRow("ascending") << QList<int> {0, 1, 2} << QList<int> {0, 1, 2};
    QTest::newRow("descending") << QList<int> {2, 1, 0} << QList<int> {0, 0, 0};
    QTest::newRow("middle last") << QList<int> {0, 2, 1} << QList<int> {0, 1, 1};
    // Traced: 5 goes into the empty list at row 0; 1 goes before it at 0; 9 goes after 1 and 5 at
    // 2; 3 goes between 1 and 5 at 1; and 0 goes first at 0.
    QTest::newRow("scattered") << QList<int> {5, 1, 9, 3, 0} << QList<int> {0, 0, 2, 1, 0};
}

// The tester checks every signal against the rows; no relayout is needed or sent.
void TestPatchMapCollection::addingMapsOutOfZOrderInsertsEachRowInPlace()
{
    QFETCH(QList<int>, order);
    QFETCH(QList<int>, rows);

    CollectionFixture fixture;
    PatchMapListViewModel *model = fixture.collection.patchmapListviewModel();
    QSignalSpy aboutToInsert(model, &QAbstractItemModel::rowsAboutToBeInserted);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy relayout(model, &QAbstractItemModel::layoutChanged);
    for (int z : order)
        fixture.add(z);

    QCOMPARE(inserted.count(), order.size());
    QCOMPARE(aboutToInsert.count(), order.size());
    for (int i = 0; i < rows.size(); ++i) {
        // The arguments of these signals are parent, first row, last row. First and last being
        // equal means that each map is announced as exactly one row.
        QCOMPARE(aboutToInsert.at(i).at(1).toInt(), rows.at(i));
        QCOMPARE(inserted.at(i).at(1).toInt(), rows.at(i));
        QCOMPARE(inserted.at(i).at(2).toInt(), rows.at(i));
    }
    // Rows must go in at their final place. Appending and then sorting would need a layout change,
    // which this rules out.
    QCOMPARE(relayout.count(), 0);
    QList<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int row = 0; row < sorted.size(); ++row)
        QCOMPARE(model->data(model->index(row), PatchMapListViewModel::ZIndexRole).toInt(),
                 sorted.at(row));
}

void TestPatchMapCollection::nextFreeZIndexFillsTheGap_data()
{
    QTest::addColumn<QList<int>>("layers");
    QTest::addColumn<QList<int>>("trashed");
    QTest::addColumn<int>("next");

    QTest::newRow("none") << QList<int> {} << QList<int> {} << 0;
    QTest::newRow("0, 1, 2") << QList<int> {0, 1, 2} << QList<int> {} << 3;
    // The answer is the lowest unused z index, not one past the highest: with 0 and 2 left it is
    // 1.
    QTest::newRow("1 of 0, 1, 2 trashed") << QList<int> {0, 1, 2} << QList<int> {1} << 1;
    QTest::newRow("0 of 0, 1, 2 trashed") << QList<int> {0, 1, 2} << QList<int> {0} << 0;
    QTest::newRow("2 of 0, 1, 2 trashed") << QList<int> {0, 1, 2} << QList<int> {2} << 2;
    QTest::newRow("0 and 1 trashed") << QList<int> {0, 1, 2} << QList<int> {0, 1} << 0;
}

void TestPatchMapCollection::nextFreeZIndexFillsTheGap()
{
    QFETCH(QList<int>, layers);
    QFETCH(QList<int>, trashed);
    QFETCH(int, next);

    CollectionFixture fixture;
    for (int z : layers)
        fixture.add(z);
    for (int z : trashed)
        QVERIFY(fixture.collection.removePatchMap(z));
    QCOMPARE(fixture.collection.nextFreeZIndex(), next);
    // Whatever number is offered must also be free by the collection's own lookup.
    QVERIFY(!fixture.collection.patchMapExists(next));
}

void TestPatchMapCollection::countAndMapPropertiesNotify()
{
    CollectionFixture fixture;
    QSignalSpy count(&fixture.collection, &PatchMapCollection::patchMapCountChanged);
    PatchMap *map = fixture.add(0);
    fixture.add(1);
    // One notification for each registration.
    QCOMPARE(count.count(), 2);
    fixture.collection.removePatchMap(1);
    QCOMPARE(count.count(), 3);
    fixture.collection.clearPatchMaps();
    // The clear drops the one remaining map and notifies once.
    QCOMPARE(count.count(), 4);
    QCOMPARE(fixture.collection.patchMapCount(), 0);

    // The clear deleted the map this pointer held, so it gets a fresh, unregistered one.
    map = fixture.map(3);
    QSignalSpy z(map, &PatchMap::zIndexChanged);
    QSignalSpy grid(map, &PatchMap::gridOnChanged);
    QSignalSpy colour(map, &PatchMap::backgroundColorChanged);
    map->setZIndex(4);
    // Setting the value already held must stay silent; otherwise QML bindings on it would be
    // evaluated again for nothing.
    map->setZIndex(4);
    map->setGridOn(1);
    map->setGridOn(2); // still on
    map->setBackgroundColor(Qt::red);
    map->setBackgroundColor(Qt::red);
    QCOMPARE(z.count(), 1);
    QCOMPARE(grid.count(), 1);
    QCOMPARE(colour.count(), 1);
    // Registering colours the map.
    fixture.collection.patchmapListviewModel()->addPatchmap(map);
    // The map was red, and registering replaced that with the palette colour for z index 4, hence
    // the second signal.
    QCOMPARE(colour.count(), 2);
}

void TestPatchMapCollection::removingOneLayerKeepsTheOthers()
{
    CollectionFixture fixture;
    fixture.add(0);
    QPointer<PatchMap> middle = fixture.add(1);
    fixture.add(2);
    PatchMapListViewModel *model = fixture.collection.patchmapListviewModel();
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);

    QVERIFY(fixture.collection.removePatchMap(1));
    QCOMPARE(removed.count(), 1);
    // The middle layer was at row 1, and the view is told about that row alone.
    QCOMPARE(removed.at(0).at(1).toInt(), 1);
    QVERIFY(middle.isNull());
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->data(model->index(0), PatchMapListViewModel::ZIndexRole).toInt(), 0);
    // The remaining layers keep their z indexes. Only the row of layer 2 moves up, from 2 to 1.
    QCOMPARE(model->data(model->index(1), PatchMapListViewModel::ZIndexRole).toInt(), 2);
    // Nothing is filed under 1 any more, so a repeated removal reports failure.
    QVERIFY(!fixture.collection.removePatchMap(1));
}

void TestPatchMapCollection::mapDestroyedElsewhereLeavesTheIndex()
{
    CollectionFixture fixture;
    fixture.add(0);
    PatchMap *doomed = fixture.add(1);
    // Deletes the map behind the collection's back, as happens when the owning area destroys it,
    // so the index must drop the entry by itself.
    delete doomed;
    QCOMPARE(fixture.collection.patchMapCount(), 1);
    QVERIFY(!fixture.collection.patchMapExists(1));
    // Expanding walks over the registered maps and would touch the deleted one if it were still
    // listed. The survivor at (50, 50) shows that it is laid out as the only map.
    fixture.collection.expandPatchMaps();
    QCOMPARE(fixture.collection.findPatchMap(0)->position(), QPointF(50, 50));
}

void TestPatchMapCollection::modelWithoutCollectionIsEmpty()
{
    // A model made on its own has no collection behind it, so every call must cope with that.
    PatchMapListViewModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QQuickItem area;
    auto *map = new PatchMap(&area);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.patchMapExisted(0));
    // Here the answer is false, unlike for a duplicate z index, because there is nowhere to file
    // the map. The area still owns it and frees it.
    QVERIFY(!model.addPatchmap(map));
}

QTEST_MAIN(TestPatchMapCollection)
#include "tst_patchmapcollection.moc"
