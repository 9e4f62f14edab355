#include "core/patchdata.h"
#include "edit/command.h"
#include "edit/pixelmanagedispatch.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "persistence/patchfile.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "support/mainwindowfixture.h"
#include "support/mapwindowfixture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A window whose maps are edited through their pixel managers, as the user edits them, and
// whose collection re-creates maps on request, as the patch area does.
class HistoryFixture
{
public:
    HistoryFixture()
    {
        // The functor is connected without a context object, so it runs directly inside the emit
        // and the map is there when the emitting call goes on. A request for a z that already has
        // a map is passed over, so no second map lands on the same z.
        QObject::connect(collection(), &PatchMapCollection::createPatchMap,
                         [this](int z, double width, double height, bool gridOn) {
                             if (!collection()->patchMapExists(z))
                                 window.createMap(z, width, height, gridOn);
                         });
    }

    PatchMapCollection *collection() const { return window.collection(); }
    PatchHistory *history() const { return collection()->history(); }
    // Looked up anew at each call, because a step can take a map away and a later one create it
    // again, and a kept pointer would not follow the replacement.
    PatchMap *map(int z) const { return collection()->findPatchMap(z); }

    void use(const QVariantMap &command) { window.command()->setCmdVarMap(command); }
    void useDraw(const QString &channelsPerUniverse = "512")
    {
        QVariantMap command = MapWindowFixture::drawCommand();
        command["ChannelsPerUniverse"] = channelsPerUniverse;
        use(command);
    }
    void useManualDraw(int universe, int begin)
    {
        QVariantMap command = MapWindowFixture::drawCommand();
        command["DrawAssignAddressMethod"] = "ASSIGN_ADDRESS_MANUAL";
        command["ManualAssignUniverse"] = QString::number(universe);
        command["ManualChannelsBeginFrom"] = QString::number(begin);
        use(command);
    }
    void useCommand(const QString &type) { use({{"CmdType", type}, {"OperateShape", "RECT"}}); }

    // A finished rectangle outline on the map from the cell of a to the cell of b.
    void rectangle(int z, const QPointF &a, const QPointF &b)
    {
        // Two presses with a hover between them make the outline, not a drag. What it does depends
        // on the command set last: it draws pixels, or it marks those inside for a delete or a
        // move.
        map(z)->dispatcher()->mousePress(a);
        map(z)->dispatcher()->hoverMove(b);
        map(z)->dispatcher()->mousePress(b);
    }
    void draw(int z, const QPointF &a, const QPointF &b)
    {
        useDraw();
        rectangle(z, a, b);
    }
    void deleteInside(int z, const QPointF &a, const QPointF &b)
    {
        useCommand("CMD_TYPE_DELETE_PIXEL");
        rectangle(z, a, b);
        // The outline has only marked the pixels; the key deletes them. The event goes straight to
        // the dispatcher, so keyboard focus plays no part here.
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        map(z)->dispatcher()->keyPress(&event);
    }
    void move(int z, const QPointF &a, const QPointF &b, const QPointF &grab, const QPointF &drop)
    {
        useCommand("CMD_TYPE_MOVE_PIXEL");
        rectangle(z, a, b);
        // With the selection made, a press picks the pixels up, the hover carries them and another
        // press drops them. They travel by the difference of drop and grab, not to the drop point
        // itself.
        map(z)->dispatcher()->mousePress(grab);
        map(z)->dispatcher()->hoverMove(drop);
        map(z)->dispatcher()->mousePress(drop);
    }
    // Drags the map with the middle button by the offset, in screen units.
    void dragMap(int z, const QPointF &offset)
    {
        PatchMap *m = map(z);
        const QPointF start(10, 10);
        // The three events have to agree on the button state: the press names the middle button,
        // the move names none but still holds it, and the release names it with nothing held any
        // more. sendEvent delivers them synchronously, so the drag is over on return.
        QMouseEvent press(QEvent::MouseButtonPress, start, start, start, Qt::MiddleButton,
                          Qt::MiddleButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m, &press);
        QMouseEvent moveEvent(QEvent::MouseMove, start + offset, start + offset, start + offset,
                              Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m, &moveEvent);
        QMouseEvent release(QEvent::MouseButtonRelease, start + offset, start + offset,
                            start + offset, Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m, &release);
    }

    // The patch as the file holds it, followed by where the maps lie, which the file does not
    // keep but a step may change.
    QByteArray state()
    {
        // The same file is written over at each call, and only the bytes read back from it are
        // kept.
        const QString path = directory.filePath(QStringLiteral("state.zorpatch"));
        if (!PatchFile::save(path, collection()->patchData()))
            return QByteArray("unsaved");
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray("unreadable");
        QByteArray bytes = file.readAll();
        // A map 0 lying at 30, 40 adds "0:30,40;". The z is part of the text, so maps that come
        // back in another order show up as a difference too.
        for (PatchMap *m : collection()->patchMaps())
            bytes += QByteArray::number(m->zIndex()) + ':' + QByteArray::number(m->x()) + ','
                    + QByteArray::number(m->y()) + ';';
        return bytes;
    }

    MapWindowFixture window;
    QTemporaryDir directory;
};

// The order is that of the groups and, within a group, of its pixels. Tests compare pixels by
// their index in this list, so an undo has to restore the order as well as the pixels.
QList<Pixel *> pixelsOf(PatchMap *map)
{
    QList<Pixel *> all;
    for (const UniversePixels &group : map->pixelBundle()->groups())
        all += group.pixels;
    return all;
}

// A map whose one group was written with gaps between its addresses, as an older file may
// hold it: a deletion renumbers it, and its undo must bring the gaps back.
void loadGappedGroup(HistoryFixture &f)
{
    PatchData patch;
    patch.currentUniverse = 3;
    MapData &map = patch.maps[0];
    map.z = 0;
    map.width = 800;
    map.height = 800;
    map.gridOn = true;
    // The key under which the group is stored, its universe and the universe of its pixels have to
    // name the same number.
    GroupData &group = map.groups[2];
    group.universe = 2;
    // The steps between these addresses are 3, 11, 20 and 1, so no rule can work them out from a
    // pixel's place in the group. An undo can only bring them back if the step has kept them.
    const int channels[] = {6, 9, 20, 40, 41};
    for (int i = 0; i < 5; ++i) {
        PixelData pixel;
        pixel.position = QPointF(40 * i, 0);
        // A different red value for each pixel makes two swapped pixels visible in the saved
        // bytes.
        pixel.color = QColor(10 * i, 100, 200);
        pixel.universe = 2;
        pixel.channel = channels[i];
        group.pixels.append(pixel);
    }
    f.collection()->loadPatchData(patch);
}

// Where the layers lie, how large they show and which of them show.
QString viewOf(HistoryFixture &f)
{
    QString text;
    for (PatchMap *m : f.collection()->patchMaps()) {
        text += QStringLiteral("%1:%2,%3 x%4 %5; ")
                        .arg(m->zIndex())
                        .arg(m->x())
                        .arg(m->y())
                        .arg(m->scale())
                        .arg(m->isVisible() ? "shown" : "hidden");
    }
    return text;
}

using Action = std::function<void(HistoryFixture &)>;

} // namespace

// Lets QTest keep an Action in a data column and fetch it again. The macro specializes a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Action)

class TestUndoHistory : public QObject
{
    Q_OBJECT
private slots:
    void stepUndoesAndRedoesExactly_data();
    void stepUndoesAndRedoesExactly();
    void manyStepsUndoAndRedoInOrder();
    void undoKeepsTheUntouchedPixels();
    void openingAndNewClearTheHistory();
    void undoInTheMiddleOfACarryEndsIt();
    void noStepForAnEditThatChangedNothing();
    void viewChangesAreNoEdits_data();
    void viewChangesAreNoEdits();
    void undoAfterAPanTakesBackTheEditBeforeIt();
};

void TestUndoHistory::stepUndoesAndRedoesExactly_data()
{
    QTest::addColumn<Action>("setup");
    QTest::addColumn<Action>("step");

    const Action oneMap = [](HistoryFixture &f) {
        f.window.createMap(0, 800, 800, true);
    };
    const Action sixPixels = [oneMap](HistoryFixture &f) {
        oneMap(f);
        f.draw(0, {0, 0}, {210, 10}); // six pixels, channels 0 .. 15
    };

    QTest::newRow("draw") << oneMap << Action([](HistoryFixture &f) {
        f.draw(0, {0, 0}, {130, 50});
    });
    QTest::newRow("draw onto a group that has pixels")
            << sixPixels << Action([](HistoryFixture &f) {
                   f.draw(0, {0, 80}, {90, 90});
               });
    QTest::newRow("draw across universes") << oneMap << Action([](HistoryFixture &f) {
        f.useDraw("9"); // three pixels a universe: the counter moves on twice
        f.rectangle(0, {0, 0}, {290, 10});
    });
    QTest::newRow("draw with manual addresses") << sixPixels << Action([](HistoryFixture &f) {
        f.useManualDraw(7, 30);
        f.rectangle(0, {0, 200}, {130, 210});
    });
    QTest::newRow("move") << sixPixels << Action([](HistoryFixture &f) {
        f.move(0, {40, 0}, {130, 10}, {45, 5}, {125, 205});
    });
    QTest::newRow("delete with renumbering") << sixPixels << Action([](HistoryFixture &f) {
        f.deleteInside(0, {40, 0}, {130, 10});
    });
    QTest::newRow("delete across universes") << Action([oneMap](HistoryFixture &f) {
        oneMap(f);
        f.useDraw("9");
        f.rectangle(0, {0, 0}, {290, 10});
    }) << Action([](HistoryFixture &f) {
        f.deleteInside(0, {80, 0}, {210, 10});
    });
    QTest::newRow("delete in a group with gaps")
            << Action(loadGappedGroup) << Action([](HistoryFixture &f) {
                   f.deleteInside(0, {40, 0}, {90, 10});
               });
    QTest::newRow("add layer") << sixPixels << Action([](HistoryFixture &f) {
        f.window.createMap(1, 400, 200, false);
    });
    QTest::newRow("remove layer with pixels") << Action([sixPixels](HistoryFixture &f) {
        sixPixels(f);
        f.window.createMap(1, 400, 200, false);
        f.dragMap(0, {30, 40});
    }) << Action([](HistoryFixture &f) { QVERIFY(f.collection()->removePatchMap(0)); });
    QTest::newRow("set the next universe")
            << sixPixels
            << Action([](HistoryFixture &f) { QVERIFY(f.collection()->setNextUniverse(12)); });
}

void TestUndoHistory::stepUndoesAndRedoesExactly()
{
    QFETCH(Action, setup);
    QFETCH(Action, step);

    HistoryFixture f;
    setup(f);
    const QByteArray before = f.state();
    step(f);
    const QByteArray after = f.state();
    QVERIFY(after != before);
    QVERIFY(f.history()->canUndo());

    f.history()->undo();
    QCOMPARE(f.state(), before);
    QVERIFY(f.history()->canRedo());
    f.history()->redo();
    QCOMPARE(f.state(), after);
    f.history()->undo();
    QCOMPARE(f.state(), before);
    f.history()->redo();
    QCOMPARE(f.state(), after);
}

void TestUndoHistory::manyStepsUndoAndRedoInOrder()
{
    HistoryFixture f;
    QVector<QByteArray> states {f.state()};
    f.window.createMap(0, 800, 800, true);
    states << f.state();
    f.draw(0, {0, 0}, {210, 10});
    states << f.state();
    f.useDraw("9");
    f.rectangle(0, {0, 80}, {290, 90});
    states << f.state();
    f.move(0, {0, 0}, {90, 10}, {5, 5}, {5, 405});
    states << f.state();
    f.deleteInside(0, {120, 0}, {170, 90});
    states << f.state();
    f.window.createMap(1, 400, 400, false);
    states << f.state();
    f.draw(1, {0, 0}, {50, 50});
    states << f.state();
    QVERIFY(f.collection()->setNextUniverse(40));
    states << f.state();
    QVERIFY(f.collection()->removePatchMap(0));
    states << f.state();
    QCOMPARE(f.history()->count(), states.size() - 1);

    for (int i = states.size() - 2; i >= 0; --i) {
        f.history()->undo();
        QCOMPARE(f.state(), states.at(i));
    }
    QVERIFY(!f.history()->canUndo());
    for (int i = 1; i < states.size(); ++i) {
        f.history()->redo();
        QCOMPARE(f.state(), states.at(i));
    }
    QVERIFY(!f.history()->canRedo());

    // A new edit after undoing drops the steps that were undone.
    f.history()->undo();
    f.history()->undo();
    f.draw(1, {200, 200}, {210, 210});
    QVERIFY(!f.history()->canRedo());
    f.history()->undo();
    QCOMPARE(f.state(), states.at(states.size() - 3));
}

// Undoing a draw takes away its pixels and nothing else: the pixels that were there before are
// still the very same items, so no step rebuilds the patch.
void TestUndoHistory::undoKeepsTheUntouchedPixels()
{
    HistoryFixture f;
    f.window.createMap(0, 4000, 4000, false);
    f.draw(0, {0, 0}, {1990, 390}); // 50 x 10
    // A QPointer turns null when its pixel is destroyed, so survivors can be counted later without
    // touching freed items.
    QList<QPointer<Pixel>> earlier;
    for (Pixel *pixel : pixelsOf(f.map(0)))
        earlier.append(pixel);
    QCOMPARE(earlier.size(), 500);

    // Adds 10 columns by 5 rows, 50 pixels, to the 500 already there.
    f.draw(0, {0, 800}, {390, 990});
    QCOMPARE(f.map(0)->pixelBundle()->pixelCount(), 550);
    f.history()->undo();
    f.history()->redo();
    f.history()->undo();
    QCOMPARE(f.map(0)->pixelBundle()->pixelCount(), 500);
    const QList<Pixel *> now = pixelsOf(f.map(0));
    for (int i = 0; i < earlier.size(); ++i)
        QCOMPARE(now.at(i), earlier.at(i).data());

    // Marks 10 columns by 10 rows out of the 50 by 10 block.
    f.deleteInside(0, {0, 0}, {390, 390});
    f.history()->undo();
    int same = 0;
    for (const QPointer<Pixel> &pixel : earlier)
        same += pixel.isNull() ? 0 : 1;
    QCOMPARE(same, 400); // the 100 deleted ones come back as new items
}

void TestUndoHistory::openingAndNewClearTheHistory()
{
    HistoryFixture f;
    f.window.createMap(0, 800, 800, true);
    f.draw(0, {0, 0}, {90, 10});
    QVERIFY(f.history()->canUndo());
    // The very same patch is loaded again, so it is the loading that empties the history and not a
    // difference in content.
    const PatchData patch = f.collection()->patchData();
    f.collection()->loadPatchData(patch);
    QVERIFY(!f.history()->canUndo());
    QVERIFY(!f.history()->canRedo());
    QCOMPARE(f.history()->count(), 0);
    // Loading re-created the map, and that was no step of the user's.
    QVERIFY(f.map(0));
}

// The carried pixels go back where the pick-up found them before the older step is undone,
// and the carry does not continue with the pointer.
void TestUndoHistory::undoInTheMiddleOfACarryEndsIt()
{
    HistoryFixture f;
    f.window.createMap(0, 800, 800, true);
    f.draw(0, {0, 0}, {90, 10});
    f.draw(0, {0, 200}, {90, 210});
    const QByteArray drawn = f.state();
    f.useCommand("CMD_TYPE_MOVE_PIXEL");
    f.rectangle(0, {0, 0}, {90, 10});
    f.map(0)->dispatcher()->mousePress({5, 5});
    // The pointer goes 400 down from where it picked the pixels up, so the first one moves from y
    // 0 to y 400. Without a second press the move is not finished and is no step yet.
    f.map(0)->dispatcher()->hoverMove({5, 405});
    QCOMPARE(pixelsOf(f.map(0)).at(0)->position(), QPointF(0, 400));

    f.history()->undo(); // the second draw
    QCOMPARE(f.map(0)->pixelBundle()->pixelCount(), 3);
    for (Pixel *pixel : pixelsOf(f.map(0))) {
        QCOMPARE(pixel->position().y(), 0.0);
        QVERIFY(!pixel->selected());
        QCOMPARE(pixel->fillColor().alpha(), 255);
    }
    // Were the carry still on, the pixel would follow to 200, 600, the pointer's distance from the
    // pick-up point.
    f.map(0)->dispatcher()->hoverMove({205, 605});
    QCOMPARE(pixelsOf(f.map(0)).at(0)->position(), QPointF(0, 0));
    // Ending the carry must not have recorded a step, since a new step would have dropped the one
    // to redo.
    f.history()->redo();
    QCOMPARE(f.state(), drawn);
}

void TestUndoHistory::noStepForAnEditThatChangedNothing()
{
    HistoryFixture f;
    f.window.createMap(0, 800, 800, true);
    // Creating the map is a step itself, so the history is emptied before counting.
    f.history()->clear();
    // A pixel takes three channels, so one starting at 510 would need 510 to 512, while the last
    // channel is 511.
    f.useManualDraw(1, 510); // no pixel fits below channel 512
    f.rectangle(0, {0, 0}, {90, 10});
    f.deleteInside(0, {400, 400}, {500, 500}); // nothing to delete
    f.move(0, {400, 400}, {500, 500}, {410, 410}, {600, 600}); // nothing selected
    f.dragMap(0, {0, 0});
    QCOMPARE(f.history()->count(), 0);
}

void TestUndoHistory::viewChangesAreNoEdits_data()
{
    QTest::addColumn<Action>("change");
    QTest::newRow("drag") << Action([](HistoryFixture &f) { f.dragMap(0, {70, -20}); });
    QTest::newRow("zoom") << Action([](HistoryFixture &f) {
        QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(f.map(1), &wheel);
    });
    QTest::newRow("fan out") << Action(
            [](HistoryFixture &f) { f.collection()->expandPatchMaps(); });
    QTest::newRow("focus") << Action([](HistoryFixture &f) { f.collection()->focusPatchMap(1); });
}

// Where a layer lies, how large it shows and which one shows are the view: the file does not
// keep them, so changing them makes no step and leaves a saved patch unmodified.
void TestUndoHistory::viewChangesAreNoEdits()
{
    QFETCH(Action, change);

    HistoryFixture f;
    f.window.createMap(0, 800, 800, true);
    f.window.createMap(1, 800, 800, true);
    f.draw(0, {0, 0}, {210, 10});
    f.history()->setClean(); // as a save leaves it
    const int steps = f.history()->count();
    const PatchData patch = f.collection()->patchData();
    QCoreApplication::processEvents(); // the draw's own notice
    QSignalSpy edited(f.collection(), &PatchMapCollection::patchEdited);
    QSignalSpy cleanChanged(f.history(), &PatchHistory::cleanChanged);
    const QString viewBefore = viewOf(f);

    change(f);
    QVERIFY2(viewOf(f) != viewBefore, qPrintable(viewBefore));
    QCoreApplication::processEvents();
    QCOMPARE(f.history()->count(), steps);
    QCOMPARE(f.history()->index(), steps);
    QVERIFY(f.history()->isClean());
    QVERIFY(cleanChanged.isEmpty());
    QVERIFY(edited.isEmpty());
    QCOMPARE(f.collection()->patchData(), patch);
}

// Undo goes past the view: it takes back the draw made before the pan, and the layer stays
// where the pan left it.
void TestUndoHistory::undoAfterAPanTakesBackTheEditBeforeIt()
{
    HistoryFixture f;
    f.window.createMap(0, 800, 800, true);
    f.draw(0, {0, 0}, {210, 10});
    f.draw(0, {0, 80}, {90, 90});
    QCOMPARE(f.map(0)->pixelBundle()->pixelCount(), 9);
    const QPointF before = f.map(0)->position();
    f.dragMap(0, {70, -20});
    const QPointF panned = f.map(0)->position();
    QCOMPARE(panned, before + QPointF(70, -20));

    f.history()->undo();
    QCOMPARE(f.map(0)->pixelBundle()->pixelCount(), 6);
    QCOMPARE(f.map(0)->position(), panned);
    f.history()->redo();
    QCOMPARE(f.map(0)->pixelBundle()->pixelCount(), 9);
    QVERIFY(!f.history()->canRedo());
}

// The test class is declared in this source file, so the output of moc for it is included after
// the class.
ZORPATCH3D_GUI_TEST_MAIN(TestUndoHistory)
#include "tst_undohistory.moc"
