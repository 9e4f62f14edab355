// The side settings panel: it opens when the pointer enters it or its strip is clicked, stays
// open until the strip is clicked, scrolls a page taller than itself, and shows the page of the
// current mode and command.

#include "support/mainwindowfixture.h"

#include "edit/command.h"
#include "edit/operate.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

class TestSettingPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnEntryOrClickAndClosesFromStrip();
    void tallPageScrollsToItsLastField();
    void pageFollowsModeAndCommand_data();
    void pageFollowsModeAndCommand();
    void selectPagesOfferNoLineOrDxf();

private:
    QQuickItem *panel() const { return m_fixture->item("n_settingScreen"); }

    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestSettingPanel::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
}

void TestSettingPanel::cleanup()
{
    m_fixture.reset();
}

void TestSettingPanel::opensOnEntryOrClickAndClosesFromStrip()
{
    QQuickWindow *window = m_fixture->window();
    QCOMPARE(panel()->width(), 12.0);
    QCOMPARE(panel()->mapToScene(QPointF(12, 0)).x(), qreal(window->width()));

    QVERIFY(m_fixture->openSettingPanel());
    QCOMPARE(panel()->width(), 300.0);
    QCOMPARE(panel()->mapToScene(QPointF(300, 0)).x(), qreal(window->width()));

    // Leaving does not close it.
    m_fixture->hoverAway();
    QTest::qWait(200);
    QCOMPARE(panel()->width(), 300.0);

    const QPoint strip = m_fixture->settingPanelStrip();
    QTest::mouseMove(window, strip);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, strip);
    QCOMPARE(panel()->width(), 12.0);

    // A tap brings no hover with it: the click alone opens the panel, and closes it again.
    QTouchDevice *touch = QTest::createTouchDevice();
    const QPoint collapsedStrip = m_fixture->settingPanelStrip(20);
    QTest::touchEvent(window, touch).press(0, collapsedStrip, window);
    QTest::touchEvent(window, touch).release(0, collapsedStrip, window);
    QTRY_COMPARE(panel()->width(), 300.0);
    const QPoint openStrip = m_fixture->settingPanelStrip(20);
    QTest::touchEvent(window, touch).press(0, openStrip, window);
    QTest::touchEvent(window, touch).release(0, openStrip, window);
    QTRY_COMPARE(panel()->width(), 12.0);

    // Closed by its handle, the panel still opens when the pointer comes to it again.
    QTest::mouseMove(window, collapsedStrip);
    QTRY_COMPARE(panel()->width(), 300.0);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, m_fixture->settingPanelStrip());
    QCOMPARE(panel()->width(), 12.0);
    m_fixture->hoverAway();
    QVERIFY(m_fixture->openSettingPanel());
}

// In a window of 1280 x 800 the draw page with DXF, Fill and Manual is taller than the panel:
// the wheel brings its last field into view, where it takes a click and typing.
void TestSettingPanel::tallPageScrollsToItsLastField()
{
    QQuickWindow *window = m_fixture->window();
    // A maximised window keeps the screen's size.
    window->showNormal();
    window->setGeometry(0, 0, 1280, 800);
    QTRY_COMPARE(window->height(), 800);
    m_fixture->click(m_fixture->item("n_opModeEditPixel"));
    QVERIFY(m_fixture->openSettingPanel());
    m_fixture->click(m_fixture->item("n_drawDXF"));
    m_fixture->click(m_fixture->item("n_methodFill"));

    QQuickItem *flick = m_fixture->item("n_settingPageFlick");
    QQuickItem *manual = m_fixture->item("n_methodManuallyAssin");
    QVERIFY(flick && manual);
    const auto bottomInView = [flick](QQuickItem *item) {
        return item->mapToItem(flick, QPointF(0, item->height())).y();
    };
    const auto scrollUntilShown = [&](QQuickItem *item) {
        for (int turn = 0; turn < 40 && bottomInView(item) > flick->height(); ++turn) {
            const QPointF at = flick->mapToScene(QPointF(flick->width() / 2, flick->height() / 2));
            QWheelEvent wheel(at, window->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(window, &wheel);
            // A notch sets the page moving at once, or, the first after a rest, not at all:
            // judged once the page is at rest again.
            QTRY_VERIFY(!flick->property("moving").toBool());
        }
        QTRY_VERIFY(bottomInView(item) <= flick->height());
        QTRY_VERIFY(!flick->property("moving").toBool());
    };
    scrollUntilShown(manual);
    m_fixture->click(manual);
    QCOMPARE(m_fixture->parameter()->property("m_draw_assign_address_method").toInt(),
             int(Command::ASSIGN_ADDRESS_MANUAL));

    QQuickItem *endTo = m_fixture->item("n_channelUniverseEndTo");
    QVERIFY(endTo && endTo->isVisible());
    // Out of reach without scrolling: the page is taller than the panel. The page's column
    // places the group it shows when the scene is next polished.
    QTRY_VERIFY(endTo->mapToItem(flick, QPointF(0, 0)).y() + flick->property("contentY").toReal()
                > flick->height());
    scrollUntilShown(endTo);
    QVERIFY(flick->mapToScene(QPointF(0, flick->height())).y() <= window->height());
    m_fixture->click(endTo);
    QTRY_VERIFY(endTo->hasActiveFocus());
    QTest::keyClick(window, Qt::Key_End);
    QTest::keyClick(window, Qt::Key_Backspace);
    QCOMPARE(m_fixture->parameter()->property("m_channel_end_to").toString(), QString("51"));
}

void TestSettingPanel::pageFollowsModeAndCommand_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("cmdType");
    QTest::addColumn<QString>("page");

    QTest::newRow("general") << int(Operate::OP_GENERAL) << int(Command::CMD_TYPE_DRAW_PIXEL)
                             << "n_settingGeneral";
    QTest::newRow("draw") << int(Operate::OP_PIXEL_EDIT) << int(Command::CMD_TYPE_DRAW_PIXEL)
                          << "n_settingEditDrawPixel";
    QTest::newRow("move") << int(Operate::OP_PIXEL_EDIT) << int(Command::CMD_TYPE_MOVE_PIXEL)
                          << "n_settingEditMovePixel";
    QTest::newRow("delete") << int(Operate::OP_PIXEL_EDIT) << int(Command::CMD_TYPE_DELETE_PIXEL)
                            << "n_settingEditDeletePixel";
    QTest::newRow("pixel edit after done")
            << int(Operate::OP_PIXEL_EDIT) << int(Command::CMD_TYPE_NONE) << QString();
    QTest::newRow("z axis") << int(Operate::OP_Z_AXIS_EDIT) << int(Command::CMD_TYPE_NONE)
                            << "n_settingZAxis";
}

void TestSettingPanel::pageFollowsModeAndCommand()
{
    QFETCH(int, mode);
    QFETCH(int, cmdType);
    QFETCH(QString, page);

    QObject *parameter = m_fixture->parameter();
    parameter->setProperty("m_op_mode", (mode + 1) % 3);
    parameter->setProperty("m_cmd_type", cmdType);
    parameter->setProperty("m_op_mode", mode);

    const QStringList pages {"n_settingGeneral", "n_settingEditDrawPixel", "n_settingEditMovePixel",
                             "n_settingEditDeletePixel", "n_settingZAxis"};
    for (const QString &name : pages) {
        // Pages that went away are deleted by their loaders a moment later.
        if (name == page)
            QVERIFY2(m_fixture->item(name), qPrintable(name));
        else
            QTRY_VERIFY2(!m_fixture->item(name), qPrintable(name));
    }
}

void TestSettingPanel::selectPagesOfferNoLineOrDxf()
{
    QObject *parameter = m_fixture->parameter();
    m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
    QVERIFY(m_fixture->openSettingPanel());
    m_fixture->click(m_fixture->item("n_drawLine"));
    QCOMPARE(parameter->property("m_operate_shape").toInt(), int(Command::LINE));

    parameter->setProperty("m_cmd_type", int(Command::CMD_TYPE_MOVE_PIXEL));
    QTRY_VERIFY(m_fixture->item("n_settingEditMovePixel") && !m_fixture->item("n_drawLine"));
    QQuickItem *page = m_fixture->item("n_settingEditMovePixel");
    for (const char *name : {"n_drawRect", "n_drawCircle", "n_drawPolygon", "n_drawPainted"}) {
        QQuickItem *button = page->findChild<QQuickItem *>(name);
        QVERIFY2(button, name);
        QVERIFY2(!button->property("m_actived").toBool(), name);
    }
    QVERIFY(!page->findChild<QQuickItem *>("n_drawDXF"));
    QVERIFY(!m_fixture->commandMap().contains("OperateShape"));

    m_fixture->click(page->findChild<QQuickItem *>("n_drawPolygon"));
    QCOMPARE(m_fixture->commandMap().value("OperateShape").toString(), QString("POLYGON"));
}

ZORPATCH3D_GUI_TEST_MAIN(TestSettingPanel)
#include "tst_settingpanel.moc"
