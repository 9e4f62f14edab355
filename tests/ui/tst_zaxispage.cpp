// The layer workflow on the real documents: the Z Axis page and its list, the new-map dialog
// with its input checks, the add and trash columns, New, and the patch-map context menu.

#include "support/actionrecorder.h"
#include "support/mainwindowfixture.h"

#include "edit/command.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

// The tests drive the main window with clicks and typed text, then read the outcome from the map
// collection, the list rows and the map items themselves. init puts a fresh window on the Z Axis
// page before each test and each data row, and cleanup destroys it, so m_fixture is the only state
// they share. Layers are made by createThroughDialog, which opens the dialog, fills it, confirms
// and waits for it to close. The helpers map and row then look a layer up by its z index and give
// null when there is none, which the removal tests rely on.
class TestZAxisPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyListShowsOnlyFooter();
    void dialogCreatesGridMapAtCount();
    void twoAcceptancesGiveZZeroAndOne();
    void dialogRefusesInvalidCellCounts_data();
    void dialogRefusesInvalidCellCounts();
    void dialogAcceptsWholeCounts_data();
    void dialogAcceptsWholeCounts();
    void abortCreatesNothing();
    void smallWindowStillParentsMapInPatchMapRect();
    void rowClickFocusesMap();
    void multiButtonFansMapsOut();
    void newClearsAllMaps();
    void addColumnCreatesMapBehindWithSameSize();
    void dialogTakesTheLowestFreeZ();
    void trashColumnRemovesMapAfterConfirmation();
    void contextMenuSendsActionBeforeResettingCommand();

private:
    bool openZAxisPage();
    QObject *newMapDialog() const;
    bool openNewMapDialog();
    bool fillNewMapDialog(const QString &width, const QString &height, bool grid);
    bool createThroughDialog(const QString &width, const QString &height, bool grid = true);
    QString dialogProblem() const;
    int mapCount() const;
    QObject *map(int zIndex) const;
    QQuickItem *row(int zIndex) const;
    int rowCount() const;

    // Owns the window under test. Objects returned by the helpers are looked up in that window, so
    // no pointer to them may be kept past cleanup.
    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestZAxisPage::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    // A failed check returns from init at once, so the page is opened only in a window that is
    // ready.
    QVERIFY(m_fixture->isReady());
    QVERIFY(openZAxisPage());
}

void TestZAxisPage::cleanup()
{
    m_fixture.reset();
}

// The mode button comes first, because the list looked for at the end belongs to the Z Axis page.
// A missing list gives a null pointer, which turns the result into false.
bool TestZAxisPage::openZAxisPage()
{
    m_fixture->click(m_fixture->item("n_opModeZEdit"));
    return m_fixture->openSettingPanel() && m_fixture->item("n_patchMapListView");
}

QObject *TestZAxisPage::newMapDialog() const
{
    return m_fixture->object("n_newPatchMapDialog");
}

// Gives false at once when the dialog does not exist, and otherwise waits up to 10 seconds for it
// to show, so callers can type as soon as this returns true.
bool TestZAxisPage::openNewMapDialog()
{
    m_fixture->click(m_fixture->item("n_newPatchMapButton"));
    QObject *dialog = newMapDialog();
    return dialog
            && QTest::qWaitFor([dialog] { return dialog->property("visible").toBool(); }, 10000);
}

// Call it only after openNewMapDialog has returned true, since the dialog is used here without a
// null check. It types and reads back but does not confirm, so a test can look at the problem text
// before pressing OK.
bool TestZAxisPage::fillNewMapDialog(const QString &width, const QString &height, bool grid)
{
    QObject *dialog = newMapDialog();
    auto *widthField = dialog->findChild<QQuickItem *>("n_widthTextField");
    auto *heightField = dialog->findChild<QQuickItem *>("n_heightTextField");
    auto *gridBox = dialog->findChild<QQuickItem *>("n_gridOnCheckBox");
    if (!widthField || !heightField || !gridBox)
        return false;
    m_fixture->typeInto(widthField, width);
    m_fixture->typeInto(heightField, height);
    // A click flips the box, so it is clicked only when its state differs from the wanted one. An
    // unconditional click would switch the grid off for a caller that asked for it while it was
    // already on.
    if (gridBox->property("checked").toBool() != grid)
        m_fixture->click(gridBox);
    // True only if the fields hold exactly the typed text. Input such as "12px" must therefore
    // reach the field unaltered, which leaves the refusal to the dialog's own check rather than to
    // a filter on typing.
    return widthField->property("text").toString() == width
            && heightField->property("text").toString() == height
            && gridBox->property("checked").toBool() == grid;
}

// True means that the dialog was filled, confirmed and closed. If the input is refused the dialog
// stays up, and this returns false after the 10-second wait.
bool TestZAxisPage::createThroughDialog(const QString &width, const QString &height, bool grid)
{
    if (!openNewMapDialog() || !fillNewMapDialog(width, height, grid))
        return false;
    QQuickItem *ok = m_fixture->dialogButton(newMapDialog(), "OK");
    if (!ok)
        return false;
    m_fixture->click(ok);
    QObject *dialog = newMapDialog();
    return QTest::qWaitFor([dialog] { return !dialog->property("visible").toBool(); }, 10000);
}

QString TestZAxisPage::dialogProblem() const
{
    QObject *problem = newMapDialog()->findChild<QObject *>("n_newPatchMapProblem");
    // Without a text object the result is a marker, not an empty string, so a test that expects no
    // problem fails instead of passing by accident.
    return problem ? problem->property("text").toString() : QStringLiteral("<no problem text>");
}

int TestZAxisPage::mapCount() const
{
    return m_fixture->collection()->property("patchMapCount").toInt();
}

QObject *TestZAxisPage::map(int zIndex) const
{
    // The lookup runs as a QML expression in the context of centerData, so map(2) evaluates
    // patchMapCollection.findPatchMap(2). A result that holds no object becomes a null pointer.
    return m_fixture
            ->evaluate(m_fixture->centerData(),
                       QStringLiteral("patchMapCollection.findPatchMap(%1)").arg(zIndex))
            .value<QObject *>();
}

QQuickItem *TestZAxisPage::row(int zIndex) const
{
    // Delegates are children of the list's content item, not object children of the window.
    auto *list = m_fixture->object("n_patchMapListView");
    auto *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content)
        return nullptr;
    const QString name = QStringLiteral("n_patchMapRow_%1").arg(zIndex);
    const auto rows = content->childItems();
    for (QQuickItem *candidate : rows) {
        // Hidden items are passed over, so a delegate that is still a child of the content item
        // but no longer shown does not count as a row.
        if (candidate->objectName() == name && candidate->isVisible())
            return candidate;
    }
    return nullptr;
}

int TestZAxisPage::rowCount() const
{
    return m_fixture->object("n_patchMapListView")->property("count").toInt();
}

void TestZAxisPage::emptyListShowsOnlyFooter()
{
    QCOMPARE(mapCount(), 0);
    QCOMPARE(rowCount(), 0);
    QQuickItem *list = m_fixture->item("n_patchMapListView");
    // No row adds to the content height here, so the 5 pixels are what the list takes up when
    // empty.
    QCOMPARE(list->property("contentHeight").toReal(), 5.0);
}

void TestZAxisPage::dialogCreatesGridMapAtCount()
{
    QVERIFY(createThroughDialog("10", "5", true));

    QCOMPARE(mapCount(), 1);
    auto *created = qobject_cast<QQuickItem *>(map(0));
    QVERIFY(created);
    // A cell is 40 units wide and high: 10 cells give 400 and 5 cells give 200.
    QCOMPARE(created->width(), 400.0);
    QCOMPARE(created->height(), 200.0);
    QCOMPARE(created->property("gridOn").toInt(), 1);
    QCOMPARE(created->property("zIndex").toInt(), 0);
    // The stacking value falls as the z index rises: index 0 gets 100 and index 1 gets 99.
    QCOMPARE(created->z(), 100.0);
    QVERIFY(created->property("backgroundColor").value<QColor>().isValid());
    QVERIFY(created->parentItem());
    QCOMPARE(created->parentItem()->objectName(), QString("n_patchMapRect"));
    QVERIFY(created->findChild<QObject *>("n_patchAreaMenu"));
    // The collection is checked directly above, but the list is given time to follow it and to
    // build the delegate.
    QTRY_COMPARE(rowCount(), 1);
    QTRY_VERIFY(row(0));
}

void TestZAxisPage::twoAcceptancesGiveZZeroAndOne()
{
    QVERIFY(createThroughDialog("10", "5"));
    QVERIFY(createThroughDialog("3", "4", false));

    QCOMPARE(mapCount(), 2);
    auto *first = qobject_cast<QQuickItem *>(map(0));
    auto *second = qobject_cast<QQuickItem *>(map(1));
    QVERIFY(first && second);
    // 3 and 4 cells at 40 units each. The grid is off for this map only, which shows that the
    // choice belongs to the map and not to the dialog's last state.
    QCOMPARE(second->width(), 120.0);
    QCOMPARE(second->height(), 160.0);
    QCOMPARE(second->property("gridOn").toInt(), 0);
    // Layer 1 is stacked below layer 0.
    QCOMPARE(second->z(), 99.0);
    QVERIFY(second->z() < first->z());
    QTRY_COMPARE(rowCount(), 2);
}

void TestZAxisPage::dialogRefusesInvalidCellCounts_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");

    // Each row spoils one field and keeps a valid number in the other, so a refusal can come only
    // from the spoilt one. Accepted counts run from 1 to 1000, which makes 0 and 1001 the nearest
    // values outside.
    QTest::newRow("zero width") << "0"
                                << "5";
    QTest::newRow("width over 1000") << "1001"
                                     << "5";
    QTest::newRow("letters") << "abc"
                             << "5";
    QTest::newRow("empty width") << ""
                                 << "5";
    QTest::newRow("fraction") << "2.5"
                              << "5";
    // Reading only the leading digits would give a valid 12, so this row demands that the whole
    // text be a number.
    QTest::newRow("leading digits then letters") << "12px"
                                                 << "5";
    QTest::newRow("negative height") << "10"
                                     << "-3";
    QTest::newRow("empty height") << "10"
                                  << "";
    QTest::newRow("height over 1000") << "10"
                                      << "5000";
}

void TestZAxisPage::dialogRefusesInvalidCellCounts()
{
    QFETCH(QString, width);
    QFETCH(QString, height);

    QVERIFY(openNewMapDialog());
    QVERIFY(fillNewMapDialog(width, height, true));
    QVERIFY2(!dialogProblem().isEmpty(), "the dialog must say why it refuses");

    QQuickItem *ok = m_fixture->dialogButton(newMapDialog(), "OK");
    QVERIFY(ok);
    // Taken in before the click returns: a refusal leaves the dialog up at once.
    m_fixture->click(ok);
    QVERIFY(newMapDialog()->property("visible").toBool());
    QCOMPARE(mapCount(), 0);

    // Corrected, the same dialog confirms.
    QVERIFY(fillNewMapDialog("10", "5", true));
    QCOMPARE(dialogProblem(), QString());
    m_fixture->click(ok);
    QTRY_VERIFY(!newMapDialog()->property("visible").toBool());
    QCOMPARE(mapCount(), 1);
}

void TestZAxisPage::dialogAcceptsWholeCounts_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<qreal>("mapWidth");
    QTest::addColumn<qreal>("mapHeight");

    // Both ends of the range, once in each field: 1 cell is 40 units and 1000 cells are 40000.
    QTest::newRow("smallest and largest") << "1"
                                          << "1000" << 40.0 << 40000.0;
    QTest::newRow("largest and smallest") << "1000"
                                          << "1" << 40000.0 << 40.0;
    // Leading zeros do not change the base: "030" is 30 cells, so 1200 units. Read as octal it
    // would be 24 cells and 960 units.
    QTest::newRow("leading zeros") << "007"
                                   << "030" << 280.0 << 1200.0;
}

void TestZAxisPage::dialogAcceptsWholeCounts()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(qreal, mapWidth);
    QFETCH(qreal, mapHeight);

    QVERIFY(createThroughDialog(width, height));
    auto *created = qobject_cast<QQuickItem *>(map(0));
    QVERIFY(created);
    QCOMPARE(created->width(), mapWidth);
    QCOMPARE(created->height(), mapHeight);
}

void TestZAxisPage::abortCreatesNothing()
{
    QVERIFY(openNewMapDialog());
    // The input is valid, so OK would have made a map, and the count of 0 at the end is due to
    // Abort alone.
    QVERIFY(fillNewMapDialog("10", "5", true));
    QQuickItem *abort = m_fixture->dialogButton(newMapDialog(), "Abort");
    QVERIFY(abort);
    m_fixture->click(abort);
    QTRY_VERIFY(!newMapDialog()->property("visible").toBool());
    QCOMPARE(mapCount(), 0);
}

void TestZAxisPage::smallWindowStillParentsMapInPatchMapRect()
{
    QQuickWindow *window = m_fixture->window();
    window->setVisibility(QWindow::Windowed);
    window->resize(460, 420);
    QQuickItem *patchArea = m_fixture->item("n_patchArea");
    // The content follows the window's new size with a delay, so the area is awaited before the
    // point check below.
    QTRY_VERIFY(patchArea->height() < 500 && patchArea->width() < 500);
    // The point (500, 500) now lies outside the area and has no child there. A parent looked up at
    // that fixed point would be missing, yet the map must still end up in n_patchMapRect.
    QVERIFY(!patchArea->childAt(500, 500));
    QVERIFY(m_fixture->openSettingPanel());

    QVERIFY(createThroughDialog("4", "4"));
    auto *created = qobject_cast<QQuickItem *>(map(0));
    QVERIFY(created);
    QVERIFY(created->parentItem());
    QCOMPARE(created->parentItem()->objectName(), QString("n_patchMapRect"));
    QCOMPARE(created->window(), window);
}

void TestZAxisPage::rowClickFocusesMap()
{
    QVERIFY(createThroughDialog("10", "5"));
    QVERIFY(createThroughDialog("6", "6"));
    QTRY_VERIFY(row(1));

    // Choosing a row shows its layer and hides the other. Both directions are tried, so the result
    // cannot come from the order in which the maps were made.
    m_fixture->click(row(1));
    QVERIFY(!qobject_cast<QQuickItem *>(map(0))->isVisible());
    QVERIFY(qobject_cast<QQuickItem *>(map(1))->isVisible());

    m_fixture->click(row(0));
    QVERIFY(qobject_cast<QQuickItem *>(map(0))->isVisible());
    QVERIFY(!qobject_cast<QQuickItem *>(map(1))->isVisible());
}

void TestZAxisPage::multiButtonFansMapsOut()
{
    QVERIFY(createThroughDialog("10", "5"));
    QVERIFY(createThroughDialog("6", "6"));
    QTRY_VERIFY(row(1));
    // Focusing one layer first hides the other, so seeing both later is the work of the multi
    // button.
    m_fixture->click(row(1));

    m_fixture->click(m_fixture->item("n_multiButton"));
    auto *first = qobject_cast<QQuickItem *>(map(0));
    auto *second = qobject_cast<QQuickItem *>(map(1));
    QVERIFY(first->isVisible() && second->isVisible());
    // The layers are fanned by 50 units in each direction, with layer 0 at (100, 100) and layer 1
    // up and to the left of it at (50, 50).
    QCOMPARE(first->position(), QPointF(100, 100));
    QCOMPARE(second->position(), QPointF(50, 50));
}

void TestZAxisPage::newClearsAllMaps()
{
    QVERIFY(createThroughDialog("10", "5"));
    QVERIFY(createThroughDialog("6", "6"));
    QTRY_COMPARE(rowCount(), 2);

    // The new maps are unsaved work: New asks first, and Discard lets it go.
    m_fixture->click(m_fixture->item("n_newFile"));
    QObject *unsaved = m_fixture->object("n_unsavedDialog");
    QVERIFY(unsaved);
    QTRY_VERIFY(unsaved->property("visible").toBool());
    // The window starts in Chinese, where the button reads in Chinese too.
    QQuickItem *discard = m_fixture->dialogButton(
            unsaved, QCoreApplication::translate("DefaultMessageDialog", "Discard"));
    QVERIFY(discard);
    m_fixture->click(discard);
    QCOMPARE(mapCount(), 0);
    QTRY_COMPARE(rowCount(), 0);
    QVERIFY(!map(0) && !map(1));
}

void TestZAxisPage::addColumnCreatesMapBehindWithSameSize()
{
    // The grid is off here, unlike the helper's default, so the added map shows that it takes over
    // the grid state as well as the size.
    QVERIFY(createThroughDialog("10", "5", false));
    QTRY_VERIFY(row(0));

    m_fixture->click(row(0)->findChild<QQuickItem *>("n_addCol"));
    QCOMPARE(mapCount(), 2);
    auto *added = qobject_cast<QQuickItem *>(map(1));
    QVERIFY(added);
    QCOMPARE(added->width(), 400.0);
    QCOMPARE(added->height(), 200.0);
    QCOMPARE(added->property("gridOn").toInt(), 0);
    QCOMPARE(added->z(), 99.0);
    QCOMPARE(added->parentItem()->objectName(), QString("n_patchMapRect"));

    // Layer 1 exists now: the same column adds nothing.
    m_fixture->click(row(0)->findChild<QQuickItem *>("n_addCol"));
    QCOMPARE(mapCount(), 2);
    QTRY_VERIFY(row(1));
    // The column adds the layer directly behind its own row, so row 1 makes layer 2, and the width
    // of 400 is handed on from copy to copy.
    m_fixture->click(row(1)->findChild<QQuickItem *>("n_addCol"));
    QCOMPARE(mapCount(), 3);
    QVERIFY(map(2));
    QCOMPARE(qobject_cast<QQuickItem *>(map(2))->width(), 400.0);
}

// After a middle layer is trashed the dialog's map takes its z instead of the taken count.
void TestZAxisPage::dialogTakesTheLowestFreeZ()
{
    QVERIFY(createThroughDialog("10", "5"));
    QVERIFY(createThroughDialog("10", "5"));
    QVERIFY(createThroughDialog("10", "5"));
    QTRY_VERIFY(row(1));
    m_fixture->click(row(1)->findChild<QQuickItem *>("n_deleteCol"));
    QObject *confirm = m_fixture->object("n_deletePatchMapDialog");
    QTRY_VERIFY(confirm->property("visible").toBool());
    m_fixture->click(m_fixture->dialogButton(confirm, "Yes"));
    // Layers 0 and 2 are left. The count of 2 is an index already in use, so the next map has to
    // fill the gap at 1.
    QCOMPARE(mapCount(), 2);

    QVERIFY(createThroughDialog("2", "2"));
    QCOMPARE(mapCount(), 3);
    QVERIFY(map(1));
    // The width tells the new map from the trashed one: 2 cells are 80 units, where the old layer
    // 1 had 400.
    QCOMPARE(qobject_cast<QQuickItem *>(map(1))->width(), 80.0);
    QTRY_COMPARE(rowCount(), 3);
    QTRY_VERIFY(row(1));
    // Next, past the last one.
    QVERIFY(createThroughDialog("3", "3"));
    // Indexes 0 to 2 are taken again, so this map gets 3. Its 3 cells make 120 units.
    QCOMPARE(qobject_cast<QQuickItem *>(map(3))->width(), 120.0);
}

void TestZAxisPage::trashColumnRemovesMapAfterConfirmation()
{
    QVERIFY(createThroughDialog("10", "5"));
    QVERIFY(createThroughDialog("6", "6"));
    QTRY_VERIFY(row(0));
    QObject *confirm = m_fixture->object("n_deletePatchMapDialog");
    QVERIFY(confirm);

    m_fixture->click(row(0)->findChild<QQuickItem *>("n_deleteCol"));
    QTRY_VERIFY(confirm->property("visible").toBool());
    // The question names the layer by its z index, which is 0 for this row.
    QVERIFY(confirm->property("text").toString().contains(QLatin1Char('0')));
    // Nothing is removed while the question is still open.
    QCOMPARE(mapCount(), 2);
    QQuickItem *no = m_fixture->dialogButton(confirm, "No");
    QVERIFY(no);
    m_fixture->click(no);
    // The dialog must be gone before the column is clicked again, or the next wait for it to show
    // would be met by the first question.
    QTRY_VERIFY(!confirm->property("visible").toBool());
    QCOMPARE(mapCount(), 2);

    m_fixture->click(row(0)->findChild<QQuickItem *>("n_deleteCol"));
    QTRY_VERIFY(confirm->property("visible").toBool());
    QQuickItem *yes = m_fixture->dialogButton(confirm, "Yes");
    QVERIFY(yes);
    m_fixture->click(yes);
    QTRY_VERIFY(!confirm->property("visible").toBool());

    QCOMPARE(mapCount(), 1);
    QVERIFY(!map(0));
    QVERIFY(map(1));
    // The layer that stays keeps its index. Removing layer 0 does not move layer 1 down.
    QCOMPARE(map(1)->property("zIndex").toInt(), 1);
    QTRY_COMPARE(rowCount(), 1);
    QTRY_VERIFY(!row(0));
    QVERIFY(row(1));
}

void TestZAxisPage::contextMenuSendsActionBeforeResettingCommand()
{
    QVERIFY(createThroughDialog("10", "5"));
    QObject *menu = map(0)->findChild<QObject *>("n_patchAreaMenu");
    QVERIFY(menu);
    // Leaving the Z Axis page destroys the page that asked for the map; the map lives on.
    m_fixture->click(m_fixture->item("n_opModeEditPixel"));
    QTRY_VERIFY(!m_fixture->object("n_patchMapListView"));
    QObject *parameter = m_fixture->parameter();
    // The Edit Pixel page starts with drawing as the running command, which gives the menu
    // something to finish.
    QCOMPARE(parameter->property("m_cmd_type").toInt(), int(Command::CMD_TYPE_DRAW_PIXEL));

    QMap<QString, QObject *> shown;
    // Each entry owns an action with the same text; the entries are the menu items.
    for (QObject *child : menu->findChildren<QObject *>()) {
        const QString text = child->property("text").toString();
        // The class name separates the menu items from their actions, which carry the same text
        // and would otherwise overwrite them in the map.
        if (!text.isEmpty() && QByteArray(child->metaObject()->className()).contains("MenuItem"))
            shown.insert(text, child);
    }
    // The editor starts in Chinese, and the menu speaks it.
    QVERIFY(shown.contains(QStringLiteral("取消")));
    QMap<QString, QObject *> entries;
    for (const char *text : {"Done", "Oops", "Cancel", "Draw Pixel", "Move Pixel"}) {
        const QString label = QCoreApplication::translate("PatchMapMenu", text);
        // translate returns the source text when it finds no translation, so a label equal to the
        // English text means that the Chinese one was not loaded.
        QVERIFY2(label != QLatin1String(text), text);
        QVERIFY2(shown.contains(label), text);
        entries.insert(text, shown.value(label));
    }
    QVERIFY(entries["Done"]->property("visible").toBool());

    // The recorder has to be connected before the first entry is triggered, as the checks below
    // count on both actions being in its list.
    ActionRecorder probe(*m_fixture);
    QVERIFY(probe.isConnected());

    QVERIFY(QMetaObject::invokeMethod(entries["Oops"], "trigger"));
    // Oops sends its action but leaves the command running, unlike Done and Cancel.
    QCOMPARE(parameter->property("m_cmd_type").toInt(), int(Command::CMD_TYPE_DRAW_PIXEL));

    QVERIFY(QMetaObject::invokeMethod(entries["Done"], "trigger"));
    // Oops sends 2 and Done sends 1, listed in the order they were triggered.
    QCOMPARE(probe.actions, (QList<int> {2, 1}));
    // The type is noted while the action is being sent. Had Done reset the command first, the
    // second entry would read CMD_TYPE_NONE, and a receiver could no longer tell which command was
    // finished.
    QCOMPARE(probe.typesAtEmission(), (QStringList {"CMD_TYPE_DRAW_PIXEL", "CMD_TYPE_DRAW_PIXEL"}));
    QCOMPARE(parameter->property("m_cmd_type").toInt(), int(Command::CMD_TYPE_NONE));
    QCOMPARE(parameter->property("m_cmd_action").toInt(), int(Command::CMD_ACTION_STANDBY));
    QCOMPARE(m_fixture->commandMap().value("CmdType").toString(), QString("CMD_TYPE_NONE"));
    // Done and Cancel are offered only while a command runs, so both vanish after the reset.
    QVERIFY(!entries["Done"]->property("visible").toBool());
    QVERIFY(!entries["Cancel"]->property("visible").toBool());

    // A new command is started from the idle state so that Cancel has one to end. Its action is 3,
    // and it too is sent before the type returns to none.
    QVERIFY(QMetaObject::invokeMethod(entries["Move Pixel"], "trigger"));
    QCOMPARE(parameter->property("m_cmd_type").toInt(), int(Command::CMD_TYPE_MOVE_PIXEL));
    QVERIFY(QMetaObject::invokeMethod(entries["Cancel"], "trigger"));
    QCOMPARE(probe.actions.last(), 3);
    QCOMPARE(probe.typesAtEmission().last(), QString("CMD_TYPE_MOVE_PIXEL"));
    QCOMPARE(parameter->property("m_cmd_type").toInt(), int(Command::CMD_TYPE_NONE));
}

ZORPATCH3D_GUI_TEST_MAIN(TestZAxisPage)
#include "tst_zaxispage.moc"
