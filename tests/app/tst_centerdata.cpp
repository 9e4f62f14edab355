#include "app/centerdata.h"
#include "patchmap/patchmap.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

class TestCenterData : public QObject
{
    Q_OBJECT
private slots:
    void languageCodeIsExact_data();
    void languageCodeIsExact();
    void newPatchClearsMapsAndKeepsTheUniverseCounter();
    void fileSlotsTakeFileUrls();
};

void TestCenterData::languageCodeIsExact_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("newButton");

    QTest::newRow("cn") << QStringLiteral("cn") << QStringLiteral("新建");
    QTest::newRow("upper-case CN is English") << QStringLiteral("CN") << QStringLiteral("New");
    QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("New");
    QTest::newRow("empty") << QString() << QStringLiteral("New");
}

void TestCenterData::languageCodeIsExact()
{
    QFETCH(QString, lang);
    QFETCH(QString, newButton);

    CenterData centerData;
    // Starting from Chinese shows that switching removes the catalogue again.
    centerData.setLang(QStringLiteral("cn"));
    QCOMPARE(QCoreApplication::translate("MyToolBar", "New"), QStringLiteral("新建"));
    centerData.setLang(lang);
    QCOMPARE(QCoreApplication::translate("MyToolBar", "New"), newButton);
    QCOMPARE(centerData.currentLang(), lang);
}

void TestCenterData::newPatchClearsMapsAndKeepsTheUniverseCounter()
{
    QQuickItem area;
    CenterData centerData;
    PatchMapCollection *collection = centerData.patchMapCollection();
    QPointer<PatchMap> map = new PatchMap(&area);
    collection->patchmapListviewModel()->addPatchmap(map);
    collection->advanceUniverse(6);

    centerData.slotNewPatchFile();
    QVERIFY(map.isNull());
    QCOMPARE(collection->patchMapCount(), 0);
    QCOMPARE(collection->currentUniverse(), 7);
}

void TestCenterData::fileSlotsTakeFileUrls()
{
    QTemporaryDir directory;
    const QString folder = directory.filePath(QStringLiteral("with space"));
    QVERIFY(QDir().mkpath(folder));
    const QString url = QUrl::fromLocalFile(folder + QStringLiteral("/patch.zorpatch")).toString();

    CenterData centerData;
    centerData.patchMapCollection()->setCurrentUniverse(12);
    centerData.slotSavePatchFile(url);
    QVERIFY(QFile::exists(folder + QStringLiteral("/patch.zorpatch")));
    centerData.slotExportPixelsFile(
            QUrl::fromLocalFile(folder + QStringLiteral("/pixels.zorpixel")).toString());
    QVERIFY(QFile::exists(folder + QStringLiteral("/pixels.zorpixel")));

    CenterData other;
    other.slotOpenPatchFile(url);
    QCOMPARE(other.patchMapCollection()->currentUniverse(), 12);
}

QTEST_MAIN(TestCenterData)
#include "tst_centerdata.moc"
