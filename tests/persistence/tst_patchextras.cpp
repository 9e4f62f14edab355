/*
 * Checks the optional block of names, locks, hidden flags and colour orders that can follow the
 * maps in a patch file. twoMaps() supplies a plain patch, and body() turns a patch into the bytes
 * of a file. The round trips change a few fields and go through PatchFile::save() and read(),
 * while the tests of foreign and damaged data append blocks made with block() and entries() to
 * those bytes. These show which tails are read, which are refused for their values and which count
 * as damaged.
 */
#include "core/patchdata.h"
#include "persistence/patchextrarecords.h"
#include "persistence/patchfile.h"
#include "persistence/patchmaprecords.h"
#include "persistence/pixelrecords.h"
#include "support/gridpatch.h"

#include <QTemporaryDir>
#include <QtTest>

// QTest columns and QFETCH carry values as variants, so PatchData has to be declared a metatype
// for roundTrip_data().
Q_DECLARE_METATYPE(PatchData)

namespace {

PixelData pixelAt(int column, int universe, int channel)
{
    PixelData pixel = cellPixel(column, 0, universe, channel);
    pixel.color = QColor(200, 10, 10);
    return pixel;
}

// Two maps; map 0 holds universes 0 and 1, map 3 holds universe 2 with four channels per pixel.
PatchData twoMaps()
{
    PatchData patch;
    patch.currentUniverse = 3;
    for (int z : {0, 3}) {
        MapData map;
        map.z = z;
        map.width = 400;
        map.height = 200;
        map.gridOn = z == 0;
        for (int universe : z == 0 ? QVector<int> {0, 1} : QVector<int> {2}) {
            GroupData group;
            group.universe = universe;
            group.channelsPerPixel = universe == 2 ? 4 : 3;
            // Channels follow without gaps: 0, 3, 6 in universes 0 and 1, and 0, 4, 8 in universe
            // 2.
            for (int i = 0; i < 3; ++i)
                group.pixels.append(pixelAt(i, universe, i * group.channelsPerPixel));
            for (PixelData &pixel : group.pixels)
                pixel.channelsPerPixel = group.channelsPerPixel;
            map.groups.insert(universe, group);
        }
        patch.maps.insert(z, map);
    }
    return patch;
}

QByteArray body(const PatchData &patch)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // These two integers can precede setVersion() because integers have the same big-endian form
    // in every stream version; the patch itself is written under version 17.
    stream << PatchFile::MAGIC << PatchFile::VERSION;
    stream.setVersion(17);
    stream << patch;
    return bytes;
}

// The maps of a file as a reader that knows only map records takes them: it stops at the
// first tag that is not a map's.
PatchData mapsAsAnOlderReaderSees(const QByteArray &file)
{
    QDataStream stream(file);
    qint32 magic = 0, version = 0, universe = 0;
    stream >> magic >> version;
    stream.setVersion(17);
    stream >> universe;
    PatchData patch;
    patch.currentUniverse = universe;
    RecordCheck check;
    check.pixelsLeft = 1000;
    while (!stream.atEnd() && readTag(stream, QStringLiteral("ZorPatchMap"))) {
        MapData map;
        qint32 z = 0;
        stream >> z >> map.width >> map.height >> map.gridOn;
        map.z = z;
        readBundle(stream, map.groups, check);
        patch.maps.insert(z, map);
    }
    return patch;
}

// A block written by hand, to store what the editor never writes.
QByteArray block(const QVector<QPair<QString, QByteArray>> &sections, quint32 format = 1)
{
    // A section is its name and a QByteArray, which the stream stores behind its length, so a
    // reader can step over a section without knowing its contents. The format number is written as
    // given, so a caller can store one the reader does not know.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(17);
    stream << PatchExtraRecords::TAG << format << quint32(sections.size());
    for (const auto &section : sections)
        stream << section.first << section.second;
    return bytes;
}

// Writes the count and then the values in argument order, each in the width of its own type, which
// is why callers spell out qint32 and quint8. The count is not checked against the values, so it
// can claim more entries than follow.
template<typename... Values>
QByteArray entries(quint32 count, Values... values)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(17);
    stream << count;
    (stream << ... << values);
    return bytes;
}

} // namespace

class TestPatchExtras : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void defaultsLeaveTheFileAsItWas();
    void olderReadersStillReadEveryMap();
    void unknownSectionsAreSkipped();
    void damagedBlocksAreRefused_data();
    void damagedBlocksAreRefused();

private:
    QTemporaryDir m_directory;
};

void TestPatchExtras::roundTrip_data()
{
    QTest::addColumn<PatchData>("patch");
    PatchData grb = twoMaps();
    grb.maps[0].groups[1].colourOrder = ColourOrder::GRB;
    QTest::newRow("a colour order") << grb;
    PatchData rgbw = twoMaps();
    rgbw.maps[3].groups[2].colourOrder = ColourOrder::BGR;
    rgbw.maps[3].groups[2].whiteFirst = true;
    QTest::newRow("white first") << rgbw;
    PatchData named = twoMaps();
    named.maps[3].name = QStringLiteral("Canopy 顶棚");
    named.maps[0].locked = true;
    QTest::newRow("a name and a lock") << named;
    PatchData hidden = twoMaps();
    hidden.maps[0].hidden = true;
    QTest::newRow("hidden, unnamed") << hidden;
    PatchData both = named;
    both.maps[0].groups[0].colourOrder = ColourOrder::BRG;
    // Exactly the limit must pass; one character more is a row of damagedBlocksAreRefused_data().
    both.maps[0].name = QString(PatchExtraRecords::MAX_NAME_LENGTH, QLatin1Char('n'));
    QTest::newRow("both, the longest name") << both;
}

void TestPatchExtras::roundTrip()
{
    QFETCH(PatchData, patch);
    const QString path = m_directory.filePath(QStringLiteral("extras.zorpatch"));
    QVERIFY(PatchFile::save(path, patch));
    PatchData read;
    QString reason;
    QCOMPARE(PatchFile::read(path, read, &reason), PatchFile::Ok);
    QVERIFY2(read == patch, qPrintable(reason));
}

void TestPatchExtras::defaultsLeaveTheFileAsItWas()
{
    const PatchData plain = twoMaps();
    const QByteArray plainBytes = body(plain);
    QVERIFY(!PatchExtraRecords::needed(plain));
    // The stream stores strings as big-endian UTF-16, so the tag would show up as a zero byte
    // before each letter. The explicit length of 12 is needed because a plain C string would end
    // at the first zero.
    QCOMPARE(plainBytes.indexOf(QByteArray("\0E\0x\0t\0r\0a\0s", 12)), -1);

    // Naming a layer or typing a strip adds the block and changes nothing before it.
    PatchData typed = plain;
    typed.maps[3].name = QStringLiteral("Facade");
    typed.maps[0].groups[0].colourOrder = ColourOrder::GRB;
    const QByteArray typedBytes = body(typed);
    QVERIFY(typedBytes.size() > plainBytes.size());
    QCOMPARE(typedBytes.left(plainBytes.size()), plainBytes);
}

void TestPatchExtras::olderReadersStillReadEveryMap()
{
    PatchData typed = twoMaps();
    typed.maps[3].name = QStringLiteral("Canopy");
    typed.maps[0].groups[1].colourOrder = ColourOrder::GBR;
    const PatchData seen = mapsAsAnOlderReaderSees(body(typed));
    // Name and colour order are lost on such a reader, but maps, groups and the current universe
    // match the plain patch.
    QCOMPARE(seen, twoMaps());
}

void TestPatchExtras::unknownSectionsAreSkipped()
{
    PatchData patch = twoMaps();
    // The unknown section comes first, so the layers entry is reached only if its 37 bytes are
    // skipped exactly. That entry is map 3, the name and two flags, of which the last is the lock
    // expected below.
    const QByteArray bytes = body(patch)
            + block({{QStringLiteral("fromALaterEditor"), QByteArray(37, '\x7f')},
                     {QStringLiteral("layers"),
                      entries(1, qint32(3), QStringLiteral("Canopy"), false, true)}});
    const QString path = m_directory.filePath(QStringLiteral("later.zorpatch"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    PatchData read;
    QCOMPARE(PatchFile::read(path, read), PatchFile::Ok);
    patch.maps[3].name = QStringLiteral("Canopy");
    patch.maps[3].locked = true;
    QCOMPARE(read, patch);
}

void TestPatchExtras::damagedBlocksAreRefused_data()
{
    // Refused rows hold readable entries with values that cannot apply to twoMaps(), and named is
    // text their reason must contain. Damaged rows hold bytes that do not add up, and leave named
    // empty.
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("named");

    const int refused = PatchFile::Refused;
    const int damaged = PatchFile::Damaged;
    // Valid orders are 0 to 5, so COLOUR_ORDER_COUNT is the first value beyond them; map 0 and
    // universe 1 both exist, which leaves the order as the sole reason.
    QTest::newRow("unknown colour order")
            << block({{QStringLiteral("groupTypes"),
                       entries(1, qint32(0), qint32(1), quint8(COLOUR_ORDER_COUNT), false)}})
            << refused << QStringLiteral("colour order 6");
    // Universe 2 exists in the patch but on map 3, so the lookup has to be made per map.
    QTest::newRow("order for a universe the map lacks") << block(
            {{QStringLiteral("groupTypes"), entries(1, qint32(0), qint32(2), quint8(2), false)}})
                                                        << refused
                                                        << QStringLiteral("universe 2 on map 0");
    QTest::newRow("name for a missing map") << block(
            {{QStringLiteral("layers"), entries(1, qint32(7), QStringLiteral("x"), false, false)}})
                                            << refused << QStringLiteral("map 7");
    QTest::newRow("name too long")
            << block({{QStringLiteral("layers"),
                       entries(1, qint32(0), QString(PatchExtraRecords::MAX_NAME_LENGTH + 1, 'n'),
                               false, false)}})
            << refused << QStringLiteral("256 characters");
    // A single entry of 4 + 4 + 1 + 1 = 10 bytes follows a count of 100,000,000, which cannot fit
    // the section.
    QTest::newRow("count beyond the section")
            << block({{QStringLiteral("groupTypes"),
                       entries(100000000, qint32(0), qint32(1), quint8(2), false)}})
            << damaged << QString();
    QTest::newRow("section shorter than its entries")
            << block({{QStringLiteral("layers"), entries(1, qint32(0))}}) << damaged << QString();
    QTest::newRow("section longer than its entries")
            << block({{QStringLiteral("groupTypes"),
                       entries(1, qint32(0), qint32(1), quint8(2), false, qint32(9))}})
            << damaged << QString();
    QTest::newRow("unknown block format") << block({}, 2) << damaged << QString();
    QByteArray cut = block({{QStringLiteral("layers"),
                             entries(1, qint32(0), QStringLiteral("Facade"), false, false)}});
    // Takes the two flags and the last byte of the name, while the stored section length still
    // counts them.
    cut.chop(3);
    QTest::newRow("cut short") << cut << damaged << QString();
    QTest::newRow("data after the block")
            << block({}) + QByteArray("\0\0\0\1", 4) << damaged << QString();
    // Built by hand because block() would write a true length: here a quint32 stands where the
    // QByteArray length belongs, promising 2,147,483,647 bytes with none behind it.
    QByteArray hugeSection;
    {
        QDataStream stream(&hugeSection, QIODevice::WriteOnly);
        stream << PatchExtraRecords::TAG << quint32(1) << quint32(1) << QStringLiteral("layers")
               << quint32(0x7fffffff);
    }
    QTest::newRow("section size beyond the file") << hugeSection << damaged << QString();
}

void TestPatchExtras::damagedBlocksAreRefused()
{
    QFETCH(QByteArray, tail);
    QFETCH(int, status);
    QFETCH(QString, named);

    const QString path = m_directory.filePath(QStringLiteral("damaged.zorpatch"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The patch in front is whole, so the tail alone decides the result.
    file.write(body(twoMaps()) + tail);
    file.close();

    PatchData open;
    // Differs from the 3 stored in the file, so a refused read that had already written to its
    // target would show in the comparison with before.
    open.currentUniverse = 42;
    const PatchData before = open;
    QString reason;
    QCOMPARE(int(PatchFile::read(path, open, &reason)), status);
    QVERIFY(!reason.isEmpty());
    if (status == PatchFile::Refused) {
        QVERIFY2(reason.contains(named), qPrintable(reason));
        QCOMPARE(open, before);
    }
}

QTEST_GUILESS_MAIN(TestPatchExtras)
#include "tst_patchextras.moc"
