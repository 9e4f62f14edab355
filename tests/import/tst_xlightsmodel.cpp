/*
 * Checks XlightsModel against small custom-model XML texts, one table row for each form of input
 * or kind of failure. reads_data() fills the table and reads() runs once per row: it parses the
 * text, flattens the nodes to one string with describe(), then compares that string and the error
 * code. The expected strings therefore fix both the cell of each node and the order of the list.
 * Two further tests go through XlightsModel::read() instead, one with a file written on the spot
 * and one with a path that does not exist. The tests share no state.
 */
#include "import/xlightsmodel.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// "number:column,row,layer" per node, in the reader's order.
QString describe(const QVector<XlightsNode> &nodes)
{
    // One string for the whole list lets QCOMPARE print both sides in full when a case fails. An
    // empty list gives an empty string, which the failing rows expect.
    QStringList parts;
    for (const XlightsNode &n : nodes)
        parts.append(
                QStringLiteral("%1:%2,%3,%4").arg(n.number).arg(n.column).arg(n.row).arg(n.layer));
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestXlightsModel : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs this with reads() by the _data suffix, so the two must be renamed together.
    void reads_data();
    void reads();
    void readsFromFile();
    void unreadableFileIsNamed();
};

void TestXlightsModel::reads_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("nodes");

    // Commas part the columns and semicolons the rows, so node 4 after ";,," sits at column 2 of
    // row 1. Empty cells yield no node.
    QTest::newRow("new size names")
            << QByteArray("<custommodel name=\"a\" CustomWidth=\"3\" CustomHeight=\"2\" "
                          "CustomModel=\"1,2,3;,,4\"/>")
            << int(XlightsModel::NO_ERROR) << 3 << 2 << 1 << "1:0,0,0 2:1,0,0 3:2,0,0 4:2,1,0";
    // The nodes come back sorted by number: the text has node 2 first, the result node 1.
    QTest::newRow("old size names")
            << QByteArray("<custommodel parm1=\"2\" parm2=\"2\" CustomModel=\"2,1;3,\"/>")
            << int(XlightsModel::NO_ERROR) << 2 << 2 << 1 << "1:1,0,0 2:0,0,0 3:0,1,0";
    // The new name wins where a file carries both.
    QTest::newRow("new name before old")
            << QByteArray("<custommodel parm1=\"1\" parm2=\"1\" CustomWidth=\"4\" "
                          "CustomHeight=\"1\" CustomModel=\",,,1\"/>")
            << int(XlightsModel::NO_ERROR) << 4 << 1 << 1 << "1:3,0,0";
    // Node numbers with gaps keep their order; the reader does not renumber.
    QTest::newRow("gaps in numbers and cells")
            << QByteArray("<custommodel CustomWidth=\"4\" CustomHeight=\"3\" "
                          "CustomModel=\"9,,,;;,5,, 7\"/>")
            << int(XlightsModel::NO_ERROR) << 4 << 3 << 1 << "5:1,2,0 7:3,2,0 9:0,0,0";
    // A compressed entry is number, row, column: "2,9,0" is node 2 at column 0, row 9. The
    // semicolon after the last entry adds no node.
    QTest::newRow("compressed") << QByteArray(
            "<custommodel CustomWidth=\"10\" CustomHeight=\"10\" "
            "CustomModel=\"\" CustomModelCompressed=\"2,9,0;1,0,9;3,5,5;\"/>")
                                << int(XlightsModel::NO_ERROR) << 10 << 10 << 1
                                << "1:9,0,0 2:0,9,0 3:5,5,0";
    // The compressed list is the one read when both are there.
    QTest::newRow("compressed before grid")
            << QByteArray("<custommodel CustomWidth=\"2\" CustomHeight=\"1\" "
                          "CustomModel=\"1,2\" CustomModelCompressed=\"1,0,1;2,0,0\"/>")
            << int(XlightsModel::NO_ERROR) << 2 << 1 << 1 << "1:1,0,0 2:0,0,0";
    // A bar starts the next layer, so node 4 is at column 0 of layer 1.
    QTest::newRow("depth 2 grid") << QByteArray(
            "<custommodel CustomWidth=\"2\" CustomHeight=\"1\" Depth=\"2\" "
            "CustomModel=\"1,2|4,3\"/>")
                                  << int(XlightsModel::NO_ERROR) << 2 << 1 << 2
                                  << "1:0,0,0 2:1,0,0 3:1,0,1 4:0,0,1";
    // The optional fourth field is the layer; the three-field entries above end up in layer 0.
    QTest::newRow("depth 2 compressed")
            << QByteArray("<custommodel CustomWidth=\"3\" CustomHeight=\"3\" Depth=\"2\" "
                          "CustomModelCompressed=\"1,0,0,1;2,2,2,0\"/>")
            << int(XlightsModel::NO_ERROR) << 3 << 3 << 2 << "1:0,0,1 2:2,2,0";
    // A node the model shows at two cells is one pixel per cell, in file order.
    QTest::newRow("one node at two cells")
            << QByteArray("<custommodel CustomWidth=\"2\" CustomHeight=\"1\" "
                          "CustomModel=\"1,1\"/>")
            << int(XlightsModel::NO_ERROR) << 2 << 1 << 1 << "1:0,0,0 1:1,0,0";

    // The sizes in the failing rows are not compared, because reads() fetches them only on
    // success.
    QTest::newRow("damaged xml") << QByteArray("<custommodel CustomWidth=\"2\" CustomHeight=\"1\" "
                                               "CustomModel=\"1,2\">")
                                 << int(XlightsModel::NOT_A_MODEL) << 0 << 0 << 1 << "";
    QTest::newRow("other root") << QByteArray("<Workspace/>") << int(XlightsModel::NOT_A_MODEL) << 0
                                << 0 << 1 << "";
    QTest::newRow("no size") << QByteArray("<custommodel CustomModel=\"1\"/>")
                             << int(XlightsModel::BAD_SIZE) << 0 << 0 << 1 << "";
    // One unreadable cell rejects the whole model: node 1 is not kept either.
    QTest::newRow("letters for a node")
            << QByteArray("<custommodel CustomWidth=\"2\" CustomHeight=\"1\" CustomModel=\"1,x\"/>")
            << int(XlightsModel::BAD_NODES) << 2 << 1 << 1 << "";
    QTest::newRow("row wider than the model")
            << QByteArray("<custommodel CustomWidth=\"2\" CustomHeight=\"1\" "
                          "CustomModel=\"1,2,3\"/>")
            << int(XlightsModel::BAD_NODES) << 2 << 1 << 1 << "";
    // Without a Depth attribute the model has one layer, so the bar already leads outside it.
    QTest::newRow("more layers than the depth")
            << QByteArray("<custommodel CustomWidth=\"1\" CustomHeight=\"1\" "
                          "CustomModel=\"1|2\"/>")
            << int(XlightsModel::BAD_NODES) << 1 << 1 << 1 << "";
    // Rows count from 0, so row 2 is just past a height of 2.
    QTest::newRow("compressed outside the size")
            << QByteArray("<custommodel CustomWidth=\"2\" CustomHeight=\"2\" "
                          "CustomModelCompressed=\"1,2,0\"/>")
            << int(XlightsModel::BAD_NODES) << 2 << 2 << 1 << "";
    // A well-formed grid with only empty cells has an error of its own, apart from BAD_NODES.
    QTest::newRow("no nodes") << QByteArray("<custommodel CustomWidth=\"2\" CustomHeight=\"2\" "
                                            "CustomModel=\",;,\"/>")
                              << int(XlightsModel::NO_NODES) << 2 << 2 << 1 << "";
    // The stated size alone is refused, although the grid has one cell: 100000 by 100000 is
    // 10,000,000,000 cells, more than a 32-bit int can hold.
    QTest::newRow("oversized") << QByteArray(
            "<custommodel CustomWidth=\"100000\" CustomHeight=\"100000\" "
            "CustomModel=\"1\"/>")
                               << int(XlightsModel::TOO_LARGE) << 100000 << 100000 << 1 << "";
}

void TestXlightsModel::reads()
{
    QFETCH(QByteArray, xml);
    QFETCH(int, error);
    QFETCH(QString, nodes);

    const XlightsModel model = XlightsModel::parse(xml);
    QCOMPARE(int(model.error()), error);
    QCOMPARE(describe(model.nodes()), nodes);
    // QFETCH looks a column up by name and type, so these must match the addColumn() calls in
    // reads_data().
    if (error == XlightsModel::NO_ERROR) {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, depth);
        QCOMPARE(model.width(), width);
        QCOMPARE(model.height(), height);
        QCOMPARE(model.depth(), depth);
        QVERIFY(model.errorText().isEmpty());
    } else {
        QVERIFY(!model.errorText().isEmpty());
    }
}

void TestXlightsModel::readsFromFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("arch.xmodel"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<custommodel name=\"Arch\" "
               "parm1=\"3\" parm2=\"1\" Depth=\"1\" StringType=\"RGB Nodes\" "
               "CustomModel=\"3,2,1\" />\n");
    // Closing flushes the text to disk before read() opens the same path.
    file.close();
    const XlightsModel model = XlightsModel::read(path);
    // A failure here prints the reader's own message. Being valid also shows that parm1 is the
    // width, since three cells in a row need a width of 3.
    QVERIFY2(model.isValid(), qPrintable(model.errorText()));
    QCOMPARE(model.name(), QStringLiteral("Arch"));
    QCOMPARE(describe(model.nodes()), QStringLiteral("1:2,0,0 2:1,0,0 3:0,0,0"));
}

void TestXlightsModel::unreadableFileIsNamed()
{
    // The directory is missing too, so the open fails. The message must still carry the file name.
    const XlightsModel model = XlightsModel::read(QStringLiteral("/nonexistent/tree.xmodel"));
    QCOMPARE(model.error(), XlightsModel::CANNOT_READ);
    QVERIFY(model.errorText().contains(QStringLiteral("tree.xmodel")));
    QVERIFY(model.nodes().isEmpty());
}

// No application object is created; parsing text and reading a file need no event loop. The moc
// file is included because the Q_OBJECT class is declared in this source file.
QTEST_APPLESS_MAIN(TestXlightsModel)
#include "tst_xlightsmodel.moc"
