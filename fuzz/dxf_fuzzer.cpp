// Any bytes as a DXF drawing, read as the placement reads it and then placed. Invariants:
// - a drawing that is read stays inside the reader's own limits: at least one outline, no
//   more outlines and path points than the expanded limits allow, every coordinate a finite
//   number within the coordinate limit, extents that hold every outline, and a placement of
//   as many outlines, as often closed, with finite coordinates and its top-left corner where
//   it was asked for;
// - a refused drawing holds no outline and says why: a sentence naming the file, the limit it
//   went past when too large, what was left out when nothing could be placed;
// - progress stays within its thousandths and ends at the whole when the drawing is read.
// Any sanitizer report or broken invariant ends the run.

#include "import/dxfdrawing.h"
#include "import/dxfstream.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

bool writeBytes(const QString &path, const uint8_t *data, size_t size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
}

bool finite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

bool finite(const QRectF &r)
{
    return finite(r.topLeft()) && finite(r.bottomRight());
}

// Room for rounding in a comparison of coordinates of the given size.
double slack(double size)
{
    return 1e-9 * std::max(1.0, std::abs(size));
}

void checkRead(const DxfDrawing &drawing)
{
    check(drawing.errorText().isEmpty(), "a drawing that was read has an error text");
    const QVector<DxfOutline> &outlines = drawing.outlines();
    check(!outlines.isEmpty(), "a drawing that was read has no outline");
    check(outlines.size() <= DxfLimits::MAX_OUTLINES, "more outlines than the limit");
    qint64 elements = 0;
    const QRectF extents = drawing.extents();
    check(finite(extents), "extents are not finite");
    for (const DxfOutline &outline : outlines) {
        const int count = outline.path.elementCount();
        check(count >= 2, "an outline of a single point");
        elements += count;
        for (int i = 0; i < count; ++i) {
            const QPainterPath::Element e = outline.path.elementAt(i);
            check(std::isfinite(e.x) && std::isfinite(e.y), "an outline point is not finite");
            check(std::abs(e.x) <= DxfLimits::MAX_COORDINATE
                          && std::abs(e.y) <= DxfLimits::MAX_COORDINATE,
                  "an outline point beyond the coordinate limit");
        }
        const QRectF bounds = outline.path.boundingRect();
        check(bounds.left() >= extents.left() - slack(extents.left())
                      && bounds.right() <= extents.right() + slack(extents.right())
                      && bounds.top() >= extents.top() - slack(extents.top())
                      && bounds.bottom() <= extents.bottom() + slack(extents.bottom()),
              "an outline outside the extents");
    }
    check(elements <= DxfLimits::MAX_EXPANDED_ELEMENTS, "more path points than the limit");

    // A pitch and a cell size as a user may set them; the drawing's units pick one of them.
    DxfScale scale;
    scale.unitsPerCell = 0.25;
    scale.pixelPitchMm = 3;
    const QPointF topLeft(-120, 360);
    const QVector<DxfOutline> placed = drawing.placedAt(topLeft, scale);
    check(placed.size() == outlines.size(), "the placement lost or added outlines");
    double left = HUGE_VAL, top = HUGE_VAL;
    for (int i = 0; i < placed.size(); ++i) {
        check(placed.at(i).closed == outlines.at(i).closed, "the placement opened or closed one");
        const QRectF bounds = placed.at(i).path.boundingRect();
        check(finite(bounds), "a placed outline is not finite");
        left = std::min(left, bounds.left());
        top = std::min(top, bounds.top());
    }
    const double s = drawing.mapUnitsPerDrawingUnit(scale);
    check(std::isfinite(s) && s > 0, "no scale for the drawing's units");
    // Far from the origin the placement subtracts large numbers: the slack grows with them.
    const double reach = s
            * std::max({std::abs(extents.left()), std::abs(extents.right()),
                        std::abs(extents.top()), std::abs(extents.bottom()), extents.width(),
                        extents.height()});
    check(std::abs(left - topLeft.x()) <= slack(reach) + slack(topLeft.x())
                  && std::abs(top - topLeft.y()) <= slack(reach) + slack(topLeft.y()),
          "the placement's top-left corner is not where it was asked for");
}

void checkRefused(const DxfDrawing &drawing)
{
    check(drawing.error() == DxfDrawing::CANNOT_READ || drawing.error() == DxfDrawing::NO_OUTLINE
                  || drawing.error() == DxfDrawing::TOO_LARGE
                  || drawing.error() == DxfDrawing::NOTHING_PLACEABLE,
          "a drawing nobody cancelled came back cancelled or with an unknown error");
    check(drawing.outlines().isEmpty(), "a refused drawing has outlines");
    const QString text = drawing.errorText();
    check(text.contains(QStringLiteral("in.dxf")), "a refusal that does not name the file");
    // Every limit is named with its number; the file's name and the sentence around it hold
    // no digit.
    if (drawing.error() == DxfDrawing::TOO_LARGE)
        check(std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }),
              "a drawing too large that does not name the limit");
    if (drawing.error() == DxfDrawing::NOTHING_PLACEABLE)
        check(!drawing.skippedText().isEmpty(), "nothing placeable, and nothing named as left out");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    const QString input = dir.filePath(QStringLiteral("in.dxf"));
    if (!writeBytes(input, data, size))
        std::abort();

    DxfReadControl control;
    const DxfDrawing drawing = DxfDrawing::read(input, &control);
    const int permille = control.permille.load();
    check(permille >= 0 && permille <= 1000, "progress beyond its thousandths");
    if (drawing.isValid()) {
        check(permille == 1000, "a drawing that was read did not end its progress at the whole");
        checkRead(drawing);
    } else {
        checkRefused(drawing);
    }
    return 0;
}
