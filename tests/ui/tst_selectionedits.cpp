// Copy, paste, mirror, array and duplicate as the main window offers them: the keys on the
// layer under the pointer, the Move page's buttons and fields, the Z Axis page's duplicate
// button, and the status line telling each outcome, refusals in their own colour.

#include "support/mainwindowfixture.h"
#include "support/mapwindowfixture.h"

#include "edit/command.h"
#include "edit/movepixelmanage.h"
#include "edit/operate.h"
#include "edit/pixelmanagedispatch.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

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

} // namespace

class TestSelectionEdits : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void keysCopyOnOneLayerAndPasteOnTheOneUnderThePointer();
    void moveButtonsMirrorAndArrayTheSelection();
    void ctrlDDuplicatesTheLayerInFocus();
    void lettersMirrorAndTurnOnlyOnTheMovePage();
    void movePageSpeaksChinese();

private:
    PatchMapCollection *collection() const
    {
        return qobject_cast<PatchMapCollection *>(m_fixture->collection());
    }
    PatchMap *addMap(int z, double width, double height)
    {
        m_fixture->evaluate(
                m_fixture->item("n_patchArea"),
                QStringLiteral("createPatchMap(%1, %2, %3, true)").arg(z).arg(width).arg(height));
        PatchMap *map = collection()->findPatchMap(z);
        if (map)
            map->setPosition(QPointF(40, 40));
        return map;
    }
    // The window hands hover moves to the items with its next frame, which is waited for.
    void moveOver(PatchMap *map, const QPointF &point) const
    {
        QQuickWindow *window = m_fixture->window();
        QSignalSpy frames(window, &QQuickWindow::afterAnimating);
        QTest::mouseMove(window, MapWindowFixture::windowPoint(map, point));
        window->update();
        QVERIFY(frames.wait(5000));
    }
    void clickOn(PatchMap *map, const QPointF &point) const
    {
        moveOver(map, point);
        QTest::mouseClick(m_fixture->window(), Qt::LeftButton, Qt::NoModifier,
                          MapWindowFixture::windowPoint(map, point));
    }
    // Cells 0 to 3 of rows 0 and 1, snake order: channels 0 .. 9 along the top row left to
    // right, 12 .. 21 back along the second.
    void drawBlock(PatchMap *map) const
    {
        m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
        m_fixture->parameter()->setProperty("m_operate_shape", int(Command::RECT));
        clickOn(map, {5, 5});
        moveOver(map, {150, 70});
        clickOn(map, {150, 70});
    }
    // A move outline over the cells from the first point's to the one before the second's.
    void select(PatchMap *map, const QPointF &from, const QPointF &to) const
    {
        m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_MOVE_PIXEL);
        m_fixture->parameter()->setProperty("m_operate_shape", int(Command::RECT));
        clickOn(map, from);
        moveOver(map, to);
        clickOn(map, to);
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) const
    {
        QTest::keyClick(m_fixture->window(), Qt::Key(key), modifiers);
    }
    QString outcome() const
    {
        return m_fixture->item("n_statusFileMessage")->property("text").toString();
    }
    bool outcomeRefused() const
    {
        QQuickItem *text = m_fixture->item("n_statusFileMessage");
        const QColor problem
                = m_fixture->evaluate(text, QStringLiteral("Theme.textProblem")).value<QColor>();
        return problem.isValid() && text->property("color").value<QColor>() == problem;
    }

    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestSelectionEdits::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
    QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "setLang", Q_ARG(QString, "en")));
    m_fixture->window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_fixture->window()));
}

void TestSelectionEdits::cleanup()
{
    m_fixture.reset();
}

void TestSelectionEdits::keysCopyOnOneLayerAndPasteOnTheOneUnderThePointer()
{
    PatchMap *front = addMap(0, 480, 320);
    PatchMap *back = addMap(1, 1200, 800);
    QVERIFY(front && back);
    drawBlock(front);
    QCOMPARE(front->pixelBundle()->pixelCount(), 8);

    // Ctrl+V before anything was copied says so.
    moveOver(back, {605, 85});
    key(Qt::Key_V);
    QTRY_COMPARE(outcome(), QStringLiteral("Nothing to paste: copy pixels first"));
    QVERIFY(outcomeRefused());

    select(front, {5, 5}, {75, 75}); // cells 0-1 of rows 0-1: channels 0, 3, 18, 21
    key(Qt::Key_C);
    QTRY_COMPARE(outcome(), QStringLiteral("Copied 4 pixels"));
    QVERIFY(!outcomeRefused());

    // Beyond the front layer's right edge the pointer is over the back layer only.
    moveOver(back, {605, 85});
    key(Qt::Key_V);
    QVERIFY(back->dispatcher()->moveManager()->isPasting());
    QVERIFY(!front->dispatcher()->moveManager()->isPasting());
    clickOn(back, {645, 125}); // cell 16, 3
    QCOMPARE(describe(back), QStringLiteral("16,3 U1/0; 17,3 U1/3; 17,4 U1/6; 16,4 U1/9"));
    QTRY_COMPARE(outcome(), QStringLiteral("Pasted 4 pixels"));

    key(Qt::Key_Z);
    QCOMPARE(back->pixelBundle()->pixelCount(), 0);
    QCOMPARE(front->pixelBundle()->pixelCount(), 8);
}

void TestSelectionEdits::moveButtonsMirrorAndArrayTheSelection()
{
    PatchMap *map = addMap(0, 480, 320);
    QVERIFY(map);
    drawBlock(map);
    select(map, {5, 5}, {155, 75});
    QVERIFY(m_fixture->openSettingPanel());

    QQuickItem *paste = m_fixture->item("n_pasteButton");
    QVERIFY(paste);
    QVERIFY(!paste->isEnabled()); // nothing copied yet

    m_fixture->click(m_fixture->item("n_mirrorLeftRightButton"));
    QCOMPARE(describe(map),
             QStringLiteral("3,0 U0/0; 2,0 U0/3; 1,0 U0/6; 0,0 U0/9; "
                            "0,1 U0/12; 1,1 U0/15; 2,1 U0/18; 3,1 U0/21"));
    QTRY_COMPARE(outcome(), QStringLiteral("Mirrored 8 pixels"));

    // One copy one cell on lands on the selection itself: refused, in the refusal's colour.
    m_fixture->typeInto(m_fixture->item("n_arrayCopies"), "1");
    m_fixture->typeInto(m_fixture->item("n_arrayColumns"), "1");
    m_fixture->typeInto(m_fixture->item("n_arrayRows"), "0");
    m_fixture->click(m_fixture->item("n_arrayButton"));
    QTRY_VERIFY(outcome().startsWith(QStringLiteral("No array was made: ")));
    QVERIFY(outcomeRefused());
    QCOMPARE(map->pixelBundle()->pixelCount(), 8);

    // Two copies two rows apart, each in the mirrored string's order, on from channel 24.
    m_fixture->typeInto(m_fixture->item("n_arrayCopies"), "2");
    m_fixture->typeInto(m_fixture->item("n_arrayColumns"), "0");
    m_fixture->typeInto(m_fixture->item("n_arrayRows"), "2");
    m_fixture->click(m_fixture->item("n_arrayButton"));
    QTRY_COMPARE(outcome(), QStringLiteral("Made 2 copies of 8 pixels"));
    QVERIFY(!outcomeRefused());
    QCOMPARE(map->pixelBundle()->pixelCount(), 24);
    QVERIFY(describe(map).endsWith(QStringLiteral("3,4 U0/48; 2,4 U0/51; 1,4 U0/54; 0,4 U0/57; "
                                                  "0,5 U0/60; 1,5 U0/63; 2,5 U0/66; 3,5 U0/69")));

    // Copied with the button, the paste button comes alive.
    m_fixture->click(m_fixture->item("n_copyButton"));
    QTRY_VERIFY(paste->isEnabled());
}

void TestSelectionEdits::ctrlDDuplicatesTheLayerInFocus()
{
    PatchMap *map = addMap(0, 480, 320);
    QVERIFY(map);
    drawBlock(map);
    map->forceActiveFocus();
    const int steps = collection()->history()->count();

    key(Qt::Key_D);
    PatchMap *copy = collection()->findPatchMap(1);
    QVERIFY(copy);
    QCOMPARE(copy->size(), map->size());
    QCOMPARE(copy->gridOn(), map->gridOn());
    // Universe 0 is layer 0's: auto addressing opens the next one, in layer 0's wiring order.
    const QString copied = QStringLiteral("0,0 U1/0; 1,0 U1/3; 2,0 U1/6; 3,0 U1/9; "
                                          "3,1 U1/12; 2,1 U1/15; 1,1 U1/18; 0,1 U1/21");
    QCOMPARE(describe(copy), copied);
    QTRY_COMPARE(outcome(), QStringLiteral("Layer 0 duplicated as layer 1 with 8 pixels"));
    QCOMPARE(collection()->history()->count(), steps + 1);

    key(Qt::Key_Z);
    QVERIFY(!collection()->findPatchMap(1));
    key(Qt::Key_Y);
    QCOMPARE(describe(collection()->findPatchMap(1)), copied);
}

// H, V, R and Shift+R are plain letters: they act on the Move page's selection and nowhere
// else, so that they cannot take letters from elsewhere.
void TestSelectionEdits::lettersMirrorAndTurnOnlyOnTheMovePage()
{
    PatchMap *map = addMap(0, 480, 320);
    QVERIFY(map);
    drawBlock(map);
    select(map, {45, 5}, {115, 75}); // cells 1-2 of rows 0-1: channels 3, 6, 15, 18
    const QString selected = describe(map);

    m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
    key(Qt::Key_H, Qt::NoModifier);
    key(Qt::Key_R, Qt::NoModifier);
    QCOMPARE(describe(map), selected);

    select(map, {45, 5}, {115, 75});
    key(Qt::Key_H, Qt::NoModifier);
    QCOMPARE(describe(map),
             QStringLiteral("0,0 U0/0; 2,0 U0/3; 1,0 U0/6; 3,0 U0/9; "
                            "3,1 U0/12; 1,1 U0/15; 2,1 U0/18; 0,1 U0/21"));
    key(Qt::Key_H, Qt::NoModifier);
    QCOMPARE(describe(map), selected);
    key(Qt::Key_V, Qt::NoModifier);
    QCOMPARE(describe(map),
             QStringLiteral("0,0 U0/0; 1,1 U0/3; 2,1 U0/6; 3,0 U0/9; "
                            "3,1 U0/12; 2,0 U0/15; 1,0 U0/18; 0,1 U0/21"));
    key(Qt::Key_V, Qt::NoModifier);
    // A 2 x 2 box turns in place: the top row becomes the right column, the bottom row the
    // left one.
    key(Qt::Key_R, Qt::NoModifier);
    QCOMPARE(describe(map),
             QStringLiteral("0,0 U0/0; 2,0 U0/3; 2,1 U0/6; 3,0 U0/9; "
                            "3,1 U0/12; 1,1 U0/15; 1,0 U0/18; 0,1 U0/21"));
    key(Qt::Key_R, Qt::ShiftModifier);
    QCOMPARE(describe(map), selected);
}

void TestSelectionEdits::movePageSpeaksChinese()
{
    QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "setLang", Q_ARG(QString, "cn")));
    m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_MOVE_PIXEL);
    QVERIFY(m_fixture->openSettingPanel());
    QTRY_VERIFY(m_fixture->item("n_copyButton"));
    QCOMPARE(m_fixture->item("n_copyButton")->property("text").toString(),
             QString::fromUtf8("复制"));
}

ZORPATCH3D_GUI_TEST_MAIN(TestSelectionEdits)
#include "tst_selectionedits.moc"
