#include "edit/command.h"
#include "edit/pixelmanagedispatch.h"
#include "patchmap/patchmap.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "support/mapwindowfixture.h"

#include <QKeyEvent>
#include <QPointer>
#include <QtTest>

#include <cmath>

namespace {

// One registered map in a window, with input sent straight to its dispatcher in map units.
class ManagerFixture
{
public:
    ManagerFixture() : map(window.createMap(0, 800, 800, true)) { }

    void use(const QVariantMap &command) { window.command()->setCmdVarMap(command); }
    void press(const QPointF &pos) { map->dispatcher()->mousePress(pos); }
    void hover(const QPointF &pos) { map->dispatcher()->hoverMove(pos); }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        // The keys the map turns into actions go both ways, as the map sends them.
        if (key == Qt::Key_Escape)
            map->dispatcher()->onCmdAction(Command::CMD_ACTION_CANCEL);
        else if (key == Qt::Key_Backspace)
            map->dispatcher()->onCmdAction(Command::CMD_ACTION_OOPS);
        else if (key == Qt::Key_Enter)
            map->dispatcher()->onCmdAction(Command::CMD_ACTION_DONE);
        map->dispatcher()->keyPress(&event);
    }
    // A finished rectangle outline from the cell of a to the cell of b.
    void rectangle(const QPointF &a, const QPointF &b)
    {
        press(a);
        hover(b);
        press(b);
    }
    QList<Pixel *> pixels() const
    {
        QList<Pixel *> all;
        for (const UniversePixels &group : map->pixelBundle()->groups())
            all += group.pixels;
        return all;
    }
    static QVariantMap command(const QString &type, const QString &shape = "RECT")
    {
        return {{"CmdType", type}, {"OperateShape", shape}};
    }

    MapWindowFixture window;
    PatchMap *map;
};

// The fill colour keeps 16-bit components, so 0.5 comes back as 32768 / 65535.
double alphaOf(Pixel *pixel)
{
    return std::round(pixel->fillColor().alphaF() * 100) / 100;
}

} // namespace

class TestPixelManagers : public QObject
{
    Q_OBJECT
private slots:
    void drawTurnsHoverOnThenCreatesPixels();
    void finishingAnIdleOutlineDrawsNothingTwice();
    void backspaceTakesBackOnlyThePolygonsLastCorner();
    void noCommandRoutesNothing();
    void halfDrawnShapeSurvivesACommandSwitch();
    void moveCarriesTheSelectionCellByCell();
    void moveOutlineAroundNothingRestoresOpacity();
    void moveIgnoresPointerWhileSelected();
    void deleteRemovesTheSelectionAndRenumbers();
    void deleteIgnoresOtherKeysAndEmptySelections();
    void pixelsDeletedElsewhereAreNotCarried();
};

void TestPixelManagers::drawTurnsHoverOnThenCreatesPixels()
{
    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.press({45, 85});
    QVERIFY(f.map->acceptHoverEvents());
    QVERIFY(f.pixels().isEmpty());
    f.hover({130, 90});
    QVERIFY(!f.map->dispatcher()->visibleTrace().isEmpty());
    f.press({130, 90});
    QVERIFY(!f.map->acceptHoverEvents());
    QVERIFY(f.map->dispatcher()->visibleTrace().isEmpty());

    const QList<Pixel *> pixels = f.pixels();
    QCOMPARE(pixels.size(), 3);
    QCOMPARE(pixels.at(0)->position(), QPointF(40, 80));
    QCOMPARE(pixels.at(2)->position(), QPointF(120, 80));
    QCOMPARE(pixels.at(2)->address().channel, 6);
}

void TestPixelManagers::finishingAnIdleOutlineDrawsNothingTwice()
{
    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.rectangle({0, 0}, {50, 10});
    QCOMPARE(f.pixels().size(), 2);
    f.key(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(f.pixels().size(), 2);

    f.use(ManagerFixture::command("CMD_TYPE_MOVE_PIXEL"));
    f.rectangle({0, 0}, {10, 10});
    // Done with an idle move outline must not select its pixels again mid-carry.
    f.press({10, 10});
    QMetaObject::invokeMethod(f.window.parameter(), "cmdAction",
                              Q_ARG(int, int(Command::CMD_ACTION_DONE)));
    f.hover({90, 10});
    QCOMPARE(f.pixels().at(0)->position(), QPointF(80, 0));
}

void TestPixelManagers::backspaceTakesBackOnlyThePolygonsLastCorner()
{
    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand("POLYGON"));
    f.press({0, 0});
    f.press({200, 0});
    f.press({200, 200});
    f.key(Qt::Key_Backspace);
    QVERIFY(f.map->acceptHoverEvents());
    // Back to two corners; finishing on a new third corner fills that triangle only.
    f.press({0, 200});
    f.key(Qt::Key_Enter, Qt::KeypadModifier);
    const QList<Pixel *> pixels = f.pixels();
    QVERIFY(!pixels.isEmpty());
    for (Pixel *pixel : pixels)
        QVERIFY2(pixel->x() <= 200 - pixel->y(), "a pixel of the taken-back corner's triangle");
}

void TestPixelManagers::noCommandRoutesNothing()
{
    ManagerFixture f;
    f.use({{"CmdType", "CMD_TYPE_NONE"}, {"OperateShape", "RECT"}});
    f.rectangle({0, 0}, {100, 100});
    f.key(Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!f.map->acceptHoverEvents());
    QVERIFY(f.pixels().isEmpty());
}

void TestPixelManagers::halfDrawnShapeSurvivesACommandSwitch()
{
    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.press({0, 0});
    f.hover({90, 10});
    f.use(ManagerFixture::command("CMD_TYPE_MOVE_PIXEL"));
    f.press({300, 300}); // starts a move outline of its own
    f.use(MapWindowFixture::drawCommand());
    f.press({90, 10});
    QCOMPARE(f.pixels().size(), 3);
}

void TestPixelManagers::moveCarriesTheSelectionCellByCell()
{
    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.rectangle({0, 0}, {50, 10}); // (0, 0) and (40, 0)
    f.rectangle({400, 400}, {410, 410}); // stays put
    f.use(ManagerFixture::command("CMD_TYPE_MOVE_PIXEL"));

    f.press({-5, -5});
    QVERIFY(f.map->acceptHoverEvents());
    for (Pixel *pixel : f.pixels())
        QCOMPARE(alphaOf(pixel), 0.5);
    f.hover({85, 30});
    f.press({85, 30});
    const QList<Pixel *> pixels = f.pixels();
    QVERIFY(pixels.at(0)->selected());
    QVERIFY(pixels.at(1)->selected());
    QVERIFY(!pixels.at(2)->selected());

    f.press({45, 85}); // grab point (40, 80)
    f.hover({70, 110}); // still the same cell
    QCOMPARE(pixels.at(0)->position(), QPointF(0, 0));
    f.hover({130, 170}); // (120, 160)
    QCOMPARE(pixels.at(0)->position(), QPointF(80, 80));
    QCOMPARE(pixels.at(1)->position(), QPointF(120, 80));
    QCOMPARE(pixels.at(2)->position(), QPointF(400, 400));
    QCOMPARE(pixels.at(0)->address().channel, 0);

    f.press({130, 170}); // drop
    QVERIFY(!f.map->acceptHoverEvents());
    for (Pixel *pixel : pixels) {
        QVERIFY(!pixel->selected());
        QCOMPARE(alphaOf(pixel), 1.0);
    }
}

void TestPixelManagers::moveOutlineAroundNothingRestoresOpacity()
{
    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.rectangle({0, 0}, {10, 10});
    f.use(ManagerFixture::command("CMD_TYPE_MOVE_PIXEL"));
    f.rectangle({300, 300}, {350, 350});
    QCOMPARE(alphaOf(f.pixels().at(0)), 1.0);
    // Still selecting: the next click starts a new outline instead of grabbing.
    f.press({0, 0});
    QVERIFY(f.map->acceptHoverEvents());
    QCOMPARE(alphaOf(f.pixels().at(0)), 0.5);
}

void TestPixelManagers::moveIgnoresPointerWhileSelected()
{
    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.rectangle({0, 0}, {10, 10});
    f.use(ManagerFixture::command("CMD_TYPE_MOVE_PIXEL"));
    f.rectangle({0, 0}, {10, 10});
    f.hover({200, 200});
    f.hover({400, 400});
    QCOMPARE(f.pixels().at(0)->position(), QPointF(0, 0));
    QVERIFY(f.map->acceptHoverEvents());
}

void TestPixelManagers::deleteRemovesTheSelectionAndRenumbers()
{
    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.rectangle({0, 0}, {210, 10}); // six pixels, channels 0 .. 15
    f.use(ManagerFixture::command("CMD_TYPE_DELETE_PIXEL"));
    f.rectangle({40, 0}, {130, 10}); // the 2nd, 3rd and 4th
    QList<QPointer<Pixel>> before;
    for (Pixel *pixel : f.pixels())
        before.append(pixel);

    f.press({500, 500}); // ignored while a deletion is pending
    f.key(Qt::Key_Delete);
    QVERIFY(before.at(1).isNull() && before.at(2).isNull() && before.at(3).isNull());
    const QList<Pixel *> rest = f.pixels();
    QCOMPARE(rest.size(), 3);
    QCOMPARE(rest.at(0)->address().channel, 0);
    QCOMPARE(rest.at(1)->address().channel, 3);
    QCOMPARE(rest.at(2)->address().channel, 6);
    QCOMPARE(rest.at(1)->position(), QPointF(160, 0));
    for (Pixel *pixel : rest)
        QCOMPARE(alphaOf(pixel), 1.0);

    f.key(Qt::Key_Delete);
    QCOMPARE(f.pixels().size(), 3);
}

void TestPixelManagers::deleteIgnoresOtherKeysAndEmptySelections()
{
    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.rectangle({0, 0}, {90, 10});
    f.use(ManagerFixture::command("CMD_TYPE_DELETE_PIXEL"));
    f.key(Qt::Key_Delete);
    QCOMPARE(f.pixels().size(), 3);
    f.rectangle({0, 0}, {10, 10});
    f.key(Qt::Key_Backspace);
    f.key(Qt::Key_Escape);
    f.key(Qt::Key_Return);
    QCOMPARE(f.pixels().size(), 3);
    QVERIFY(f.pixels().at(0)->selected());
}

void TestPixelManagers::pixelsDeletedElsewhereAreNotCarried()
{
    ManagerFixture f;
    f.use(MapWindowFixture::drawCommand());
    f.rectangle({0, 0}, {50, 10});
    f.use(ManagerFixture::command("CMD_TYPE_MOVE_PIXEL"));
    f.rectangle({0, 0}, {50, 10}); // both selected for moving
    f.use(ManagerFixture::command("CMD_TYPE_DELETE_PIXEL"));
    f.rectangle({0, 0}, {10, 10});
    f.key(Qt::Key_Delete); // the first one goes

    f.use(ManagerFixture::command("CMD_TYPE_MOVE_PIXEL"));
    f.press({0, 0});
    f.hover({80, 0});
    const QList<Pixel *> rest = f.pixels();
    QCOMPARE(rest.size(), 1);
    QCOMPARE(rest.at(0)->position(), QPointF(120, 0));
}

QTEST_MAIN(TestPixelManagers)
#include "tst_pixelmanagers.moc"
