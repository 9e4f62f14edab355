// The command channel as the documents build it: the map that the command script writes for
// every mode and command, the fields of the draw page feeding it, and the action pulse.

#include "support/actionrecorder.h"
#include "support/mainwindowfixture.h"

#include "core/patchlimits.h"
#include "edit/command.h"
#include "edit/operate.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QtTest>

#include <memory>

namespace {

// The keys that the tests below look up or leave out by themselves; the other keys stand as plain
// text in the maps.
const QString kAction = QStringLiteral("CmdAction");
const QString kType = QStringLiteral("CmdType");
const QString kShape = QStringLiteral("OperateShape");

// The map of a drawing command, with the draw page's initial field texts and pixel type.
QVariantMap drawMap(const QString &shape, const QString &method, const QString &direction,
                    const QString &assign, const QStringList &fields = {"512", "1", "0", "512"})
{
    // The standby action is written "CMD_STANDY" in the map. Keep that spelling: the maps are
    // compared as text, and everyActionNameDecodes() checks that it decodes to CMD_ACTION_STANDBY.
    // The four fields are in the order channels per universe, universe, first channel, last
    // channel.
    return {{kAction, "CMD_STANDY"},
            {kType, "CMD_TYPE_DRAW_PIXEL"},
            {kShape, shape},
            {"DrawMethod", method},
            {"DrawDirection", direction},
            {"DrawAssignAddressMethod", assign},
            {"ChannelsPerUniverse", fields.value(0)},
            {"ManualAssignUniverse", fields.value(1)},
            {"ManualChannelsBeginFrom", fields.value(2)},
            {"ManualChannelsEndTo", fields.value(3)},
            {"PixelType", "RGB"}};
}

// The map of the move command: its outline shape (none for one it has no tool of) and the draw
// page's addressing and pixel type, which pasted and arrayed pixels take.
QVariantMap moveMap(const QString &shape, const QString &assign)
{
    QVariantMap map {{kAction, "CMD_STANDY"},
                     {kType, "CMD_TYPE_MOVE_PIXEL"},
                     {"DrawAssignAddressMethod", assign},
                     {"ChannelsPerUniverse", "512"},
                     {"ManualAssignUniverse", "1"},
                     {"ManualChannelsBeginFrom", "0"},
                     {"ManualChannelsEndTo", "512"},
                     {"PixelType", "RGB"}};
    // The key is absent, not empty, when there is no shape: the comparison is of whole maps, so an
    // empty entry would fail.
    if (!shape.isEmpty())
        map.insert(kShape, shape);
    return map;
}

// A DXF drawing command also carries the draw page's scale fields, as they start.
QVariantMap dxfMap(QVariantMap map)
{
    // Works on its own copy, so it can be wrapped around drawMap() inside a data row.
    map.insert("DxfUnitsPerCell", "1");
    map.insert("DxfPixelPitch", "50");
    return map;
}

// A circle or a line also carries the draw page's pixel count, empty as it starts.
QVariantMap countMap(QVariantMap map)
{
    map.insert("PixelCount", "");
    return map;
}

} // namespace

// Drives the real interface: a test writes properties of the fixture's parameter object, or clicks
// and types on the draw page, and then compares the map that the script returns. Actions are
// different, because they last only for the moment of their emission; for those an ActionRecorder
// keeps what was seen at that time.
class TestCommandScript : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandMap_data();
    void commandMap();
    void typedFieldTextReachesMap();
    void pixelCountIsOfferedForCirclesAndLines();
    void choosingDrawMethodResetsDirection();

    void everyNameTheScriptWritesDecodes_data();
    void everyNameTheScriptWritesDecodes();
    void everyActionNameDecodes();
    void documentsSeeTheChannelsOfAUniverse();

    void actionPulse_data();
    void actionPulse();

private:
    // Made anew for each test function and each data row, so no mode, field text or shape carries
    // over.
    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestCommandScript::init()
{
    // A fixture that is not ready fails here, and Qt Test then skips the test function instead of
    // running it on a half-built window.
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
}

void TestCommandScript::cleanup()
{
    // Without this the old window would still be alive while init() builds the next: make_unique
    // creates the new fixture before the assignment destroys the old one.
    m_fixture.reset();
}

void TestCommandScript::commandMap_data()
{
    // The enumerators travel as int, since that is how they are written to the parameter's
    // properties.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("cmdType");
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("assign");
    // Texts typed into the draw page's four fields; empty list leaves them as they start.
    QTest::addColumn<QStringList>("fields");
    // The whole map, so a key too many fails a row just as a missing one does.
    QTest::addColumn<QVariantMap>("expected");

    // What the script gives outside pixel editing and for no command: action and type, with
    // neither shape nor addressing.
    const QVariantMap noCommand {{kAction, "CMD_STANDY"}, {kType, "CMD_TYPE_NONE"}};

    // A drawing command is set here, yet the map must say CMD_TYPE_NONE: the mode decides before
    // the command type does.
    QTest::newRow("general mode ignores the command type")
            << int(Operate::OP_GENERAL) << int(Command::CMD_TYPE_DRAW_PIXEL) << int(Command::CIRCLE)
            << int(Command::FILL) << int(Command::SNAKE_LEFT_RIGHT)
            << int(Command::ASSIGN_ADDRESS_AUTO) << QStringList() << noCommand;
    QTest::newRow("z-axis mode ignores the command type")
            << int(Operate::OP_Z_AXIS_EDIT) << int(Command::CMD_TYPE_MOVE_PIXEL)
            << int(Command::RECT) << int(Command::FILL) << int(Command::SNAKE_LEFT_RIGHT)
            << int(Command::ASSIGN_ADDRESS_AUTO) << QStringList() << noCommand;
    QTest::newRow("pixel edit without a command")
            << int(Operate::OP_PIXEL_EDIT) << int(Command::CMD_TYPE_NONE) << int(Command::POLYGON)
            << int(Command::FILL) << int(Command::SNAKE_LEFT_RIGHT)
            << int(Command::ASSIGN_ADDRESS_AUTO) << QStringList() << noCommand;
    // The empty list leaves the fields untouched, so this row also pins the texts they start with:
    // 512, 1, 0 and 512.
    QTest::newRow("draw rectangle, fill, snake, auto, initial fields")
            << int(Operate::OP_PIXEL_EDIT) << int(Command::CMD_TYPE_DRAW_PIXEL)
            << int(Command::RECT) << int(Command::FILL) << int(Command::SNAKE_LEFT_RIGHT)
            << int(Command::ASSIGN_ADDRESS_AUTO) << QStringList()
            << drawMap("RECT", "FILL", "SNAKE_LEFT_RIGHT", "ASSIGN_ADDRESS_AUTO");
    // PixelCount is expected although nothing was typed: the key comes with the shape, and its
    // text is empty.
    QTest::newRow("draw line, fill, unify down-up")
            << int(Operate::OP_PIXEL_EDIT) << int(Command::CMD_TYPE_DRAW_PIXEL)
            << int(Command::LINE) << int(Command::FILL) << int(Command::UNIFY_DOWN_UP)
            << int(Command::ASSIGN_ADDRESS_AUTO) << QStringList()
            << countMap(drawMap("LINE", "FILL", "UNIFY_DOWN_UP", "ASSIGN_ADDRESS_AUTO"));
    // The method PATH goes by the name "EDGE" in the map. The four texts differ from the initial
    // ones and from each other, so two swapped fields would show.
    QTest::newRow("draw circle along the path, manual, typed fields")
            << int(Operate::OP_PIXEL_EDIT) << int(Command::CMD_TYPE_DRAW_PIXEL)
            << int(Command::CIRCLE) << int(Command::PATH) << int(Command::CLOCKWISE)
            << int(Command::ASSIGN_ADDRESS_MANUAL) << QStringList {"600", "3", "12", "90"}
            << countMap(drawMap("CIRCLE", "EDGE", "CLOCKWISE", "ASSIGN_ADDRESS_MANUAL",
                                {"600", "3", "12", "90"}));
    QTest::newRow("draw DXF counter-clockwise keeps its name")
            << int(Operate::OP_PIXEL_EDIT) << int(Command::CMD_TYPE_DRAW_PIXEL) << int(Command::DXF)
            << int(Command::PATH) << int(Command::COUNTER_CLOCKWISE)
            << int(Command::ASSIGN_ADDRESS_AUTO) << QStringList()
            << dxfMap(drawMap("DXF", "EDGE", "COUNTER_CLOCKWISE", "ASSIGN_ADDRESS_AUTO"));
    // Four empty texts, unlike an empty list, are really written to the fields. The keys must then
    // stay in the map with empty values.
    QTest::newRow("empty address fields give empty strings")
            << int(Operate::OP_PIXEL_EDIT) << int(Command::CMD_TYPE_DRAW_PIXEL)
            << int(Command::PAINTED) << int(Command::FILL) << int(Command::SNAKE_UP_DOWN)
            << int(Command::ASSIGN_ADDRESS_MANUAL) << QStringList {"", "", "", ""}
            << drawMap("PAINTED", "FILL", "SNAKE_UP_DOWN", "ASSIGN_ADDRESS_MANUAL",
                       {"", "", "", ""});
    // Letters, a sign, a fraction and a leading space all arrive as typed. The script does no
    // checking, so whoever reads the map has to.
    QTest::newRow("field texts pass unchecked")
            << int(Operate::OP_PIXEL_EDIT) << int(Command::CMD_TYPE_DRAW_PIXEL)
            << int(Command::RECT) << int(Command::FILL) << int(Command::SNAKE_LEFT_RIGHT)
            << int(Command::ASSIGN_ADDRESS_AUTO) << QStringList {"abc", "-1", "2.5", " 7"}
            << drawMap("RECT", "FILL", "SNAKE_LEFT_RIGHT", "ASSIGN_ADDRESS_AUTO",
                       {"abc", "-1", "2.5", " 7"});
    // PATH and CLOCKWISE are set, but the move's map carries neither method nor direction; it does
    // carry the addressing.
    QTest::newRow("move with a polygon")
            << int(Operate::OP_PIXEL_EDIT) << int(Command::CMD_TYPE_MOVE_PIXEL)
            << int(Command::POLYGON) << int(Command::PATH) << int(Command::CLOCKWISE)
            << int(Command::ASSIGN_ADDRESS_MANUAL) << QStringList()
            << moveMap("POLYGON", "ASSIGN_ADDRESS_MANUAL");
    // The shape is shared by all commands, so a line chosen for drawing is still set when the
    // command changes. The script has to leave it out.
    QTest::newRow("move with the line left over from drawing has no shape")
            << int(Operate::OP_PIXEL_EDIT) << int(Command::CMD_TYPE_MOVE_PIXEL)
            << int(Command::LINE) << int(Command::FILL) << int(Command::SNAKE_LEFT_RIGHT)
            << int(Command::ASSIGN_ADDRESS_AUTO) << QStringList()
            << moveMap(QString(), "ASSIGN_ADDRESS_AUTO");
    // Deleting makes no pixels, so its map has no addressing and no pixel type: three entries are
    // all.
    QTest::newRow("delete with a painted outline")
            << int(Operate::OP_PIXEL_EDIT) << int(Command::CMD_TYPE_DELETE_PIXEL)
            << int(Command::PAINTED) << int(Command::FILL) << int(Command::SNAKE_LEFT_RIGHT)
            << int(Command::ASSIGN_ADDRESS_AUTO) << QStringList()
            << QVariantMap {{kAction, "CMD_STANDY"},
                            {kType, "CMD_TYPE_DELETE_PIXEL"},
                            {kShape, "PAINTED"}};
    // The same rule as for the move with a line: a shape that the command cannot use drops the key
    // and leaves two entries.
    QTest::newRow("delete with DXF has no shape")
            << int(Operate::OP_PIXEL_EDIT) << int(Command::CMD_TYPE_DELETE_PIXEL)
            << int(Command::DXF) << int(Command::FILL) << int(Command::SNAKE_LEFT_RIGHT)
            << int(Command::ASSIGN_ADDRESS_AUTO) << QStringList()
            << QVariantMap {{kAction, "CMD_STANDY"}, {kType, "CMD_TYPE_DELETE_PIXEL"}};
}

void TestCommandScript::commandMap()
{
    QFETCH(int, mode);
    QFETCH(int, cmdType);
    QFETCH(int, shape);
    QFETCH(int, method);
    QFETCH(int, direction);
    QFETCH(int, assign);
    QFETCH(QStringList, fields);
    QFETCH(QVariantMap, expected);

    QObject *parameter = m_fixture->parameter();
    // Start in another mode so that the final mode write always changes the state.
    parameter->setProperty("m_op_mode", (mode + 1) % 3);
    // Everything else is set while another mode is active, and the mode comes last, so the map is
    // judged on the complete state. With three modes, (mode + 1) % 3 always differs from mode: 2
    // gives 0.
    parameter->setProperty("m_operate_shape", shape);
    parameter->setProperty("m_draw_method", method);
    parameter->setProperty("m_draw_direction", direction);
    parameter->setProperty("m_draw_assign_address_method", assign);
    parameter->setProperty("m_cmd_type", cmdType);
    parameter->setProperty("m_op_mode", mode);

    if (!fields.isEmpty()) {
        // The same order as the texts in the fields column and in drawMap(); changing one means
        // changing all.
        const QStringList names {"n_channelsPerUniverse", "n_manualAssignUniverse",
                                 "n_channelBeginFrom", "n_channelUniverseEndTo"};
        for (int i = 0; i < names.size(); ++i) {
            QQuickItem *field = m_fixture->item(names.at(i));
            QVERIFY2(field, qPrintable(names.at(i)));
            // Sets the text directly, without keys or focus, so the panel need not be open;
            // typedFieldTextReachesMap() covers real typing. setProperty() returns false when the
            // item declares no such property, which catches a renamed one.
            QVERIFY(field->setProperty("text", fields.at(i)));
        }
    }

    QCOMPARE(m_fixture->commandMap(), expected);
}

void TestCommandScript::typedFieldTextReachesMap()
{
    QObject *parameter = m_fixture->parameter();
    // The mode and command come first, as the panel's draw page has to be the one showing when the
    // field is typed into.
    m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
    QVERIFY(m_fixture->openSettingPanel());

    QQuickItem *field = m_fixture->item("n_channelsPerUniverse");
    QVERIFY(field);
    QVERIFY(field->isVisible());
    m_fixture->typeInto(field, "170");

    // Follows the text along its way: the field itself, the parameter's property, then the map.
    // The first comparison that fails tells which link is broken.
    QCOMPARE(field->property("text").toString(), QString("170"));
    QCOMPARE(parameter->property("m_channels_per_universe").toString(), QString("170"));
    QCOMPARE(m_fixture->commandMap().value("ChannelsPerUniverse").toString(), QString("170"));
}

void TestCommandScript::pixelCountIsOfferedForCirclesAndLines()
{
    m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
    QVERIFY(m_fixture->openSettingPanel());
    QQuickItem *setting = m_fixture->item("n_pixelCountSetting");
    QQuickItem *field = m_fixture->item("n_pixelCount");
    QVERIFY(setting && field);
    // The rectangle is chosen first to have a shape without a count: the setting is hidden and the
    // key is missing altogether.
    m_fixture->click(m_fixture->item("n_drawRect"));
    QVERIFY(!setting->isVisible());
    QVERIFY(!m_fixture->commandMap().contains("PixelCount"));

    m_fixture->click(m_fixture->item("n_drawCircle"));
    // Waits for the setting to appear, because the field can be typed into only once it shows.
    QTRY_VERIFY(setting->isVisible());
    m_fixture->typeInto(field, "120");
    QCOMPARE(m_fixture->commandMap().value("PixelCount").toString(), QString("120"));
    QQuickItem *reason = m_fixture->item("n_pixelCount_problem");
    QVERIFY(reason);
    QVERIFY(!reason->isVisible());
    // Zero is out of range: the reason must appear and name the upper limit of 10000. With 120 it
    // stayed hidden.
    m_fixture->typeInto(field, "0");
    QTRY_VERIFY(reason->isVisible());
    QVERIFY(reason->property("text").toString().contains("10000"));

    // The line keeps the same count; the polygon has none.
    m_fixture->click(m_fixture->item("n_drawLine"));
    // Circle and line both show the setting. The "0" typed for the circle is still there and
    // reaches the map although the page calls it a problem.
    QVERIFY(setting->isVisible());
    QCOMPARE(m_fixture->commandMap().value("PixelCount").toString(), QString("0"));
    m_fixture->click(m_fixture->item("n_drawPolygon"));
    QTRY_VERIFY(!setting->isVisible());
    // The count is still in the field, but for a polygon the script must not pass it on.
    QVERIFY(!m_fixture->commandMap().contains("PixelCount"));
}

void TestCommandScript::choosingDrawMethodResetsDirection()
{
    QObject *parameter = m_fixture->parameter();
    m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
    QVERIFY(m_fixture->openSettingPanel());
    // A direction other than the fill method's default, so that the reset at the end of this test
    // can be told from a remembered choice.
    m_fixture->click(m_fixture->item("n_directionUnifyUpDown"));
    QCOMPARE(parameter->property("m_draw_direction").toInt(), int(Command::UNIFY_UP_DOWN));

    QQuickItem *fillGroup = m_fixture->item("n_directionFill");
    QQuickItem *pathGroup = m_fixture->item("n_directionPath");
    QVERIFY(fillGroup && pathGroup);
    // Taken while the fill group is showing; the path group must later stand at this same height.
    const qreal fillTop = fillGroup->y();

    m_fixture->click(m_fixture->item("n_methodPath"));
    QCOMPARE(parameter->property("m_draw_method").toInt(), int(Command::PATH));
    // UNIFY_UP_DOWN belongs to filling and means nothing along a path, so choosing the path method
    // must replace it with CLOCKWISE.
    QCOMPARE(parameter->property("m_draw_direction").toInt(), int(Command::CLOCKWISE));
    QCOMPARE(m_fixture->commandMap().value("DrawDirection").toString(), QString("CLOCKWISE"));
    // The hidden fill group takes no room: the path group takes its place, once the page's
    // column has placed it at the scene's next polish.
    QVERIFY(!fillGroup->isVisible());
    QCOMPARE(fillGroup->height(), 0.0);
    QTRY_COMPARE(pathGroup->y(), fillTop);
    // The button must show the new direction too, although nobody clicked it.
    QVERIFY(m_fixture->item("n_directionClockWise")->property("m_actived").toBool());

    // Going back gives SNAKE_LEFT_RIGHT, not the UNIFY_UP_DOWN chosen before: the earlier
    // direction is not kept.
    m_fixture->click(m_fixture->item("n_methodFill"));
    QCOMPARE(parameter->property("m_draw_direction").toInt(), int(Command::SNAKE_LEFT_RIGHT));
    QVERIFY(fillGroup->isVisible());
    QVERIFY(!pathGroup->isVisible());
}

// Every value of the parameter that the interface can hold goes through the real script, and
// the name it writes must decode back to that value: a name spelt differently in the script,
// the documents or the decoder's table fails here.
void TestCommandScript::everyNameTheScriptWritesDecodes_data()
{
    // The property to write, the map key to read and the enumeration that lists the values, all by
    // name, so one test body serves every row.
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("enumeration");
    QTest::addColumn<int>("cmdType"); // -1: the property is the command type itself
    // Values for which the script leaves the key out.
    QTest::addColumn<QList<int>>("leftOut");

    // Here the property under test is the command type, so no fixed command can be set for the
    // row; -1 says so.
    QTest::newRow("command type") << "m_cmd_type"
                                  << "CmdType"
                                  << "CmdTypeEnum" << -1 << QList<int> {};
    QTest::newRow("drawing shape")
            << "m_operate_shape"
            << "OperateShape"
            << "OperateShapeEnum" << int(Command::CMD_TYPE_DRAW_PIXEL) << QList<int> {};
    // Moving and deleting select pixels with an outline and have no tool for a line, a DXF or an
    // XMODEL shape; for these the key must be missing. The number in the row's name keeps the two
    // rows apart.
    for (int type : {int(Command::CMD_TYPE_MOVE_PIXEL), int(Command::CMD_TYPE_DELETE_PIXEL)}) {
        QTest::addRow("selecting shape, command %d", type)
                << "m_operate_shape"
                << "OperateShape"
                << "OperateShapeEnum" << type
                << QList<int> {Command::LINE, Command::DXF, Command::XMODEL};
    }
    QTest::newRow("draw method") << "m_draw_method"
                                 << "DrawMethod"
                                 << "DrawMethodEnum" << int(Command::CMD_TYPE_DRAW_PIXEL)
                                 << QList<int> {};
    QTest::newRow("draw direction")
            << "m_draw_direction"
            << "DrawDirection"
            << "DrawDirectionEnum" << int(Command::CMD_TYPE_DRAW_PIXEL) << QList<int> {};
    QTest::newRow("address method")
            << "m_draw_assign_address_method"
            << "DrawAssignAddressMethod"
            << "DrawAssignAddressEnum" << int(Command::CMD_TYPE_DRAW_PIXEL) << QList<int> {};
}

void TestCommandScript::everyNameTheScriptWritesDecodes()
{
    QFETCH(QString, property);
    QFETCH(QString, key);
    QFETCH(QString, enumeration);
    QFETCH(int, cmdType);
    QFETCH(QList<int>, leftOut);

    const QMetaObject &meta = Command::staticMetaObject;
    // An unknown enumeration name gives an invalid object, which the next line catches; otherwise
    // the loop would run zero times and the test would pass without checking anything.
    const QMetaEnum values = meta.enumerator(meta.indexOfEnumerator(qPrintable(enumeration)));
    QVERIFY(values.isValid());
    QObject *parameter = m_fixture->parameter();
    // The row for the command type starts from no command and lets the loop set each type; the
    // other rows hold their command fixed while the value changes.
    if (cmdType >= 0)
        m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, cmdType);
    else
        m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_NONE);

    // The values come from the enumeration itself, so an enumerator added later is tested without
    // a change here.
    for (int i = 0; i < values.keyCount(); ++i) {
        const int value = values.value(i);
        // From another value first, so that every write is a change the script hears of.
        parameter->setProperty(qPrintable(property), value == 0 ? 1 : 0);
        parameter->setProperty(qPrintable(property), value);
        // Makes sure the parameter took the value as it is, before the script is blamed for a
        // wrong name.
        QCOMPARE(parameter->property(qPrintable(property)).toInt(), value);
        const QVariantMap map = m_fixture->commandMap();
        // A value left out on purpose must have no key at all. There is then no name to decode, so
        // the loop moves on.
        if (leftOut.contains(value)) {
            QVERIFY2(!map.contains(key), values.key(i));
            continue;
        }
        QVERIFY2(map.contains(key), values.key(i));
        // The full circle: value to property, property to the script's name, and the name back to
        // the same value.
        QCOMPARE(Command::valueOf(key, map.value(key)), value);
    }
}

void TestCommandScript::everyActionNameDecodes()
{
    QObject *parameter = m_fixture->parameter();
    m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);
    // Created after the mode and command are set and before the first action is written, so it
    // records the actions of this test.
    ActionRecorder recorder(*m_fixture);
    QVERIFY(recorder.isConnected());
    const QList<int> actions {Command::CMD_ACTION_DONE, Command::CMD_ACTION_OOPS,
                              Command::CMD_ACTION_CANCEL};
    for (int action : actions)
        parameter->setProperty("m_cmd_action", action);

    // Also guards the loop below: on a mismatch the test ends here, before the recorded maps are
    // read by position.
    QCOMPARE(recorder.actions, actions);
    for (int i = 0; i < actions.size(); ++i)
        QCOMPARE(Command::valueOf(kAction, recorder.mapsAtEmission.at(i).value(kAction)),
                 actions.at(i));
    // The action is over, so a map read now must decode to standby. That is why the loop above
    // uses the maps kept at the time of emission.
    QCOMPARE(Command::valueOf(kAction, m_fixture->commandMap().value(kAction)),
             int(Command::CMD_ACTION_STANDBY));
}

void TestCommandScript::documentsSeeTheChannelsOfAUniverse()
{
    QQmlComponent component(&m_fixture->engine());
    // A tiny document held in memory that copies the constant into a property, where C++ can read
    // it.
    component.setData("import QtQml 2.2\n"
                      "import ZorLight3D.Command 1.0\n"
                      "QtObject { property int channels: Command.DMX_CHANNELS }",
                      QUrl());
    // The caller owns what create() returns. It is null when the document does not compile, for
    // instance when the constant is missing, and the next line then prints the engine's errors.
    const std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("channels").toInt(), PatchLimits::DMX_CHANNELS);
}

void TestCommandScript::actionPulse_data()
{
    // What is written and what is announced are separate columns, since writing standby announces
    // nothing.
    QTest::addColumn<QList<int>>("writes");
    QTest::addColumn<QList<int>>("emitted");
    // The "CmdAction" entry seen by the receivers of each emission; empty means no entry.
    QTest::addColumn<QStringList>("actionKeys");

    // The announced numbers are written out as 1, 2 and 3, not as enumerators, so renumbering the
    // actions fails here.
    QTest::newRow("done") << QList<int> {Command::CMD_ACTION_DONE} << QList<int> {1}
                          << QStringList {"CMD_ACTION_DONE"};
    // The second write of the same value must be announced as well. It is still a change, because
    // the property has gone back to standby in between.
    QTest::newRow("done twice") << QList<int> {Command::CMD_ACTION_DONE, Command::CMD_ACTION_DONE}
                                << QList<int> {1, 1}
                                << QStringList {"CMD_ACTION_DONE", "CMD_ACTION_DONE"};
    QTest::newRow("oops then cancel")
            << QList<int> {Command::CMD_ACTION_OOPS, Command::CMD_ACTION_CANCEL}
            << QList<int> {2, 3} << QStringList {"CMD_ACTION_OOPS", "CMD_ACTION_CANCEL"};
    QTest::newRow("standby emits nothing")
            << QList<int> {Command::CMD_ACTION_STANDBY} << QList<int> {} << QStringList {};
    // The pulse goes out even for a number without a name. QString() is null, not just empty, and
    // actionPulse() reads that as "no entry".
    QTest::newRow("out of range is emitted without a map entry")
            << QList<int> {7} << QList<int> {7} << QStringList {QString()};
}

void TestCommandScript::actionPulse()
{
    QFETCH(QList<int>, writes);
    QFETCH(QList<int>, emitted);
    QFETCH(QStringList, actionKeys);

    QObject *parameter = m_fixture->parameter();
    m_fixture->setModeAndCommand(Operate::OP_PIXEL_EDIT, Command::CMD_TYPE_DRAW_PIXEL);

    // Connected only now, so setting the mode and command above leaves nothing in the record.
    ActionRecorder recorder(*m_fixture);
    QVERIFY(recorder.isConnected());
    for (int action : writes) {
        parameter->setProperty("m_cmd_action", action);
        // Back at standby before the writer's next statement.
        QCOMPARE(parameter->property("m_cmd_action").toInt(), int(Command::CMD_ACTION_STANDBY));
    }

    // Equal lists mean equal lengths, so the loop can use one index for both.
    QCOMPARE(recorder.actions, emitted);
    for (int i = 0; i < recorder.actions.size(); ++i) {
        const QVariantMap &map = recorder.mapsAtEmission.at(i);
        // During the emission the property still holds the action; it is back at standby only when
        // the write returns.
        QCOMPARE(recorder.propertyAtEmission.at(i), emitted.at(i));
        QCOMPARE(map.value(kType).toString(), QString("CMD_TYPE_DRAW_PIXEL"));
        // isNull() rather than isEmpty(), so that a missing entry is told from an empty text.
        if (actionKeys.at(i).isNull())
            QVERIFY(!map.contains(kAction));
        else
            QCOMPARE(map.value(kAction).toString(), actionKeys.at(i));
    }
    // After the pulses the action rests at standby, and the command type is the one set at the
    // start: an action does not end the command.
    QCOMPARE(m_fixture->commandMap().value(kAction).toString(), QString("CMD_STANDY"));
    QCOMPARE(m_fixture->commandMap().value(kType).toString(), QString("CMD_TYPE_DRAW_PIXEL"));
}

// The .moc include below is needed because the class with Q_OBJECT is declared in this source file
// and not in a header.
ZORPATCH3D_GUI_TEST_MAIN(TestCommandScript)
#include "tst_commandscript.moc"
