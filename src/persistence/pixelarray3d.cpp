/*
 * Lays the pixels of a patch out as a dense block of cells, nested by plane, row and column, and
 * streams it. fromPatch walks the pixels twice, first for the extent and then to place each one
 * through setCell. Places no pixel reaches keep the -1 defaults and are written like the others.
 */
#include "persistence/pixelarray3d.h"

#include "core/gridhelpers.h"

#include <climits>
#include <cmath>
#include <functional>

namespace {

const QString arrayTag = QStringLiteral("ZorPixelArray3D");

void forEachPixel(const PatchData &patch,
                  const std::function<void(const PixelData &, int z)> &visit)
{
    for (auto map = patch.maps.cbegin(); map != patch.maps.cend(); ++map) {
        for (const GroupData &group : map->groups) {
            for (const PixelData &pixel : group.pixels)
                visit(pixel, map.key());
        }
    }
}

} // namespace

PixelArray3D::PixelArray3D(int sizeX, int sizeY, int sizeZ)
    : m_sizeX(qMax(0, sizeX)), m_sizeY(qMax(0, sizeY)), m_sizeZ(qMax(0, sizeZ))
{
    // One empty dimension empties all three, so the sizes written agree with the empty cell list.
    if (m_sizeX == 0 || m_sizeY == 0 || m_sizeZ == 0) {
        m_sizeX = m_sizeY = m_sizeZ = 0;
        return;
    }
    m_cells.fill(QVector<QVector<PixelCell>>(m_sizeY, QVector<PixelCell>(m_sizeX)), m_sizeZ);
}

void PixelArray3D::setCell(const PixelCell &cell)
{
    // This is also where pixels of maps below z 0 drop out.
    if (cell.x < 0 || cell.x >= m_sizeX || cell.y < 0 || cell.y >= m_sizeY || cell.z < 0
        || cell.z >= m_sizeZ)
        return;
    m_cells[cell.z][cell.y][cell.x] = cell;
}

PixelArray3D PixelArray3D::fromPatch(const PatchData &patch)
{
    // The extremes start from the first pixel met, so pixels left of or above a map's origin
    // add no empty column or row of their own.
    int minX = INT_MAX;
    int minY = INT_MAX;
    int maxX = INT_MIN;
    int maxY = INT_MIN;
    int maxZ = -1;
    forEachPixel(patch, [&](const PixelData &pixel, int z) {
        const int x = int(std::trunc(pixel.position.x()));
        const int y = int(std::trunc(pixel.position.y()));
        minX = qMin(minX, x);
        minY = qMin(minY, y);
        maxX = qMax(maxX, x);
        maxY = qMax(maxY, y);
        // A count of planes, not an index: a highest z of 2 gives 3 planes, 0 to 2.
        maxZ = qMax(maxZ, z + 1);
    });
    // Must precede the subtraction below: without pixels the extremes still hold INT_MAX and
    // INT_MIN, whose difference overflows.
    if (maxZ <= 0)
        return PixelArray3D();

    // With a pitch of 40, pixels from x 40 to x 200 span 160 / 40 + 1 = 5 columns.
    PixelArray3D array((maxX - minX) / GRID_PITCH + 1, (maxY - minY) / GRID_PITCH + 1, maxZ);
    const QPoint origin = gridIndex(QPointF(minX, minY));
    // Later pixels on the same cell replace earlier ones.
    forEachPixel(patch, [&](const PixelData &pixel, int z) {
        const QPoint index = gridIndex(pixel.position);
        PixelCell cell;
        cell.universe = pixel.universe;
        cell.channelsPerPixel = pixel.channelsPerPixel;
        cell.channel = pixel.channel;
        cell.x = index.x() - origin.x();
        cell.y = index.y() - origin.y();
        cell.z = z;
        array.setCell(cell);
    });
    return array;
}

QDataStream &operator<<(QDataStream &stream, const PixelArray3D &array)
{
    stream << arrayTag << qint32(array.m_sizeX) << qint32(array.m_sizeY) << qint32(array.m_sizeZ);
    stream << quint32(array.m_cells.size());
    for (const auto &plane : array.m_cells) {
        // Each level starts with its count, as the stream writes nested vectors: one plane of one
        // row with two cells gives the counts 1, 1 and 2.
        stream << quint32(plane.size());
        for (const auto &row : plane) {
            stream << quint32(row.size());
            for (const PixelCell &cell : row) {
                stream << qint32(cell.universe) << qint32(cell.channelsPerPixel)
                       << qint32(cell.channel) << QColor() << qint32(cell.x) << qint32(cell.y)
                       << qint32(cell.z);
            }
        }
    }
    return stream;
}
