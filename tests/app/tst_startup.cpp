/*
 * Checks that each QML type is found in the module of its own name and in no other, and that
 * runEditor returns -1 when its main document does not exist. One application object may exist at
 * a time, so the import test creates its own for each row and the other leaves that to runEditor,
 * which is why the program starts without one.
 */
#include "app/editorstartup.h"
#include "app/qmlregistration.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void typesAreImportableOnlyFromTheirOwnModule_data();
    void typesAreImportableOnlyFromTheirOwnModule();
    void missingMainDocumentGivesMinusOne();
};

void TestStartup::typesAreImportableOnlyFromTheirOwnModule_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("available");

    const QStringList types {"Operate", "PatchMap", "Command", "CenterData",
                             "PatchMapListViewModel"};
    // Pairs each module with each type: 25 rows, of which the five with equal names expect
    // success.
    for (const QString &module : types) {
        for (const QString &type : types) {
            const QString tag = QStringLiteral("%1 from ZorLight3D.%2").arg(type, module);
            QTest::newRow(qPrintable(tag)) << module << type << (module == type);
        }
    }
    QTest::newRow("collection is no QML type")
            << QStringLiteral("CenterData") << QStringLiteral("PatchMapCollection") << false;
}

void TestStartup::typesAreImportableOnlyFromTheirOwnModule()
{
    QFETCH(QString, module);
    QFETCH(QString, type);
    QFETCH(bool, available);

    // QGuiApplication keeps referring to argc and argv, so these locals must outlive it and are
    // declared first.
    int argc = 1;
    char name[] = "tst_startup";
    char *argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    registerQmlTypes();

    QQmlEngine engine;
    // Declared after the engine so that it is destroyed before it.
    QQmlComponent component(&engine);
    // Compiling resolves the type; creating a map outside the main window would end the process.
    const QString document
            = QStringLiteral("import QtQuick 2.0\nimport ZorLight3D.%1 1.0\n"
                             "Item { property Component probe: Component { %2 {} } }")
                      .arg(module, type);
    component.setData(document.toUtf8(), QUrl(QStringLiteral("qrc:/probe.qml")));
    QCOMPARE(component.isReady(), available);
    if (!available)
        QVERIFY(component.errorString().contains(type));
}

void TestStartup::missingMainDocumentGivesMinusOne()
{
    int argc = 1;
    char name[] = "tst_startup";
    char *argv[] = {name, nullptr};
    QCOMPARE(runEditor(argc, argv, QUrl(QStringLiteral("qrc:/res/qml/Main/Missing.qml"))), -1);
    // runEditor must have destroyed its application object on the failure path too.
    QVERIFY(!QCoreApplication::instance());
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling));
}

QTEST_APPLESS_MAIN(TestStartup)
#include "tst_startup.moc"
