/*
 * Checks how Command turns its map of texts into numbers, enum values and flags. Each row sets one
 * map on a fresh Command and compares all eight decoded values, so an entry that disturbs another
 * field is noticed too. The last test writes two maps in a row to the same object to show that the
 * values follow the current map alone.
 */
#include "edit/command.h"

#include <QtTest>

// The UI writes the command map as texts; every decoder must turn anything malformed or
// missing into the default and never look at stale values.
class TestCommand : public QObject
{
    Q_OBJECT
private slots:
    void decodesMap_data();
    void decodesMap();
    void replacingTheMapForgetsEveryEarlierEntry();
};

// Enum values are stored as int because the getters return int, and the comparison needs the same
// type on both sides.
void TestCommand::decodesMap_data()
{
    QTest::addColumn<QVariantMap>("map");
    QTest::addColumn<int>("cmdType");
    QTest::addColumn<int>("operateShape");
    QTest::addColumn<int>("drawDirection");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<int>("channelsPerUniverse");
    QTest::addColumn<int>("manualUniverse");
    QTest::addColumn<int>("channelBegin");
    QTest::addColumn<int>("channelEnd");

    QTest::newRow("empty map is no command with every default")
            << QVariantMap() << int(Command::CMD_TYPE_NONE) << int(Command::RECT)
            << int(Command::SNAKE_LEFT_RIGHT) << false << 0 << 0 << 0 << 0;

    // Each entry is text, numbers included. DrawMethod and CmdAction have no result column; the
    // row after this one changes just those two and expects the same values.
    QVariantMap draw {{"CmdType", "CMD_TYPE_DRAW_PIXEL"},
                      {"OperateShape", "POLYGON"},
                      {"DrawDirection", "COUNTER_CLOCKWISE"},
                      {"DrawAssignAddressMethod", "ASSIGN_ADDRESS_MANUAL"},
                      {"ChannelsPerUniverse", "512"},
                      {"ManualAssignUniverse", "7"},
                      {"ManualChannelsBeginFrom", "10"},
                      {"ManualChannelsEndTo", "300"},
                      {"DrawMethod", "EDGE"},
                      {"CmdAction", "CMD_STANDY"}};
    QTest::newRow("full draw map")
            << draw << int(Command::CMD_TYPE_DRAW_PIXEL) << int(Command::POLYGON)
            << int(Command::COUNTER_CLOCKWISE) << true << 512 << 7 << 10 << 300;

    QVariantMap actionAndMethod = draw;
    actionAndMethod["DrawMethod"] = "FILL";
    actionAndMethod["CmdAction"] = "CMD_ACTION_CANCEL";
    QTest::newRow("draw method and action change nothing")
            << actionAndMethod << int(Command::CMD_TYPE_DRAW_PIXEL) << int(Command::POLYGON)
            << int(Command::COUNTER_CLOCKWISE) << true << 512 << 7 << 10 << 300;

    // The shape keeps its own value here. The entries that are left out, such as the direction,
    // take their defaults.
    QTest::newRow("DXF decodes as the drawing placement")
            << QVariantMap {{"CmdType", "CMD_TYPE_DRAW_PIXEL"}, {"OperateShape", "DXF"}}
            << int(Command::CMD_TYPE_DRAW_PIXEL) << int(Command::DXF)
            << int(Command::SNAKE_LEFT_RIGHT) << false << 0 << 0 << 0 << 0;
    // Names are matched with their case, so "circle" is unknown and falls back to RECT.
    QTest::newRow("lower-case shape decodes as rectangle")
            << QVariantMap {{"OperateShape", "circle"}} << int(Command::CMD_TYPE_NONE)
            << int(Command::RECT) << int(Command::SNAKE_LEFT_RIGHT) << false << 0 << 0 << 0 << 0;
    QTest::newRow("last shape name")
            << QVariantMap {{"OperateShape", "PAINTED"}} << int(Command::CMD_TYPE_NONE)
            << int(Command::PAINTED) << int(Command::SNAKE_LEFT_RIGHT) << false << 0 << 0 << 0 << 0;
    // The decoder goes by name. A bare 2 must not be taken for the command that happens to have
    // this enum value.
    QTest::newRow("number in place of a command name is no command")
            << QVariantMap {{"CmdType", 2}} << int(Command::CMD_TYPE_NONE) << int(Command::RECT)
            << int(Command::SNAKE_LEFT_RIGHT) << false << 0 << 0 << 0 << 0;
    QTest::newRow("delete command") << QVariantMap {{"CmdType", "CMD_TYPE_DELETE_PIXEL"}}
                                    << int(Command::CMD_TYPE_DELETE_PIXEL) << int(Command::RECT)
                                    << int(Command::SNAKE_LEFT_RIGHT) << false << 0 << 0 << 0 << 0;
    QTest::newRow("automatic method named explicitly")
            << QVariantMap {{"DrawAssignAddressMethod", "ASSIGN_ADDRESS_AUTO"}}
            << int(Command::CMD_TYPE_NONE) << int(Command::RECT) << int(Command::SNAKE_LEFT_RIGHT)
            << false << 0 << 0 << 0 << 0;
    // Manual assignment needs the exact text. Anything else, here the same word in lower case,
    // means automatic.
    QTest::newRow("other method text is automatic")
            << QVariantMap {{"DrawAssignAddressMethod", "assign_address_manual"}}
            << int(Command::CMD_TYPE_NONE) << int(Command::RECT) << int(Command::SNAKE_LEFT_RIGHT)
            << false << 0 << 0 << 0 << 0;
    // "12x" gives 0 and not 12, because a text has to be a number as a whole. "-1" is a valid
    // number and is kept, so a caller can receive a negative channel end.
    QTest::newRow("non-numeric and empty fields are 0")
            << QVariantMap {{"ChannelsPerUniverse", "abc"},
                            {"ManualAssignUniverse", ""},
                            {"ManualChannelsBeginFrom", "12x"},
                            {"ManualChannelsEndTo", "-1"}}
            << int(Command::CMD_TYPE_NONE) << int(Command::RECT) << int(Command::SNAKE_LEFT_RIGHT)
            << false << 0 << 0 << 0 << -1;
    QTest::newRow("unify direction")
            << QVariantMap {{"DrawDirection", "UNIFY_DOWN_UP"}} << int(Command::CMD_TYPE_NONE)
            << int(Command::RECT) << int(Command::UNIFY_DOWN_UP) << false << 0 << 0 << 0 << 0;
}

void TestCommand::decodesMap()
{
    QFETCH(QVariantMap, map);
    Command command;
    command.setCmdVarMap(map);

    // QTEST compares the value with the column of that name in the current row, so the names must
    // match those in decodesMap_data.
    QTEST(command.cmdType(), "cmdType");
    QTEST(command.operateShape(), "operateShape");
    QTEST(command.drawDirection(), "drawDirection");
    QTEST(command.isManualAssignAddress(), "manual");
    QTEST(command.channelsPerUniverse(), "channelsPerUniverse");
    QTEST(command.manualAssignUniverse(), "manualUniverse");
    QTEST(command.manualChannelsBeginFrom(), "channelBegin");
    QTEST(command.manualChannelsEndTo(), "channelEnd");
}

void TestCommand::replacingTheMapForgetsEveryEarlierEntry()
{
    Command command;
    command.setCmdVarMap({{"CmdType", "CMD_TYPE_DRAW_PIXEL"}, {"DrawDirection", "CLOCKWISE"}});
    // Shows that the first map took effect. CLOCKWISE is not the default, so the later fall back
    // to SNAKE_LEFT_RIGHT can only come from the replacement.
    QCOMPARE(command.drawDirection(), int(Command::CLOCKWISE));

    // Written through the meta-object, as the UI does.
    QVERIFY(command.setProperty("cmdVarMap", QVariantMap {{"CmdType", "CMD_TYPE_DRAW_PIXEL"}}));
    QCOMPARE(command.drawDirection(), int(Command::SNAKE_LEFT_RIGHT));
    // A size of 1 shows that the new map replaced the old one and was not merged into it.
    QCOMPARE(command.property("cmdVarMap").toMap().size(), 1);
}

QTEST_APPLESS_MAIN(TestCommand)
#include "tst_command.moc"
