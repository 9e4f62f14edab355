// The address table read back by independent readers: Python's csv module for the CSV,
// QJsonDocument for the JSON, both compared with the patch it came from.

#include "core/universenumbering.h"
#include "paperwork/addresstable.h"
#include "samplepatch.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The rows the table must hold for namedSamplePatch(), as text, sorted by z, universe, channel.
const QList<QStringList> &expectedRows()
{
    // The fields stand in the order of AddressTable::columns(), with universes counted from 0. A
    // cell is 40 units wide, so the pixel at column 2, row 1 has x 80 and y 40; its channel 6 is 7
    // when counted from 1, and it is the third in its universe, order 2. The sample stores
    // channels 3, 0, 6 in that sequence, so these rows also check the sorting.
    static const QList<QStringList> rows {
            {"0", "Layer 0", "0", "0", "0", "0", "0", "0", "1", "3", "RGB", "0"},
            {"0", "Layer 0", "1", "0", "40", "0", "0", "3", "4", "3", "RGB", "1"},
            {"0", "Layer 0", "2", "1", "80", "40", "0", "6", "7", "3", "RGB", "2"},
            {"0", "Layer 0", "0", "2", "0", "80", "1", "0", "1", "3", "RGB", "0"},
            // Universe 1 goes on over the map behind: its order carries on.
            {"2", "Back, \"truss\" 舞台", "1", "1", "40", "40", "1", "3", "4", "3", "RGB", "1"},
            {"2", "Back, \"truss\" 舞台", "3", "4", "120", "160", "5", "6", "7", "3", "GRB", "0"},
            {"2", "Back, \"truss\" 舞台", "4", "4", "160", "160", "5", "9", "10", "3", "GRB", "1"}};
    return rows;
}

// Python's csv module, the reader spreadsheets agree with, turns the file into JSON rows.
QList<QStringList> readCsvWithPython(const QString &path)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // An empty list stands for every failure here; the caller checks for it before it looks at the
    // first row.
    if (python.isEmpty())
        return {};
    QProcess process;
    // With newline='' the line endings reach the csv reader unchanged, and strict=True turns
    // malformed quoting into an exception, which ends Python with a non-zero exit code. json.dumps
    // writes non-ASCII characters as escapes, so the Chinese layer name does not depend on the
    // encoding of standard output.
    process.start(python,
                  {"-c",
                   "import csv, json, sys\n"
                   "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                   "    print(json.dumps(list(csv.reader(f, strict=True))))\n",
                   path});
    // This also returns false when the process could not start.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    QList<QStringList> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(process.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue &field : row.toArray())
            fields << field.toString();
        rows << fields;
    }
    return rows;
}

} // namespace

// The tests share expectedRows() and the universe numbering base, which is global. The one test
// that changes the base puts it back to 0, which the expected rows are written for.
class TestAddressTable : public QObject
{
    Q_OBJECT
private slots:
    void csvReadsBackAsThePatch_data();
    void csvReadsBackAsThePatch();
    void jsonReadsBackAsThePatch();
    void emptyPatchHasOnlyTheHeader();
    void unwritablePlaceIsReported();
    void csvCountsUniversesAsChosenJsonAsStored();
    void colourOrderNamesEachPixelType_data();
    void colourOrderNamesEachPixelType();
};

// Counted from 1, the CSV a person reads says universe 1 for the stored 0; the JSON a program
// reads keeps the stored value.
void TestAddressTable::csvCountsUniversesAsChosenJsonAsStored()
{
    // The base has to be 1 while toCsv() runs. It goes back to 0 before the first QCOMPARE,
    // because a failing QCOMPARE returns at once and would leave base 1 to the tests that follow.
    UniverseNumbering::setBase(1);
    // The maps of samplePatch() have no name of their own. The comma in the name that
    // namedSamplePatch() gives would shift the fields when a line is simply split at commas.
    const QVector<AddressRecord> records = AddressTable::records(samplePatch());
    const QList<QByteArray> lines = AddressTable::toCsv(records).split('\n');
    UniverseNumbering::setBase(0);
    const int universeColumn = AddressTable::columns().indexOf("universe");
    for (int i = 0; i < expectedRows().size(); ++i) {
        const QList<QByteArray> fields = lines.at(i + 1).trimmed().split(',');
        QCOMPARE(fields.at(universeColumn).toInt(),
                 expectedRows().at(i).at(universeColumn).toInt() + 1);
    }
    // Base 1 again, so that a JSON writer that followed the chosen numbering would show 1 for the
    // stored 0 and fail.
    UniverseNumbering::setBase(1);
    const QJsonArray pixels
            = QJsonDocument::fromJson(AddressTable::toJson(records)).object()["pixels"].toArray();
    UniverseNumbering::setBase(0);
    for (int i = 0; i < pixels.size(); ++i)
        QCOMPARE(QString::number(pixels.at(i).toObject()["universe"].toInt()),
                 expectedRows().at(i).at(universeColumn));
}

void TestAddressTable::colourOrderNamesEachPixelType_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("whiteFirst");
    QTest::addColumn<QString>("text");
    QTest::newRow("RGB") << 3 << int(ColourOrder::RGB) << false << "RGB";
    QTest::newRow("BGR") << 3 << int(ColourOrder::BGR) << false << "BGR";
    QTest::newRow("RGBW") << 4 << int(ColourOrder::RGB) << false << "RGBW";
    // The white goes ahead of the three colours, so GRB becomes WGRB.
    QTest::newRow("white first") << 4 << int(ColourOrder::GRB) << true << "WGRB";
    // With one channel there is no order to name, and the RGB given here must not show in the
    // text.
    QTest::newRow("single colour") << 1 << int(ColourOrder::RGB) << false << "single colour";
}

void TestAddressTable::colourOrderNamesEachPixelType()
{
    QFETCH(int, channels);
    QFETCH(int, order);
    QFETCH(bool, whiteFirst);
    QFETCH(QString, text);
    PatchData patch;
    // Indexing maps creates the map with its default values; only the group matters here.
    patch.maps[0].groups.insert(3, onePixelGroup(3, channels, ColourOrder(order), whiteFirst));
    const QVector<AddressRecord> records = AddressTable::records(patch);
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().pixelType, text);
    // The order in the universe is the last column and 0 for a lone pixel, so this matches the
    // colour order as a whole field at the end of its record.
    QVERIFY(AddressTable::toCsv(records).contains("," + text.toUtf8() + ",0\r\n"));
}

void TestAddressTable::csvReadsBackAsThePatch_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("csv") << "table.csv";
    // Any type but JSON is a CSV table.
    QTest::newRow("no suffix") << "table";
}

void TestAddressTable::csvReadsBackAsThePatch()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(AddressTable::write(namedSamplePatch(), path));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray raw = file.readAll();
    // RFC 4180: every record, the last one too, ends in CRLF, and nothing else breaks lines.
    QVERIFY(raw.endsWith("\r\n"));
    // Equal counts mean that no LF stands without its CR.
    QCOMPARE(raw.count('\n'), raw.count("\r\n"));
    // A byte order mark would be read by Python's utf-8 codec as part of the first column's name.
    QVERIFY(!raw.startsWith("\xEF\xBB\xBF"));

    const QList<QStringList> rows = readCsvWithPython(path);
    QVERIFY2(!rows.isEmpty(), "python3 could not read the table");
    QCOMPARE(rows.first(),
             QStringList({"map_z", "layer", "column", "row", "x", "y", "universe", "channel",
                          "channel_from_1", "channels_per_pixel", "colour_order",
                          "order_in_universe"}));
    // Comparing the whole lists checks the number of records and their order too.
    QCOMPARE(rows.mid(1), expectedRows());
}

void TestAddressTable::jsonReadsBackAsThePatch()
{
    QTemporaryDir dir;
    // The suffix is in capitals to check that JSON is chosen whatever the case of the letters.
    const QString path = dir.filePath("table.JSON");
    QVERIFY(AddressTable::write(namedSamplePatch(), path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);

    const QJsonArray pixels = doc.object().value("pixels").toArray();
    // This comes before the loop, which uses the same index for both lists.
    QCOMPARE(pixels.size(), expectedRows().size());
    const QStringList columns = AddressTable::columns();
    for (int i = 0; i < pixels.size(); ++i) {
        const QJsonObject record = pixels.at(i).toObject();
        // The same number of keys, with each column looked up below, leaves no room for an extra
        // key.
        QCOMPARE(record.size(), columns.size());
        for (int c = 0; c < columns.size(); ++c) {
            const QJsonValue value = record.value(columns.at(c));
            if (columns.at(c) == QLatin1String("layer")
                || columns.at(c) == QLatin1String("colour_order")) {
                QCOMPARE(value.toString(), expectedRows().at(i).at(c));
                continue;
            }
            // Numbers must be JSON numbers: a quoted "40" fails here, and so does a missing key.
            QVERIFY2(value.isDouble(), qPrintable(columns.at(c)));
            // QString::number() writes a whole double such as 40.0 as "40", the form the expected
            // rows use.
            QCOMPARE(QString::number(value.toDouble()), expectedRows().at(i).at(c));
        }
    }
}

void TestAddressTable::emptyPatchHasOnlyTheHeader()
{
    const QByteArray csv = AddressTable::toCsv(AddressTable::records(PatchData()));
    QCOMPARE(csv.count("\r\n"), 1);
    QVERIFY(csv.startsWith("map_z,layer,column,"));
    const QJsonDocument doc = QJsonDocument::fromJson(AddressTable::toJson({}));
    // toArray() gives an empty array for a missing value as well, so the type is checked first.
    QVERIFY(doc.object().value("pixels").isArray());
    QVERIFY(doc.object().value("pixels").toArray().isEmpty());
}

void TestAddressTable::unwritablePlaceIsReported()
{
    QTemporaryDir dir;
    // The folder does not exist, so the write has to fail, and the message has to name the file.
    const QString path = dir.filePath("missing-folder/table.csv");
    QString error;
    QVERIFY(!AddressTable::write(samplePatch(), path, &error));
    QVERIFY(error.contains("table.csv"));
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(TestAddressTable)
#include "tst_addresstable.moc"
