#pragma once

#include "core/patchdata.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPageSize>
#include <QRectF>
#include <QString>

class QPainter;
class QPrinter;

// The installer's wiring sheet: one page per map with its grid, every pixel with its universe
// and channel in the universe's colour, the wiring order of each universe as a line through
// its addressed pixels in channel order (from a dot at the first pixel), a legend of the universes
// with their pixel counts and channel ranges, and the file name, date and page number. The same
// pages go to PDF, to SVG (one below the other in one picture) and to a printer.
class WiringSheet
{
    Q_DECLARE_TR_FUNCTIONS(WiringSheet)
public:
    WiringSheet(const PatchData &patch, const QString &fileName,
                const QDateTime &date = QDateTime::currentDateTime());

    int pageCount() const { return m_patch.maps.size(); }

    // Paints one page into the area, in the painter's units.
    void paintPage(QPainter &painter, const QRectF &area, int page) const;

    // Both write the file whole or not at all: an earlier sheet stays until the new one is
    // complete. On failure, error receives a sentence for the user with the reason.
    bool writePdf(const QString &path, QPageSize::PageSizeId size = QPageSize::A4,
                  QString *error = nullptr) const;
    // Pages of the given size in points, landscape, one below the other.
    bool writeSvg(const QString &path, QPageSize::PageSizeId size = QPageSize::A4,
                  QString *error = nullptr) const;
    // Every page on the printer as it is set up (the print dialog's choices).
    bool print(QPrinter *printer) const;

    // Where the map itself is drawn on a page of the given area (map units scaled to fit).
    static QRectF mapArea(const QRectF &area);
    // Cells between two grid lines of the map drawn into the target: 1 while single cells are
    // legible there, else the least of 2, 5, 10, 20, 50, ... that is.
    static int gridStep(const MapData &map, const QRectF &target);

private:
    void paintMap(QPainter &painter, const QRectF &target, const MapData &map) const;
    static void paintGrid(QPainter &painter, const MapData &map, int step);
    static void paintPixels(QPainter &painter, const MapData &map);
    static void paintWiring(QPainter &painter, const MapData &map);
    void paintLegend(QPainter &painter, const QRectF &target, const MapData &map) const;
    // The group's pixel type for the legend: "RGB", "GRB", "RGBW" … or "single colour".
    static QString typeText(const GroupData &group);

    PatchData m_patch;
    QString m_fileName;
    QDateTime m_date;
};
