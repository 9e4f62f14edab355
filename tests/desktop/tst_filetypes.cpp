#include "core/patchdata.h"
#include "persistence/patchfile.h"
#include "persistence/pixelexportfile.h"

#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The file types that the package installs, read the way a file manager reads them: through
// the shared MIME database that update-mime-database builds from the installed package XML.
// The database of this test holds the system's own types and ours, in a private data folder
// that XDG_DATA_DIRS names before the first lookup, so the system's database stays untouched.
class FileTypesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void savedFilesAreRecognised_data();
    void savedFilesAreRecognised();
    void otherContentUnderOurSuffixIsNotTakenByItsMagic();

private:
    QString writeSample(const QString &name, bool pixelExport);

    QTemporaryDir m_dataDir;
    QTemporaryDir m_files;
};

void FileTypesTest::initTestCase()
{
    QVERIFY(m_dataDir.isValid());
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (tool.isEmpty())
        QSKIP("update-mime-database is missing: install shared-mime-info (scripts/install-deps.sh)");

    const QString packages = m_dataDir.filePath(QStringLiteral("mime/packages"));
    QVERIFY(QDir().mkpath(packages));
    QVERIFY(QFile::copy(QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml"),
                        packages + QStringLiteral("/freedesktop.org.xml")));
    QVERIFY(QFile::copy(QStringLiteral(ZORPATCH3D_MIME_XML),
                        packages + QStringLiteral("/zorpatch3d.xml")));
    QProcess update;
    update.start(tool, {m_dataDir.filePath(QStringLiteral("mime"))});
    QVERIFY(update.waitForFinished(60000));
    QCOMPARE(update.exitCode(), 0);

    qputenv("XDG_DATA_DIRS", m_dataDir.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", m_dataDir.filePath(QStringLiteral("nohome")).toLocal8Bit());
}

QString FileTypesTest::writeSample(const QString &name, bool pixelExport)
{
    PatchData patch;
    MapData map;
    map.z = 0;
    map.width = 400;
    map.height = 400;
    GroupData group;
    group.universe = 0;
    PixelData pixel;
    pixel.position = QPointF(40, 40);
    pixel.color = Qt::red;
    pixel.universe = 0;
    pixel.channel = 0;
    group.pixels.append(pixel);
    map.groups.insert(0, group);
    patch.maps.insert(0, map);

    const QString path = m_files.filePath(name);
    const bool written = pixelExport ? PixelExportFile::write(path, patch)
                                     : PatchFile::save(path, patch);
    return written ? path : QString();
}

void FileTypesTest::savedFilesAreRecognised_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("pixelExport");
    QTest::addColumn<QString>("mimeType");

    // By suffix, and by the header alone when a file lost its suffix (a mail attachment).
    QTest::newRow("patch") << "facade.zorpatch" << false << "application/x-zorpatch";
    QTest::newRow("patch without suffix") << "facade-patch" << false << "application/x-zorpatch";
    QTest::newRow("pixel export") << "facade.zorpixel" << true << "application/x-zorpixel";
    QTest::newRow("pixel export without suffix") << "facade-pixels" << true
                                                 << "application/x-zorpixel";
}

void FileTypesTest::savedFilesAreRecognised()
{
    QFETCH(QString, name);
    QFETCH(bool, pixelExport);
    QFETCH(QString, mimeType);

    const QString path = writeSample(name, pixelExport);
    QVERIFY2(!path.isEmpty(), "the sample file could not be written");
    QMimeDatabase database;
    QCOMPARE(database.mimeTypeForFile(path).name(), mimeType);
    QCOMPARE(database.mimeTypeForFile(path, QMimeDatabase::MatchContent).name(), mimeType);
}

void FileTypesTest::otherContentUnderOurSuffixIsNotTakenByItsMagic()
{
    // A text file is not a patch by its content, whatever its name says.
    const QString path = m_files.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("ZorPatch3D notes, not a patch\n");
    file.close();
    QMimeDatabase database;
    QVERIFY(database.mimeTypeForFile(path, QMimeDatabase::MatchContent).name()
            != QLatin1String("application/x-zorpatch"));
}

QTEST_GUILESS_MAIN(FileTypesTest)
#include "tst_filetypes.moc"
