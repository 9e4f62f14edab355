#pragma once

#include "core/patchdata.h"
#include "persistence/pixelcell.h"

#include <QDataStream>
#include <QVector>

// Every pixel of every map as one cell of a three-dimensional array for lighting controllers:
// columns and rows on the maps' shared 40-unit grid, one plane per z index. Column 0 is the
// leftmost pixel column of all maps together, row 0 the topmost pixel row.
class PixelArray3D
{
public:
    PixelArray3D() = default;
    PixelArray3D(int sizeX, int sizeY, int sizeZ);

    static PixelArray3D fromPatch(const PatchData &patch);

    int sizeX() const { return m_sizeX; }
    int sizeY() const { return m_sizeY; }
    int sizeZ() const { return m_sizeZ; }
    const PixelCell &cell(int x, int y, int z) const { return m_cells[z][y][x]; }
    // Stores the cell at its own x, y and z; a cell outside the array is dropped.
    void setCell(const PixelCell &cell);

    friend QDataStream &operator<<(QDataStream &stream, const PixelArray3D &array);

private:
    int m_sizeX = 0;
    int m_sizeY = 0;
    int m_sizeZ = 0;
    QVector<QVector<QVector<PixelCell>>> m_cells; // [z][y][x]
};

QDataStream &operator<<(QDataStream &stream, const PixelArray3D &array);
