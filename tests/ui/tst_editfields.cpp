// The fields of the edit pages hold the value in force: what the user typed or chose is what
// the page shows and what the next draw uses, after a page change, the side panel closing and
// opening, a language switch and a restart.

#include "support/mainwindowfixture.h"

#include "edit/command.h"
#include "edit/operate.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "pixel/pixelbundle.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

// How the user leaves the field and comes back to it.
enum Away { ToMovePage, ToZAxisPage, PanelClosed, LanguageSwitched, Restarted };

} // namespace

// QTest::addColumn<Away>() and QFETCH carry the value in a QVariant, which needs the type declared
// as a metatype. The macro specialises a Qt template, so it has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Away)

class TestEditFields : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Qt Test calls the slot ending in _data first, then runs the slot of the same name once for
    // each row it added, with init() and cleanup() around every row.
    void fieldKeepsItsValue_data();
    void fieldKeepsItsValue();
    void choicesSurviveARestart();
    void nextUniverseTypedAndLeftIsApplied_data();
    void nextUniverseTypedAndLeftIsApplied();
    void outputFieldKeepsItsValue_data();
    void outputFieldKeepsItsValue();
    void nextDrawUsesTheKeptValue();

private:
    void restart();
    void goAwayAndBack(Away away);

    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestEditFields::init()
{
    // Built without KeptSettings, unlike in restart(), so a row does not start from what an
    // earlier row typed.
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
}

void TestEditFields::cleanup()
{
    m_fixture.reset();
}

// The window goes first, so that its settings store is written before the next one reads it.
void TestEditFields::restart()
{
    m_fixture.reset();
    // KeptSettings makes the new window read what the old one stored. Pointers to items, the
    // parameter object or the command taken before this call are dangling afterwards and must be
    // fetched again.
    m_fixture = std::make_unique<MainWindowFixture>(MainWindowFixture::KeptSettings);
    QVERIFY(m_fixture->isReady());
}

// Leaves the draw page by the given route and ends with that page present again. Callers must look
// their items up anew, since the page, or with Restarted the whole window, may have been replaced.
void TestEditFields::goAwayAndBack(Away away)
{
    switch (away) {
    case ToMovePage:
        m_fixture->click(m_fixture->item("n_cmdMove"));
        // Waiting until the draw page is gone matters: coming back too early could find the old
        // page still there, and the test would not see whether a new one gets its values.
        QTRY_VERIFY(m_fixture->item("n_settingEditMovePixel")
                    && !m_fixture->item("n_settingEditDrawPixel"));
        m_fixture->click(m_fixture->item("n_cmdDraw"));
        break;
    case ToZAxisPage:
        m_fixture->click(m_fixture->item("n_opModeZEdit"));
        QTRY_VERIFY(m_fixture->item("n_settingZAxis")
                    && !m_fixture->item("n_settingEditDrawPixel"));
        m_fixture->click(m_fixture->item("n_opModeEditPixel"));
        break;
    // The braces give the local variables their own scope; without them the later case labels
    // would jump past their initialisation, which does not compile.
    case PanelClosed: {
        QQuickItem *panel = m_fixture->item("n_settingScreen");
        const QPoint strip = m_fixture->settingPanelStrip();
        QTest::mouseMove(m_fixture->window(), strip);
        QTest::mouseClick(m_fixture->window(), Qt::LeftButton, Qt::NoModifier, strip);
        // 12 is the width of the closed panel, so this confirms that the click on the strip closed
        // it.
        QCOMPARE(panel->width(), 12.0);
        // The pointer leaves the strip first, so that opening the panel starts from a pointer that
        // is elsewhere.
        m_fixture->hoverAway();
        QVERIFY(m_fixture->openSettingPanel());
        break;
    }
    case LanguageSwitched:
        // The editor starts in Chinese.
        QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "setLang",
                                          Q_ARG(QString, "en")));
        break;
    case Restarted:
        restart();
        break;
    }
    // Nothing is clicked after a restart, a language switch or a reopened panel, so for these
    // routes the check also shows that the draw page comes back by itself.
    QTRY_VERIFY(m_fixture->item("n_settingEditDrawPixel"));
}

void TestEditFields::fieldKeepsItsValue_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("mapKey");
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("assign");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Away>("away");

    // One value is followed through three places: the item called name, the property on the
    // parameter object and mapKey in the command map. The shape and assign values are those under
    // which the field is visible.
    struct Field
    {
        const char *name;
        const char *property;
        const char *mapKey;
        int shape;
        int assign;
        const char *typed;
    };
    // The typed texts are compared as strings with the property and the map, so they are written
    // as the values print: "12.5", not "12.50". They must also differ from the defaults, which the
    // test checks.
    const Field fields[] = {
            {"n_channelsPerUniverse", "m_channels_per_universe", "ChannelsPerUniverse",
             Command::RECT, Command::ASSIGN_ADDRESS_AUTO, "510"},
            {"n_manualAssignUniverse", "m_manual_assign_universe", "ManualAssignUniverse",
             Command::RECT, Command::ASSIGN_ADDRESS_MANUAL, "7"},
            {"n_channelBeginFrom", "m_channel_begin_from", "ManualChannelsBeginFrom", Command::RECT,
             Command::ASSIGN_ADDRESS_MANUAL, "30"},
            {"n_channelUniverseEndTo", "m_channel_end_to", "ManualChannelsEndTo", Command::RECT,
             Command::ASSIGN_ADDRESS_MANUAL, "300"},
            {"n_dxfUnitsPerCell", "m_dxf_units_per_cell", "DxfUnitsPerCell", Command::DXF,
             Command::ASSIGN_ADDRESS_AUTO, "25"},
            {"n_dxfPixelPitch", "m_dxf_pixel_pitch", "DxfPixelPitch", Command::DXF,
             Command::ASSIGN_ADDRESS_AUTO, "12.5"},
    };
    const QList<QPair<const char *, Away>> aways {{"move page", ToMovePage},
                                                  {"z axis page", ToZAxisPage},
                                                  {"panel closed", PanelClosed},
                                                  {"language", LanguageSwitched},
                                                  {"restart", Restarted}};
    // Six fields and five ways of leaving give 30 rows. Adding 2 to the name skips its "n_", so a
    // row reads "channelsPerUniverse, move page".
    for (const Field &f : fields) {
        for (const auto &away : aways) {
            QTest::addRow("%s, %s", f.name + 2, away.first)
                    << f.name << f.property << f.mapKey << f.shape << f.assign << f.typed
                    << away.second;
        }
    }
}

void TestEditFields::fieldKeepsItsValue()
{
    QFETCH(QString, field);
    QFETCH(QString, property);
    QFETCH(QString, mapKey);
    QFETCH(int, shape);
    QFETCH(int, assign);
    QFETCH(QString, typed);
    QFETCH(Away, away);

    m_fixture->click(m_fixture->item("n_opModeEditPixel"));
    QVERIFY(m_fixture->openSettingPanel());
    QObject *parameter = m_fixture->parameter();
    // The shape and the assign method come before the lookup, because the field is shown only
    // under the right choice; the manual universe, for example, needs ASSIGN_ADDRESS_MANUAL.
    parameter->setProperty("m_operate_shape", shape);
    parameter->setProperty("m_draw_assign_address_method", assign);
    QQuickItem *input = m_fixture->item(field);
    QVERIFY(input);
    QTRY_VERIFY(input->isVisible());
    const QString initial = input->property("text").toString();
    // If the field already held the typed text, the checks below would pass even with the typing
    // lost.
    QVERIFY(initial != typed);
    m_fixture->typeInto(input, typed);
    QCOMPARE(input->property("text").toString(), typed);
    QCOMPARE(parameter->property(qPrintable(property)).toString(), typed);

    goAwayAndBack(away);

    // The earlier pointer may belong to a page that no longer exists, so the field is looked up by
    // name again.
    input = m_fixture->item(field);
    QVERIFY(input);
    QVERIFY(input->isVisible());
    QCOMPARE(input->property("text").toString(), typed);
    // A restart replaces the parameter object along with the fixture, so this pointer is renewed
    // as well.
    parameter = m_fixture->parameter();
    QCOMPARE(parameter->property(qPrintable(property)).toString(), typed);
    // The field and the property could agree while the command still used an old value; the map
    // shows what the next draw gets.
    QCOMPARE(m_fixture->commandMap().value(mapKey).toString(), typed);

    // Still the field's own: typed again, the new text is the one in force.
    m_fixture->typeInto(input, initial);
    QCOMPARE(parameter->property(qPrintable(property)).toString(), initial);
    QCOMPARE(m_fixture->commandMap().value(mapKey).toString(), initial);
}

// The choice buttons of the draw page and of the selecting pages come back as they were left.
void TestEditFields::choicesSurviveARestart()
{
    m_fixture->click(m_fixture->item("n_opModeEditPixel"));
    QVERIFY(m_fixture->openSettingPanel());
    QObject *parameter = m_fixture->parameter();
    parameter->setProperty("m_draw_method", int(Command::PATH));
    parameter->setProperty("m_draw_direction", int(Command::COUNTER_CLOCKWISE));
    parameter->setProperty("m_draw_assign_address_method", int(Command::ASSIGN_ADDRESS_MANUAL));
    // The shape is chosen on the delete page, which is also the page left open when the window
    // goes, so the restart has to bring back both.
    m_fixture->click(m_fixture->item("n_cmdDelete"));
    QTRY_VERIFY(m_fixture->item("n_settingEditDeletePixel"));
    m_fixture->click(
            m_fixture->item("n_settingEditDeletePixel")->findChild<QQuickItem *>("n_drawPolygon"));

    restart();
    QQuickItem *page = nullptr;
    // The page is expected without a click. The doubled parentheses mark the assignment inside the
    // macro as intended.
    QTRY_VERIFY((page = m_fixture->item("n_settingEditDeletePixel")));
    // The button is searched for inside the page because the draw page has one with the same name.
    QVERIFY(page->findChild<QQuickItem *>("n_drawPolygon")->property("m_actived").toBool());
    QCOMPARE(m_fixture->commandMap().value("OperateShape").toString(), QString("POLYGON"));

    // The draw page must show the polygon chosen on the delete page, since both share one shape
    // setting.
    m_fixture->click(m_fixture->item("n_cmdDraw"));
    QTRY_VERIFY((page = m_fixture->item("n_settingEditDrawPixel")));
    for (const char *name :
         {"n_drawPolygon", "n_methodPath", "n_directionCounterClockWise", "n_methodManuallyAssin"})
        QVERIFY2(page->findChild<QQuickItem *>(name)->property("m_actived").toBool(), name);
    // The opposite choice has to be off too; otherwise both assign buttons could be lit and the
    // loop above would still pass.
    QVERIFY(!page->findChild<QQuickItem *>("n_methodAutoIncreased")
                     ->property("m_actived")
                     .toBool());
    QVERIFY(m_fixture->item("n_manualAssignUniverse")->isVisible());
    const QVariantMap map = m_fixture->commandMap();
    // The command map calls this method EDGE, although the enumerator set above is PATH.
    QCOMPARE(map.value("DrawMethod").toString(), QString("EDGE"));
    QCOMPARE(map.value("DrawDirection").toString(), QString("COUNTER_CLOCKWISE"));
    QCOMPARE(map.value("DrawAssignAddressMethod").toString(), QString("ASSIGN_ADDRESS_MANUAL"));
}

void TestEditFields::nextUniverseTypedAndLeftIsApplied_data()
{
    QTest::addColumn<Away>("away");
    QTest::newRow("move page") << ToMovePage;
    QTest::newRow("z axis page") << ToZAxisPage;
}

// The next universe belongs to the patch, not to the settings: typed and left for another page
// without Enter, it is applied all the same, and the page shows it on return.
void TestEditFields::nextUniverseTypedAndLeftIsApplied()
{
    QFETCH(Away, away);

    m_fixture->click(m_fixture->item("n_opModeEditPixel"));
    QVERIFY(m_fixture->openSettingPanel());
    QQuickItem *input = m_fixture->item("n_nextUniverse");
    QTRY_VERIFY(input && input->isVisible());
    m_fixture->typeInto(input, "9");

    goAwayAndBack(away);

    // Read from the collection first: the field could show 9 again without the patch having
    // received it.
    QCOMPARE(m_fixture->collection()->property("currentUniverse").toInt(), 9);
    input = m_fixture->item("n_nextUniverse");
    QVERIFY(input);
    QCOMPARE(input->property("text").toString(), QString("9"));
}

void TestEditFields::outputFieldKeepsItsValue_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pressReturn");
    QTest::addColumn<Away>("away");

    struct Field
    {
        const char *name;
        const char *property;
        const char *typed;
    };
    // The property names belong to the output object and not to the parameter object. Five fields
    // with three rows each give 15 rows.
    const Field fields[] = {
            {"n_outputHost", "host", "10.0.0.7"},       {"n_outputPort", "port", "9020"},
            {"n_outputOffset", "universeOffset", "3"},  {"n_outputFrameRate", "frameRate", "25"},
            {"n_outputChaseSpeed", "chaseSpeed", "12"},
    };
    for (const Field &f : fields) {
        // Typed and left at once: the click on the tool bar must not lose the text.
        QTest::addRow("%s, left for the draw page", f.name + 2)
                << f.name << f.property << f.typed << false << ToMovePage;
        QTest::addRow("%s, Return, window closed", f.name + 2)
                << f.name << f.property << f.typed << true << Restarted;
        // Closed with the cursor still in the field.
        QTest::addRow("%s, window closed at once", f.name + 2)
                << f.name << f.property << f.typed << false << Restarted;
    }
}

// The light output page: what the user typed is what the controller uses and what the page
// shows again, after another page and after a restart.
void TestEditFields::outputFieldKeepsItsValue()
{
    QFETCH(QString, field);
    QFETCH(QString, property);
    QFETCH(QString, typed);
    QFETCH(bool, pressReturn);
    QFETCH(Away, away);

    // A function and not a stored pointer, because restart() replaces the window and the output
    // object with it; each call fetches the current one.
    const auto output = [this] {
        return m_fixture->centerData()->property("output").value<QObject *>();
    };
    // The chase speed is open to typing only while the chase runs.
    output()->setProperty("pattern", 1);
    m_fixture->click(m_fixture->item("n_opModeGeneral"));
    QVERIFY(m_fixture->openSettingPanel());
    QQuickItem *control = nullptr;
    QTRY_VERIFY((control = m_fixture->item(field)) && control->isVisible());
    // A spin box is typed into through its text.
    QQuickItem *input = control->property("contentItem").value<QQuickItem *>();
    // The class is tested by name because QQuickTextInput is not part of Qt's public headers. A
    // control without such a content item is typed into directly.
    if (!input || !input->inherits("QQuickTextInput"))
        input = control;
    const QString initial = input->property("text").toString();
    QVERIFY(initial != typed);
    m_fixture->click(input);
    m_fixture->typeInto(input, typed);
    QCOMPARE(input->property("text").toString(), typed);
    // Return must apply the value at once, so it is checked before leaving. Without Return, the
    // value need only be in force after the page change or the close.
    if (pressReturn) {
        QTest::keyClick(input->window(), Qt::Key_Return);
        QCOMPARE(output()->property(qPrintable(property)).toString(), typed);
    }

    if (away == Restarted) {
        // The window is closed as a user would close it, while the cursor may still be in the
        // field, before restart() destroys the fixture. Destroying it alone would skip the close
        // handling.
        QVERIFY(m_fixture->window()->close());
        restart();
    } else {
        m_fixture->click(m_fixture->item("n_opModeEditPixel"));
        // The output field must be gone as well, so that the lookup further down finds it on a
        // page shown anew.
        QTRY_VERIFY(m_fixture->item("n_settingEditDrawPixel") && !m_fixture->item(field));
    }
    QCOMPARE(output()->property(qPrintable(property)).toString(), typed);

    m_fixture->click(m_fixture->item("n_opModeGeneral"));
    QVERIFY(m_fixture->openSettingPanel());
    QTRY_VERIFY((control = m_fixture->item(field)) && control->isVisible());
    // The control is a new item, so its text input has to be worked out again in the same way as
    // above.
    input = control->property("contentItem").value<QQuickItem *>();
    if (!input || !input->inherits("QQuickTextInput"))
        input = control;
    QCOMPARE(input->property("text").toString(), typed);
}

// Six channels per universe hold two pixels; a page round trip must not bring 512 back, which
// would put all six pixels into one universe.
void TestEditFields::nextDrawUsesTheKeptValue()
{
    // The arguments are wrapped in QVariant because functions written in QML take their untyped
    // parameters that way.
    QVERIFY(QMetaObject::invokeMethod(m_fixture->object("n_patchArea"), "createPatchMap",
                                      Q_ARG(QVariant, 0), Q_ARG(QVariant, 400.0),
                                      Q_ARG(QVariant, 200.0), Q_ARG(QVariant, true)));
    auto *collection = qobject_cast<PatchMapCollection *>(m_fixture->collection());
    PatchMap *map = collection->findPatchMap(0);
    QVERIFY(map);

    m_fixture->click(m_fixture->item("n_opModeEditPixel"));
    QVERIFY(m_fixture->openSettingPanel());
    m_fixture->typeInto(m_fixture->item("n_channelsPerUniverse"), "6");
    goAwayAndBack(ToZAxisPage);
    // The pointer is moved off the panel before drawing starts on the map.
    m_fixture->hoverAway();

    QQuickWindow *window = map->window();
    // Mouse events take window coordinates, so points given in the map's own coordinates are
    // converted first.
    const auto at = [map](const QPointF &p) {
        return map->mapToScene(p).toPoint();
    };
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at({5, 5}));
    // The draw runs from one click to the next, with the pointer moved in between so that the
    // shape follows it to (100, 60).
    QTest::mouseMove(window, at({60, 30}));
    QTest::mouseMove(window, at({100, 60}));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at({100, 60}));

    // Six pixels of three channels make 18 channels. At 6 per universe they fill 3 universes and
    // so form 3 groups; at 512 they would fit into one.
    QCOMPARE(map->pixelBundle()->pixelCount(), 6);
    QCOMPARE(map->pixelBundle()->groups().size(), 3);
}

ZORPATCH3D_GUI_TEST_MAIN(TestEditFields)
#include "tst_editfields.moc"
