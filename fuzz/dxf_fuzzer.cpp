// Any bytes as a DXF drawing, read as the placement reads it and then placed. Invariants:
// - a drawing that is read stays inside the reader's own limits: at least one outline, no
//   more outlines and path points than the expanded limits allow, every coordinate a finite
//   number within the coordinate limit, extents that are the box of the outlines, and a
//   placement of as many outlines, as often closed, scaled by the drawing's units, with its
//   top-left corner where it was asked for;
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

// The largest coordinate in size a box holds.
double reachOf(const QRectF &r)
{
    return std::max(
            {std::abs(r.left()), std::abs(r.right()), std::abs(r.top()), std::abs(r.bottom())});
}

// Samples of each curve where a box is measured.
constexpr int CURVE_SAMPLES = 256;

QPointF cubicAt(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3,
                double t)
{
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

// Whether the outlines together fill the box: every point of them inside it (give or take
// rounding), and reaching each of its edges to within the tolerance. Curves are measured by
// sampling, not by QPainterPath::boundingRect, whose solution for a curve's extremes misses
// some; between samples a curve strays from them by far less than the tolerance. A curve
// whose control points lie well inside the box reaches no edge and is not sampled.
bool outlinesFill(const QVector<DxfOutline> &outlines, const QRectF &box, double tolerance)
{
    const QRectF inner = box.adjusted(tolerance, tolerance, -tolerance, -tolerance);
    double left = HUGE_VAL, right = -HUGE_VAL, top = HUGE_VAL, bottom = -HUGE_VAL;
    const auto take = [&](const QPointF &p) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    };
    for (const DxfOutline &outline : outlines) {
        const QPainterPath &path = outline.path;
        const int count = path.elementCount();
        for (int i = 0; i < count; ++i) {
            const QPointF p1 = path.elementAt(i);
            if (path.elementAt(i).type != QPainterPath::CurveToElement || i == 0
                || i + 2 >= count) {
                take(p1);
                continue;
            }
            const QPointF p0 = path.elementAt(i - 1), p2 = path.elementAt(i + 1),
                          p3 = path.elementAt(i + 2);
            i += 2;
            take(p3);
            if (inner.contains(p0) && inner.contains(p1) && inner.contains(p2)
                && inner.contains(p3))
                continue;
            for (int k = 1; k < CURVE_SAMPLES; ++k)
                take(cubicAt(p0, p1, p2, p3, double(k) / CURVE_SAMPLES));
        }
    }
    const double rounding = slack(reachOf(box));
    return left >= box.left() - rounding && right <= box.right() + rounding
            && top >= box.top() - rounding && bottom <= box.bottom() + rounding
            && left <= box.left() + tolerance && right >= box.right() - tolerance
            && top <= box.top() + tolerance && bottom >= box.bottom() - tolerance;
}

void checkRead(const DxfDrawing &drawing)
{
    check(drawing.errorText().isEmpty(), "a drawing that was read has an error text");
    const QVector<DxfOutline> &outlines = drawing.outlines();
    check(!outlines.isEmpty(), "a drawing that was read has no outline");
    check(outlines.size() <= DxfLimits::MAX_OUTLINES, "more outlines than the limit");
    qint64 elements = 0;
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
    }
    check(elements <= DxfLimits::MAX_EXPANDED_ELEMENTS, "more path points than the limit");
    const QRectF extents = drawing.extents();
    check(finite(extents), "extents are not finite");
    // A ten-thousandth of the drawing's size: far above the sampling's error, far below a
    // curve's extreme missed.
    const double tolerance
            = 1e-4 * std::max(extents.width(), extents.height()) + slack(reachOf(extents));
    check(outlinesFill(outlines, extents, tolerance),
          "the extents are not the box of the outlines");

    // A pitch and a cell size as a user may set them; the drawing's units pick one of them.
    DxfScale scale;
    scale.unitsPerCell = 0.25;
    scale.pixelPitchMm = 3;
    const QPointF topLeft(-120, 360);
    const double s = drawing.mapUnitsPerDrawingUnit(scale);
    check(std::isfinite(s) && s > 0, "no scale for the drawing's units");
    const QVector<DxfOutline> placed = drawing.placedAt(topLeft, scale);
    check(placed.size() == outlines.size(), "the placement lost or added outlines");
    for (int i = 0; i < placed.size(); ++i) {
        check(placed.at(i).closed == outlines.at(i).closed, "the placement opened or closed one");
        check(finite(placed.at(i).path.controlPointRect()), "a placed outline is not finite");
    }
    // Far from the origin the placement subtracts large numbers: the slack grows with them.
    const QRectF expected(topLeft, QSizeF(s * extents.width(), s * extents.height()));
    check(outlinesFill(placed, expected, s * tolerance + slack(s * reachOf(extents))),
          "the placement is not the drawing, scaled, with its top-left corner where asked");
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
