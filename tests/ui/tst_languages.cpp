// Both languages on the real documents: texts that Qt's own dialogs build once (the About
// dialog's OK button, the file dialogs' places) follow a switch of language as the editor's
// own texts do, and the file filters read in the chosen language while still picking files.

#include "support/mainwindowfixture.h"

#include <QJSValue>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtTest>

#include <functional>
#include <memory>

class TestLanguages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void aboutOkButtonFollowsTheLanguage();
    void newLayerDialogButtonsFollowTheLanguage();
    void windowTitleFollowsTheLanguage();
    void fileDialogsFollowTheLanguage_data();
    void fileDialogsFollowTheLanguage();

private:
    void setLang(const QString &lang) const;
    // The texts of the dialog's visible buttons, as shown.
    QStringList buttonTexts(QObject *dialog) const;
    // Opens the dialog the way its user does and returns it once shown.
    QObject *openDialog(const QString &how, const QString &dialogName) const;

    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestLanguages::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->isReady());
}

void TestLanguages::cleanup()
{
    m_fixture.reset();
}

void TestLanguages::setLang(const QString &lang) const
{
    QVERIFY(QMetaObject::invokeMethod(m_fixture->centerData(), "setLang", Q_ARG(QString, lang)));
}

QStringList TestLanguages::buttonTexts(QObject *dialog) const
{
    // Buttons that a language switch replaced are gone once the deletions queued have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QQuickItem *root = dialog->findChild<QQuickItem *>();
    while (root && root->parentItem())
        root = root->parentItem();
    QStringList texts;
    std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        if (!item->isVisible())
            return;
        if (QByteArray(item->metaObject()->className()).startsWith("Button_QMLTYPE"))
            texts << item->property("text").toString();
        for (QQuickItem *child : item->childItems())
            collect(child);
    };
    if (root)
        collect(root);
    return texts;
}

QObject *TestLanguages::openDialog(const QString &how, const QString &dialogName) const
{
    // Dialogs made in the language before are gone once the deletions queued have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (how.startsWith(QLatin1String("n_"))) {
        m_fixture->click(m_fixture->item(how));
    } else {
        // A dialog behind a menu or a command: opened as the tool bar opens it.
        m_fixture->evaluate(m_fixture->object(QStringLiteral("n_toolBar")), how);
    }
    QObject *dialog = m_fixture->object(dialogName);
    if (!dialog || !QTest::qWaitFor([dialog] { return dialog->property("visible").toBool(); }))
        return nullptr;
    return dialog;
}

void TestLanguages::aboutOkButtonFollowsTheLanguage()
{
    // A new home starts in Chinese.
    m_fixture->click(m_fixture->item("n_about"));
    QObject *about = m_fixture->object("n_aboutDialog");
    QVERIFY(about);
    QTRY_VERIFY(about->property("visible").toBool());
    QTRY_COMPARE(buttonTexts(about), QStringList {QString::fromUtf8("确定")});
    // Each language is offered in its own words, so that its reader finds it in either.
    const auto choices = [about] {
        return QStringList {
                about->findChild<QObject *>("n_langcn")->property("buttonText").toString(),
                about->findChild<QObject *>("n_langen")->property("buttonText").toString()};
    };
    const QStringList offered {QString::fromUtf8("切换到中文版"),
                               QStringLiteral("Change to English Version")};
    QCOMPARE(choices(), offered);

    // Switched by the dialog's own buttons while it is open: the button follows at once.
    m_fixture->click(about->findChild<QQuickItem *>("n_langen"));
    QTRY_COMPARE(buttonTexts(about), QStringList {QStringLiteral("OK")});
    QCOMPARE(about->findChild<QObject *>("n_langen")->property("toolTipString").toString(),
             QStringLiteral("Switch the language to English"));
    QCOMPARE(about->findChild<QObject *>("n_langcn")->property("toolTipString").toString(),
             QStringLiteral("Switch the language to Chinese"));
    QCOMPARE(choices(), offered);

    m_fixture->click(about->findChild<QQuickItem *>("n_langcn"));
    QTRY_COMPARE(buttonTexts(about), QStringList {QString::fromUtf8("确定")});

    // The button made anew still closes the dialog.
    m_fixture->click(m_fixture->dialogButton(about, QString::fromUtf8("确定")));
    QTRY_VERIFY(!about->property("visible").toBool());
}

// The dialog lives with the Z axis page, so a switch made while the page is up finds it made.
void TestLanguages::newLayerDialogButtonsFollowTheLanguage()
{
    m_fixture->click(m_fixture->item("n_opModeZEdit"));
    QVERIFY(m_fixture->openSettingPanel());
    const auto open = [this] {
        m_fixture->click(m_fixture->item("n_newPatchMapButton"));
        QObject *dialog = m_fixture->object("n_newPatchMapDialog");
        return dialog && QTest::qWaitFor([dialog] { return dialog->property("visible").toBool(); })
                ? dialog
                : nullptr;
    };
    QObject *dialog = open();
    QVERIFY(dialog);
    QTRY_VERIFY(buttonTexts(dialog).contains(QString::fromUtf8("确定")));
    QVERIFY(QMetaObject::invokeMethod(dialog, "close"));
    QTRY_VERIFY(!dialog->property("visible").toBool());

    setLang(QStringLiteral("en"));
    QCOMPARE(open(), dialog);
    QTRY_COMPARE(buttonTexts(dialog),
                 (QStringList {QStringLiteral("OK"), QStringLiteral("Abort")}));
}

// The title's file name comes from C++, where a patch never saved is named in the language in
// force when the title is made.
void TestLanguages::windowTitleFollowsTheLanguage()
{
    QTRY_VERIFY(m_fixture->window()->title().startsWith(QString::fromUtf8("未命名 — ")));
    setLang(QStringLiteral("en"));
    QTRY_VERIFY(m_fixture->window()->title().startsWith(QString::fromUtf8("Untitled — ")));
}

void TestLanguages::fileDialogsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("chineseFilter");
    QTest::addColumn<QString>("englishFilter");

    QTest::newRow("open") << "n_openFile"
                          << "n_openFileDialog" << QString::fromUtf8("布线文件 (*.zorpatch)")
                          << "Patch File (*.zorpatch)";
    QTest::newRow("save") << "n_saveFile"
                          << "n_saveFileDialog" << QString::fromUtf8("布线文件 (*.zorpatch)")
                          << "Patch File (*.zorpatch)";
    QTest::newRow("export pixels")
            << "toolBar.fileDialogs().exportFileDialog.open()"
            << "n_exportFileDialog" << QString::fromUtf8("像素文件 (*.zorpixel)")
            << "Pixels File (*.zorpixel)";
    QTest::newRow("address table") << "toolBar.exportDialogs().addressTableDialog.open()"
                                   << "n_addressTableDialog"
                                   << QString::fromUtf8("CSV 表格 (*.csv)") << "CSV Table (*.csv)";
    QTest::newRow("DXF drawing") << "qcommand.dxfFileWanted()"
                                 << "n_dxfFileDialog" << QString::fromUtf8("DXF 图纸 (*.dxf *.DXF)")
                                 << "DXF Drawing (*.dxf *.DXF)";
}

// Each dialog is opened once in Chinese, so that it exists when the language changes; then it
// must show English places and filters, and Chinese ones again after switching back.
void TestLanguages::fileDialogsFollowTheLanguage()
{
    QFETCH(QString, how);
    QFETCH(QString, dialog);
    QFETCH(QString, chineseFilter);
    QFETCH(QString, englishFilter);

    const auto placeNames = [](QObject *d) {
        QStringList names;
        const QVariantList places
                = d->property("__shortcuts").value<QJSValue>().toVariant().toList();
        for (const QVariant &place : places)
            names << place.toMap().value(QStringLiteral("name")).toString();
        return names;
    };
    const auto check = [&](const QString &filter, const QString &home) {
        QObject *opened = openDialog(how, dialog);
        QVERIFY(opened);
        QCOMPARE(opened->property("nameFilters").toStringList().value(0), filter);
        QVERIFY2(placeNames(opened).contains(home),
                 qPrintable(placeNames(opened).join(QStringLiteral(", "))));
        QVERIFY(QMetaObject::invokeMethod(opened, "close"));
        QTRY_VERIFY(!opened->property("visible").toBool());
    };

    const QString chineseHome = QStandardPaths::displayName(QStandardPaths::HomeLocation);
    QVERIFY2(chineseHome != QLatin1String("Home"), "Qt's Chinese catalogue is not installed");
    check(chineseFilter, chineseHome);
    if (QTest::currentTestFailed())
        return;
    setLang(QStringLiteral("en"));
    check(englishFilter, QStringLiteral("Home"));
    if (QTest::currentTestFailed())
        return;
    setLang(QStringLiteral("cn"));
    check(chineseFilter, chineseHome);
}

ZORPATCH3D_GUI_TEST_MAIN(TestLanguages)
#include "tst_languages.moc"
