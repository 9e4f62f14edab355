#pragma once

#include <QCoreApplication>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

// One outline of a drawing: a single connected figure, closed (filled or walked round) or
// open (walked from its first point to its last).
struct DxfOutline
{
    QPainterPath path;
    bool closed = false;
};

// How drawing units become grid cells.
struct DxfScale
{
    // For a drawing without declared units: drawing units per grid cell.
    double unitsPerCell = 1.0;
    // For a drawing that declares its units: millimetres per grid cell (the pixel pitch).
    double pixelPitchMm = 50.0;
};

struct DxfReadControl;

// What a drawing may hold. An architect's drawing of a facade stays far inside every one of
// them; beyond them lie files made to stop a reader, which are refused with the limit named.
// Together they bound the memory a drawing takes and the time it takes to read.
struct DxfLimits
{
    static constexpr qint64 MAX_FILE_BYTES = 128 * 1024 * 1024;
    // Lines, arcs, circles, ellipses, polylines, splines and inserts, blocks included.
    static constexpr int MAX_ENTITIES = 100000;
    // Path elements of all those entities together: vertices, curve segments, spline samples.
    static constexpr int MAX_ELEMENTS = 2000000;
    // Outlines and their path elements once every insert is expanded.
    static constexpr int MAX_OUTLINES = 100000;
    static constexpr int MAX_EXPANDED_ELEMENTS = 2000000;
    // Copies of blocks once every insert is expanded, those that add no outline included:
    // each takes its time to expand all the same.
    static constexpr int MAX_BLOCK_COPIES = 1000000;
    // Blocks inserted in blocks inserted in blocks ...
    static constexpr int MAX_BLOCK_DEPTH = 16;
    // Columns times rows of one insert.
    static constexpr int MAX_ARRAY_COPIES = 10000;
    static constexpr int MAX_SPLINE_DEGREE = 15;
    static constexpr int MAX_SPLINE_POINTS = 10000;
    // Coordinates of any outline, drawing units; beyond lie overflow and lost precision.
    static constexpr double MAX_COORDINATE = 1e12;
    // Arc and ellipse angles, degrees; an angle is a turn plus a remainder, so larger ones
    // only ever come from damage.
    static constexpr double MAX_ANGLE_DEGREES = 1e6;
};

// The outlines of a DXF drawing, read through libdxflib, in drawing units and in the drawing's
// own orientation (Y up). Blocks are expanded wherever they are inserted, arcs and bulges stay
// arcs, splines are approximated through their fit points or evaluated from their control
// points. Only the figures this editor can place are kept: lines, polylines, circles, arcs,
// ellipses and splines.
class DxfDrawing
{
    Q_DECLARE_TR_FUNCTIONS(DxfDrawing)
public:
    enum Error { NO_ERROR = 0, CANNOT_READ, NO_OUTLINE, TOO_LARGE, NOTHING_PLACEABLE, CANCELLED };

    // Reads the file; on failure error() says why and there are no outlines. Safe to call on
    // any thread; the control, when given, can cancel it and hears its progress.
    static DxfDrawing read(const QString &path, DxfReadControl *control = nullptr);

    bool isValid() const { return m_error == NO_ERROR; }
    QString path() const { return m_path; }
    Error error() const { return m_error; }
    // A sentence for the user, in the interface language.
    QString errorText() const;
    // What the drawing held that cannot be placed and was left out, as a list for a
    // sentence ("line of zero length (2), block "A", which inserts itself"); empty when nothing
    // was left out.
    QString skippedText() const;

    const QVector<DxfOutline> &outlines() const { return m_outlines; }
    // The bounding box of all outlines, drawing units.
    QRectF extents() const { return m_extents; }
    // The drawing's $INSUNITS (0 when it declares none) and its millimetres per unit (0 when
    // the units are unknown).
    int insUnits() const { return m_insUnits; }
    double millimetresPerUnit() const;

    // Map units per drawing unit: a declared unit goes through millimetres and the pixel
    // pitch, an undeclared one through the units per cell. A scale that is not a positive
    // number falls back to its default.
    double mapUnitsPerDrawingUnit(const DxfScale &scale) const;

    // The outlines in map coordinates: scaled, Y flipped (map Y points down), with the
    // top-left corner of the extents at the given point.
    QVector<DxfOutline> placedAt(const QPointF &topLeft, const DxfScale &scale) const;

private:
    friend class DxfCollector;

    QString m_path;
    Error m_error = NO_ERROR;
    // The limit a drawing too large went past, as a phrase.
    QString m_limit;
    QStringList m_skipped;
    QVector<DxfOutline> m_outlines;
    QRectF m_extents;
    int m_insUnits = 0;
};
