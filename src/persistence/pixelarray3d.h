#pragma once

#include "persistence/pixelcell.h"

#include <QDataStream>
#include <QVector>

struct PatchData;

// Every pixel of every map as one cell of a three-dimensional array for lighting controllers:
// columns and rows on the maps' shared 40-unit grid, one plane per z index. Column 0 is the
// leftmost pixel column of all maps together, row 0 the topmost pixel row.
//
// Only the cells that hold a pixel are kept, in plane, row and column order; the empty cells
// between them exist only while the array is written. Memory grows with the pixel count, not
// with the extent of the array.
class PixelArray3D
{
public:
    // The bytes one exported cell takes: six 32-bit numbers and a colour of 11 bytes.
    static constexpr quint64 CELL_BYTES = 35;

    PixelArray3D() = default;

    // Later pixels on the same cell replace earlier ones; pixels of maps below z 0 are left
    // out.
    static PixelArray3D fromPatch(const PatchData &patch);

    qint64 sizeX() const { return m_sizeX; }
    qint64 sizeY() const { return m_sizeY; }
    qint64 sizeZ() const { return m_sizeZ; }
    // The cell at the given place; an empty cell holds -1 everywhere.
    PixelCell cell(qint64 x, qint64 y, qint64 z) const;

    // What operator<< writes, in bytes, without the file header (magic and version); the
    // largest quint64 when the figure itself would not fit.
    quint64 streamBytes() const;

    friend QDataStream &operator<<(QDataStream &stream, const PixelArray3D &array);

private:
    struct PlacedCell
    {
        qint64 z, y, x;
        PixelCell cell;
    };

    qint64 m_sizeX = 0;
    qint64 m_sizeY = 0;
    qint64 m_sizeZ = 0;
    QVector<PlacedCell> m_cells; // by z, then y, then x; one per place
};

// Writes the array plane by plane and row by row, and stops early once the stream fails.
QDataStream &operator<<(QDataStream &stream, const PixelArray3D &array);
