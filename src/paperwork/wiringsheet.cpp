/*
 * Paints a patch as printable pages, one per map, and sends the same pages to PDF, SVG or a
 * printer. The three output methods differ in how they set up the device and the area; each then
 * calls paintPage() for every page. paintPage() lays out header, map, legend and footer as
 * fractions of the area, so the units of the device do not matter. The map part runs through
 * paintMap(), which scales the painter to map units before grid, pixels and wiring are drawn over
 * one another. The file outputs commit their WholeFile only after painting has ended successfully.
 */
#include "paperwork/wiringsheet.h"

#include "core/pixeltype.h"
#include "core/universenumbering.h"

#include "core/gridhelpers.h"
#include "core/pixeladdress.h"
#include "core/wholefile.h"
#include "core/wiringrun.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include <algorithm>
#include <limits>

namespace {

// Page proportions: a header and a footer band, the legend at the right.
constexpr double HEADER = 0.07;
// HEADER and FOOTER are shares of the page height, LEGEND of its width. mapArea() and paintPage()
// both build on them, so changing one moves the map and the legend together.
constexpr double FOOTER = 0.05;
constexpr double LEGEND = 0.24;
// One unit less than the pitch, which leaves a narrow gap between neighbouring pixels where the
// grid line shows.
constexpr double PIXEL_SIZE = GRID_PITCH - 1;
// Grid lines closer than this share of the map area's width blur into grey: about half a
// millimetre on an A4 page. A larger map gets a line every few cells.
constexpr double MIN_GRID_SPACING = 1.0 / 400;

QColor universeColor(int universe)
{
    return PixelAddress(universe, 0).universeColor();
}

QFont sheetFont(double pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(std::max(1, int(pixelSize)));
    font.setBold(bold);
    return font;
}

// Names the file without its folder, to keep the sentence short.
QString cannotSave(const QString &path, WriteStatus status)
{
    return WiringSheet::tr("The wiring sheet cannot be saved to %1: %2")
            .arg(QFileInfo(path).fileName(), WholeFile::statusText(status));
}

// The margins of 10 mm matter to the PDF, whose writer reports the size inside them. The SVG takes
// the full sheet from this layout and insets its pages itself.
QPageLayout landscape(QPageSize::PageSizeId size)
{
    return QPageLayout(QPageSize(size), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

} // namespace

// The date is fixed here, so every page and every output made from one object shows the same time.
WiringSheet::WiringSheet(const PatchData &patch, const QString &fileName, const QDateTime &date)
    : m_patch(patch), m_fileName(fileName), m_date(date)
{ }

// Finds the smallest step whose lines stay far enough apart on the target. With a target 1000 wide
// the least spacing is 2.5; if a cell comes out 0.3 wide, steps 1, 2 and 5 give 0.3, 0.6 and 1.5,
// and 10 gives 3, so 10 is returned.
int WiringSheet::gridStep(const MapData &map, const QRectF &target)
{
    // An empty map or target has no scale, and the divisions below would be by zero.
    if (map.width <= 0 || map.height <= 0 || target.width() <= 0 || target.height() <= 0)
        return 1;
    // Must stay the same fit as in paintMap(), or the step would be chosen for a spacing other
    // than the one drawn.
    const double scale = std::min(target.width() / map.width, target.height() / map.height);
    const double cell = GRID_PITCH * scale;
    const double least = target.width() * MIN_GRID_SPACING;
    // 1, 2, 5, 10, 20, 50, ... cells: steps a reader counts in.
    for (double decade = 1; decade < 1e15; decade *= 10) {
        for (const int factor : {1, 2, 5}) {
            // The comparison runs in double and the result is capped before the cast:
            // 2,000,000,000 still fits an int, 5,000,000,000 would not.
            if (cell * decade * factor >= least)
                return int(std::min(decade * factor, double(std::numeric_limits<int>::max())));
        }
    }
    return std::numeric_limits<int>::max();
}

// On an area of 1000 by 700 the map gets 740 by 616, starting 49 below the top. The legend begins
// at 760, so the 2 percent taken off here is the gap between them.
QRectF WiringSheet::mapArea(const QRectF &area)
{
    return QRectF(area.left(), area.top() + area.height() * HEADER,
                  area.width() * (1 - LEGEND) - area.width() * 0.02,
                  area.height() * (1 - HEADER - FOOTER));
}

void WiringSheet::paintPage(QPainter &painter, const QRectF &area, int page) const
{
    // A page number outside the patch paints nothing and leaves the painter as it was.
    if (page < 0 || page >= pageCount())
        return;
    // Pages follow the order of the maps in the patch, by position and not by z, so page 0 is the
    // first map whatever its z.
    const MapData &map = *std::next(m_patch.maps.cbegin(), page);
    painter.save();
    const double h = area.height();

    painter.setPen(Qt::black);
    painter.setFont(sheetFont(h * 0.03, true));
    const QRectF header(area.left(), area.top(), area.width(), h * HEADER * 0.8);
    // Title and date share one rectangle, aligned left and right. It takes 80 percent of the
    // header band, and the rule below sits at 90 percent, clear of both text and map.
    painter.drawText(
            header, Qt::AlignLeft | Qt::AlignVCenter,
            tr("Wiring sheet: %1, %2 (Z %3)").arg(m_fileName, map.displayName()).arg(map.z));
    painter.setFont(sheetFont(h * 0.022));
    painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter,
                     m_date.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    painter.drawLine(QPointF(area.left(), area.top() + h * HEADER * 0.9),
                     QPointF(area.right(), area.top() + h * HEADER * 0.9));

    paintMap(painter, mapArea(area), map);
    const QRectF legend(area.left() + area.width() * (1 - LEGEND), area.top() + h * HEADER,
                        area.width() * LEGEND, h * (1 - HEADER - FOOTER));
    paintLegend(painter, legend, map);

    painter.setPen(Qt::black);
    painter.setFont(sheetFont(h * 0.02));
    const QRectF footer(area.left(), area.bottom() - h * FOOTER * 0.8, area.width(),
                        h * FOOTER * 0.8);
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter,
                     map.pixelCount() == 1 ? tr("1 pixel on this map")
                                           : tr("%1 pixels on this map").arg(map.pixelCount()));
    // Asked with the same map and area as paintMap() uses, so the footer states the step that was
    // really drawn.
    const int step = gridStep(map, mapArea(area));
    painter.drawText(footer, Qt::AlignHCenter | Qt::AlignVCenter,
                     step == 1 ? tr("Grid lines every cell")
                               : tr("Grid lines every %1 cells").arg(step));
    painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
                     tr("Page %1 of %2").arg(page + 1).arg(pageCount()));
    painter.restore();
}

// Drawn in map units under a transform that fits the map into the target, so every pixel
// keeps its place and proportions whatever the page.
void WiringSheet::paintMap(QPainter &painter, const QRectF &target, const MapData &map) const
{
    if (map.width <= 0 || map.height <= 0)
        return;
    // One scale for both directions, the smaller of the two, keeps cells square. The map sits at
    // the top left of the target, and any spare room is left at the right or below.
    const double scale = std::min(target.width() / map.width, target.height() / map.height);
    painter.save();
    painter.translate(target.left(), target.top());
    painter.scale(scale, scale);
    // The order matters: pixels cover the grid, and the wiring goes over the pixels.
    paintGrid(painter, map, gridStep(map, target));
    paintPixels(painter, map);
    paintWiring(painter, map);
    painter.restore();
}

// The map's outline and a grid line every step cells, counted in whole steps: a map of a
// billion units would otherwise draw millions of lines no one can tell apart.
void WiringSheet::paintGrid(QPainter &painter, const MapData &map, int step)
{
    // A pen of width 0 is cosmetic: it stays one device pixel wide under the map's scale, where a
    // width of 1 would grow or shrink with it.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0, 0, map.width, map.height));
    painter.setPen(QPen(QColor(200, 200, 200), 0));
    // Computed in double because a very large step times the pitch would overflow an int. The
    // loops start at 1 and stop short of the far edge, since the outline already has both borders.
    const double pitch = double(GRID_PITCH) * step;
    for (qint64 i = 1; i * pitch < map.width; ++i)
        painter.drawLine(QPointF(i * pitch, 0), QPointF(i * pitch, map.height));
    for (qint64 i = 1; i * pitch < map.height; ++i)
        painter.drawLine(QPointF(0, i * pitch), QPointF(map.width, i * pitch));
}

// Light tints with the universe's colour for edge and text: readable on paper, and the wiring
// lines stay visible over them.
void WiringSheet::paintPixels(QPainter &painter, const MapData &map)
{
    const QFont label = sheetFont(13);
    for (const GroupData &group : map.groups) {
        const QColor color = universeColor(group.universe);
        // Keeps a quarter of each channel's distance from white: 0 becomes 0.75, 0.2 becomes 0.8,
        // and 1 stays 1.
        const QColor tint
                = QColor::fromRgbF(1 - (1 - color.redF()) * 0.25, 1 - (1 - color.greenF()) * 0.25,
                                   1 - (1 - color.blueF()) * 0.25);
        for (const PixelData &pixel : group.pixels) {
            const QRectF cell(pixel.position, QSizeF(PIXEL_SIZE, PIXEL_SIZE));
            painter.setPen(QPen(color, 2));
            painter.setBrush(tint);
            painter.drawRect(cell);
            painter.setPen(color.darker(140));
            painter.setFont(label);
            const PixelAddress address(pixel.universe, pixel.channel);
            // The upper half of the cell holds the universe, the lower half the channel. The font
            // size is in map units here, so the label shrinks along with its cell.
            painter.drawText(QRectF(cell.left(), cell.top(), cell.width(), cell.height() / 2),
                             Qt::AlignCenter, address.universeText());
            painter.drawText(
                    QRectF(cell.left(), cell.center().y(), cell.width(), cell.height() / 2),
                    Qt::AlignCenter, address.channelText());
        }
    }
}

// Above the pixels, each universe's run as the editor's overlay has it: a line through the
// addressed pixels in channel order, from a dot on the first.
void WiringSheet::paintWiring(QPainter &painter, const MapData &map)
{
    for (const WiringRun &run : WiringRun::ofMap(map, PIXEL_SIZE)) {
        QColor color = universeColor(run.universe);
        color.setAlphaF(0.75);
        painter.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF(run.path));
        painter.setBrush(color);
        // Takes the first point without a test, so each run must come with a path of at least one
        // point.
        painter.drawEllipse(run.path.constFirst(), 6, 6);
    }
    painter.setBrush(Qt::NoBrush);
}

QString WiringSheet::typeText(const GroupData &group)
{
    if (group.channelsPerPixel == 1)
        return tr("single colour");
    return PixelType {group.channelsPerPixel, group.colourOrder, group.whiteFirst}.text();
}

void WiringSheet::paintLegend(QPainter &painter, const QRectF &target, const MapData &map) const
{
    const double line = target.height() / 22;
    painter.setPen(Qt::black);
    painter.setFont(sheetFont(line * 0.6, true));
    painter.drawText(QRectF(target.left(), target.top(), target.width(), line),
                     Qt::AlignLeft | Qt::AlignVCenter, tr("Universes"));
    painter.setFont(sheetFont(line * 0.5));
    double y = target.top() + line * 1.2;
    for (const GroupData &group : map.groups) {
        if (group.pixels.isEmpty())
            continue;
        // Stops once a whole line no longer fits. The heading takes 1.2 of the 22 line heights,
        // which leaves room for 20 groups; a twenty-first is replaced by the ellipsis.
        if (y + line > target.bottom()) {
            painter.drawText(QRectF(target.left(), y, target.width(), line),
                             Qt::AlignLeft | Qt::AlignVCenter, tr("…"));
            break;
        }
        // The range runs from the lowest first channel to the highest last one, whatever the order
        // of the pixels. Pixels of three channels at 0, 3 and 6 give C0-C8. Gaps between them do
        // not show.
        int first = group.pixels.first().channel, last = first;
        for (const PixelData &pixel : group.pixels) {
            first = std::min(first, pixel.channel);
            last = std::max(last, pixel.channel + pixel.channelsPerPixel - 1);
        }
        painter.fillRect(QRectF(target.left(), y + line * 0.15, line * 0.7, line * 0.7),
                         universeColor(group.universe));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(target.left() + line, y, target.width() - line, line),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         group.pixels.size() == 1
                                 ? tr("U%1: 1 pixel, C%2-C%3, %4")
                                           .arg(UniverseNumbering::shown(group.universe))
                                           .arg(first)
                                           .arg(last)
                                           .arg(typeText(group))
                                 : tr("U%1: %2 pixels, C%3-C%4, %5")
                                           .arg(UniverseNumbering::shown(group.universe))
                                           .arg(group.pixels.size())
                                           .arg(first)
                                           .arg(last)
                                           .arg(typeText(group)));
        y += line;
    }
}

// Drawn into the temporary file of a WholeFile, which replaces an earlier sheet only once
// every page is written.
bool WiringSheet::writePdf(const QString &path, QPageSize::PageSizeId size, QString *error) const
{
    WholeFile file(path);
    if (!file.open()) {
        if (error)
            *error = cannotSave(path, file.status());
        return false;
    }
    bool painted = false;
    {
        // The writer and its painter live in this inner block so that both are gone, and done with
        // the file, before commit() is called.
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setPageLayout(landscape(size));
        writer.setTitle(tr("Wiring sheet: %1").arg(m_fileName));
        writer.setCreator(QStringLiteral("ZorPatch3D"));
        QPainter painter;
        if (painter.begin(&writer)) {
            // Read after resolution and layout are set, as both decide the writer's width and
            // height.
            const QRectF area(0, 0, writer.width(), writer.height());
            for (int page = 0; page < pageCount(); ++page) {
                // The writer starts with a page already open; a call before the first map would
                // leave a blank sheet in front.
                if (page > 0)
                    writer.newPage();
                paintPage(painter, area, page);
            }
            painted = painter.end();
        }
    }
    // A failed painting skips commit(), so the earlier sheet stays. The file itself may then still
    // report Written, which is replaced by CannotWrite so that the message does not give success
    // as the reason.
    if (!painted || !file.commit()) {
        if (error)
            *error = cannotSave(path,
                                file.status() == WriteStatus::Written ? WriteStatus::CannotWrite
                                                                      : file.status());
        return false;
    }
    return true;
}

bool WiringSheet::writeSvg(const QString &path, QPageSize::PageSizeId size, QString *error) const
{
    WholeFile file(path);
    if (!file.open()) {
        if (error)
            *error = cannotSave(path, file.status());
        return false;
    }
    bool painted = false;
    {
        const QSizeF page = landscape(size).fullRect(QPageLayout::Point).size();
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
        generator.setTitle(tr("Wiring sheet: %1").arg(m_fileName));
        // At 72 dots per inch one unit of the picture is one point, matching the page size taken
        // above.
        generator.setResolution(72);
        // A patch without maps still gives a picture one page high rather than one of no height.
        // Three A4 pages of 842 by 595 points give 842 by 1785.
        const int pages = std::max(1, pageCount());
        generator.setSize(QSize(int(page.width()), int(page.height()) * pages));
        generator.setViewBox(QRectF(0, 0, page.width(), page.height() * pages));
        QPainter painter;
        if (painter.begin(&generator)) {
            // SVG has no paper of its own; without this the background would be transparent.
            painter.fillRect(QRectF(0, 0, page.width(), page.height() * pages), Qt::white);
            // Each page is moved down by the height of those before it and inset by 20 points on
            // every side: on A4 the second page's area starts at 595 + 20 = 615.
            for (int i = 0; i < pageCount(); ++i)
                paintPage(painter,
                          QRectF(QPointF(20, page.height() * i + 20), page - QSizeF(40, 40)), i);
            painted = painter.end();
        }
    }
    if (!painted || !file.commit()) {
        if (error)
            *error = cannotSave(path,
                                file.status() == WriteStatus::Written ? WriteStatus::CannotWrite
                                                                      : file.status());
        return false;
    }
    return true;
}

bool WiringSheet::print(QPrinter *printer) const
{
    // Set before painting begins so that it already holds for the first page. It overrides the
    // orientation chosen for the printer.
    printer->setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    // Only the size of the printable rectangle is used, because the painter's origin already lies
    // at its corner.
    const QRectF area(QPointF(0, 0),
                      printer->pageLayout().paintRectPixels(printer->resolution()).size());
    for (int page = 0; page < pageCount(); ++page) {
        if (page > 0)
            printer->newPage();
        paintPage(painter, area, page);
    }
    return painter.end();
}
