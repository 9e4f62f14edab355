// The tool bar on the real main window: the mode buttons and the command group clicked with
// the mouse, the hover tool tips, and the language of its texts.

#include "support/actionrecorder.h"
#include "support/mainwindowfixture.h"

#include "edit/command.h"
#include "edit/operate.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QtTest>

#include <memory>

// Writes to the parameter object in the order they happen.
class WriteRecorder : public QObject
{
    Q_OBJECT
public:
    // One list for every signal, so comparing it with an expected list checks the order and the
    // number of writes at once.
    QStringList events;

public slots:
    // The slot names are repeated as text in the SLOT() strings of modeButtons(), so a rename here
    // has to be made there too; the compiler won't notice a mismatch.
    void onModeChanged() { events.append(QStringLiteral("mode")); }
    void onTypeChanged() { events.append(QStringLiteral("type")); }
    // A recorded action would add a third entry to the list modeButtons() expects to hold just
    // mode and type, and so fail the comparison.
    void onActionChanged() { events.append(QStringLiteral("action")); }
};

// Qt Test runs the private slots as tests, apart from init(), cleanup() and those ending in _data.
// Tests share no window state: each run, including each data row, lies between its own init() and
// cleanup().
class TestToolBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsInGeneralModeInChinese();
    // Qt Test pairs a _data slot with its test by name, so the two must be renamed together or the
    // QFETCH calls find no table.
    void modeButtons_data();
    void modeButtons();
    void editPixelShowsCommandGroupRightOfSeparator();
    void narrowestWindowFitsEveryButton();
    void commandGroupButtons_data();
    void commandGroupButtons();
    void toolTipShowsWhileHovered();
    void buttonWithoutHintShowsNoToolTip();
    void setLang_data();
    void setLang();
    void aboutLanguageButtonStoresChoice();
    void fileButtonsOpenTheirDialogs_data();
    void fileButtonsOpenTheirDialogs();

private:
    // Reads the text a button shows now, so a test can call it again after a language switch.
    QString buttonText(const char *objectName) const;

    // Owns the main window under test; set for the length of one test run or data row and empty in
    // between.
    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestToolBar::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    // A failure here makes Qt Test skip the test function, so the tests can use the fixture
    // without checking it again.
    QVERIFY(m_fixture->isReady());
}

void TestToolBar::cleanup()
{
    // Runs even when a test returns early from a failed check, so a half-finished state never
    // reaches the next row.
    m_fixture.reset();
}

QString TestToolBar::buttonText(const char *objectName) const
{
    QObject *button = m_fixture->object(QString::fromLatin1(objectName));
    // An unknown object name gives an empty string, which shows up as a failed text comparison in
    // the caller instead of a null dereference.
    return button ? button->property("buttonText").toString() : QString();
}

void TestToolBar::startsInGeneralModeInChinese()
{
    QObject *parameter = m_fixture->parameter();
    QCOMPARE(parameter->property("m_op_mode").toInt(), int(Operate::OP_GENERAL));
    QCOMPARE(parameter->property("m_operate_shape").toInt(), int(Command::RECT));
    QCOMPARE(parameter->property("m_draw_method").toInt(), int(Command::FILL));
    QCOMPARE(parameter->property("m_draw_direction").toInt(), int(Command::SNAKE_LEFT_RIGHT));
    QVERIFY(m_fixture->object("n_opModeGeneral")->property("m_actived").toBool());
    QCOMPARE(buttonText("n_newFile"), QString::fromUtf8("新建"));
}

void TestToolBar::modeButtons_data()
{
    QTest::addColumn<int>("startMode");
    QTest::addColumn<int>("startType");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("cmdType");
    QTest::addColumn<QString>("mapType");

    // Each row starts with a mode and a type that both differ from the result, because a property
    // that keeps its value is expected to send no signal. Here pixel edit with move becomes
    // general with none, giving both "mode" and "type".
    QTest::newRow("general") << int(Operate::OP_PIXEL_EDIT) << int(Command::CMD_TYPE_MOVE_PIXEL)
                             << "n_opModeGeneral" << int(Operate::OP_GENERAL)
                             << int(Command::CMD_TYPE_NONE) << "CMD_TYPE_NONE";
    QTest::newRow("edit pixel") << int(Operate::OP_GENERAL) << int(Command::CMD_TYPE_NONE)
                                << "n_opModeEditPixel" << int(Operate::OP_PIXEL_EDIT)
                                << int(Command::CMD_TYPE_DRAW_PIXEL) << "CMD_TYPE_DRAW_PIXEL";
    QTest::newRow("z axis") << int(Operate::OP_PIXEL_EDIT) << int(Command::CMD_TYPE_DELETE_PIXEL)
                            << "n_opModeZEdit" << int(Operate::OP_Z_AXIS_EDIT)
                            << int(Command::CMD_TYPE_NONE) << "CMD_TYPE_NONE";
}

void TestToolBar::modeButtons()
{
    QFETCH(int, startMode);
    QFETCH(int, startType);
    QFETCH(QString, button);
    QFETCH(int, mode);
    QFETCH(int, cmdType);
    QFETCH(QString, mapType);

    QObject *parameter = m_fixture->parameter();
    // The start state is set before the recorders are connected; otherwise these two writes would
    // be counted along with those caused by the click.
    parameter->setProperty("m_op_mode", startMode);
    parameter->setProperty("m_cmd_type", startType);

    WriteRecorder recorder;
    // String-based connections are resolved at run time and return false on a misspelt signal or
    // slot, so each is verified; an unnoticed failure would look like a missing write.
    QVERIFY(connect(parameter, SIGNAL(m_op_modeChanged()), &recorder, SLOT(onModeChanged())));
    QVERIFY(connect(parameter, SIGNAL(m_cmd_typeChanged()), &recorder, SLOT(onTypeChanged())));
    QVERIFY(connect(parameter, SIGNAL(m_cmd_actionChanged()), &recorder, SLOT(onActionChanged())));
    ActionRecorder sentActions(*m_fixture);
    QVERIFY(sentActions.isConnected());

    QQuickItem *target = m_fixture->item(button);
    QVERIFY(target);
    m_fixture->click(target);

    // Standby was already in force, so its write changes nothing; no action reaches the maps.
    QCOMPARE(recorder.events, (QStringList {"mode", "type"}));
    QCOMPARE(sentActions.actions, QList<int>());
    QCOMPARE(parameter->property("m_op_mode").toInt(), mode);
    QCOMPARE(parameter->property("m_cmd_type").toInt(), cmdType);
    QCOMPARE(parameter->property("m_cmd_action").toInt(), int(Command::CMD_ACTION_STANDBY));
    // The command map carries the type as a name, while the parameter object holds the number, so
    // both forms are compared.
    QCOMPARE(m_fixture->commandMap().value("CmdType").toString(), mapType);
    QCOMPARE(m_fixture->commandMap().value("CmdAction").toString(), QString("CMD_STANDY"));

    // Exactly the clicked button may be active: for the "z axis" row the expected values are
    // false, false, true.
    for (const char *name : {"n_opModeGeneral", "n_opModeEditPixel", "n_opModeZEdit"})
        QCOMPARE(m_fixture->object(name)->property("m_actived").toBool(),
                 button == QLatin1String(name));
}

void TestToolBar::editPixelShowsCommandGroupRightOfSeparator()
{
    // The group is expected to be absent from the object lookup outside pixel editing, not merely
    // hidden.
    QVERIFY(!m_fixture->object("n_cmdDraw"));
    m_fixture->click(m_fixture->item("n_opModeEditPixel"));

    QQuickItem *draw = m_fixture->item("n_cmdDraw");
    QQuickItem *move = m_fixture->item("n_cmdMove");
    QQuickItem *remove = m_fixture->item("n_cmdDelete");
    QVERIFY(draw && move && remove);
    // Entering pixel editing selects Draw by itself, in line with the CMD_TYPE_DRAW_PIXEL that
    // modeButtons() expects for the same click.
    QVERIFY(draw->property("m_actived").toBool());
    QVERIFY(!move->property("m_actived").toBool());
    QVERIFY(!remove->property("m_actived").toBool());

    // Left to right after the mode buttons, on the same line.
    QQuickItem *lastMode = m_fixture->item("n_opModeZEdit");
    // Item positions are relative to their parents, so every edge is mapped to the scene before
    // comparing. The point (width, 0) is the button's top right corner.
    const qreal modesEnd = lastMode->mapToScene(QPointF(lastMode->width(), 0)).x();
    const QPointF drawAt = draw->mapToScene(QPointF(0, 0));
    QVERIFY(drawAt.x() > modesEnd);
    QVERIFY(move->mapToScene(QPointF(0, 0)).x() > drawAt.x() + draw->width());
    QVERIFY(remove->mapToScene(QPointF(0, 0)).x()
            > move->mapToScene(QPointF(0, 0)).x() + move->width());
    QCOMPARE(drawAt.y(), lastMode->mapToScene(QPointF(0, 0)).y());

    m_fixture->click(m_fixture->item("n_opModeGeneral"));
    // Polled, because the removal of the group may need further turns of the event loop after the
    // click.
    QTRY_VERIFY(!m_fixture->object("n_cmdDraw"));
}

// At the window's minimum width, with the command group shown, About covers nothing and
// nothing is cut off.
void TestToolBar::narrowestWindowFitsEveryButton()
{
    QQuickWindow *window = m_fixture->window();
    const int minimum = window->minimumWidth();
    // The group once overlapped About at the old default of 800.
    QVERIFY(minimum > 800);
    // Leaves a maximised or full-screen state first, in which the resize below might not hold.
    window->showNormal();
    window->resize(minimum, 600);
    m_fixture->click(m_fixture->item("n_opModeEditPixel"));
    QQuickItem *remove = m_fixture->item("n_cmdDelete");
    QQuickItem *about = m_fixture->item("n_about");
    QVERIFY(remove && about);
    // The window system may apply the resize later, so the edges are measured once the width has
    // arrived; earlier positions could belong to the old layout.
    QTRY_COMPARE(window->width(), minimum);
    const qreal removeEnd = remove->mapToScene(QPointF(remove->width(), 0)).x();
    const qreal aboutStart = about->mapToScene(QPointF(0, 0)).x();
    // Touching edges pass: with Delete ending at 900, About may start at 900 but not at 899.
    QVERIFY2(aboutStart >= removeEnd,
             qPrintable(QStringLiteral("About at %1, Delete ends at %2")
                                .arg(aboutStart)
                                .arg(removeEnd)));
    QVERIFY(about->mapToScene(QPointF(about->width(), 0)).x() <= window->width());
}

void TestToolBar::commandGroupButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("cmdType");
    QTest::addColumn<QString>("mapType");

    // Draw has no row, as it is already selected on entering the mode; the end of the test clicks
    // it to come back from the row's command.
    QTest::newRow("move") << "n_cmdMove" << int(Command::CMD_TYPE_MOVE_PIXEL)
                          << "CMD_TYPE_MOVE_PIXEL";
    QTest::newRow("delete") << "n_cmdDelete" << int(Command::CMD_TYPE_DELETE_PIXEL)
                            << "CMD_TYPE_DELETE_PIXEL";
}

void TestToolBar::commandGroupButtons()
{
    QFETCH(QString, button);
    QFETCH(int, cmdType);
    QFETCH(QString, mapType);

    // This click has to come first, since the command buttons don't exist until pixel editing is
    // on.
    m_fixture->click(m_fixture->item("n_opModeEditPixel"));
    m_fixture->click(m_fixture->item(button));

    QObject *parameter = m_fixture->parameter();
    // Choosing a command must change the type alone and leave the mode as it was.
    QCOMPARE(parameter->property("m_op_mode").toInt(), int(Operate::OP_PIXEL_EDIT));
    QCOMPARE(parameter->property("m_cmd_type").toInt(), cmdType);
    QCOMPARE(m_fixture->commandMap().value("CmdType").toString(), mapType);
    QVERIFY(m_fixture->object(button)->property("m_actived").toBool());
    QVERIFY(!m_fixture->object("n_cmdDraw")->property("m_actived").toBool());

    m_fixture->click(m_fixture->item("n_cmdDraw"));
    QCOMPARE(parameter->property("m_cmd_type").toInt(), int(Command::CMD_TYPE_DRAW_PIXEL));
    QCOMPARE(m_fixture->commandMap().value("CmdType").toString(), QString("CMD_TYPE_DRAW_PIXEL"));
}

void TestToolBar::toolTipShowsWhileHovered()
{
    QQuickItem *about = m_fixture->item("n_about");
    QVERIFY(about);
    // Searched for below the button, because n_newFile has a child of the same name and a
    // window-wide lookup could return another button's tool tip.
    QObject *toolTip = about->findChild<QObject *>("n_toolTip");
    QVERIFY(toolTip);
    const QString address = m_fixture->centerData()->property("webAddress").toString();
    // With an empty address the text comparison below would prove nothing.
    QVERIFY(!address.isEmpty());

    // Puts the pointer outside first, so that the hover that follows is a real entry into the
    // button.
    m_fixture->hoverAway();
    QVERIFY(!about->property("entered").toBool());
    m_fixture->hover(about);
    QVERIFY(about->property("entered").toBool());
    // The tool tip opens after a delay, so this waits, whereas the entered flag above must be set
    // at once.
    QTRY_VERIFY(toolTip->property("opened").toBool());
    QCOMPARE(toolTip->property("text").toString(), address.toUpper());

    m_fixture->hoverAway();
    QVERIFY(!about->property("entered").toBool());
    QTRY_VERIFY(!toolTip->property("visible").toBool());
}

void TestToolBar::buttonWithoutHintShowsNoToolTip()
{
    QQuickItem *newFile = m_fixture->item("n_newFile");
    QObject *toolTip = newFile->findChild<QObject *>("n_toolTip");
    QVERIFY(toolTip);
    // Every button of the tool bar has a hint: this one's is taken away.
    newFile->setProperty("toolTipString", QString());

    m_fixture->hover(newFile);
    // Shows that the pointer did reach the button; without this, a missed hover would also leave
    // the tool tip hidden and pass.
    QVERIFY(newFile->property("entered").toBool());
    // Longer than the tool tip's delay.
    QTest::qWait(1000);
    QVERIFY(!toolTip->property("visible").toBool());
}

void TestToolBar::setLang_data()
{
    QTest::addColumn<QString>("lang");
    // The texts follow the order of the names array in setLang(); the two are matched by index.
    QTest::addColumn<QStringList>("texts");

    const QStringList english {"New",     "Open",       "Save",   "Export",
                               "General", "Edit Pixel", "Z Axis", "About"};
    QTest::newRow("cn") << "cn"
                        << QStringList {QString::fromUtf8("新建"), QString::fromUtf8("打开"),
                                        QString::fromUtf8("保存"), QString::fromUtf8("导出"),
                                        QString::fromUtf8("常规"), QString::fromUtf8("编辑像素"),
                                        QString::fromUtf8("Z轴"),  QString::fromUtf8("关于")};
    // The language code is compared with case, so "CN" ends up with the English texts.
    QTest::newRow("upper-case CN is not Chinese") << "CN" << english;
    QTest::newRow("en") << "en" << english;
}

void TestToolBar::setLang()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, texts);

    // Away from the start-up language first, so that each case is a real switch.
    const QString other = lang == QLatin1String("cn") ? QStringLiteral("en") : QStringLiteral("cn");
    // For "en" the calls are cn then en, for "cn" they are en then cn, and for "CN" they are cn
    // then CN. invokeMethod returns false if no setLang taking a QString exists.
    QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "setLang", Q_ARG(QString, other)));
    QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "setLang", Q_ARG(QString, lang)));

    // Eight names for eight texts. The loop runs to the length of the text list, so a longer list
    // in the data table would read past the end of this array.
    const char *names[] = {"n_newFile",       "n_openFile",        "n_saveFile",    "n_exportFile",
                           "n_opModeGeneral", "n_opModeEditPixel", "n_opModeZEdit", "n_about"};
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(buttonText(names[i]), texts.at(i));
}

void TestToolBar::aboutLanguageButtonStoresChoice()
{
    // Made on first use, so absent until the button asks for it.
    QVERIFY(!m_fixture->object("n_aboutDialog"));
    m_fixture->click(m_fixture->item("n_about"));
    QObject *about = m_fixture->object("n_aboutDialog");
    QVERIFY(about);
    QTRY_VERIFY(about->property("visible").toBool());

    QQuickItem *english = about->findChild<QQuickItem *>("n_langen");
    QVERIFY(english);
    m_fixture->click(english);
    // The tool bar must take the new language straight from the click, with the dialog still open.
    QCOMPARE(buttonText("n_newFile"), QString("New"));
    {
        // The inner scope ends this reader before the next click stores another value; the second
        // check then reads through a new object.
        QSettings stored;
        QCOMPARE(stored.value("appWindow/m_lang").toString(), QString("en"));
    }

    // Going back checks that a stored choice is replaced, and leaves "cn" as the stored language
    // when the test passes.
    m_fixture->click(about->findChild<QQuickItem *>("n_langcn"));
    QCOMPARE(buttonText("n_newFile"), QString::fromUtf8("新建"));
    QSettings stored;
    QCOMPARE(stored.value("appWindow/m_lang").toString(), QString("cn"));
}

void TestToolBar::fileButtonsOpenTheirDialogs_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("existing"); // whether it picks an existing file

    // Open has to pick a file that exists, while Save must also accept a new name, hence the
    // opposite flags.
    QTest::newRow("open") << "n_openFile"
                          << "n_openFileDialog" << true;
    QTest::newRow("save") << "n_saveFile"
                          << "n_saveFileDialog" << false;
}

// The file dialogs are made on first use; each button still opens its own. (Export offers a
// menu first; its dialogs are tested with the paperwork.)
void TestToolBar::fileButtonsOpenTheirDialogs()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(bool, existing);

    // Absent before the click, so the dialog found afterwards must have been made by this button.
    QVERIFY(!m_fixture->object(dialog));
    m_fixture->click(m_fixture->item(button));
    QObject *opened = m_fixture->object(dialog);
    QVERIFY(opened);
    QTRY_VERIFY(opened->property("visible").toBool());
    QCOMPARE(opened->property("selectExisting").toBool(), existing);
    for (const char *other : {"n_openFileDialog", "n_saveFileDialog"}) {
        if (dialog != QLatin1String(other))
            QVERIFY(!m_fixture->object(other)->property("visible").toBool());
    }
    // Called by name because the dialog is known here only as a QObject; the test then waits until
    // it is hidden, so cleanup() doesn't destroy the window under an open dialog.
    QVERIFY(QMetaObject::invokeMethod(opened, "close"));
    QTRY_VERIFY(!opened->property("visible").toBool());
}

ZORPATCH3D_GUI_TEST_MAIN(TestToolBar)
#include "tst_toolbar.moc"
