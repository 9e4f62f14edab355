// The wiring sheet as its readers see it: the SVG's elements parsed and placed, the PDF's
// pages and text through poppler's pdfinfo and pdftotext, and the printed pages the same.

#include "core/universenumbering.h"
#include "paperwork/wiringsheet.h"
#include "samplepatch.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// A fixed time, so that the text printed on the sheets can be compared literally.
const QDateTime kDate(QDate(2026, 3, 14), QTime(9, 26));

// Gives the program's standard output, or a null string when it is not installed, does not finish
// within 30 seconds or exits with an error. Callers do not tell these apart: the empty text fails
// their comparisons.
QString run(const QString &program, const QStringList &arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return QString();
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdftotext's pages, split at its form feeds.
QStringList pdfPages(const QString &pdf)
{
    // A form feed ends each page, so "a\fb\f" splits into three parts and the last, empty one is
    // dropped. Only one is dropped, so a blank final page still counts. Empty output leaves an
    // empty list.
    QStringList pages = run("pdftotext", {"-layout", pdf, "-"}).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString pdfInfo(const QString &pdf, const QString &key)
{
    // Multiline mode makes ^ and $ match at each line of the output, so "Pages" finds its own line
    // and not "Page size". The key goes into the pattern unescaped and must be plain text. Without
    // a match the result is empty.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key),
                                  QRegularExpression::MultilineOption);
    return line.match(run("pdfinfo", {pdf})).captured(1).trimmed();
}

struct SvgContent
{
    QList<QPointF> pixelRects; // the 39 x 39 squares, in map units
    QStringList texts;
    QList<QPolygonF> polylines; // in map units
};

// Walks all start elements at any depth, so groups around the shapes do not matter. Coordinates
// are taken as written, without applying a parent's transform. A file that cannot be opened gives
// empty lists, which the callers' checks then reject.
SvgContent readSvg(const QString &path)
{
    QFile file(path);
    SvgContent content;
    if (!file.open(QIODevice::ReadOnly))
        return content;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("rect") && a.value("width") == QLatin1String("39")
            && a.value("height") == QLatin1String("39"))
            content.pixelRects << QPointF(a.value("x").toDouble(), a.value("y").toDouble());
        else if (xml.name() == QLatin1String("polyline")) {
            QPolygonF line;
            // Points come as "x,y" pairs between spaces: "19.5,59.5 59.5,59.5" gives two points.
            const QStringList points = a.value("points").toString().split(' ', Qt::SkipEmptyParts);
            for (const QString &point : points)
                line << QPointF(point.section(',', 0, 0).toDouble(),
                                point.section(',', 1, 1).toDouble());
            content.polylines << line;
        } else if (xml.name() == QLatin1String("text"))
            content.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    return content;
}

} // namespace

// The slots share no members, but the base of UniverseNumbering is global to the process. The
// tests that expect U0 need it at 0.
class TestWiringSheet : public QObject
{
    Q_OBJECT
private slots:
    void svgHoldsEveryPixelAndLabelInPlace();
    void pdfHasAPagePerMapWithItsText_data();
    void pdfHasAPagePerMapWithItsText();
    void printedPagesAreTheSheetsPages();
    void lineFollowsChannelOrderPastUnaddressedPixels();
    void emptyPatchMakesNoPages();
    void labelsAndLegendCountFromOneWhenChosen();
};

void TestWiringSheet::labelsAndLegendCountFromOneWhenChosen()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.svg");
    PatchData patch = samplePatch();
    // The channel count is stored on the group and on each of its pixels, so both are changed to
    // keep the patch consistent.
    patch.maps[2].groups[5].channelsPerPixel = 4;
    patch.maps[2].groups[5].whiteFirst = true;
    for (PixelData &pixel : patch.maps[2].groups[5].pixels)
        pixel.channelsPerPixel = 4;
    UniverseNumbering::setBase(1);
    // The result is held back and the base reset before it is checked. QVERIFY returns from the
    // function on failure, and a base left at 1 would upset the tests that follow.
    const bool written = WiringSheet(patch, "hall.zorpatch", kDate).writeSvg(path);
    UniverseNumbering::setBase(0);
    QVERIFY(written);
    const SvgContent svg = readSvg(path);
    QVERIFY(svg.texts.contains("U1: 3 pixels, C0-C8, RGB"));
    // The pixels start at 6 and 9. With four channels each the last one ends at 9 + 3 = 12, where
    // three channels would end at 11. White first puts the W before the group's GRB.
    QVERIFY(svg.texts.contains("U6: 2 pixels, C6-C12, WGRB"));
    // Every pixel label of universe 0 reads U1; none reads U0.
    QCOMPARE(svg.texts.count("U1"), 3);
    // count() on the list matches whole entries, so legend lines such as "U2: ..." are not
    // included. The two are one pixel of universe 1 on each map.
    QCOMPARE(svg.texts.count("U2"), 2);
    QCOMPARE(svg.texts.count("U0"), 0);
    QCOMPARE(svg.texts.count("U6"), 2);
}

void TestWiringSheet::svgHoldsEveryPixelAndLabelInPlace()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.svg");
    QVERIFY(WiringSheet(samplePatch(), "hall.zorpatch", kDate).writeSvg(path));
    const SvgContent svg = readSvg(path);

    QList<QPointF> expected;
    QStringList labels;
    // The range loop binds to a member of the returned patch, which keeps that temporary alive
    // until the loop ends.
    for (const MapData &map : samplePatch().maps)
        for (const GroupData &group : map.groups)
            for (const PixelData &pixel : group.pixels) {
                expected << pixel.position;
                labels << QStringLiteral("U%1").arg(pixel.universe)
                       << QStringLiteral("C%1").arg(pixel.channel);
            }
    // Compares order as well as place: the squares must be written by map, then group, then pixel
    // as listed.
    QCOMPARE(svg.pixelRects, expected);
    for (const QString &label : labels)
        QVERIFY2(svg.texts.contains(label), qPrintable(label));
    // The anchors leave out the legend's "U0: ..." lines, so this counts one universe label per
    // pixel, repeats included.
    QCOMPARE(svg.texts.filter(QRegularExpression("^U\\d+$")).size(), expected.size());
    QVERIFY(svg.texts.contains("Page 1 of 2"));
    QVERIFY(svg.texts.contains("Page 2 of 2"));
    QVERIFY(svg.texts.contains("2026-03-14 09:26"));
    QVERIFY(svg.texts.contains("U0: 3 pixels, C0-C8, RGB"));
    QVERIFY(svg.texts.contains("U5: 2 pixels, C6-C11, GRB"));
    // Maps this small keep a line between every two cells, and the footer says so in the
    // singular.
    QCOMPARE(svg.texts.count("Grid lines every cell"), 2);
}

void TestWiringSheet::pdfHasAPagePerMapWithItsText_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("pageSize");
    // Landscape: the long side across.
    QTest::newRow("A4") << int(QPageSize::A4) << "842 x 595";
    QTest::newRow("Letter") << int(QPageSize::Letter) << "792 x 612";
}

void TestWiringSheet::pdfHasAPagePerMapWithItsText()
{
    QFETCH(int, size);
    QFETCH(QString, pageSize);
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.pdf");
    QVERIFY(WiringSheet(namedSamplePatch(), "hall.zorpatch", kDate)
                    .writePdf(path, QPageSize::PageSizeId(size)));

    QCOMPARE(pdfInfo(path, "Pages"), QString("2"));
    // Only the start is compared, because pdfinfo puts the unit after the numbers.
    QVERIFY2(pdfInfo(path, "Page size").startsWith(pageSize),
             qPrintable(pdfInfo(path, "Page size")));
    const QStringList pages = pdfPages(path);
    QCOMPARE(pages.size(), 2);
    // Each page is titled with its layer's name, the default one included.
    QVERIFY2(pages.at(0).contains("hall.zorpatch, Layer 0 (Z 0)"), qPrintable(pages.at(0)));
    QVERIFY2(pages.at(1).contains("hall.zorpatch, Back, \"truss\" 舞台 (Z 2)"),
             qPrintable(pages.at(1)));
    QVERIFY(pages.at(0).contains("Page 1 of 2"));
    QVERIFY(pages.at(1).contains("Page 2 of 2"));
    QVERIFY(pages.at(0).contains("2026-03-14 09:26"));
    QVERIFY(pages.at(0).contains("U0: 3 pixels, C0-C8"));
    QVERIFY(pages.at(0).contains("U1: 1 pixel, C0-C2"));
    // A page's legend lists only the universes on its own map.
    QVERIFY(!pages.at(0).contains("U5:"));
    QVERIFY(pages.at(1).contains("U5: 2 pixels, C6-C11"));
    // Each pixel's label: four on the first map, three on the second.
    QCOMPARE(pages.at(0).count(QRegularExpression("\\bU[01](?=\\s|$)")), 4);
    QCOMPARE(pages.at(1).count(QRegularExpression("\\bU[15](?=\\s|$)")), 3);
}

void TestWiringSheet::printedPagesAreTheSheetsPages()
{
    QTemporaryDir dir;
    const WiringSheet sheet(samplePatch(), "hall.zorpatch", kDate);
    QVERIFY(sheet.writePdf(dir.filePath("written.pdf")));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    // Only the paper is set here. The printer starts in portrait, so the landscape size expected
    // below has to come from print().
    printer.setPageSize(QPageSize(QPageSize::A4));
    QVERIFY(sheet.print(&printer));

    QCOMPARE(pdfInfo(dir.filePath("printed.pdf"), "Pages"), QString("2"));
    QVERIFY(pdfInfo(dir.filePath("printed.pdf"), "Page size").startsWith("842 x 595"));
    const auto words = [](const QString &text) {
        return text.simplified().split(' ', Qt::SkipEmptyParts);
    };
    const QStringList printed = pdfPages(dir.filePath("printed.pdf"));
    const QStringList written = pdfPages(dir.filePath("written.pdf"));
    // Ends the test on a mismatch, so the loop below can index both lists.
    QCOMPARE(printed.size(), written.size());
    for (int i = 0; i < printed.size(); ++i) {
        QStringList a = words(printed.at(i)), b = words(written.at(i));
        // The two routes may yield the same words in another order, so each page is compared as a
        // sorted list. Sorting keeps duplicates, so a label printed twice would still show.
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        QCOMPARE(a, b);
    }
}

// The wiring is the line of the editor's overlay: through the centres by channel, however the
// file lists the pixels, and past a pixel without a channel, which is on no wire. A universe
// holding only such pixels has no line.
void TestWiringSheet::lineFollowsChannelOrderPastUnaddressedPixels()
{
    auto pixel = [](int column, int universe, int channel) {
        PixelData p;
        p.position = QPointF(column * 40, 40);
        p.universe = universe;
        p.channel = channel;
        return p;
    };
    MapData map;
    map.width = 400;
    map.height = 200;
    map.groups[0].universe = 0;
    // Channels 6, 0, none and 3 at columns 2, 0, 4 and 1: the line must visit columns 0, 1, 2 and
    // leave out column 4.
    map.groups[0].pixels = {pixel(2, 0, 6), pixel(0, 0, 0), pixel(4, 0, -1), pixel(1, 0, 3)};
    map.groups[3].universe = 3;
    map.groups[3].pixels = {pixel(6, 3, -1)};
    PatchData patch;
    patch.maps.insert(0, map);

    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.svg");
    QVERIFY(WiringSheet(patch, "hall.zorpatch", kDate).writeSvg(path));
    const SvgContent svg = readSvg(path);
    // All five squares are drawn, the two pixels without a channel included; only the line passes
    // them by.
    QCOMPARE(svg.pixelRects.size(), 5);
    // The grid, the map's edge and the header's rule are polylines too, but only the wiring
    // runs through pixel centres.
    const double centre = 39.0 / 2;
    const auto onCentre = [centre](const QPointF &p) {
        // Exact comparison works because 19.5 and its multiples-of-40 offsets have exact binary
        // values: 59.5 modulo 40 is 19.5.
        return std::fmod(p.x(), 40) == centre && std::fmod(p.y(), 40) == centre;
    };
    QList<QPolygonF> wiring;
    for (const QPolygonF &line : svg.polylines) {
        // all_of holds for an empty polyline as well, so an empty line written for universe 3
        // would be counted and fail the size check below.
        if (std::all_of(line.cbegin(), line.cend(), onCentre))
            wiring << line;
    }
    QCOMPARE(wiring.size(), 1);
    QCOMPARE(wiring.first(),
             QPolygonF({QPointF(centre, 40 + centre), QPointF(40 + centre, 40 + centre),
                        QPointF(80 + centre, 40 + centre)}));
}

void TestWiringSheet::emptyPatchMakesNoPages()
{
    const WiringSheet sheet(PatchData(), "empty.zorpatch", kDate);
    QCOMPARE(sheet.pageCount(), 0);
}

// Laying out text and printing need a GUI application object, which this main creates.
QTEST_MAIN(TestWiringSheet)
#include "tst_wiringsheet.moc"
