#pragma once

#include <QCoreApplication>
#include <QPainterPath>
#include <QRectF>
#include <QString>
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

// The outlines of a DXF drawing, read through libdxflib, in drawing units and in the drawing's
// own orientation (Y up). Blocks are expanded wherever they are inserted, arcs and bulges stay
// arcs, splines are approximated through their fit points or evaluated from their control
// points. Only the figures this editor can place are kept: lines, polylines, circles, arcs,
// ellipses and splines.
class DxfDrawing
{
    Q_DECLARE_TR_FUNCTIONS(DxfDrawing)
public:
    enum Error { NO_ERROR = 0, CANNOT_READ, NO_OUTLINE };

    // Reads the file; on failure error() says why and there are no outlines.
    static DxfDrawing read(const QString &path);

    bool isValid() const { return m_error == NO_ERROR; }
    Error error() const { return m_error; }
    // A sentence for the user, in the interface language.
    QString errorText() const;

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
    QVector<DxfOutline> m_outlines;
    QRectF m_extents;
    int m_insUnits = 0;
};
