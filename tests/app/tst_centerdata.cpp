/*
 * Drives CenterData through the calls a window makes on it: choosing a language, starting a new
 * patch, and saving, exporting and opening files. Each test builds its own CenterData, so nothing
 * carries over from one to the next. The file slots take URL strings rather than paths, and what
 * they did is read back from the disk or from a second CenterData. Tests that write do so in a
 * temporary folder that goes away with the test.
 */
#include "app/centerdata.h"
#include "paperwork/samplepatch.h"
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
    void savedFilesGetTheirSuffix_data();
    void savedFilesGetTheirSuffix();
};

void TestCenterData::languageCodeIsExact_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("newButton");
    QTest::addColumn<QString>("okButton");
    QTest::addColumn<QString>("fileDialogOpen");

    QTest::newRow("cn") << QStringLiteral("cn") << QStringLiteral("新建") << QStringLiteral("确定")
                        << QStringLiteral("打开");
    // The code is compared with its case: "CN" is not "cn" and falls back to English, as an unset
    // code does.
    QTest::newRow("upper-case CN is English") << QStringLiteral("CN") << QStringLiteral("New")
                                              << QStringLiteral("OK") << QStringLiteral("Open");
    QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("New") << QStringLiteral("OK")
                        << QStringLiteral("Open");
    QTest::newRow("empty") << QString() << QStringLiteral("New") << QStringLiteral("OK")
                           << QStringLiteral("Open");
}

void TestCenterData::languageCodeIsExact()
{
    QFETCH(QString, lang);
    QFETCH(QString, newButton);
    QFETCH(QString, okButton);
    QFETCH(QString, fileDialogOpen);

    CenterData centerData;
    // Starting from Chinese shows that switching removes the catalogues again.
    centerData.setLang(QStringLiteral("cn"));
    // Proves that the Chinese texts are in force first; without it the English rows would pass
    // even if no catalogue were ever loaded, since translate() returns the source text "New" when
    // it finds nothing.
    QCOMPARE(QCoreApplication::translate("MyToolBar", "New"), QStringLiteral("新建"));
    centerData.setLang(lang);
    QCOMPARE(QCoreApplication::translate("MyToolBar", "New"), newButton);
    // Qt's own texts follow: the dialogs' standard buttons and the file dialog.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), okButton);
    QCOMPARE(QCoreApplication::translate("DefaultFileDialog", "Open"), fileDialogOpen);
    // The code is kept as it was given, even where the texts fell back: "CN" is still reported as
    // "CN".
    QCOMPARE(centerData.currentLang(), lang);
}

void TestCenterData::newPatchClearsMapsAndKeepsTheUniverseCounter()
{
    // Declared before centerData so that it is destroyed after it, because the map is constructed
    // on this item.
    QQuickItem area;
    CenterData centerData;
    PatchMapCollection *collection = centerData.patchMapCollection();
    // QPointer turns null when its object is destroyed, which tells a deleted map from one that
    // only left the list.
    QPointer<PatchMap> map = new PatchMap(&area);
    collection->patchmapListviewModel()->addPatchmap(map);
    collection->advanceUniverse(6);

    centerData.slotNewPatchFile();
    QVERIFY(map.isNull());
    QCOMPARE(collection->patchMapCount(), 0);
    // The counter stands one past the 6 handed to advanceUniverse, and emptying the maps must not
    // set it back.
    QCOMPARE(collection->currentUniverse(), 7);
}

void TestCenterData::fileSlotsTakeFileUrls()
{
    QTemporaryDir directory;
    // The space must survive the way from path to URL string and back to a path.
    const QString folder = directory.filePath(QStringLiteral("with space"));
    QVERIFY(QDir().mkpath(folder));
    const QString url = QUrl::fromLocalFile(folder + QStringLiteral("/patch.zorpatch")).toString();

    CenterData centerData;
    // An export needs pixels to write.
    centerData.patchMapCollection()->loadPatchData(samplePatch());
    centerData.patchMapCollection()->setCurrentUniverse(12);
    centerData.slotSavePatchFile(url);
    QVERIFY(QFile::exists(folder + QStringLiteral("/patch.zorpatch")));
    centerData.slotExportPixelsFile(
            QUrl::fromLocalFile(folder + QStringLiteral("/pixels.zorpixel")).toString());
    QVERIFY(QFile::exists(folder + QStringLiteral("/pixels.zorpixel")));

    // A fresh object, so the 12 has to come out of the file.
    CenterData other;
    other.slotOpenPatchFile(url);
    QCOMPARE(other.patchMapCollection()->currentUniverse(), 12);
}

void TestCenterData::savedFilesGetTheirSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("patchFile");
    QTest::addColumn<QString>("pixelFile");

    QTest::newRow("bare name") << "stage"
                               << "stage.zorpatch"
                               << "stage.zorpixel";
    // Only the suffix of the format being written counts as present, so the pixel export of this
    // name gets a second one.
    QTest::newRow("already suffixed") << "stage.zorpatch"
                                      << "stage.zorpatch"
                                      << "stage.zorpatch.zorpixel";
    // The suffix is recognised in either case and the typed spelling stays.
    QTest::newRow("upper-case suffix kept") << "STAGE.ZORPIXEL"
                                            << "STAGE.ZORPIXEL.zorpatch"
                                            << "STAGE.ZORPIXEL";
    // A suffix is added, never exchanged for what follows the last dot.
    QTest::newRow("other dot") << "hall.v2"
                               << "hall.v2.zorpatch"
                               << "hall.v2.zorpixel";
}

void TestCenterData::savedFilesGetTheirSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, patchFile);
    QFETCH(QString, pixelFile);

    QTemporaryDir directory;
    const QString url = QUrl::fromLocalFile(directory.filePath(typed)).toString();
    CenterData centerData;
    centerData.patchMapCollection()->loadPatchData(samplePatch());
    centerData.slotSavePatchFile(url);
    centerData.slotExportPixelsFile(url);
    // Listing the folder also catches a file written under the bare typed name.
    QStringList written = QDir(directory.path()).entryList(QDir::Files, QDir::Name);
    QStringList expected {patchFile, pixelFile};
    expected.removeDuplicates();
    // The columns are not in name order: STAGE.ZORPIXEL.zorpatch is given first but sorts after
    // STAGE.ZORPIXEL.
    expected.sort();
    QCOMPARE(written, expected);
}

QTEST_MAIN(TestCenterData)
#include "tst_centerdata.moc"
