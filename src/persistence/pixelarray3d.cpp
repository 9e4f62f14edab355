/*
 * Turns a patch into a dense three-dimensional array of cells for export, while holding in memory
 * just the cells that carry a pixel. fromPatch places the pixels by their grid index, moves the
 * lowest column and row to zero and keeps the cells sorted by z, y and x, with one per place. Both
 * cell, which searches, and the stream operator, which walks the list once and fills the gaps with
 * empty cells, depend on that order. streamBytes works out the size of the output without writing
 * it.
 */
#include "persistence/pixelarray3d.h"

#include "core/gridhelpers.h"
#include "core/patchdata.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

const QString arrayTag = QStringLiteral("ZorPixelArray3D");

// Stands for a size too large to count: a product or sum that overflows stops here instead of
// wrapping to a small number that would pass a size limit.
constexpr quint64 SATURATED = std::numeric_limits<quint64>::max();

quint64 mulSat(quint64 a, quint64 b)
{
    quint64 r = 0;
    return __builtin_mul_overflow(a, b, &r) ? SATURATED : r;
}

quint64 addSat(quint64 a, quint64 b)
{
    quint64 r = 0;
    return __builtin_add_overflow(a, b, &r) ? SATURATED : r;
}

void writeCell(QDataStream &stream, const PixelCell &cell)
{
    stream << qint32(cell.universe) << qint32(cell.channelsPerPixel) << qint32(cell.channel)
           << QColor() << qint32(cell.x) << qint32(cell.y) << qint32(cell.z);
}

// Empty cells are the same bytes every time: they are written in blocks.
void writeEmptyCells(QDataStream &stream, qint64 count)
{
    static const QByteArray block = [] {
        QByteArray one;
        QDataStream s(&one, QIODevice::WriteOnly);
        s.setVersion(17);
        writeCell(s, PixelCell());
        QByteArray many;
        for (int i = 0; i < 1024; ++i)
            many += one;
        return many;
    }();
    const qint64 perBlock = block.size() / qint64(PixelArray3D::CELL_BYTES);
    while (count > 0 && stream.status() == QDataStream::Ok) {
        // A gap of 2500 cells goes out as 1024, 1024 and 452, given that CELL_BYTES is the size
        // writeCell produces.
        const qint64 n = std::min(count, perBlock);
        stream.writeRawData(block.constData(), int(n * qint64(PixelArray3D::CELL_BYTES)));
        count -= n;
    }
}

} // namespace

PixelArray3D PixelArray3D::fromPatch(const PatchData &patch)
{
    PixelArray3D array;
    qint64 minX = std::numeric_limits<qint64>::max();
    qint64 minY = std::numeric_limits<qint64>::max();
    qint64 maxX = std::numeric_limits<qint64>::min();
    qint64 maxY = std::numeric_limits<qint64>::min();
    qint64 maxZ = -1;
    for (auto map = patch.maps.cbegin(); map != patch.maps.cend(); ++map) {
        if (map.key() < 0)
            continue;
        for (const GroupData &group : map->groups) {
            for (const PixelData &pixel : group.pixels) {
                const QPoint index = gridIndex(pixel.position);
                PlacedCell placed;
                placed.z = map.key();
                placed.y = index.y();
                placed.x = index.x();
                placed.cell.universe = pixel.universe;
                placed.cell.channelsPerPixel = pixel.channelsPerPixel;
                placed.cell.channel = pixel.channel;
                array.m_cells.append(placed);
                minX = std::min(minX, placed.x);
                minY = std::min(minY, placed.y);
                maxX = std::max(maxX, placed.x);
                maxY = std::max(maxY, placed.y);
                maxZ = std::max(maxZ, placed.z);
            }
        }
    }
    // Without a cell the limits still hold their starting extremes, and the subtraction below
    // would overflow.
    if (array.m_cells.isEmpty())
        return array;

    // Columns from -3 to 5 give a width of 9, and -3 moves to 0. z is not moved: pixels on map 2
    // alone still give 3 planes, the first two empty.
    array.m_sizeX = maxX - minX + 1;
    array.m_sizeY = maxY - minY + 1;
    array.m_sizeZ = maxZ + 1;
    for (PlacedCell &placed : array.m_cells) {
        placed.x -= minX;
        placed.y -= minY;
        // The exported coordinates are 32-bit; an array too wide for them is never written,
        // since it would exceed any size the export allows.
        placed.cell.x = int(std::min<qint64>(placed.x, std::numeric_limits<int>::max()));
        placed.cell.y = int(std::min<qint64>(placed.y, std::numeric_limits<int>::max()));
        placed.cell.z = int(placed.z);
    }
    const auto before = [](const PlacedCell &a, const PlacedCell &b) {
        return std::tie(a.z, a.y, a.x) < std::tie(b.z, b.y, b.x);
    };
    // Stability keeps the cells of one place in the order they were met, which the choice of the
    // last one below depends on.
    std::stable_sort(array.m_cells.begin(), array.m_cells.end(), before);
    // Of the cells on one place the last one met wins.
    QVector<PlacedCell> unique;
    unique.reserve(array.m_cells.size());
    for (const PlacedCell &placed : qAsConst(array.m_cells)) {
        // In sorted order, a cell that does not come after the last one kept lies on the same
        // place.
        if (!unique.isEmpty() && !before(unique.constLast(), placed))
            unique.last() = placed;
        else
            unique.append(placed);
    }
    array.m_cells = unique;
    return array;
}

PixelCell PixelArray3D::cell(qint64 x, qint64 y, qint64 z) const
{
    const auto it = std::lower_bound(
            m_cells.cbegin(), m_cells.cend(), std::make_tuple(z, y, x),
            [](const PlacedCell &c, const std::tuple<qint64, qint64, qint64> &k) {
                return std::tie(c.z, c.y, c.x) < k;
            });
    // The search gives the first cell not before the key, which may lie on a later place; the
    // place asked for is then empty.
    if (it != m_cells.cend() && it->z == z && it->y == y && it->x == x)
        return it->cell;
    return PixelCell();
}

quint64 PixelArray3D::streamBytes() const
{
    // Tag (length and 15 characters), three sizes and the plane count.
    const quint64 head = 4 + 2 * quint64(arrayTag.size()) + 12 + 4;
    const quint64 row = addSat(4, mulSat(quint64(m_sizeX), CELL_BYTES));
    const quint64 plane = addSat(4, mulSat(quint64(m_sizeY), row));
    return addSat(head, mulSat(quint64(m_sizeZ), plane));
}

QDataStream &operator<<(QDataStream &stream, const PixelArray3D &array)
{
    stream << arrayTag << qint32(array.m_sizeX) << qint32(array.m_sizeY) << qint32(array.m_sizeZ);
    stream << quint32(array.m_sizeZ);
    auto next = array.m_cells.cbegin();
    const auto end = array.m_cells.cend();
    for (qint64 z = 0; z < array.m_sizeZ && stream.status() == QDataStream::Ok; ++z) {
        stream << quint32(array.m_sizeY);
        for (qint64 y = 0; y < array.m_sizeY && stream.status() == QDataStream::Ok; ++y) {
            stream << quint32(array.m_sizeX);
            qint64 x = 0;
            // x is the first column not yet written. In a row of 5 with cells at 1 and 3, one
            // empty cell goes out before each and one after the last, which fills the row.
            while (next != end && next->z == z && next->y == y) {
                writeEmptyCells(stream, next->x - x);
                writeCell(stream, next->cell);
                x = next->x + 1;
                ++next;
            }
            writeEmptyCells(stream, array.m_sizeX - x);
        }
    }
    return stream;
}
