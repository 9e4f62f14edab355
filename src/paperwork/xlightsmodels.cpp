/*
 * Writes one custom model file for each group that has pixels, with the pixels numbered along
 * their channels. write() checks the folder, takes the finished list from models() and saves each
 * entry. models() picks the names, sorts the pixels into node order and has toXml() turn the cells
 * into a grid. The position of a cell in the node list is what gives its node number, so the
 * sorting must come before toXml().
 */
#include "paperwork/xlightsmodels.h"

#include "core/gridhelpers.h"
#include "core/wholefile.h"
#include "paperwork/peernaming.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace {

int cellsAcross(double length)
{
    return std::max(0, int(std::ceil(length / GRID_PITCH)));
}

} // namespace

QVector<XmodelFile> XlightsModels::models(const PatchData &patch)
{
    QVector<XmodelFile> files;
    // Holds the names in lower case, because files that differ only in case would overwrite each
    // other on some file systems.
    QSet<QString> names;
    for (const MapData &map : patch.maps) {
        for (const GroupData &group : map.groups) {
            if (group.pixels.isEmpty())
                continue;
            XmodelFile file;
            file.z = map.z;
            file.universe = group.universe;
            file.width = cellsAcross(map.width);
            file.height = cellsAcross(map.height);
            const QString layer = PeerNaming::layerName(map);
            file.modelName = QStringLiteral("%1 Universe %2").arg(layer).arg(group.universe);
            QString base = QStringLiteral("%1 - Universe %2")
                                   .arg(PeerNaming::fileNamePart(layer))
                                   .arg(group.universe);
            // Two layers of one name still give two files.
            if (names.contains(base.toLower()))
                base += QStringLiteral(" (z %1)").arg(map.z);
            // With two layers called Tree at z 1 and 2, both with universe 0, the files become
            // "Tree - Universe 0.xmodel" and "Tree - Universe 0 (z 2).xmodel". The model name
            // inside is not changed.
            names.insert(base.toLower());
            file.fileName = base + QStringLiteral(".xmodel");

            // Sorted in a copy, as the patch is const. The sort is stable, so pixels that share a
            // channel keep the group's order and the numbering comes out the same each time.
            QVector<PixelData> pixels = group.pixels;
            std::stable_sort(
                    pixels.begin(), pixels.end(),
                    [](const PixelData &a, const PixelData &b) { return a.channel < b.channel; });
            for (const PixelData &pixel : qAsConst(pixels))
                file.nodes.append(gridIndex(pixel.position));
            // The sequencer's names for a string's node type.
            const QString stringType = group.channelsPerPixel == 1
                    ? QStringLiteral("Single Color White")
                    : PeerNaming::colourOrder(map, group) + QStringLiteral(" Nodes");
            file.xml = toXml(file.modelName, file.width, file.height, file.nodes, stringType);
            files.append(file);
        }
    }
    return files;
}

QByteArray XlightsModels::toXml(const QString &name, int width, int height,
                                const QVector<QPoint> &nodes, const QString &stringType)
{
    // Row by row, the node number of each cell, 0 for none.
    QVector<int> grid(std::max(0, width * height), 0);
    int placed = 0;
    for (int i = 0; i < nodes.size(); ++i) {
        const QPoint cell = nodes.at(i);
        // A node outside the grid is dropped but keeps its number: if the second of three lies
        // outside, the grid shows 1 and 3. Renumbering would shift the later nodes away from their
        // place on the string.
        if (cell.x() < 0 || cell.y() < 0 || cell.x() >= width || cell.y() >= height)
            continue;
        // Cells are stored row by row: in a grid 10 wide, column 3 of row 2 is index 23. The first
        // node on a cell keeps it.
        int &slot = grid[cell.y() * width + cell.x()];
        if (slot != 0)
            continue;
        slot = i + 1;
        // Counts nodes that got a cell, for the test further down. On a grid of 10 by 10, 24 of
        // them add the compressed list and 25 do not.
        ++placed;
    }
    QStringList rows;
    QStringList compressed;
    for (int y = 0; y < height; ++y) {
        QStringList cells;
        for (int x = 0; x < width; ++x) {
            const int node = grid.at(y * width + x);
            // An empty cell becomes an empty text between commas, so the columns still line up:
            // nodes 1 and 2 in the middle of a row of four give ",1,2,".
            cells.append(node ? QString::number(node) : QString());
            // Here the row comes before the column: node 5 at column 3, row 2 is written as 5,2,3.
            if (node)
                compressed.append(QStringLiteral("%1,%2,%3").arg(node).arg(y).arg(x));
        }
        rows.append(cells.join(QLatin1Char(',')));
    }

    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("custommodel"));
    xml.writeAttribute(QStringLiteral("name"), name);
    // Both spellings of the size: older versions of the sequencer know only parm1 and parm2.
    xml.writeAttribute(QStringLiteral("parm1"), QString::number(width));
    xml.writeAttribute(QStringLiteral("parm2"), QString::number(height));
    xml.writeAttribute(QStringLiteral("CustomWidth"), QString::number(width));
    xml.writeAttribute(QStringLiteral("CustomHeight"), QString::number(height));
    xml.writeAttribute(QStringLiteral("Depth"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("StringType"), stringType);
    xml.writeAttribute(QStringLiteral("Transparency"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("PixelSize"), QStringLiteral("2"));
    xml.writeAttribute(QStringLiteral("ModelBrightness"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("Antialias"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("CustomModel"), rows.join(QLatin1Char(';')));
    // A large layer with a short string is mostly empty cells: the sequencer then reads the
    // node list rather than the grid.
    if (qint64(placed) * 4 < qint64(width) * height)
        xml.writeAttribute(QStringLiteral("CustomModelCompressed"),
                           compressed.join(QLatin1Char(';')));
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

bool XlightsModels::write(const PatchData &patch, const QString &folder, QStringList *written,
                          QString *error)
{
    const QDir dir(folder);
    // The folder has to exist already; it is not created here.
    if (!dir.exists()) {
        if (error)
            *error = QCoreApplication::translate("XlightsModels", "The folder %1 does not exist.")
                             .arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // Stops at the first file that cannot be saved. Models saved before it stay on disk, and their
    // names are already in the caller's list, which is added to and not cleared.
    for (const XmodelFile &file : models(patch)) {
        WriteStatus status = WriteStatus::Written;
        if (!WholeFile::write(dir.filePath(file.fileName), file.xml, &status)) {
            if (error)
                *error = QCoreApplication::translate("XlightsModels",
                                                     "The xLights model cannot be saved to %1: %2")
                                 .arg(file.fileName, WholeFile::statusText(status));
            return false;
        }
        if (written)
            written->append(file.fileName);
    }
    return true;
}
