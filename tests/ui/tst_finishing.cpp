// Finishing what was started, on the real documents: Return does what keypad Enter does, for a
// polygon, a free-hand stroke and a DXF preview, and a double-click ends a polygon or a
// free-hand stroke, whether it draws pixels or selects them to move or delete.

#include "support/mainwindowfixture.h"

#include "core/patchdata.h"
#include "edit/command.h"
#include "edit/operate.h"
#include "edit/pixelmanagedispatch.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

enum Finish { ReturnKey, KeypadEnter, DoubleClick };

// Three cells by two, corner by corner; a stroke walks the same way.
const QVector<QPointF> CORNERS {{5, 5}, {125, 5}, {125, 85}, {5, 85}};

} // namespace

Q_DECLARE_METATYPE(Finish)

class TestFinishing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void outlineFinishesOnce_data();
    void outlineFinishesOnce();
    void doubleClickOnTheClosingCornerSelectsWithoutPickingUp();
    void doubleClickFinishesTheDeleteSelection_data();
    void doubleClickFinishesTheDeleteSelection();
    void returnAcceptsTheDxfPreview();

private:
    PatchMap *addMap();
    QPoint at(const QPointF &local) const { return m_map->mapToScene(local).toPoint(); }
    QQuickWindow *window() const { return m_fixture->window(); }
    // Corners clicked or stroked up to the last one, which the finish leaves to its own way.
    // QTest stamps each press half a second after the last release, so clicks in a row make
    // no double-click unless asked for.
    void outline(int shape) const;
    void finish(int shape, Finish how) const;
    void drawPixels();
    void useCommand(int cmdType, int shape) const;

    std::unique_ptr<MainWindowFixture> m_fixture;
    PatchMap *m_map = nullptr;
};

void TestFinishing::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
    m_map = addMap();
    QVERIFY(m_map);
}

void TestFinishing::cleanup()
{
    m_map = nullptr;
    m_fixture.reset();
}

PatchMap *TestFinishing::addMap()
{
    PatchData patch;
    MapData map;
    map.width = 400;
    map.height = 200;
    map.gridOn = true;
    patch.maps.insert(0, map);
    auto *collection = qobject_cast<PatchMapCollection *>(m_fixture->collection());
    collection->loadPatchData(patch);
    return collection->findPatchMap(0);
}

void TestFinishing::useCommand(int cmdType, int shape) const
{
    m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, cmdType);
    m_fixture->parameter()->setProperty("m_operate_shape", shape);
}

void TestFinishing::outline(int shape) const
{
    if (shape == Command::POLYGON) {
        for (int i = 0; i < CORNERS.size() - 1; ++i) {
            QTest::mouseMove(window(), at(CORNERS.at(i)));
            QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, at(CORNERS.at(i)));
        }
        QTest::mouseMove(window(), at(CORNERS.last()));
    } else {
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, at(CORNERS.first()));
        for (int i = 1; i < CORNERS.size(); ++i) {
            // Along each side in steps, as a hand moves.
            const QLineF side(CORNERS.at(i - 1), CORNERS.at(i));
            for (int step = 1; step <= 4; ++step)
                QTest::mouseMove(window(), at(side.pointAt(step / 4.0)));
        }
    }
}

// A key finishes a polygon after its last corner is clicked; a double-click places that corner.
void TestFinishing::finish(int shape, Finish how) const
{
    const QPointF last = CORNERS.last();
    if (shape == Command::POLYGON && how != DoubleClick) {
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, at(last));
    }
    switch (how) {
    case ReturnKey:
        QTest::keyClick(window(), Qt::Key_Return);
        break;
    case KeypadEnter:
        QTest::keyClick(window(), Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case DoubleClick:
        QTest::mouseDClick(window(), Qt::LeftButton, Qt::NoModifier, at(last));
        break;
    }
}

void TestFinishing::outlineFinishesOnce_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<Finish>("how");

    QTest::newRow("polygon, Return") << int(Command::POLYGON) << ReturnKey;
    QTest::newRow("polygon, keypad Enter") << int(Command::POLYGON) << KeypadEnter;
    QTest::newRow("polygon, double-click") << int(Command::POLYGON) << DoubleClick;
    QTest::newRow("free-hand, Return") << int(Command::PAINTED) << ReturnKey;
    QTest::newRow("free-hand, keypad Enter") << int(Command::PAINTED) << KeypadEnter;
    QTest::newRow("free-hand, double-click") << int(Command::PAINTED) << DoubleClick;
}

// The outline covers three by two cells; finished, it draws them once, as one step, and the
// map is ready for the next outline.
void TestFinishing::outlineFinishesOnce()
{
    QFETCH(int, shape);
    QFETCH(Finish, how);

    useCommand(Command::CMD_TYPE_DRAW_PIXEL, shape);
    auto *history = m_fixture->centerData()->property("history").value<PatchHistory *>();
    QVERIFY(history);
    outline(shape);
    QTRY_VERIFY(m_map->hasActiveFocus());
    QVERIFY(!m_map->dispatcher()->visibleTrace().isEmpty());
    QCOMPARE(m_map->pixelBundle()->pixelCount(), 0);

    finish(shape, how);
    QCOMPARE(m_map->pixelBundle()->pixelCount(), 6);
    QVERIFY(m_map->dispatcher()->visibleTrace().isEmpty());
    QVERIFY(!m_map->acceptHoverEvents());
    QCOMPARE(history->count(), 1);
    history->undo();
    QCOMPARE(m_map->pixelBundle()->pixelCount(), 0);

    // Nothing was left half-begun: Return on the idle map draws nothing.
    QTest::keyClick(window(), Qt::Key_Return);
    QCOMPARE(m_map->pixelBundle()->pixelCount(), 0);
}

void TestFinishing::drawPixels()
{
    useCommand(Command::CMD_TYPE_DRAW_PIXEL, Command::RECT);
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, at({5, 5}));
    QTest::mouseMove(window(), at({200, 100}));
    QTest::mouseMove(window(), at({235, 115}));
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, at({235, 115}));
    QCOMPARE(m_map->pixelBundle()->pixelCount(), 18);
}

// The double-click's first click closes the polygon on its first corner, which selects; its
// second press must not pick the selection up.
void TestFinishing::doubleClickOnTheClosingCornerSelectsWithoutPickingUp()
{
    drawPixels();
    useCommand(Command::CMD_TYPE_MOVE_PIXEL, Command::POLYGON);
    outline(Command::POLYGON);
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, at(CORNERS.last()));
    QTest::mouseMove(window(), at({8, 8}));
    QTest::mouseDClick(window(), Qt::LeftButton, Qt::NoModifier, at({8, 8}));

    Pixel *inside = m_map->pixelBundle()->pixelAt({45, 45});
    Pixel *outside = m_map->pixelBundle()->pixelAt({205, 45});
    QVERIFY(inside && outside);
    QVERIFY(inside->selected());
    QVERIFY(!outside->selected());
    const QPointF before = inside->position();
    QTest::mouseMove(window(), at({48, 128}));
    QCOMPARE(inside->position(), before);

    // The next click picks the pixels up as usual.
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, at({48, 128}));
    QTest::mouseMove(window(), at({88, 128}));
    QCOMPARE(inside->position(), before + QPointF(40, 0));
}

void TestFinishing::doubleClickFinishesTheDeleteSelection_data()
{
    QTest::addColumn<int>("shape");

    QTest::newRow("polygon") << int(Command::POLYGON);
    QTest::newRow("free-hand") << int(Command::PAINTED);
}

void TestFinishing::doubleClickFinishesTheDeleteSelection()
{
    QFETCH(int, shape);

    drawPixels();
    useCommand(Command::CMD_TYPE_DELETE_PIXEL, shape);
    outline(shape);
    finish(shape, DoubleClick);
    QVERIFY(m_map->dispatcher()->visibleTrace().isEmpty());
    QTest::keyClick(window(), Qt::Key_Delete);
    // Three by two of the six by three pixels went.
    QCOMPARE(m_map->pixelBundle()->pixelCount(), 12);
    QVERIFY(!m_map->pixelBundle()->pixelAt({45, 45}));
    QVERIFY(m_map->pixelBundle()->pixelAt({165, 45}));
}

void TestFinishing::returnAcceptsTheDxfPreview()
{
    useCommand(Command::CMD_TYPE_DRAW_PIXEL, Command::DXF);
    m_fixture->clickAt(m_map, {85, 45});
    QObject *dialog = m_fixture->object("n_dxfFileDialog");
    QTRY_VERIFY(dialog && dialog->property("visible").toBool());
    QVERIFY(QMetaObject::invokeMethod(dialog, "close"));
    const QString url
            = QUrl::fromLocalFile(QStringLiteral(ZORPATCH3D_TEST_DRAWINGS "/lwpolyline.dxf"))
                      .toString();
    QVERIFY(QMetaObject::invokeMethod(m_fixture->command(), "supplyDxfFile", Q_ARG(QString, url)));
    QTRY_VERIFY(!dialog->property("visible").toBool());
    // The drawing is read on a thread of its own; the preview shows when the reading ends.
    QTRY_VERIFY(!m_fixture->command()->property("dxfReading").toBool());
    window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window()));
    m_fixture->hover(m_map);
    QTRY_VERIFY(m_map->hasActiveFocus());
    QVERIFY(!m_map->dispatcher()->visibleTrace().isEmpty());

    QTest::keyClick(window(), Qt::Key_Return);
    QCOMPARE(m_map->pixelBundle()->pixelCount(), 8);
    QVERIFY(m_map->dispatcher()->visibleTrace().isEmpty());
}

ZORPATCH3D_GUI_TEST_MAIN(TestFinishing)
#include "tst_finishing.moc"
