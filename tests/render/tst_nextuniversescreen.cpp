// The draw page's Auto section in the real window: it says where automatic addressing goes
// on, follows the counter through draws, undo, a new patch and an opened one, and its field sets
// the next universe with real keys as one undoable edit that marks the patch modified. A
// screenshot of the section is kept under artefacts/nextuniverse/ in the build tree.

#include "support/mainwindowfixture.h"

#include "app/centerdata.h"
#include "edit/command.h"
#include "edit/operate.h"
#include "edit/pixelmanagedispatch.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "persistence/patchfile.h"
#include "pixel/pixelbundle.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString artefactDir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts/nextuniverse");
}

} // namespace

class TestNextUniverseScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void autoSectionShowsAndSetsTheNextUniverse();
};

void TestNextUniverseScreen::initTestCase()
{
    QDir(artefactDir()).removeRecursively();
    QVERIFY(QDir().mkpath(artefactDir()));
}

void TestNextUniverseScreen::autoSectionShowsAndSetsTheNextUniverse()
{
    MainWindowFixture f;
    QVERIFY(f.isReady());
    QQuickWindow *window = f.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->resize(1500, 900);
    auto *center = qobject_cast<CenterData *>(f.centerData());
    center->setLang(QStringLiteral("en"));
    PatchMapCollection *collection = center->patchMapCollection();
    PatchHistory *history = center->history();
    f.evaluate(f.item("n_patchArea"), QStringLiteral("createPatchMap(0, 1200, 480, false)"));
    PatchMap *map = collection->findPatchMap(0);
    QVERIFY(map);
    map->setPosition(QPointF(20, 20));

    f.setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
    QVERIFY(f.openSettingPanel());
    QQuickItem *label = f.item("n_autoContinuesAt");
    QQuickItem *field = f.item("n_nextUniverse");
    QVERIFY(label && field);
    QVERIFY(label->isVisible() && field->isVisible());
    const auto shown = [&] {
        return label->property("text").toString();
    };
    QCOMPARE(shown(), QStringLiteral("Auto addressing continues at U0"));
    QCOMPARE(field->property("text").toString(), QStringLiteral("0"));

    // 30 x 12 cells: universes 0 and 1 full, 20 pixels in universe 2.
    map->dispatcher()->mousePress(QPointF(5, 5));
    map->dispatcher()->hoverMove(QPointF(1195, 475));
    map->dispatcher()->mousePress(QPointF(1195, 475));
    QCOMPARE(map->pixelBundle()->pixelCount(), 360);
    QTRY_COMPARE(
            shown(),
            QStringLiteral("Auto addressing continues at U2 on layer 0, at U3 on other layers"));
    QCOMPARE(field->property("text").toString(), QStringLiteral("2"));

    // Out of range: the field says why, keeps the focus, and the counter stays.
    history->setClean();
    QTRY_VERIFY(!center->isModified());
    const int steps = history->count();
    f.typeInto(field, QStringLiteral("40000"));
    QTest::keyClick(field->window(), Qt::Key_Return);
    QVERIFY(f.item("n_nextUniverse_problem")->isVisible());
    QVERIFY(field->hasActiveFocus());
    QCOMPARE(collection->currentUniverse(), 2);
    QCOMPARE(history->count(), steps);

    // Typed and applied with Enter: one step, the patch modified, the label following, and
    // the field left for the patch.
    f.typeInto(field, QStringLiteral("16"));
    QCOMPARE(collection->currentUniverse(), 2); // nothing applied while typing
    QTest::keyClick(field->window(), Qt::Key_Return);
    QCOMPARE(collection->currentUniverse(), 16);
    QTRY_COMPARE(shown(), QStringLiteral("Auto addressing continues at U16"));
    QVERIFY(!f.item("n_nextUniverse_problem")->isVisible());
    QVERIFY(!field->hasActiveFocus());
    QCOMPARE(history->count(), steps + 1);
    QTRY_VERIFY(center->isModified());
    QTRY_VERIFY(window->title().contains(QLatin1Char('*')));
    {
        const QImage image = window->grabWindow();
        const QRectF section = label->mapRectToScene(
                QRectF(-10, -40, 290, label->height() + field->height() + 60));
        QVERIFY(image.copy(section.toRect()).save(artefactDir() + "/auto-section.png"));
    }

    // Ctrl+Z takes the setting back, and the field shows the counter again.
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(collection->currentUniverse(), 2);
    // The drawn layer goes on in its own universe 2; another layer would open universe 3.
    QTRY_COMPARE(
            shown(),
            QStringLiteral("Auto addressing continues at U2 on layer 0, at U3 on other layers"));
    QCOMPARE(field->property("text").toString(), QStringLiteral("2"));
    QVERIFY(!f.item("n_nextUniverse_problem")->isVisible());
    QTRY_VERIFY(!center->isModified());
    // And the draw before it, which had moved the counter on from 0.
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(map->pixelBundle()->pixelCount(), 0);
    QTRY_COMPARE(shown(), QStringLiteral("Auto addressing continues at U0"));

    // A new patch keeps the counter; an opened one shows the file's.
    QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
    QTRY_COMPARE(
            shown(),
            QStringLiteral("Auto addressing continues at U2 on layer 0, at U3 on other layers"));
    QVERIFY(QMetaObject::invokeMethod(center, "slotNewPatchFile"));
    QTRY_VERIFY(!collection->findPatchMap(0));
    QTRY_COMPARE(shown(), QStringLiteral("Auto addressing continues at U2"));
    QTemporaryDir directory;
    PatchData patch;
    patch.currentUniverse = 23;
    const QString path = directory.filePath("counter.zorpatch");
    QVERIFY(PatchFile::save(path, patch));
    QVERIFY(QMetaObject::invokeMethod(center, "slotOpenPatchFile",
                                      Q_ARG(QString, QUrl::fromLocalFile(path).toString())));
    QTRY_COMPARE(shown(), QStringLiteral("Auto addressing continues at U23"));
    QCOMPARE(field->property("text").toString(), QStringLiteral("23"));
    const auto keepPanel = [&](const QString &name) {
        QQuickItem *panel = f.item("n_settingScreen");
        const QImage image = window->grabWindow();
        return image
                .copy(panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height())).toRect())
                .save(artefactDir() + QLatin1Char('/') + name);
    };
    QVERIFY(keepPanel("draw-page-en.png"));
    center->setLang(QStringLiteral("cn"));
    QTRY_COMPARE(shown(), QString::fromUtf8("自动地址从 U23 继续"));
    QVERIFY(keepPanel("draw-page-cn.png"));
}

ZORPATCH3D_GUI_TEST_MAIN(TestNextUniverseScreen)
#include "tst_nextuniversescreen.moc"
