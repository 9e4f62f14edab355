// In the real window, dragging a layer with the middle button, zooming it with the wheel,
// fanning the layers out and focusing one change the view only: a saved patch stays
// unmodified, the title gets no "*", the history no step, and Ctrl+Z after them takes back the
// last real edit.

#include "support/mainwindowfixture.h"

#include "app/centerdata.h"
#include "edit/command.h"
#include "edit/operate.h"
#include "edit/pixelmanagedispatch.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixelbundle.h"
#include "support/mapwindowfixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using Change = std::function<void(MainWindowFixture &, PatchMap *)>;
// QTest keeps table cells in QVariant, so addColumn<Change> and QFETCH compile only for a declared
// metatype.
Q_DECLARE_METATYPE(Change)

namespace {

// Packs z index, position, scale and visibility of the collection's maps into one string, such as
// "0:40,40 x1 shown; ", so a plain string comparison notices a change in any of them.
QString viewOf(PatchMapCollection *collection)
{
    QString text;
    for (PatchMap *m : collection->patchMaps()) {
        text += QStringLiteral("%1:%2,%3 x%4 %5; ")
                        .arg(m->zIndex())
                        .arg(m->x())
                        .arg(m->y())
                        .arg(m->scale())
                        .arg(m->isVisible() ? "shown" : "hidden");
    }
    return text;
}

// The result is false when the settings panel does not open or the fan-out button is not found, so
// callers check it before they click.
bool openZAxisPage(MainWindowFixture &f)
{
    f.click(f.item("n_opModeZEdit"));
    return f.openSettingPanel() && f.item("n_multiButton");
}

} // namespace

class TestLayerViewInWindow : public QObject
{
    Q_OBJECT
private slots:
    void viewChangeLeavesTheSavedPatchUnmodified_data();
    void viewChangeLeavesTheSavedPatchUnmodified();
};

void TestLayerViewInWindow::viewChangeLeavesTheSavedPatchUnmodified_data()
{
    QTest::addColumn<Change>("change");

    QTest::newRow("middle-button drag") << Change([](MainWindowFixture &f, PatchMap *map) {
        const QPoint from = MapWindowFixture::windowPoint(map, {300, 150});
        QTest::mousePress(f.window(), Qt::MiddleButton, Qt::NoModifier, from);
        QTest::mouseMove(f.window(), from + QPoint(40, 20));
        QTest::mouseMove(f.window(), from + QPoint(90, 60));
        QTest::mouseRelease(f.window(), Qt::MiddleButton, Qt::NoModifier, from + QPoint(90, 60));
    });
    QTest::newRow("wheel zoom") << Change([](MainWindowFixture &f, PatchMap *map) {
        const QPointF at = map->mapToScene({300, 150});
        for (int notch = 0; notch < 3; ++notch) {
            // The event is built by hand and sent to the window, not to the map, so it takes the
            // window's own delivery path. An angle delta of 120 is one wheel notch.
            QWheelEvent wheel(at, f.window()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(f.window(), &wheel);
        }
    });
    QTest::newRow("fan out") << Change([](MainWindowFixture &f, PatchMap *) {
        // A failed QVERIFY in here returns from the lambda only; the test function that called it
        // carries on.
        QVERIFY(openZAxisPage(f));
        f.click(f.item("n_multiButton"));
    });
    QTest::newRow("focus a layer") << Change([](MainWindowFixture &f, PatchMap *) {
        QVERIFY(openZAxisPage(f));
        f.click(f.listDelegate("n_patchMapListView", "n_patchMapRow_1"));
    });
}

void TestLayerViewInWindow::viewChangeLeavesTheSavedPatchUnmodified()
{
    QFETCH(Change, change);

    MainWindowFixture f;
    QVERIFY(f.isReady());
    QQuickWindow *window = f.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->resize(1500, 900);
    auto *center = qobject_cast<CenterData *>(f.centerData());
    PatchMapCollection *collection = center->patchMapCollection();
    f.evaluate(f.item("n_patchArea"), QStringLiteral("createPatchMap(1, 400, 200, false)"));
    f.evaluate(f.item("n_patchArea"), QStringLiteral("createPatchMap(0, 600, 400, false)"));
    PatchMap *map = collection->findPatchMap(0);
    QVERIFY(map && collection->findPatchMap(1));
    map->setPosition(QPointF(40, 40));
    f.setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
    // Press, hover, press draws one rectangle. With 40-unit cells, (5, 5) to (125, 85) touches
    // columns 0 to 3 and rows 0 to 2, which gives the 12 pixels checked below.
    map->dispatcher()->mousePress(QPointF(5, 5));
    map->dispatcher()->hoverMove(QPointF(125, 85));
    map->dispatcher()->mousePress(QPointF(125, 85));
    QCOMPARE(map->pixelBundle()->pixelCount(), 12);

    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("view.zorpatch"));
    // QVERIFY here proves just that the slot was found and called. Whether the save took effect is
    // seen from the modified flag and the title, which are polled next.
    QVERIFY(QMetaObject::invokeMethod(center, "slotSavePatchFile",
                                      Q_ARG(QString, QUrl::fromLocalFile(path).toString())));
    QTRY_VERIFY(!center->isModified());
    QTRY_VERIFY(!window->title().contains(QLatin1Char('*')));
    // Taken after the draw and the save, so the draw is already counted and any further step must
    // come from the view change.
    const int steps = center->history()->count();
    const QString viewBefore = viewOf(collection);

    change(f, map);
    // Waits until the view has really changed. Without this the checks below would also pass for a
    // gesture that did nothing.
    QTRY_VERIFY2(viewOf(collection) != viewBefore, qPrintable(viewBefore));
    // Delivers queued events first, so that a modified mark arriving late is still caught.
    QCoreApplication::processEvents();
    QVERIFY(!center->isModified());
    QVERIFY2(!window->title().contains(QLatin1Char('*')), qPrintable(window->title()));
    QCOMPARE(center->history()->count(), steps);
    // The index must equal the count as well: nothing has been undone, and the draw is still the
    // step that the next undo takes back.
    QCOMPARE(center->history()->index(), steps);

    // Ctrl+Z reaches past the view change to the draw, and the view stays as it was changed.
    const QString viewAfter = viewOf(collection);
    // The shortcut is sent once the window is active, because Qt matches window shortcuts against
    // the active window.
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    // One undo removes all 12 pixels, so the rectangle was a single history step.
    QCOMPARE(map->pixelBundle()->pixelCount(), 0);
    // The undo leaves the saved state behind, so flag and title star come back, which also shows
    // that both were able to react.
    QTRY_VERIFY(center->isModified());
    QTRY_VERIFY(window->title().contains(QLatin1Char('*')));
    QCOMPARE(viewOf(collection), viewAfter);
}

ZORPATCH3D_GUI_TEST_MAIN(TestLayerViewInWindow)
#include "tst_layerviewinwindow.moc"
