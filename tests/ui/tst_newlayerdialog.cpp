// The new-layer dialog from the keyboard: it opens with the cursor in the width, Tab moves on
// to the height, and Return or keypad Enter creates the layer as Ok does, refusing as Ok does.

#include "support/mainwindowfixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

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

private:
    QObject *dialog() const { return m_fixture->object("n_newPatchMapDialog"); }
    QQuickItem *field(const char *name) const { return dialog()->findChild<QQuickItem *>(name); }
    bool openDialog();
    bool dialogVisible() const { return dialog()->property("visible").toBool(); }
    // Keys to the dialog's window, wherever its focus is.
    void type(const QString &text) const;
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    int mapCount() const { return m_fixture->collection()->property("patchMapCount").toInt(); }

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
    m_fixture.reset();
}

bool TestNewLayerDialog::openDialog()
{
    m_fixture->click(m_fixture->item("n_newPatchMapButton"));
    if (!dialog() || !QTest::qWaitFor([this] { return dialogVisible(); }, 10000))
        return false;
    QQuickWindow *window = field("n_widthTextField")->window();
    window->requestActivate();
    return QTest::qWaitForWindowActive(window);
}

void TestNewLayerDialog::type(const QString &text) const
{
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
    auto *created = qobject_cast<QQuickItem *>(
            m_fixture->evaluate(m_fixture->centerData(), "patchMapCollection.findPatchMap(0)")
                    .value<QObject *>());
    QVERIFY(created);
    QCOMPARE(created->width(), 12 * 40.0);
    QCOMPARE(created->height(), 5 * 40.0);
}

void TestNewLayerDialog::enterWithAMissingCountKeepsTheDialog()
{
    QVERIFY(openDialog());
    QTRY_VERIFY(field("n_widthTextField")->hasActiveFocus());
    type("12");
    key(Qt::Key_Return);
    QTest::qWait(100);
    QVERIFY(dialogVisible());
    QCOMPARE(mapCount(), 0);
    QCOMPARE(dialog()->findChild<QObject *>("n_newPatchMapProblem")->property("text").toString(),
             dialog()->property("m_heightProblem").toString());
    QVERIFY(!dialog()->property("m_heightProblem").toString().isEmpty());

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
    type("9");
    QCOMPARE(field("n_widthTextField")->property("text").toString(), QString("9"));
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
    QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "setLang", Q_ARG(QString, "en")));
    for (const char *name : {"n_widthUnit", "n_heightUnit"})
        QCOMPARE(dialog()->findChild<QObject *>(name)->property("text").toString(),
                 QString("cells"));
}

ZORPATCH3D_GUI_TEST_MAIN(TestNewLayerDialog)
#include "tst_newlayerdialog.moc"
