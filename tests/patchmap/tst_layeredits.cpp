// Copy, cut, paste, mirror, turn, array and duplicating a layer, as the keys and pages call
// them: each edit lands where it should with the addresses it should have, in the copied
// pixels' wiring order, and is one step that undo takes back and redo makes again, byte for
// byte. Edits that would put a pixel off the layer or on another pixel, or that the address
// fields cannot address, change nothing and say why.

#include "edit/command.h"
#include "edit/movepixelmanage.h"
#include "edit/pixelmanagedispatch.h"
#include "patchmap/layeredits.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "support/mainwindowfixture.h"
#include "support/mapwindowfixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace {

class EditsFixture
{
public:
    EditsFixture()
    {
        QObject::connect(collection(), &PatchMapCollection::createPatchMap,
                         [this](int z, double width, double height, bool gridOn) {
                             if (!collection()->patchMapExists(z))
                                 window.createMap(z, width, height, gridOn);
                         });
    }

    PatchMapCollection *collection() const { return window.collection(); }
    LayerEdits *edits() const { return collection()->layerEdits(); }
    PatchHistory *history() const { return collection()->history(); }
    PatchMap *map(int z) const { return collection()->findPatchMap(z); }
    Command *command() const { return window.command(); }

    // The address fields ride along under every command, as the command script sends them.
    void use(const QString &type, const QString &method = "ASSIGN_ADDRESS_AUTO",
             const QString &universe = "1", const QString &end = "512",
             const QString &channelsPerUniverse = "512")
    {
        QVariantMap m = MapWindowFixture::drawCommand();
        m["CmdType"] = type;
        m["DrawAssignAddressMethod"] = method;
        m["ManualAssignUniverse"] = universe;
        m["ManualChannelsEndTo"] = end;
        m["ChannelsPerUniverse"] = channelsPerUniverse;
        command()->setCmdVarMap(m);
    }
    void useMove() { use("CMD_TYPE_MOVE_PIXEL"); }
    void useManualMove(int universe, int end = 512)
    {
        use("CMD_TYPE_MOVE_PIXEL", "ASSIGN_ADDRESS_MANUAL", QString::number(universe),
            QString::number(end));
    }

    // A rectangle outline from the cell of a to the cell of b, finished.
    void rectangle(int z, const QPointF &a, const QPointF &b)
    {
        map(z)->dispatcher()->mousePress(a);
        map(z)->dispatcher()->hoverMove(b);
        map(z)->dispatcher()->mousePress(b);
    }
    // Pixels drawn in snake order over the cells from first to last (inclusive).
    void draw(int z, const QPoint &first, const QPoint &last)
    {
        use("CMD_TYPE_DRAW_PIXEL");
        rectangle(z, QPointF(first) * 40 + QPointF(5, 5), QPointF(last) * 40 + QPointF(5, 5));
        useMove();
    }
    // Selects the pixels on the cells from first to last with a move outline.
    void select(int z, const QPoint &first, const QPoint &last)
    {
        useMove();
        rectangle(z, QPointF(first) * 40 + QPointF(1, 1), QPointF(last) * 40 + QPointF(5, 5));
    }
    void dropPaste(int z, const QPoint &cell)
    {
        const QPointF at = QPointF(cell) * 40 + QPointF(10, 10);
        map(z)->dispatcher()->hoverMove(at);
        map(z)->dispatcher()->mousePress(at);
    }

    MapWindowFixture window;
};

// One map's pixels in wiring order: cell, universe and channel of each.
QString describe(PatchMap *map)
{
    if (!map)
        return QStringLiteral("no layer");
    QStringList parts;
    for (const UniversePixels &group : map->pixelBundle()->groups()) {
        for (const Pixel *pixel : group.pixels) {
            const QPoint cell = gridIndex(pixel->position());
            parts << QStringLiteral("%1,%2 U%3/%4")
                             .arg(cell.x())
                             .arg(cell.y())
                             .arg(pixel->address().universe)
                             .arg(pixel->address().channel);
        }
    }
    return parts.join(QStringLiteral("; "));
}

// Every layer as it stands, at rest: size, grid, and each group's pixels in their order with
// position, address, width and colour, and the universe counter. Selection and dimming are
// left out: they are how a gesture shows, not the patch.
QByteArray state(EditsFixture &f)
{
    QByteArray bytes = "counter " + QByteArray::number(f.collection()->currentUniverse()) + '\n';
    for (PatchMap *map : f.collection()->patchMaps()) {
        bytes += "map " + QByteArray::number(map->zIndex()) + ' ' + QByteArray::number(map->width())
                + 'x' + QByteArray::number(map->height()) + (map->gridOn() ? " grid" : "") + '\n';
        for (const UniversePixels &group : map->pixelBundle()->groups()) {
            bytes += " group " + QByteArray::number(group.universe) + " from "
                    + QByteArray::number(group.firstChannel) + '\n';
            for (const Pixel *pixel : group.pixels) {
                const QColor colour = pixel->fillColor();
                bytes += QStringLiteral("  %1,%2 U%3 C%4 w%5 #%6%7%8\n")
                                 .arg(pixel->x())
                                 .arg(pixel->y())
                                 .arg(pixel->address().universe)
                                 .arg(pixel->address().channel)
                                 .arg(pixel->channelsPerPixel())
                                 .arg(colour.red(), 2, 16, QLatin1Char('0'))
                                 .arg(colour.green(), 2, 16, QLatin1Char('0'))
                                 .arg(colour.blue(), 2, 16, QLatin1Char('0'))
                                 .toLatin1();
            }
        }
    }
    return bytes;
}

using Action = std::function<void(EditsFixture &)>;
using Edit = std::function<bool(EditsFixture &)>;

// Two layers of 10 x 8 cells; layer 0 holds 3 x 2 pixels in snake order from the cell given,
// universe 0 channels 0 .. 15: the top row left to right, the bottom row right to left.
Action block(const QPoint &corner)
{
    return [corner](EditsFixture &f) {
        f.window.createMap(0, 400, 320, true);
        f.window.createMap(1, 400, 320, true);
        f.draw(0, corner, corner + QPoint(2, 1));
    };
}

} // namespace

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Edit)

class TestLayerEdits : public QObject
{
    Q_OBJECT
private slots:
    void editLandsAndUndoesExactly_data();
    void editLandsAndUndoesExactly();
    void refusedEditChangesNothing_data();
    void refusedEditChangesNothing();
    void pasteFollowsThePointerAndEscapeGivesItUp();
    void cutThenPasteOnAnotherLayerMovesThePixels();
    void undoWhilePastingEndsThePaste();
};

void TestLayerEdits::editLandsAndUndoesExactly_data()
{
    QTest::addColumn<Action>("setup");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("layer");
    QTest::addColumn<QString>("expected");

    const Action atOrigin = block({0, 0});
    const Action inTheMiddle = block({2, 2});
    const auto selectAll = [](const QPoint &corner) {
        return [corner](EditsFixture &f) {
            f.select(0, corner, corner + QPoint(2, 1));
        };
    };

    // The drawn block for reference: 0,0 U0/0; 1,0 U0/3; 2,0 U0/6; 2,1 U0/9; 1,1 U0/12; 0,1 U0/15
    QTest::newRow("paste on the same layer, auto: the counter's universe goes on")
            << atOrigin << Edit([selectAll](EditsFixture &f) {
                   selectAll({0, 0})(f);
                   if (!f.edits()->copy(0) || !f.edits()->paste(0))
                       return false;
                   f.dropPaste(0, {5, 3});
                   return true;
               })
            << 0
            << "0,0 U0/0; 1,0 U0/3; 2,0 U0/6; 2,1 U0/9; 1,1 U0/12; 0,1 U0/15; "
               "5,3 U0/18; 6,3 U0/21; 7,3 U0/24; 7,4 U0/27; 6,4 U0/30; 5,4 U0/33";
    QTest::newRow("paste on another layer, manual: the page's universe from its first channel")
            << atOrigin << Edit([selectAll](EditsFixture &f) {
                   selectAll({0, 0})(f);
                   if (!f.edits()->copy(0))
                       return false;
                   f.useManualMove(5);
                   if (!f.edits()->paste(1))
                       return false;
                   f.dropPaste(1, {1, 1});
                   return true;
               })
            << 1 << "1,1 U5/0; 2,1 U5/3; 3,1 U5/6; 3,2 U5/9; 2,2 U5/12; 1,2 U5/15";
    QTest::newRow("paste of part of a string keeps its order")
            << atOrigin << Edit([](EditsFixture &f) {
                   f.select(0, {1, 0}, {2, 1}); // channels 3, 6, 9, 12
                   if (!f.edits()->copy(0) || !f.edits()->paste(1))
                       return false;
                   f.dropPaste(1, {0, 0});
                   return true;
               })
            << 1 << "0,0 U1/0; 1,0 U1/3; 1,1 U1/6; 0,1 U1/9";
    QTest::newRow("cut: the rest of the universe is renumbered")
            << atOrigin << Edit([](EditsFixture &f) {
                   f.select(0, {2, 0}, {2, 1});
                   return f.edits()->cut(0) && f.edits()->clipboardPixels() == 2;
               })
            << 0 << "0,0 U0/0; 1,0 U0/3; 1,1 U0/6; 0,1 U0/9";
    QTest::newRow("mirror left-right: the string runs mirrored, addresses stay")
            << atOrigin << Edit([selectAll](EditsFixture &f) {
                   selectAll({0, 0})(f);
                   return f.edits()->mirror(0, true);
               })
            << 0 << "2,0 U0/0; 1,0 U0/3; 0,0 U0/6; 0,1 U0/9; 1,1 U0/12; 2,1 U0/15";
    QTest::newRow("mirror top-bottom") << atOrigin << Edit([selectAll](EditsFixture &f) {
        selectAll({0, 0})(f);
        return f.edits()->mirror(0, false);
    }) << 0 << "0,1 U0/0; 1,1 U0/3; 2,1 U0/6; 2,0 U0/9; 1,0 U0/12; 0,0 U0/15";
    // A 3 x 2 box turned is 2 x 3 about the same centre, which lies between cells: clockwise
    // the box goes half a cell up and left, to columns 2-3 and rows 1-3.
    QTest::newRow("rotate clockwise: top row becomes the right column")
            << inTheMiddle << Edit([selectAll](EditsFixture &f) {
                   selectAll({2, 2})(f);
                   return f.edits()->rotate(0, true);
               })
            << 0 << "3,1 U0/0; 3,2 U0/3; 3,3 U0/6; 2,3 U0/9; 2,2 U0/12; 2,1 U0/15";
    QTest::newRow("rotate counter-clockwise: top row becomes the left column")
            << inTheMiddle << Edit([selectAll](EditsFixture &f) {
                   selectAll({2, 2})(f);
                   return f.edits()->rotate(0, false);
               })
            << 0 << "3,4 U0/0; 3,3 U0/3; 3,2 U0/6; 4,2 U0/9; 4,3 U0/12; 4,4 U0/15";
    QTest::newRow("rotate clockwise then back puts every pixel where it was")
            << inTheMiddle << Edit([selectAll](EditsFixture &f) {
                   selectAll({2, 2})(f);
                   return f.edits()->rotate(0, true) && f.edits()->rotate(0, false);
               })
            << 0 << "2,2 U0/0; 3,2 U0/3; 4,2 U0/6; 4,3 U0/9; 3,3 U0/12; 2,3 U0/15";
    QTest::newRow("array of two copies, auto: copy after copy in wiring order")
            << atOrigin << Edit([selectAll](EditsFixture &f) {
                   selectAll({0, 0})(f);
                   return f.edits()->makeArray(0, 2, 3, 2);
               })
            << 0
            << "0,0 U0/0; 1,0 U0/3; 2,0 U0/6; 2,1 U0/9; 1,1 U0/12; 0,1 U0/15; "
               "3,2 U0/18; 4,2 U0/21; 5,2 U0/24; 5,3 U0/27; 4,3 U0/30; 3,3 U0/33; "
               "6,4 U0/36; 7,4 U0/39; 8,4 U0/42; 8,5 U0/45; 7,5 U0/48; 6,5 U0/51";
    QTest::newRow("array, manual, backwards")
            << inTheMiddle << Edit([selectAll](EditsFixture &f) {
                   selectAll({2, 2})(f);
                   f.useManualMove(7);
                   return f.edits()->makeArray(0, 1, 0, -2);
               })
            << 0
            << "2,2 U0/0; 3,2 U0/3; 4,2 U0/6; 4,3 U0/9; 3,3 U0/12; 2,3 U0/15; "
               "2,0 U7/0; 3,0 U7/3; 4,0 U7/6; 4,1 U7/9; 3,1 U7/12; 2,1 U7/15";
    // Layer 1 is taken: the copy goes to 2, and universe 0 is layer 0's, so auto opens 1.
    QTest::newRow("duplicate layer, auto: lowest free z, fresh universe")
            << atOrigin << Edit([](EditsFixture &f) { return f.edits()->duplicateLayer(0); }) << 2
            << "0,0 U1/0; 1,0 U1/3; 2,0 U1/6; 2,1 U1/9; 1,1 U1/12; 0,1 U1/15";
    QTest::newRow("duplicate layer, manual") << atOrigin << Edit([](EditsFixture &f) {
        f.useManualMove(9);
        return f.edits()->duplicateLayer(0);
    }) << 2 << "0,0 U9/0; 1,0 U9/3; 2,0 U9/6; 2,1 U9/9; 1,1 U9/12; 0,1 U9/15";
}

void TestLayerEdits::editLandsAndUndoesExactly()
{
    QFETCH(Action, setup);
    QFETCH(Edit, edit);
    QFETCH(int, layer);
    QFETCH(QString, expected);

    EditsFixture f;
    setup(f);
    const QByteArray before = state(f);
    const int steps = f.history()->count();
    QSignalSpy reports(f.command(), &Command::editReported);

    QVERIFY(edit(f));
    QCOMPARE(describe(f.map(layer)), expected);
    QVERIFY(!reports.isEmpty());
    QCOMPARE(reports.last().at(1).toBool(), false);
    QVERIFY(!reports.last().at(0).toString().isEmpty());
    // Rotating there and back is two steps; every other edit is one.
    const int made = f.history()->count() - steps;
    QVERIFY2(made == 1
                     || QTest::currentDataTag()
                             == QLatin1String(
                                     "rotate clockwise then back puts every pixel where it was"),
             qPrintable(QString::number(made)));

    // The edit may leave its selection: undo settles the map first, so compare at rest.
    PixelEdits::settle(*f.map(0)->pixelBundle());
    const QByteArray after = state(f);
    QVERIFY(after != before || made == 2);
    for (int i = 0; i < made; ++i)
        f.history()->undo();
    QCOMPARE(state(f), before);
    for (int i = 0; i < made; ++i)
        f.history()->redo();
    QCOMPARE(state(f), after);
    QCOMPARE(describe(f.map(layer)), expected);
    for (int i = 0; i < made; ++i)
        f.history()->undo();
    QCOMPARE(state(f), before);
}

void TestLayerEdits::refusedEditChangesNothing_data()
{
    QTest::addColumn<Action>("setup");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("reason");

    const Action atOrigin = block({0, 0});
    const auto selectAll = [](EditsFixture &f) {
        f.select(0, {0, 0}, {2, 1});
    };
    const auto pasteAt = [selectAll](int layer, const QPoint &cell) {
        return Edit([=](EditsFixture &f) {
            selectAll(f);
            if (!f.edits()->copy(0) || !f.edits()->paste(layer))
                return true;
            f.dropPaste(layer, cell);
            // Still carried, waiting for a place where it fits.
            return !f.map(layer)->dispatcher()->moveManager()->isPasting();
        });
    };

    QTest::newRow("paste onto an occupied cell") << atOrigin << pasteAt(0, {2, 1}) << "hold";
    QTest::newRow("paste off the layer's right edge") << atOrigin << pasteAt(1, {8, 0}) << "leave";
    QTest::newRow("paste off the layer's bottom edge") << atOrigin << pasteAt(1, {0, 7}) << "leave";
    QTest::newRow("paste that the manual channels cannot hold")
            << atOrigin << Edit([selectAll](EditsFixture &f) {
                   selectAll(f);
                   f.edits()->copy(0);
                   f.useManualMove(4, 8); // room for three pixels, not six
                   f.edits()->paste(1);
                   f.dropPaste(1, {0, 0});
                   return false;
               })
            << "3 of the 6";
    QTest::newRow("paste with a broken address field")
            << atOrigin << Edit([selectAll](EditsFixture &f) {
                   selectAll(f);
                   f.edits()->copy(0);
                   f.use("CMD_TYPE_MOVE_PIXEL", "ASSIGN_ADDRESS_AUTO", "1", "512", "many");
                   f.edits()->paste(1);
                   f.dropPaste(1, {0, 0});
                   return false;
               })
            << "Channels";
    QTest::newRow("paste with an empty clipboard")
            << atOrigin << Edit([](EditsFixture &f) { return f.edits()->paste(1); }) << "copy";
    QTest::newRow("copy with nothing selected")
            << atOrigin << Edit([](EditsFixture &f) { return f.edits()->copy(0); }) << "select";
    QTest::newRow("array onto its own pixels") << atOrigin << Edit([selectAll](EditsFixture &f) {
        selectAll(f);
        return f.edits()->makeArray(0, 3, 1, 0);
    }) << "hold";
    QTest::newRow("array off the layer") << atOrigin << Edit([selectAll](EditsFixture &f) {
        selectAll(f);
        return f.edits()->makeArray(0, 3, 3, 0); // the third copy needs column 11
    }) << "leave";
    QTest::newRow("array without an offset") << atOrigin << Edit([selectAll](EditsFixture &f) {
        selectAll(f);
        return f.edits()->makeArray(0, 2, 0, 0);
    }) << "offset";
    QTest::newRow("mirror onto a pixel outside the selection")
            << atOrigin << Edit([](EditsFixture &f) {
                   // Two corners of the block: the other corner on top, 2,0, is not selected.
                   f.useMove();
                   QList<Pixel *> corners;
                   for (Pixel *pixel : f.map(0)->pixelBundle()->groups().first().pixels) {
                       const QPoint cell = gridIndex(pixel->position());
                       if (cell == QPoint(0, 0) || cell == QPoint(2, 1))
                           corners << pixel;
                   }
                   f.map(0)->dispatcher()->adoptSelection(corners);
                   return f.edits()->mirror(0, true);
               })
            << "hold";
    QTest::newRow("rotate off the layer's top edge")
            << atOrigin << Edit([selectAll](EditsFixture &f) {
                   selectAll(f);
                   return f.edits()->rotate(0, true);
               })
            << "leave";
    QTest::newRow("duplicate of no layer")
            << atOrigin << Edit([](EditsFixture &f) { return f.edits()->duplicateLayer(7); })
            << "layer";
    QTest::newRow("duplicate that the manual channels cannot hold")
            << atOrigin << Edit([](EditsFixture &f) {
                   f.useManualMove(4, 8);
                   return f.edits()->duplicateLayer(0);
               })
            << "3 of the 6";
}

void TestLayerEdits::refusedEditChangesNothing()
{
    QFETCH(Action, setup);
    QFETCH(Edit, edit);
    QFETCH(QString, reason);

    EditsFixture f;
    setup(f);
    const QByteArray before = state(f);
    const int steps = f.history()->count();
    const int layers = f.collection()->patchMapCount();
    QSignalSpy reports(f.command(), &Command::editReported);

    QVERIFY(!edit(f));
    PixelEdits::settle(*f.map(0)->pixelBundle());
    QCOMPARE(state(f), before);
    QCOMPARE(f.history()->count(), steps);
    QCOMPARE(f.collection()->patchMapCount(), layers);
    QVERIFY(!reports.isEmpty());
    QCOMPARE(reports.last().at(1).toBool(), true);
    const QString message = reports.last().at(0).toString();
    QVERIFY2(message.contains(reason), qPrintable(message));
}

// While pasting, the trace outlines the cells under the pointer and crosses those that keep
// the paste from dropping; Escape gives the paste up without a pixel or a step.
void TestLayerEdits::pasteFollowsThePointerAndEscapeGivesItUp()
{
    EditsFixture f;
    block({0, 0})(f);
    f.select(0, {0, 0}, {2, 1});
    QVERIFY(f.edits()->copy(0));
    QVERIFY(f.edits()->paste(0));
    MovePixelManage *manager = f.map(0)->dispatcher()->moveManager();
    QCOMPARE(manager->stage(), PixelManage::Stage::PasteBlocked); // starts over the original

    f.map(0)->dispatcher()->hoverMove(QPointF(170, 130));
    QCOMPARE(manager->stage(), PixelManage::Stage::Pasting);
    const QRectF traced = f.map(0)->dispatcher()->visibleTrace().boundingRect();
    QCOMPARE(traced, QRectF(160, 120, 120, 80));
    QVERIFY(manager->blockedPasteCells().isEmpty());

    f.map(0)->dispatcher()->hoverMove(QPointF(90, 50)); // cell 2,1 holds a pixel
    QCOMPARE(manager->stage(), PixelManage::Stage::PasteBlocked);
    QCOMPARE(manager->blockedPasteCells().boundingRect(), QRectF(80, 40, 40, 40));

    const int steps = f.history()->count();
    f.map(0)->onCmdAction(Command::CMD_ACTION_CANCEL);
    QVERIFY(!manager->isPasting());
    QCOMPARE(f.map(0)->pixelBundle()->pixelCount(), 6);
    QCOMPARE(f.history()->count(), steps);
    QVERIFY(f.map(0)->dispatcher()->visibleTrace().isEmpty());
}

// The user's way of moving pixels between layers: cut here, paste there, two steps.
void TestLayerEdits::cutThenPasteOnAnotherLayerMovesThePixels()
{
    EditsFixture f;
    block({0, 0})(f);
    const QByteArray before = state(f);
    f.select(0, {0, 0}, {2, 1});
    QVERIFY(f.edits()->cut(0));
    QCOMPARE(f.map(0)->pixelBundle()->pixelCount(), 0);
    QVERIFY(f.edits()->paste(1));
    f.dropPaste(1, {0, 0});
    // Universe 0 is free again, so auto addressing, still on it, fills it on layer 1.
    QCOMPARE(describe(f.map(1)), "0,0 U0/0; 1,0 U0/3; 2,0 U0/6; 2,1 U0/9; 1,1 U0/12; 0,1 U0/15");
    f.history()->undo();
    f.history()->undo();
    QCOMPARE(state(f), before);
}

void TestLayerEdits::undoWhilePastingEndsThePaste()
{
    EditsFixture f;
    block({0, 0})(f);
    f.select(0, {0, 0}, {2, 1});
    QVERIFY(f.edits()->copy(0));
    QVERIFY(f.edits()->paste(1));
    f.history()->undo(); // takes the draw back
    QVERIFY(!f.map(1)->dispatcher()->moveManager()->isPasting());
    QCOMPARE(f.map(0)->pixelBundle()->pixelCount(), 0);
    QCOMPARE(f.map(1)->pixelBundle()->pixelCount(), 0);
    // The clipboard outlives the pixels it was copied from.
    QCOMPARE(f.edits()->clipboardPixels(), 6);
}

ZORPATCH3D_GUI_TEST_MAIN(TestLayerEdits)
#include "tst_layeredits.moc"
