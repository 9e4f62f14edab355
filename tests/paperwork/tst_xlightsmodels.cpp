/*
 * Checks the export of a patch to xmodel files, from the in-memory models through their XML to
 * files in a folder. XlightsModels::models() yields names, grid size, node cells and XML for each
 * group; toXml() is also called directly where a small hand-made grid is easier to judge. The
 * results are compared with literal values, parsed with QXmlStreamReader, or read back through
 * XlightsModel, so writer and reader are held to the same cell and node numbering. The tests share
 * no state: each builds its own patch and can run alone.
 */
#include "core/gridhelpers.h"
#include "import/xlightsmodel.h"
#include "paperwork/xlightsmodels.h"
#include "samplepatch.h"

#include <QDir>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

class TestXlightsModels : public QObject
{
    Q_OBJECT
private slots:
    void oneModelPerLayerAndUniverse();
    void xmlUsesTheSequencersNames();
    void sparseLayerAlsoGetsTheNodeList();
    // Qt Test pairs this slot with the one of the same name without "_data" and runs that one once
    // per row; it is not a test itself.
    void layerNameAndColourOrderCarryOver_data();
    void layerNameAndColourOrderCarryOver();
    void readerGetsBackEveryCellInNodeOrder();
    void writesIntoTheFolder();
    void missingFolderIsRefused();
};

// The sample's groups: layer 0 universes 0 and 1, layer 2 universes 1 and 5.
void TestXlightsModels::oneModelPerLayerAndUniverse()
{
    const QVector<XmodelFile> files = XlightsModels::models(samplePatch());
    QStringList names;
    for (const XmodelFile &f : files)
        names.append(f.fileName + QLatin1Char('|') + f.modelName);
    // Comparing the whole list fixes the number and order of the files as well as their names; the
    // index lookups below rely on that order.
    QCOMPARE(names,
             QStringList({"Layer 0 - Universe 0.xmodel|Layer 0 Universe 0",
                          "Layer 0 - Universe 1.xmodel|Layer 0 Universe 1",
                          "Layer 2 - Universe 1.xmodel|Layer 2 Universe 1",
                          "Layer 2 - Universe 5.xmodel|Layer 2 Universe 5"}));
    // Layer 0 is 400 by 200 units: 10 by 5 cells.
    QCOMPARE(files.at(0).width, 10);
    // A cell is 40 units, so 400 / 40 = 10 columns and 200 / 40 = 5 rows.
    QCOMPARE(files.at(0).height, 5);
    // Channel order: channel 0 at (0, 0), 3 at (1, 0), 6 at (2, 1), whatever order the group
    // stores them in.
    QCOMPARE(files.at(0).nodes, QVector<QPoint>({{0, 0}, {1, 0}, {2, 1}}));
    // Index 3 is layer 2, universe 5, the last of the four names above.
    QCOMPARE(files.at(3).nodes, QVector<QPoint>({{3, 4}, {4, 4}}));
}

void TestXlightsModels::xmlUsesTheSequencersNames()
{
    // Nodes are numbered from 1 by their place in the list: node 1 at column 2, row 0, node 2 at
    // column 0, row 0, node 3 at column 1, row 1. Row 0 therefore reads "2,,1" and row 1 reads
    // ",3,".
    const QByteArray xml
            = XlightsModels::toXml(QStringLiteral("Roof & eaves"), 3, 2, {{2, 0}, {0, 0}, {1, 1}},
                                   QStringLiteral("GRB Nodes"));
    QXmlStreamReader reader(xml);
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name().toString(), QStringLiteral("custommodel"));
    const QXmlStreamAttributes a = reader.attributes();
    // The ampersand comes back only if the writer escaped it; a bare one would not be well-formed
    // XML.
    QCOMPARE(a.value("name").toString(), QStringLiteral("Roof & eaves"));
    QCOMPARE(a.value("CustomWidth").toString(), QStringLiteral("3"));
    QCOMPARE(a.value("CustomHeight").toString(), QStringLiteral("2"));
    QCOMPARE(a.value("parm1").toString(), QStringLiteral("3"));
    QCOMPARE(a.value("parm2").toString(), QStringLiteral("2"));
    QCOMPARE(a.value("Depth").toString(), QStringLiteral("1"));
    QCOMPARE(a.value("StringType").toString(), QStringLiteral("GRB Nodes"));
    // For these three only the presence is fixed, so their values may change without breaking the
    // test.
    QVERIFY(a.hasAttribute("Transparency"));
    QVERIFY(a.hasAttribute("PixelSize"));
    QVERIFY(a.hasAttribute("Antialias"));
    // Rows by ";", cells by ",", the node number or nothing.
    QCOMPARE(a.value("CustomModel").toString(), QStringLiteral("2,,1;,3,"));
    // Half the cells hold nodes: no need for the list.
    QVERIFY(!a.hasAttribute("CustomModelCompressed"));
    // Reading on to the end makes the parser see the rest of the document; an error after the
    // start tag would otherwise go unnoticed. atEnd() also turns true on an error, so the loop
    // ends either way.
    reader.skipCurrentElement();
    while (!reader.atEnd())
        reader.readNext();
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
}

void TestXlightsModels::sparseLayerAlsoGetsTheNodeList()
{
    // Two nodes in 100 cells make the grid sparse. The points are (column, row) while the list
    // puts the row first, so (9, 0) becomes "1,0,9".
    const QByteArray xml = XlightsModels::toXml(QStringLiteral("m"), 10, 10, {{9, 0}, {0, 9}},
                                                QStringLiteral("RGB Nodes"));
    QXmlStreamReader reader(xml);
    QVERIFY(reader.readNextStartElement());
    // node,row,col
    QCOMPARE(reader.attributes().value("CustomModelCompressed").toString(),
             QStringLiteral("1,0,9;2,9,0"));
}

void TestXlightsModels::layerNameAndColourOrderCarryOver_data()
{
    QTest::addColumn<QString>("layerName");
    // The colour order travels as an int and is cast back to ColourOrder in the test, which spares
    // the enum a metatype declaration.
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("channels");
    QTest::addColumn<bool>("whiteFirst");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("modelName");
    QTest::addColumn<QString>("stringType");
    QTest::newRow("unnamed, RGB") << "" << int(ColourOrder::RGB) << 3 << false
                                  << "Layer 0 - Universe 0.xmodel"
                                  << "Layer 0 Universe 0"
                                  << "RGB Nodes";
    QTest::newRow("named, GRB") << "Roof" << int(ColourOrder::GRB) << 3 << false
                                << "Roof - Universe 0.xmodel"
                                << "Roof Universe 0"
                                << "GRB Nodes";
    // A name keeps what it says in the model; the file name loses what a desktop refuses.
    QTest::newRow("name with a slash, BRG") << "East/West: 2?" << int(ColourOrder::BRG) << 3
                                            << false << "East_West_ 2_ - Universe 0.xmodel"
                                            << "East/West: 2? Universe 0"
                                            << "BRG Nodes";
    // With four channels the white letter joins the colour order: behind it here, in front of it
    // in the next row.
    QTest::newRow("white after") << "" << int(ColourOrder::GBR) << 4 << false
                                 << "Layer 0 - Universe 0.xmodel"
                                 << "Layer 0 Universe 0"
                                 << "GBRW Nodes";
    QTest::newRow("white first") << "" << int(ColourOrder::RGB) << 4 << true
                                 << "Layer 0 - Universe 0.xmodel"
                                 << "Layer 0 Universe 0"
                                 << "WRGB Nodes";
    // With one channel there is no order to tell, so the RGB given here must not show in the
    // string type.
    QTest::newRow("single colour")
            << "" << int(ColourOrder::RGB) << 1 << false << "Layer 0 - Universe 0.xmodel"
            << "Layer 0 Universe 0"
            << "Single Color White";
}

void TestXlightsModels::layerNameAndColourOrderCarryOver()
{
    QFETCH(QString, layerName);
    QFETCH(int, order);
    QFETCH(int, channels);
    QFETCH(bool, whiteFirst);
    PatchData patch;
    MapData map;
    // 80 by 40 units is a grid of two cells by one.
    map.width = 80;
    map.height = 40;
    map.name = layerName;
    map.groups.insert(0, onePixelGroup(0, channels, ColourOrder(order), whiteFirst));
    patch.maps.insert(0, map);

    const QVector<XmodelFile> files = XlightsModels::models(patch);
    // Must come before first(), which needs a non-empty list.
    QCOMPARE(files.size(), 1);
    QTEST(files.first().fileName, "fileName");
    QTEST(files.first().modelName, "modelName");
    QXmlStreamReader reader(files.first().xml);
    QVERIFY(reader.readNextStartElement());
    QTEST(reader.attributes().value("StringType").toString(), "stringType");
    // The XML carries the model name with its slash and colon, not the cleaned file name.
    QTEST(reader.attributes().value("name").toString(), "modelName");
}

// What the editor writes, the reader takes back cell for cell, node for node; stacked pixels
// and a pixel off the layer are left out without renumbering the nodes after them.
void TestXlightsModels::readerGetsBackEveryCellInNodeOrder()
{
    PatchData patch = samplePatch();
    GroupData &u0 = patch.maps[0].groups[0];
    // A copy of a sample pixel keeps its other fields, so only position and channel need setting.
    // At three channels per pixel the node is channel / 3 + 1: channel 9 gives node 4, channel 15
    // node 6.
    PixelData stacked = u0.pixels.at(0);
    stacked.channel = 9; // node 4, on node 2's cell
    PixelData outside = u0.pixels.at(0);
    outside.position = QPointF(-40, 0);
    outside.channel = 12; // node 5, off the layer
    PixelData last = u0.pixels.at(0);
    // 360 / 40 = 9 and 160 / 40 = 4, the last column and row of the 10 by 5 grid.
    last.position = QPointF(360, 160);
    last.channel = 15; // node 6, the far corner
    u0.pixels << stacked << outside << last;

    for (const XmodelFile &file : XlightsModels::models(patch)) {
        const XlightsModel model = XlightsModel::parse(file.xml);
        QVERIFY2(model.isValid(), qPrintable(file.fileName + ": " + model.errorText()));
        QCOMPARE(model.width(), file.width);
        QCOMPARE(model.height(), file.height);
        QCOMPARE(model.depth(), 1);
        QVector<QPair<int, QPoint>> expected;
        QSet<QPoint> cells;
        // file.nodes still lists stacked and outside pixels. Skipping them here while i goes on
        // counting leaves gaps in the numbers, and the first node on a cell keeps it.
        for (int i = 0; i < file.nodes.size(); ++i) {
            const QPoint cell = file.nodes.at(i);
            if (cell.x() < 0 || cell.y() < 0 || cell.x() >= file.width || cell.y() >= file.height
                || cells.contains(cell))
                continue;
            cells.insert(cell);
            expected.append({i + 1, cell});
        }
        QVector<QPair<int, QPoint>> read;
        for (const XlightsNode &node : model.nodes())
            read.append({node.number, QPoint(node.column, node.row)});
        // The lists are compared in order, so the reader must return its nodes by rising number.
        QCOMPARE(read, expected);
    }
    // The expected list above comes from the export's own nodes, so fixed numbers are checked too:
    // nodes 1, 2, 3 and 6 remain, four in all.
    const XlightsModel first = XlightsModel::parse(XlightsModels::models(patch).at(0).xml);
    QCOMPARE(first.nodes().size(), 4);
    QCOMPARE(first.nodes().last().number, 6);
}

void TestXlightsModels::writesIntoTheFolder()
{
    QTemporaryDir dir;
    QStringList written;
    QString error;
    QVERIFY2(XlightsModels::write(samplePatch(), dir.path(), &written, &error), qPrintable(error));
    QCOMPARE(written.size(), 4);
    QStringList onDisk
            = QDir(dir.path()).entryList({QStringLiteral("*.xmodel")}, QDir::Files, QDir::Name);
    // Sorted to match the directory listing, so the order in which write() reports its files is
    // left open. The entries must be bare file names, as entryList() returns them.
    written.sort();
    QCOMPARE(onDisk, written);
    const XlightsModel model = XlightsModel::read(
            QDir(dir.path()).filePath(QStringLiteral("Layer 2 - Universe 5.xmodel")));
    QVERIFY2(model.isValid(), qPrintable(model.errorText()));
    QCOMPARE(model.name(), QStringLiteral("Layer 2 Universe 5"));
}

void TestXlightsModels::missingFolderIsRefused()
{
    QTemporaryDir dir;
    // filePath() only joins the path; the folder is not created.
    const QString missing = dir.filePath(QStringLiteral("gone"));
    QStringList written;
    QString error;
    QVERIFY(!XlightsModels::write(samplePatch(), missing, &written, &error));
    // The message has to name the folder, so that the user can tell which one was not found.
    QVERIFY(error.contains(QStringLiteral("gone")));
    QVERIFY(written.isEmpty());
}

// No application object is created, so tests added here cannot rely on one, as widgets would.
QTEST_APPLESS_MAIN(TestXlightsModels)
#include "tst_xlightsmodels.moc"
