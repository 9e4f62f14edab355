/*
 * Drives layers through the collection's calls and through simulated clicks and keys, then checks
 * the outcome on several sides: the map object, the list model's roles, the undo history and the
 * notice signal. Every test that touches layers builds its own fixture with two empty 800 by 800
 * layers, numbered 0 and 1, and an empty history, so no state passes between tests and step counts
 * can be exact. Signal spies are set up after the preparing edits, so they count just the step
 * under test. The later tests carry the same flags through plain values, a patch file, removal,
 * focus, the universe panel and paste.
 */
#include "core/patchdata.h"
#include "edit/command.h"
#include "edit/movepixelmanage.h"
#include "edit/pixelmanagedispatch.h"
#include "patchmap/layeredits.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "patchmap/patchmaplistviewmodel.h"
#include "patchmap/universepanelmodel.h"
#include "persistence/patchfile.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "support/mapwindowfixture.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// A layer's name, hidden and locked flags: undoable edits of the patch, carried in its plain
// values, and a locked layer refusing every edit of its pixels with a message.

namespace {

class LayerFixture
{
public:
    LayerFixture()
        : front(window.createMap(0, 800, 800, true)), back(window.createMap(1, 800, 800, true))
    {
        // Drops whatever creating the layers recorded, so that a test's first undo meets its own
        // edit and history counts start from 0.
        collection()->history()->clear();
    }

    PatchMapCollection *collection() const { return window.collection(); }
    PatchHistory *history() const { return collection()->history(); }
    PatchMapListViewModel *list() const { return collection()->patchmapListviewModel(); }
    // The tests pass a layer's number as the row, which holds here because layers 0 and 1 fill
    // rows 0 and 1.
    QVariant row(int row, int role) const { return list()->data(list()->index(row), role); }
    // The command belongs to the window, not to a layer, so one call decides what clicks on both
    // front and back do.
    void use(const QVariantMap &command) { window.command()->setCmdVarMap(command); }
    // Two clicks with a hover between them, not a drag: the first press opens the outline at a,
    // the hover stretches it and the second press at b finishes it. Under the draw command this
    // places pixels; under the move command it selects them.
    void rectangle(PatchMap *map, const QPointF &a, const QPointF &b)
    {
        map->dispatcher()->mousePress(a);
        map->dispatcher()->hoverMove(b);
        map->dispatcher()->mousePress(b);
    }
    void key(PatchMap *map, int key)
    {
        // sendEvent delivers before it returns and takes no ownership, so the event can live on
        // the stack.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(map, &event);
    }

    // Must stay declared before front and back: members are initialised in this order, and both
    // pointers come from window.createMap.
    MapWindowFixture window;
    // Fetched once and not refreshed. A test that removes or reloads layers has to look them up
    // again with findPatchMap.
    PatchMap *front;
    PatchMap *back;
};

} // namespace

class TestLayerState : public QObject
{
    Q_OBJECT

private slots:
    void renameIsAnUndoableEditShownInTheList_data();
    void renameIsAnUndoableEditShownInTheList();
    void renameToTheSameNameRecordsNothing();
    void hiddenLayerStaysOutOfSightButKeepsItsPixels();
    void lockedLayerRefusesEveryEditAndSaysSo_data();
    void lockedLayerRefusesEveryEditAndSaysSo();
    void lockingGivesUpTheEditInProgress();
    void stateTravelsWithThePlainValues();
    void removedLayerComesBackWithItsName();
    void focusedLayerIsKnownToTheList();
    void universePanelRowsGoByTheLayersName();
    void lockedLayerTakesNoPaste();
};

// "stored" is what name() must return and "shown" what displayName() and the list must return.
// They differ where the stored name is empty and the default, "Layer 1" for layer 1, stands in.
void TestLayerState::renameIsAnUndoableEditShownInTheList_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a name") << "Front truss"
                            << "Front truss"
                            << "Front truss";
    // Spaces at the ends go and inner runs shrink to a single one.
    QTest::newRow("spaces tidied") << "  Stage   left "
                                   << "Stage left"
                                   << "Stage left";
    QTest::newRow("empty gives the default") << "   "
                                             << ""
                                             << "Layer 1";
    // Typing the default is stored as no name at all, the same as clearing it.
    QTest::newRow("the default typed out") << "Layer 1"
                                           << ""
                                           << "Layer 1";
    QTest::newRow("Chinese") << "舞台后方"
                             << "舞台后方"
                             << "舞台后方";
    // 300 characters go in and the first 256 are kept.
    QTest::newRow("too long is cut")
            << QString(300, QLatin1Char('x')) << QString(256, QLatin1Char('x'))
            << QString(256, QLatin1Char('x'));
}

void TestLayerState::renameIsAnUndoableEditShownInTheList()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    LayerFixture f;
    // Starts from a name, so that every row changes something.
    QVERIFY(f.collection()->renameLayer(1, QStringLiteral("Old")));
    // Makes the name "Old" the clean state, so that a single undo further down must lead back to a
    // clean history.
    f.history()->clear();
    QVERIFY(f.history()->isClean());
    QSignalSpy rowChanged(f.list(), &QAbstractItemModel::dataChanged);
    QSignalSpy notice(f.collection(), &PatchMapCollection::notice);

    QVERIFY(f.collection()->renameLayer(1, typed));
    QCOMPARE(f.back->name(), stored);
    QCOMPARE(f.back->displayName(), shown);
    QCOMPARE(f.row(1, PatchMapListViewModel::NameRole).toString(), shown);
    QCOMPARE(f.row(0, PatchMapListViewModel::NameRole).toString(), QStringLiteral("Layer 0"));
    // One rename gives one change signal, and its first argument, the top left index, points at
    // the renamed row.
    QCOMPARE(rowChanged.count(), 1);
    QCOMPARE(rowChanged.at(0).at(0).toModelIndex().row(), 1);
    QVERIFY(!f.history()->isClean());
    QCOMPARE(notice.count(), 1);
    // Just the first 20 characters are looked for, so the notice may shorten a long name such as
    // the one of 256.
    QVERIFY2(notice.at(0).at(0).toString().contains(shown.left(20)),
             qPrintable(notice.at(0).at(0).toString()));

    f.history()->undo();
    QCOMPARE(f.back->displayName(), QStringLiteral("Old"));
    QCOMPARE(f.row(1, PatchMapListViewModel::NameRole).toString(), QStringLiteral("Old"));
    QVERIFY(f.history()->isClean());
    f.history()->redo();
    QCOMPARE(f.back->displayName(), shown);
}

void TestLayerState::renameToTheSameNameRecordsNothing()
{
    LayerFixture f;
    // "Layer 0" is what an unnamed layer 0 already shows, so this and the empty name below change
    // nothing. Both calls still return true: the result doesn't tell whether a step was recorded.
    QVERIFY(f.collection()->renameLayer(0, QStringLiteral("Layer 0")));
    QVERIFY(f.collection()->renameLayer(0, QString()));
    QCOMPARE(f.history()->count(), 0);
    // No layer has number 7, and each setter reports that with false and leaves the history alone.
    QVERIFY(!f.collection()->renameLayer(7, QStringLiteral("nothing there")));
    QVERIFY(!f.collection()->setLayerLocked(7, true));
    QVERIFY(!f.collection()->setLayerHidden(7, true));
    QCOMPARE(f.history()->count(), 0);
}

void TestLayerState::hiddenLayerStaysOutOfSightButKeepsItsPixels()
{
    LayerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.rectangle(f.back, QPointF(5, 5), QPointF(85, 45));
    const int pixels = f.back->pixelBundle()->pixelCount();
    QVERIFY(pixels > 0);

    QVERIFY(f.collection()->setLayerHidden(1, true));
    QVERIFY(!f.back->isVisible());
    QVERIFY(f.row(1, PatchMapListViewModel::HiddenRole).toBool());
    // Neither focusing it nor fanning the layers out brings it back; only showing it does.
    f.collection()->focusPatchMap(1);
    QVERIFY(!f.back->isVisible());
    // Focusing one layer puts the others out of sight without setting their hidden flag, which is
    // why fanning out brings front back but not back.
    QVERIFY(!f.front->isVisible());
    f.collection()->expandPatchMaps();
    QVERIFY(!f.back->isVisible());
    QVERIFY(f.front->isVisible());
    // Output and exports read the plain values: the pixels are all there.
    QCOMPARE(f.collection()->patchData(1).pixelCount(), pixels);
    QVERIFY(f.collection()->patchData(1).hidden);

    // One undo reaches the hiding, so focusing and fanning out in between recorded no steps.
    f.history()->undo();
    QVERIFY(f.back->isVisible());
    QVERIFY(!f.row(1, PatchMapListViewModel::HiddenRole).toBool());
}

void TestLayerState::lockedLayerRefusesEveryEditAndSaysSo_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("draw") << "CMD_TYPE_DRAW_PIXEL";
    QTest::newRow("move") << "CMD_TYPE_MOVE_PIXEL";
    QTest::newRow("delete") << "CMD_TYPE_DELETE_PIXEL";
}

void TestLayerState::lockedLayerRefusesEveryEditAndSaysSo()
{
    QFETCH(QString, command);
    LayerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.rectangle(f.front, QPointF(5, 5), QPointF(125, 85));
    // Taken before the rename and the lock, so those two fields must be reset in the later copy
    // before the two can be compared.
    const MapData before = f.collection()->patchData(0);
    QVERIFY(f.collection()->renameLayer(0, QStringLiteral("Truss")));
    QVERIFY(f.collection()->setLayerLocked(0, true));
    QVERIFY(f.row(0, PatchMapListViewModel::LockedRole).toBool());
    // Counted after the rename and the lock, which are steps themselves; from here on nothing may
    // be added.
    const int steps = f.history()->count();
    QSignalSpy notice(f.collection(), &PatchMapCollection::notice);

    QVariantMap map = MapWindowFixture::drawCommand();
    map.insert(QStringLiteral("CmdType"), command);
    f.use(map);
    // An outline over the pixels and beside them, then everything that could finish it.
    f.rectangle(f.front, QPointF(5, 5), QPointF(205, 165));
    f.key(f.front, Qt::Key_Return);
    // A second outline that starts inside the first one, at (45, 45), and ends well outside it.
    f.front->dispatcher()->mousePress(QPointF(45, 45));
    f.front->dispatcher()->hoverMove(QPointF(405, 405));
    f.front->dispatcher()->mousePress(QPointF(405, 405));
    f.key(f.front, Qt::Key_Delete);
    // Selecting straight through the dispatcher, without the mouse, must be refused as well. The
    // first group exists because front was drawn on before it was locked.
    QVERIFY(!f.front->dispatcher()->adoptSelection(
            f.front->pixelBundle()->groups().first().pixels));

    MapData after = f.collection()->patchData(0);
    after.name.clear();
    after.locked = false;
    QCOMPARE(after, before);
    QCOMPARE(f.history()->count(), steps);
    // The number of notices is left open, but each one has to name the layer by its given name.
    QVERIFY(notice.count() >= 1);
    for (const QList<QVariant> &said : notice)
        QVERIFY2(said.at(0).toString().contains(QStringLiteral("Truss is locked")),
                 qPrintable(said.at(0).toString()));

    // The layer beside it takes the same edit.
    f.rectangle(f.back, QPointF(5, 5), QPointF(205, 165));
    // Back starts empty, so drawing is the one command of the three whose effect shows in its
    // pixel count.
    if (command == QLatin1String("CMD_TYPE_DRAW_PIXEL"))
        QVERIFY(f.back->pixelBundle()->pixelCount() > 0);
    // Unlocked, it takes edits again.
    QVERIFY(f.collection()->setLayerLocked(0, false));
    f.use(MapWindowFixture::drawCommand());
    // Lies clear of the first rectangle, which ended at (125, 85), so the count must grow.
    f.rectangle(f.front, QPointF(205, 205), QPointF(285, 245));
    QVERIFY(f.front->pixelBundle()->pixelCount() > before.pixelCount());
}

void TestLayerState::lockingGivesUpTheEditInProgress()
{
    LayerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.front->dispatcher()->mousePress(QPointF(5, 5));
    f.front->dispatcher()->hoverMove(QPointF(125, 85));
    // Shows that an outline was really open, so that the empty trace after locking is the lock's
    // doing.
    QVERIFY(!f.front->dispatcher()->visibleTrace().isEmpty());
    QVERIFY(f.collection()->setLayerLocked(0, true));
    QVERIFY(f.front->dispatcher()->visibleTrace().isEmpty());
    // The click that would have finished the outline draws nothing.
    f.front->dispatcher()->mousePress(QPointF(125, 85));
    QCOMPARE(f.front->pixelBundle()->pixelCount(), 0);
}

void TestLayerState::stateTravelsWithThePlainValues()
{
    LayerFixture f;
    QVERIFY(f.collection()->renameLayer(0, QStringLiteral("Ceiling")));
    QVERIFY(f.collection()->setLayerHidden(0, true));
    QVERIFY(f.collection()->setLayerLocked(1, true));
    const PatchData patch = f.collection()->patchData();
    QCOMPARE(patch.maps.value(0).name, QStringLiteral("Ceiling"));
    QVERIFY(patch.maps.value(0).hidden);
    QVERIFY(patch.maps.value(1).locked);
    // An unnamed layer travels with an empty name, not with its default "Layer 1".
    QVERIFY(patch.maps.value(1).name.isEmpty());

    // Empties the collection first, so what is checked next can come from the loaded values alone.
    // From here on front and back are no longer used.
    f.collection()->loadPatchData(PatchData());
    QCOMPARE(f.collection()->patchMapCount(), 0);
    f.collection()->loadPatchData(patch);
    PatchMap *ceiling = f.collection()->findPatchMap(0);
    PatchMap *other = f.collection()->findPatchMap(1);
    QVERIFY(ceiling && other);
    QCOMPARE(ceiling->displayName(), QStringLiteral("Ceiling"));
    QVERIFY(ceiling->isHidden() && !ceiling->isVisible());
    QVERIFY(other->isLocked() && !other->isHidden());
    QCOMPARE(f.collection()->patchData(), patch);
    // Loading is no edit.
    QCOMPARE(f.history()->count(), 0);

    // And through the patch file, as saving and opening carry them.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("named.zorpatch"));
    QVERIFY(PatchFile::save(path, f.collection()->patchData()));
    PatchData read;
    QCOMPARE(PatchFile::read(path, read), PatchFile::Ok);
    // This time the values are loaded over existing layers, without emptying the collection first.
    f.collection()->loadPatchData(read);
    QCOMPARE(f.collection()->findPatchMap(0)->displayName(), QStringLiteral("Ceiling"));
    QVERIFY(f.collection()->findPatchMap(0)->isHidden());
    QVERIFY(f.collection()->findPatchMap(1)->isLocked());
}

void TestLayerState::removedLayerComesBackWithItsName()
{
    LayerFixture f;
    QVERIFY(f.collection()->renameLayer(1, QStringLiteral("Rig")));
    QVERIFY(f.collection()->setLayerLocked(1, true));
    QVERIFY(f.collection()->removePatchMap(1));
    QVERIFY(!f.collection()->findPatchMap(1));
    // Takes back the removal alone. The rename and the lock stay applied beneath it, so the layer
    // has to return with both.
    f.history()->undo();
    PatchMap *back = f.collection()->findPatchMap(1);
    QVERIFY(back);
    QCOMPARE(back->displayName(), QStringLiteral("Rig"));
    QVERIFY(back->isLocked());
    QCOMPARE(f.row(1, PatchMapListViewModel::NameRole).toString(), QStringLiteral("Rig"));
}

void TestLayerState::focusedLayerIsKnownToTheList()
{
    LayerFixture f;
    QSignalSpy changed(f.collection(), &PatchMapCollection::focusedZIndexChanged);
    f.collection()->focusPatchMap(1);
    QCOMPARE(f.collection()->focusedZIndex(), 1);
    // Focusing layer 1 left front out of sight, so the layers are fanned out before front takes
    // the focus.
    f.collection()->expandPatchMaps();
    // Goes to the item directly, past focusPatchMap: the collection has to follow the real
    // keyboard focus.
    f.front->forceActiveFocus();
    QCOMPARE(f.collection()->focusedZIndex(), 0);
    QVERIFY(f.collection()->removePatchMap(0));
    // Focus doesn't pass to layer 1, though it is still there; -1 stands for no focused layer.
    QCOMPARE(f.collection()->focusedZIndex(), -1);
    QVERIFY(changed.count() >= 3);
}

void TestLayerState::universePanelRowsGoByTheLayersName()
{
    LayerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.rectangle(f.back, QPointF(5, 5), QPointF(85, 45));
    UniversePanelModel panel(f.collection());
    // Rows of several kinds share the panel, so this looks for the first universe row. Without one
    // it returns an empty string, which lets the polling comparisons below try again. Only back
    // has pixels, so that row belongs to layer 1.
    const auto layerOfFirstGroup = [&panel]() -> QString {
        for (int row = 0; row < panel.rowCount(); ++row) {
            const QModelIndex index = panel.index(row);
            if (panel.data(index, UniversePanelModel::KindRole).toInt()
                == UniversePanelModel::UniverseRow)
                return panel.data(index, UniversePanelModel::LayerNameRole).toString();
        }
        return QString();
    };
    QTRY_COMPARE(layerOfFirstGroup(), QStringLiteral("Layer 1"));
    // Set up once the panel has settled, so the signals counted come from the rename and not from
    // the first filling.
    QSignalSpy changed(&panel, &QAbstractItemModel::dataChanged);
    QVERIFY(f.collection()->renameLayer(1, QStringLiteral("Balcony")));
    QTRY_COMPARE(layerOfFirstGroup(), QStringLiteral("Balcony"));
    QVERIFY(changed.count() >= 1);
}

void TestLayerState::lockedLayerTakesNoPaste()
{
    LayerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.rectangle(f.back, QPointF(5, 5), QPointF(85, 45));
    QVariantMap move = MapWindowFixture::drawCommand();
    move.insert(QStringLiteral("CmdType"), QStringLiteral("CMD_TYPE_MOVE_PIXEL"));
    f.use(move);
    // Under the move command this outline selects: (1, 1) to (121, 81) encloses what was drawn
    // from (5, 5) to (85, 45), giving copy something to take.
    f.rectangle(f.back, QPointF(1, 1), QPointF(121, 81));
    LayerEdits *edits = f.collection()->layerEdits();
    QVERIFY(edits->copy(1));
    // The target is locked, not the source, and before the spy exists, so the single notice below
    // is the refused paste's.
    QVERIFY(f.collection()->setLayerLocked(0, true));
    QSignalSpy notice(f.collection(), &PatchMapCollection::notice);
    QVERIFY(!edits->paste(0));
    QVERIFY(!f.front->dispatcher()->moveManager()->isPasting());
    QCOMPARE(notice.count(), 1);
    QVERIFY(f.collection()->setLayerLocked(0, false));
    // The refused paste didn't use up the copy: the same one goes in once the layer is unlocked.
    QVERIFY(edits->paste(0));
}

// The Q_OBJECT class is defined in this .cpp, so moc's output has to be included after it, under
// this file's base name.
QTEST_MAIN(TestLayerState)
#include "tst_layerstate.moc"
