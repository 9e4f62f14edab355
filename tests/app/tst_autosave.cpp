/*
 * Runs several Autosave objects on one temporary directory to pin how they divide its files among
 * themselves, what a successor finds after one of them has gone, and how the interval is read from
 * the environment. What was written is read back from disk, through PatchFile or the successor
 * itself. Each of the two directory tests makes its own directory, so no claimed slot or leftover
 * file passes between them.
 */
#include "app/autosave.h"
#include "core/patchdata.h"
#include "persistence/patchfile.h"

#include <QTemporaryDir>
#include <QtTest>

class TestAutosave : public QObject
{
    Q_OBJECT
private slots:
    void twoEditorsNeverShareAFile();
    void aSlotLeftBehindIsTakenWithItsPatch();
    void intervalComesFromTheEnvironment_data();
    void intervalComesFromTheEnvironment();
};

void TestAutosave::twoEditorsNeverShareAFile()
{
    QTemporaryDir dir;
    Autosave first(dir.path());
    Autosave second(dir.path());
    QVERIFY(first.isClaimed() && second.isClaimed());
    QVERIFY(first.filePath() != second.filePath());

    PatchData one;
    one.currentUniverse = 1;
    PatchData two;
    two.currentUniverse = 2;
    QVERIFY(first.write(one));
    QVERIFY(second.write(two));
    PatchData read;
    QCOMPARE(PatchFile::read(first.filePath(), read), PatchFile::Ok);
    QCOMPARE(read.currentUniverse, 1);
    QCOMPARE(PatchFile::read(second.filePath(), read), PatchFile::Ok);
    QCOMPARE(read.currentUniverse, 2);

    // Every slot held: a further editor keeps no autosave rather than share one.
    std::vector<std::unique_ptr<Autosave>> more;
    // Starts at 2 because first and second still hold a slot each. The vector keeps the others
    // alive, and so claimed, until the end of the test.
    for (int i = 2; i < Autosave::SLOT_COUNT; ++i)
        more.push_back(std::make_unique<Autosave>(dir.path()));
    Autosave none(dir.path());
    QVERIFY(!none.isClaimed());
    QVERIFY(!none.write(one));
}

void TestAutosave::aSlotLeftBehindIsTakenWithItsPatch()
{
    QTemporaryDir dir;
    QString path;
    {
        Autosave editor(dir.path());
        QVERIFY(!editor.hadLeftover());
        PatchData patch;
        patch.currentUniverse = 5;
        QVERIFY(editor.write(patch));
        path = editor.filePath();
        // Going away without removing the file, as an editor that dies does.
    }
    // The block above has destroyed editor, so its slot is free while its file remains. The
    // successor must land on that same path, not on an unused slot.
    Autosave next(dir.path());
    QCOMPARE(next.filePath(), path);
    QVERIFY(next.hadLeftover());
    PatchData recovered;
    QVERIFY(next.readLeftover(recovered));
    QCOMPARE(recovered.currentUniverse, 5);
    next.remove();
    QVERIFY(!QFile::exists(path));
}

void TestAutosave::intervalComesFromTheEnvironment_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("seconds");
    // A default QByteArray is null, which the test takes as a variable that is not set at all.
    QTest::newRow("unset") << QByteArray() << 60;
    QTest::newRow("two") << QByteArray("2") << 2;
    QTest::newRow("zero") << QByteArray("0") << 60;
    QTest::newRow("negative") << QByteArray("-5") << 60;
    QTest::newRow("not a number") << QByteArray("soon") << 60;
}

void TestAutosave::intervalComesFromTheEnvironment()
{
    QFETCH(QByteArray, value);
    QFETCH(int, seconds);
    if (value.isNull())
        qunsetenv("ZORPATCH3D_AUTOSAVE_SECONDS");
    else
        qputenv("ZORPATCH3D_AUTOSAVE_SECONDS", value);
    // The rows share one process, so a value remembered from the first row would fail the second,
    // which expects 2 and not 60.
    QCOMPARE(Autosave::intervalSeconds(), seconds);
    qunsetenv("ZORPATCH3D_AUTOSAVE_SECONDS");
}

QTEST_GUILESS_MAIN(TestAutosave)
#include "tst_autosave.moc"
