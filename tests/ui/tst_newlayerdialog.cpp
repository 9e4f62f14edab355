// The new-layer dialog from the keyboard: it opens with the cursor in the width, Tab moves on
// to the height, and Return or keypad Enter creates the layer as Ok does, refusing as Ok does.
// It shows the z index the layer takes, and its counts outlive the page and a restart.

#include "support/mainwindowfixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

// Every case starts on a fresh main window from init() and works the dialog through openDialog(),
// type() and key(), then reads the outcome from the dialog's items and from the layer collection.
// Items are found by object name, so renaming one in the interface breaks the lookups here.
class TestNewLayerDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typedCountsCreateOnEnter_data();
    void typedCountsCreateOnEnter();
    void enterWithAMissingCountKeepsTheDialog();
    void reopenedDialogReplacesTheLastCount();
    void unitsAreCells();
    void countsOutliveThePageAndARestart_data();
    void countsOutliveThePageAndARestart();
    void showsTheLowestFreeZ();

private:
    QObject *dialog() const { return m_fixture->object("n_newPatchMapDialog"); }
    // Looks the dialog up anew on each call, so it still holds after a restart has replaced the
    // fixture. The search goes through all descendants and gives null for an unknown name;
    // dialog() itself must exist, which openDialog() makes sure of.
    QQuickItem *field(const char *name) const { return dialog()->findChild<QQuickItem *>(name); }
    bool openDialog();
    bool dialogVisible() const { return dialog()->property("visible").toBool(); }
    // Keys to the dialog's window, wherever its focus is.
    void type(const QString &text) const;
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    int mapCount() const { return m_fixture->collection()->property("patchMapCount").toInt(); }

    // Null between cleanup() and the next init(), and replaced midway by the restart case, so no
    // item or window pointer may be kept across that point.
    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestNewLayerDialog::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
    m_fixture->click(m_fixture->item("n_opModeZEdit"));
    QVERIFY(m_fixture->openSettingPanel());
}

void TestNewLayerDialog::cleanup()
{
    // init() would build the new fixture before letting go of the old one, as an assignment
    // evaluates its right side first. The reset keeps two main windows from living at once.
    m_fixture.reset();
}

bool TestNewLayerDialog::openDialog()
{
    m_fixture->click(m_fixture->item("n_newPatchMapButton"));
    if (!dialog() || !QTest::qWaitFor([this] { return dialogVisible(); }, 10000))
        return false;
    QQuickWindow *window = field("n_widthTextField")->window();
    // Activation is only requested here and comes later from the window system; without the wait
    // below, the focus checks that follow could fail.
    window->requestActivate();
    return QTest::qWaitForWindowActive(window);
}

void TestNewLayerDialog::type(const QString &text) const
{
    // toLatin1() gives a zero for characters outside Latin-1, so the text must stay within it; the
    // cases type digits. An empty text sends nothing.
    for (const QChar character : text)
        QTest::keyClick(field("n_widthTextField")->window(), character.toLatin1());
}

void TestNewLayerDialog::key(Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    QTest::keyClick(field("n_widthTextField")->window(), key, modifiers);
}

void TestNewLayerDialog::typedCountsCreateOnEnter_data()
{
    QTest::addColumn<int>("enterKey");
    QTest::addColumn<int>("modifiers");

    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // The keypad key differs twice from Return, by its code and by the modifier that comes with
    // it, so both are sent.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestNewLayerDialog::typedCountsCreateOnEnter()
{
    QFETCH(int, enterKey);
    QFETCH(int, modifiers);

    QVERIFY(openDialog());
    QTRY_VERIFY(field("n_widthTextField")->hasActiveFocus());
    type("12");
    key(Qt::Key_Tab);
    QTRY_VERIFY(field("n_heightTextField")->hasActiveFocus());
    type("5");
    QCOMPARE(field("n_widthTextField")->property("text").toString(), QString("12"));
    QCOMPARE(field("n_heightTextField")->property("text").toString(), QString("5"));

    key(Qt::Key(enterKey), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(!dialogVisible());
    QCOMPARE(mapCount(), 1);
    // The first layer in an empty collection takes z 0. The cast gives null when there is no such
    // layer, and the QVERIFY below stops the case before the size is read.
    auto *created = qobject_cast<QQuickItem *>(
            m_fixture->evaluate(m_fixture->centerData(), "patchMapCollection.findPatchMap(0)")
                    .value<QObject *>());
    QVERIFY(created);
    // One cell is 40 units: 12 columns make 480 wide and 5 rows make 200 high.
    QCOMPARE(created->width(), 12 * 40.0);
    QCOMPARE(created->height(), 5 * 40.0);
}

void TestNewLayerDialog::enterWithAMissingCountKeepsTheDialog()
{
    QVERIFY(openDialog());
    QTRY_VERIFY(field("n_widthTextField")->hasActiveFocus());
    type("12");
    key(Qt::Key_Return);
    // Refused with its reason, the dialog stays.
    QTRY_COMPARE(
            dialog()->findChild<QObject *>("n_newPatchMapProblem")->property("text").toString(),
            dialog()->property("m_heightProblem").toString());
    // The comparison above would also pass with two empty texts, so the reason must hold
    // something.
    QVERIFY(!dialog()->property("m_heightProblem").toString().isEmpty());
    QVERIFY(dialogVisible());
    QCOMPARE(mapCount(), 0);

    // One Tab reaches the height because the refused Return left the cursor in the width, and the
    // 12 typed there still counts, so the 3 completes the pair.
    key(Qt::Key_Tab);
    type("3");
    key(Qt::Key_Return);
    QTRY_VERIFY(!dialogVisible());
    QCOMPARE(mapCount(), 1);
}

// The counts of the last layer stay, selected, so that typing replaces them.
void TestNewLayerDialog::reopenedDialogReplacesTheLastCount()
{
    QVERIFY(openDialog());
    type("4");
    key(Qt::Key_Tab);
    type("4");
    key(Qt::Key_Return);
    QTRY_VERIFY(!dialogVisible());

    QVERIFY(openDialog());
    QTRY_VERIFY(field("n_widthTextField")->hasActiveFocus());
    // Were the old 4 not selected, the field would now read 49 or 94.
    type("9");
    QCOMPARE(field("n_widthTextField")->property("text").toString(), QString("9"));
    // The height is not touched, so the second layer takes the remembered 4 for it.
    key(Qt::Key_Return);
    QTRY_VERIFY(!dialogVisible());
    QCOMPARE(mapCount(), 2);
    auto *second = qobject_cast<QQuickItem *>(
            m_fixture->evaluate(m_fixture->centerData(), "patchMapCollection.findPatchMap(1)")
                    .value<QObject *>());
    QVERIFY(second);
    QCOMPARE(second->width(), 9 * 40.0);
    QCOMPARE(second->height(), 4 * 40.0);
}

void TestNewLayerDialog::unitsAreCells()
{
    QVERIFY(openDialog());
    for (const char *name : {"n_widthUnit", "n_heightUnit"}) {
        QObject *unit = dialog()->findChild<QObject *>(name);
        QVERIFY2(unit, name);
        // The editor starts in Chinese.
        QCOMPARE(unit->property("text").toString(), QString::fromUtf8("格"));
    }
    // Switched while the dialog is open: the units have to change in place, without reopening.
    QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "setLang", Q_ARG(QString, "en")));
    for (const char *name : {"n_widthUnit", "n_heightUnit"})
        QCOMPARE(dialog()->findChild<QObject *>(name)->property("text").toString(),
                 QString("cells"));
}

void TestNewLayerDialog::countsOutliveThePageAndARestart_data()
{
    QTest::addColumn<bool>("restart");
    QTest::newRow("draw page and back") << false;
    QTest::newRow("restart") << true;
}

// Typed without creating a layer, then the page goes (and with it the dialog): the counts and
// the grid box are back in the next dialog, selected, and Return takes them.
void TestNewLayerDialog::countsOutliveThePageAndARestart()
{
    QFETCH(bool, restart);

    QVERIFY(openDialog());
    type("7");
    key(Qt::Key_Tab);
    type("3");
    key(Qt::Key_Tab);
    QTRY_VERIFY(field("n_gridOnCheckBox")->hasActiveFocus());
    // Space turns the box off from its checked start, so finding it off later shows a remembered
    // value and not the default.
    key(Qt::Key_Space);
    QVERIFY(!field("n_gridOnCheckBox")->property("checked").toBool());
    key(Qt::Key_Escape);
    QTRY_VERIFY(!dialogVisible());
    QCOMPARE(mapCount(), 0);

    if (restart) {
        QVERIFY(m_fixture->window()->close());
        m_fixture.reset();
        m_fixture = std::make_unique<MainWindowFixture>(MainWindowFixture::KeptSettings);
        QVERIFY(m_fixture->isReady());
        QTRY_VERIFY(m_fixture->item("n_settingZAxis"));
    } else {
        m_fixture->click(m_fixture->item("n_opModeEditPixel"));
        // Leaving has to take the page away, or the old dialog with its fields would survive and
        // nothing would be restored.
        QTRY_VERIFY(!m_fixture->item("n_settingZAxis"));
        m_fixture->click(m_fixture->item("n_opModeZEdit"));
    }
    QVERIFY(m_fixture->openSettingPanel());

    QVERIFY(openDialog());
    QCOMPARE(field("n_widthTextField")->property("text").toString(), QString("7"));
    QCOMPARE(field("n_heightTextField")->property("text").toString(), QString("3"));
    QTRY_VERIFY(field("n_widthTextField")->hasActiveFocus());
    QCOMPARE(field("n_widthTextField")->property("selectedText").toString(), QString("7"));
    key(Qt::Key_Return);
    QTRY_VERIFY(!dialogVisible());
    QCOMPARE(mapCount(), 1);
    auto *created = qobject_cast<QQuickItem *>(
            m_fixture->evaluate(m_fixture->centerData(), "patchMapCollection.findPatchMap(0)")
                    .value<QObject *>());
    QVERIFY(created);
    QCOMPARE(created->size(), QSizeF(7 * 40, 3 * 40));
    QCOMPARE(created->property("gridOn").toBool(), false);
}

// With layers 0, 1 and 2 and the middle one gone, the dialog offers 1, and the layer goes there.
void TestNewLayerDialog::showsTheLowestFreeZ()
{
    QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "setLang", Q_ARG(QString, "en")));
    QObject *area = m_fixture->object("n_patchArea");
    // A function declared in QML takes its arguments as QVariant when invoked from C++, hence the
    // wrapping. Each layer measures 80 by 80, two cells a side.
    for (int z : {0, 1, 2})
        QVERIFY(QMetaObject::invokeMethod(area, "createPatchMap", Q_ARG(QVariant, z),
                                          Q_ARG(QVariant, 80.0), Q_ARG(QVariant, 80.0),
                                          Q_ARG(QVariant, true)));
    QTRY_COMPARE(mapCount(), 3);
    QVERIFY(openDialog());
    QCOMPARE(dialog()->findChild<QObject *>("n_newPatchMapZ")->property("text").toString(),
             QString("3, the lowest free one"));
    key(Qt::Key_Escape);
    QTRY_VERIFY(!dialogVisible());

    // Leaves 0 and 2. The next number by count would be 2 and by the highest layer 3; the gap at 1
    // tells the lowest free one from both.
    QVERIFY(QMetaObject::invokeMethod(m_fixture->collection(), "removePatchMap", Q_ARG(int, 1)));
    QTRY_COMPARE(mapCount(), 2);
    QVERIFY(openDialog());
    QCOMPARE(dialog()->findChild<QObject *>("n_newPatchMapZ")->property("text").toString(),
             QString("1, the lowest free one"));
    type("2");
    key(Qt::Key_Tab);
    type("2");
    key(Qt::Key_Return);
    QTRY_VERIFY(!dialogVisible());
    QCOMPARE(mapCount(), 3);
    // The count alone would not tell where the new layer went.
    QVERIFY(m_fixture->evaluate(m_fixture->centerData(), "patchMapCollection.findPatchMap(1)")
                    .value<QObject *>());
}

ZORPATCH3D_GUI_TEST_MAIN(TestNewLayerDialog)
#include "tst_newlayerdialog.moc"
