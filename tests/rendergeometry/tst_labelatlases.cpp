// The two label atlases as images, without a window: where each character and each whole line
// lies, that cells keep clear edges for filtering, and that the line atlas's four colour
// channels each hold a cell of their own.

#include "render/pixelglyphatlas.h"
#include "render/pixellineatlas.h"

#include <QtTest>

namespace {

// Coverage of one colour channel (shift as in a QRgb) over a rectangle of the image.
int coverage(const QImage &image, const QRect &area, int shift = 24)
{
    int sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            sum += int((line[x] >> shift) & 0xFF);
    }
    return sum;
}

// The texels of one channel over a rectangle, for comparing cells.
QVector<int> channelTexels(const QImage &image, const QRect &area, int shift)
{
    QVector<int> texels;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            texels.append(int((line[x] >> shift) & 0xFF));
    }
    return texels;
}

// Red, green, blue, alpha: the order in which the line atlas fills the four channels.
constexpr int SHIFTS[4] = {16, 8, 0, 24};

QRect lineCellPlace(int cell)
{
    constexpr int perRow = PixelLineAtlas::ATLAS_WIDTH / PixelLineAtlas::CELL_WIDTH;
    const int slot = cell / 4;
    return QRect((slot % perRow) * PixelLineAtlas::CELL_WIDTH,
                 (slot / perRow) * PixelLineAtlas::CELL_HEIGHT, PixelLineAtlas::CELL_WIDTH,
                 PixelLineAtlas::CELL_HEIGHT);
}

} // namespace

class TestLabelAtlases : public QObject
{
    Q_OBJECT
private slots:
    void glyphCellsHoldTheirCharacterAtEveryLevel();
    void lineCellsShareAPlaceByChannel();
    void lineAtlasGrowsKeepingItsCells();
};

// Each character in a cell of its own along the row, inked inside and clear at its edges on
// every row of lower resolution, so that neither filtering nor mipmaps bleed one glyph into the
// next.
void TestLabelAtlases::glyphCellsHoldTheirCharacterAtEveryLevel()
{
    const PixelGlyphAtlas atlas;
    const QImage &image = atlas.image();
    const QString characters = QString::fromLatin1(PixelGlyphAtlas::characters());
    QCOMPARE(image.width(), characters.size() * atlas.cellWidth());
    QVERIFY(!atlas.glyph('x'));
    QVERIFY(!atlas.glyph('\0'));

    QSet<int> cells;
    for (const QChar c : characters) {
        const PixelGlyphAtlas::Glyph *glyph = atlas.glyph(c.toLatin1());
        QVERIFY(glyph);
        cells.insert(glyph->cell);
        QCOMPARE(atlas.cellRect(*glyph),
                 QRectF(glyph->cell * atlas.cellWidth(), 0, atlas.cellWidth(), atlas.cellHeight()));
        QVERIFY(glyph->advance > 0);
        if (c.isDigit())
            QVERIFY(glyph->advance <= atlas.digitAdvance());

        int rowTop = 0;
        for (int level = 0; level < PixelGlyphAtlas::LEVELS; ++level) {
            const int w = atlas.cellWidth() >> level;
            const int h = atlas.cellHeight() >> level;
            const QRect cell(glyph->cell * w, rowTop, w, h);
            const int edge = (PixelGlyphAtlas::MARGIN >> level) / 2;
            const QString where = QStringLiteral("'%1' at level %2").arg(c).arg(level);
            QVERIFY2(coverage(image, cell.adjusted(edge, edge, -edge, -edge)) > 0,
                     qPrintable(where));
            QVERIFY2(coverage(image, QRect(cell.left(), cell.top(), edge, h)) == 0,
                     qPrintable(where));
            QVERIFY2(coverage(image, QRect(cell.right() - edge + 1, cell.top(), edge, h)) == 0,
                     qPrintable(where));
            QVERIFY2(coverage(image, QRect(cell.left(), cell.top(), w, edge)) == 0,
                     qPrintable(where));
            QVERIFY2(coverage(image, QRect(cell.left(), cell.bottom() - edge + 1, w, edge)) == 0,
                     qPrintable(where));
            rowTop += h;
        }
        QCOMPARE(rowTop, image.height());
    }
    QCOMPARE(cells.size(), characters.size());

    // Without a texture, texture coordinates are the texels over the whole image.
    const QRectF minus = atlas.cellRect(*atlas.glyph('-'));
    QCOMPARE(atlas.textureRect(minus),
             QRectF(minus.x() / image.width(), 0, minus.width() / image.width(),
                    minus.height() / image.height()));
}

// Cells are numbered as lines first appear; four in a row share one place of the texture, each
// in its own colour channel, and a line holds the same coverage whichever channel it lands in.
void TestLabelAtlases::lineCellsShareAPlaceByChannel()
{
    PixelLineAtlas alone;
    QCOMPARE(alone.cell('U', 12), 0);
    const QRect place = lineCellPlace(0);
    const QVector<int> u12 = channelTexels(alone.image(), place, SHIFTS[0]);
    QVERIFY(coverage(alone.image(), place, SHIFTS[0]) > 0);
    for (int k = 1; k < 4; ++k)
        QCOMPARE(coverage(alone.image(), place, SHIFTS[k]), 0);

    PixelLineAtlas shared;
    const QVector<QPair<char, int>> lines {{'C', 3}, {'U', 0}, {'C', 345}, {'U', 12}, {'U', 7}};
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(shared.cell(lines.at(i).first, lines.at(i).second), i);
    QCOMPARE(shared.cell('U', 12), 3); // known lines keep their cell
    QCOMPARE(shared.cell('C', 3), 0);
    QCOMPARE(shared.cellCount(), 5);
    QCOMPARE(lineCellPlace(3), place);
    QCOMPARE(channelTexels(shared.image(), place, SHIFTS[3]), u12);
    // The different lines in the place's other channels differ from it.
    for (int k = 0; k < 3; ++k)
        QVERIFY(channelTexels(shared.image(), place, SHIFTS[k]) != u12);
    // The fifth line opens the next place, in red.
    QVERIFY(coverage(shared.image(), lineCellPlace(4), SHIFTS[0]) > 0);
    QCOMPARE(coverage(shared.image(), lineCellPlace(4), SHIFTS[1]), 0);

    for (int cell = 0; cell < 8; ++cell)
        QCOMPARE(PixelLineAtlas::channelOffset(cell), float(2 * (cell % 4)));
    // A half pixel's texels from the cell's place, at the atlas's scale.
    const QRectF t = shared.textureRect(4, 39, 19.5);
    const double w = shared.image().width();
    const double h = shared.image().height();
    QCOMPARE(t,
             QRectF(lineCellPlace(4).x() / w, lineCellPlace(4).y() / h,
                    39 * PixelLineAtlas::SCALE / w, 19.5 * PixelLineAtlas::SCALE / h));
}

// Past the rows it has, the atlas doubles its height; the cells drawn before stay as they were
// (copied as coverage, not converted as colour).
void TestLabelAtlases::lineAtlasGrowsKeepingItsCells()
{
    PixelLineAtlas atlas;
    atlas.cell('U', 1);
    atlas.cell('C', 2);
    atlas.cell('U', 3);
    atlas.cell('C', 4);
    const int firstHeight = atlas.image().height();
    QCOMPARE(firstHeight, 2 * PixelLineAtlas::CELL_HEIGHT);
    const QImage before = atlas.image().copy(lineCellPlace(0));

    constexpr int perRow = PixelLineAtlas::ATLAS_WIDTH / PixelLineAtlas::CELL_WIDTH;
    const int cellsInTwoRows = 2 * perRow * 4;
    for (int value = 5; atlas.cellCount() <= cellsInTwoRows; ++value)
        atlas.cell('C', value);
    QCOMPARE(atlas.image().height(), 2 * firstHeight);
    QCOMPARE(atlas.image().copy(lineCellPlace(0)), before);
    const int last = atlas.cellCount() - 1;
    QCOMPARE(lineCellPlace(last).top(), 2 * PixelLineAtlas::CELL_HEIGHT);
    QVERIFY(coverage(atlas.image(), lineCellPlace(last), SHIFTS[last % 4]) > 0);
}

QTEST_MAIN(TestLabelAtlases)
#include "tst_labelatlases.moc"
