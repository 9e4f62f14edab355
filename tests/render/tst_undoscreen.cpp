// Undo and redo as the user sees them in the real window: drawn pixels go from
// the screen on Ctrl+Z and come back on Ctrl+Y, and the tool-bar buttons grey out when there
// is nothing to take back or make again.

#include "support/mainwindowfixture.h"

#include "app/centerdata.h"
#include "edit/command.h"
#include "edit/operate.h"
#include "edit/pixelmanagedispatch.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixelbundle.h"
#include "support/drawnframe.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

class TestUndoScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void drawnPixelsLeaveAndComeBack();

private:
    static QImage frame(QQuickWindow *window) { return drawnFrame(window); }
    static bool near(const QColor &actual, const QColor &expected, int tolerance = 8)
    {
        return qAbs(actual.red() - expected.red()) <= tolerance
                && qAbs(actual.green() - expected.green()) <= tolerance
                && qAbs(actual.blue() - expected.blue()) <= tolerance;
    }
    // The brightest point of a tool-bar button's picture: its near-white strokes, which a
    // greyed button shows faded into the bar.
    static int brightness(const QImage &image, QQuickItem *button)
    {
        const QPoint centre = button->mapToScene(QPointF(button->width() / 2, 14)).toPoint();
        int brightest = 0;
        for (int dy = -9; dy <= 9; ++dy)
            for (int dx = -9; dx <= 9; ++dx)
                brightest = qMax(brightest, image.pixelColor(centre + QPoint(dx, dy)).lightness());
        return brightest;
    }
};

void TestUndoScreen::initTestCase()
{
    MainWindowFixture probe;
    QVERIFY(probe.isReady());
    if (probe.window()->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL)
        QSKIP("needs the OpenGL scene graph (run under an X display with Mesa)");
}

void TestUndoScreen::drawnPixelsLeaveAndComeBack()
{
    MainWindowFixture f;
    QVERIFY(f.isReady());
    QQuickWindow *window = f.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Wide enough that the command group of the edit mode leaves the buttons at the right free.
    window->resize(1500, 800);
    auto *center = qobject_cast<CenterData *>(f.centerData());
    f.evaluate(f.item("n_patchArea"), QStringLiteral("createPatchMap(0, 400, 200, false)"));
    PatchMap *map = center->patchMapCollection()->findPatchMap(0);
    QVERIFY(map);
    map->setPosition(QPointF(60, 60));
    QQuickItem *undo = f.item("n_undo");
    QQuickItem *redo = f.item("n_redo");

    // The outline goes to the map's managers directly; the undo and redo that follow are
    // real key presses in the window.
    f.setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
    map->dispatcher()->mousePress(QPointF(5, 5));
    map->dispatcher()->hoverMove(QPointF(125, 85));
    map->dispatcher()->mousePress(QPointF(125, 85));
    QCOMPARE(map->pixelBundle()->pixelCount(), 12);
    const QPoint onPixel = map->mapToScene(QPointF(1.5, 20.5)).toPoint();
    const QColor background(5, 0, 0);
    const QColor midnightBlue(QStringLiteral("midnightblue"));

    QImage image = frame(window);
    QVERIFY(near(image.pixelColor(onPixel), midnightBlue));
    const int enabledUndo = brightness(image, undo);
    const int disabledRedo = brightness(image, redo);
    QVERIFY2(enabledUndo > disabledRedo + 30,
             qPrintable(QStringLiteral("undo %1, redo %2").arg(enabledUndo).arg(disabledRedo)));

    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(map->pixelBundle()->pixelCount(), 0);
    image = frame(window);
    QVERIFY(near(image.pixelColor(onPixel), background));
    QVERIFY(brightness(image, redo) > disabledRedo + 30);

    QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(map->pixelBundle()->pixelCount() > 0);
    image = frame(window);
    QVERIFY(near(image.pixelColor(onPixel), midnightBlue));
}

ZORPATCH3D_GUI_TEST_MAIN(TestUndoScreen)
#include "tst_undoscreen.moc"
