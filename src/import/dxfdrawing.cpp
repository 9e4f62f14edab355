#include "import/dxfdrawing.h"

#include "core/gridhelpers.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineF>
#include <QTransform>

#include <cmath>
#include <memory>

namespace {

constexpr double PI = 3.14159265358979323846;
// Inserts nest blocks in blocks; a drawing that inserts a block into itself stops here.
constexpr int MAX_INSERT_DEPTH = 16;

QPointF ellipsePoint(const QPointF &c, double rx, double ry, double rotation, double t)
{
    const double cr = std::cos(rotation), sr = std::sin(rotation);
    const double x = rx * std::cos(t), y = ry * std::sin(t);
    return c + QPointF(x * cr - y * sr, x * sr + y * cr);
}

QPointF ellipseTangent(double rx, double ry, double rotation, double t)
{
    const double cr = std::cos(rotation), sr = std::sin(rotation);
    const double x = -rx * std::sin(t), y = ry * std::cos(t);
    return QPointF(x * cr - y * sr, x * sr + y * cr);
}

// An elliptic arc as cubic curves of at most a quarter turn each, from parameter t0 through
// sweep (counter-clockwise when positive, in the drawing's Y-up sense). Starts a new figure
// when the path is empty, otherwise continues from its current point.
void appendArc(QPainterPath &path, const QPointF &c, double rx, double ry, double rotation,
               double t0, double sweep)
{
    const QPointF start = ellipsePoint(c, rx, ry, rotation, t0);
    if (path.elementCount() == 0)
        path.moveTo(start);
    const int segments = std::max(1, int(std::ceil(std::abs(sweep) / (PI / 2) - 1e-9)));
    const double dt = sweep / segments;
    const double k = 4.0 / 3.0 * std::tan(dt / 4);
    double t = t0;
    for (int i = 0; i < segments; ++i) {
        const QPointF p0 = ellipsePoint(c, rx, ry, rotation, t);
        const QPointF p3 = ellipsePoint(c, rx, ry, rotation, t + dt);
        path.cubicTo(p0 + k * ellipseTangent(rx, ry, rotation, t),
                     p3 - k * ellipseTangent(rx, ry, rotation, t + dt), p3);
        t += dt;
    }
}

// A polyline segment from a to b, straight or, with a bulge, the arc whose included angle is
// four times the bulge's arc tangent (counter-clockwise when positive).
void appendBulgeSegment(QPainterPath &path, const QPointF &a, const QPointF &b, double bulge)
{
    const double chord = QLineF(a, b).length();
    if (std::abs(bulge) < 1e-12 || chord < 1e-12) {
        path.lineTo(b);
        return;
    }
    const QPointF mid = (a + b) / 2;
    const QPointF leftNormal = QPointF(-(b.y() - a.y()), b.x() - a.x()) / chord;
    const QPointF centre = mid + leftNormal * (chord / 2) * (1 - bulge * bulge) / (2 * bulge);
    const double radius = QLineF(centre, a).length();
    const double t0 = std::atan2(a.y() - centre.y(), a.x() - centre.x());
    appendArc(path, centre, radius, radius, 0, t0, 4 * std::atan(bulge));
}

struct Vertex
{
    QPointF point;
    double bulge = 0;
};

struct ControlPoint
{
    QPointF point;
    double weight = 1;
};

// A B-spline (rational when weighted) evaluated by de Boor's algorithm at u.
QPointF deBoor(const QVector<ControlPoint> &cps, const QVector<double> &knots, int degree, double u)
{
    const int n = cps.size();
    int span = degree;
    while (span < n - 1 && u >= knots.at(span + 1))
        ++span;
    QVector<double> x(degree + 1), y(degree + 1), w(degree + 1);
    for (int j = 0; j <= degree; ++j) {
        const ControlPoint &cp = cps.at(span - degree + j);
        w[j] = cp.weight;
        x[j] = cp.point.x() * cp.weight;
        y[j] = cp.point.y() * cp.weight;
    }
    for (int r = 1; r <= degree; ++r) {
        for (int j = degree; j >= r; --j) {
            const int i = span - degree + j;
            const double denominator = knots.at(i + degree - r + 1) - knots.at(i);
            const double alpha = denominator == 0 ? 0 : (u - knots.at(i)) / denominator;
            x[j] = (1 - alpha) * x[j - 1] + alpha * x[j];
            y[j] = (1 - alpha) * y[j - 1] + alpha * y[j];
            w[j] = (1 - alpha) * w[j - 1] + alpha * w[j];
        }
    }
    return w[degree] == 0 ? cps.at(span).point
                          : QPointF(x[degree] / w[degree], y[degree] / w[degree]);
}

// Through the fit points as a Catmull-Rom curve, each span one cubic.
QPainterPath throughPoints(const QVector<QPointF> &points, bool closed)
{
    QPainterPath path(points.first());
    const int n = points.size();
    const int spans = closed ? n : n - 1;
    auto at = [&](int i) {
        if (closed)
            return points.at((i % n + n) % n);
        return points.at(qBound(0, i, n - 1));
    };
    for (int i = 0; i < spans; ++i) {
        const QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        path.cubicTo(p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
    }
    return path;
}

// In map coordinates (Y down), a positive shoelace sum turns clockwise on the screen.
bool turnsClockwise(const QPainterPath &path)
{
    const QPolygonF polygon = path.toFillPolygon();
    double sum = 0;
    for (int i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon.at(i), b = polygon.at((i + 1) % polygon.size());
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return sum >= 0;
}

} // namespace

// Receives libdxflib's entity calls. Entities and block contents are kept as items in drawing
// order; inserts are expanded once the whole file is read, since a block may be defined after
// the first insert that names it.
class DxfCollector : public DL_CreationAdapter
{
public:
    struct Insert
    {
        QString block;
        QPointF at;
        double scaleX = 1, scaleY = 1;
        double angle = 0; // degrees
        int columns = 1, rows = 1;
        double columnSpacing = 0, rowSpacing = 0;
    };
    struct Item
    {
        DxfOutline outline;
        std::shared_ptr<Insert> insert; // set for an insert, in place of the outline
    };
    struct Block
    {
        QPointF base;
        QVector<Item> items;
    };

    void addLine(const DL_LineData &d) override
    {
        flush();
        QPainterPath path(QPointF(d.x1, d.y1));
        path.lineTo(d.x2, d.y2);
        add(path, false);
    }

    void addArc(const DL_ArcData &d) override
    {
        flush();
        double sweep = d.angle2 - d.angle1;
        while (sweep <= 0)
            sweep += 360;
        while (sweep > 360)
            sweep -= 360;
        QPainterPath path;
        appendArc(path, QPointF(d.cx, d.cy), d.radius, d.radius, 0, d.angle1 * PI / 180,
                  sweep * PI / 180);
        add(path, false);
    }

    void addCircle(const DL_CircleData &d) override
    {
        flush();
        QPainterPath path;
        appendArc(path, QPointF(d.cx, d.cy), d.radius, d.radius, 0, 0, 2 * PI);
        path.closeSubpath();
        add(path, true);
    }

    void addEllipse(const DL_EllipseData &d) override
    {
        flush();
        const double major = std::hypot(d.mx, d.my);
        const double rotation = std::atan2(d.my, d.mx);
        double sweep = d.angle2 - d.angle1;
        while (sweep <= 1e-9)
            sweep += 2 * PI;
        while (sweep > 2 * PI + 1e-9)
            sweep -= 2 * PI;
        const bool full = std::abs(sweep - 2 * PI) < 1e-6;
        QPainterPath path;
        appendArc(path, QPointF(d.cx, d.cy), major, major * d.ratio, rotation, d.angle1, sweep);
        if (full)
            path.closeSubpath();
        add(path, full);
    }

    void addPolyline(const DL_PolylineData &d) override
    {
        flush();
        m_inPolyline = true;
        // Meshes and polyface meshes are surfaces, not outlines.
        m_skipVertices = (d.flags & (16 | 64)) != 0;
        m_polylineClosed = (d.flags & 1) != 0;
        m_vertices.clear();
    }

    void addVertex(const DL_VertexData &d) override
    {
        if (m_inPolyline && !m_skipVertices)
            m_vertices.append({QPointF(d.x, d.y), d.bulge});
    }

    void addSpline(const DL_SplineData &d) override
    {
        flush();
        m_inSpline = true;
        m_splineDegree = int(d.degree);
        m_splineClosed = (d.flags & 1) != 0;
        m_knots.clear();
        m_controlPoints.clear();
        m_fitPoints.clear();
    }

    void addKnot(const DL_KnotData &d) override
    {
        if (m_inSpline)
            m_knots.append(d.k);
    }

    void addControlPoint(const DL_ControlPointData &d) override
    {
        if (m_inSpline)
            m_controlPoints.append({QPointF(d.x, d.y), d.w > 0 ? d.w : 1.0});
    }

    void addFitPoint(const DL_FitPointData &d) override
    {
        if (m_inSpline)
            m_fitPoints.append(QPointF(d.x, d.y));
    }

    void addInsert(const DL_InsertData &d) override
    {
        flush();
        auto insert = std::make_shared<Insert>();
        insert->block = QString::fromStdString(d.name);
        insert->at = QPointF(d.ipx, d.ipy);
        insert->scaleX = d.sx == 0 ? 1 : d.sx;
        insert->scaleY = d.sy == 0 ? 1 : d.sy;
        insert->angle = d.angle;
        insert->columns = std::max(1, d.cols);
        insert->rows = std::max(1, d.rows);
        insert->columnSpacing = d.colSp;
        insert->rowSpacing = d.rowSp;
        target().append({DxfOutline(), insert});
    }

    void addBlock(const DL_BlockData &d) override
    {
        flush();
        m_currentBlock = QString::fromStdString(d.name);
        m_blocks[m_currentBlock].base = QPointF(d.bpx, d.bpy);
        m_inBlock = true;
    }

    void endBlock() override
    {
        flush();
        m_inBlock = false;
    }

    void endSequence() override { flush(); }

    // A drawing ends with an EOF group; a file cut short or mangled never reaches it, even
    // when the reader reports success and hands over what it found before the damage.
    void processCodeValuePair(unsigned int groupCode, const std::string &value) override
    {
        if (groupCode == 0 && value == "EOF")
            m_complete = true;
    }
    bool isComplete() const { return m_complete; }

    void setVariableInt(const std::string &key, int value, int) override
    {
        if (key == "$INSUNITS")
            m_insUnits = value;
    }

    // Ends an open polyline or spline: its vertices or points arrive after the entity itself.
    void flush()
    {
        if (m_inPolyline) {
            m_inPolyline = false;
            if (m_vertices.size() >= 2) {
                QPainterPath path(m_vertices.first().point);
                const int n = m_vertices.size();
                for (int i = 1; i < n; ++i)
                    appendBulgeSegment(path, m_vertices.at(i - 1).point, m_vertices.at(i).point,
                                       m_vertices.at(i - 1).bulge);
                if (m_polylineClosed) {
                    appendBulgeSegment(path, m_vertices.last().point, m_vertices.first().point,
                                       m_vertices.last().bulge);
                    path.closeSubpath();
                }
                add(path, m_polylineClosed);
            }
        }
        if (m_inSpline) {
            m_inSpline = false;
            addSplineOutline();
        }
    }

    // The items of the main drawing with every insert replaced by its block's outlines.
    QVector<DxfOutline> expanded() const
    {
        QVector<DxfOutline> outlines;
        expand(m_entities, QTransform(), 0, outlines);
        return outlines;
    }

    int insUnits() const { return m_insUnits; }

private:
    QVector<Item> &target() { return m_inBlock ? m_blocks[m_currentBlock].items : m_entities; }

    void add(const QPainterPath &path, bool closed)
    {
        target().append({DxfOutline {path, closed}, {}});
    }

    void addSplineOutline()
    {
        if (m_fitPoints.size() >= 2) {
            QPainterPath path = throughPoints(m_fitPoints, m_splineClosed);
            if (m_splineClosed)
                path.closeSubpath();
            add(path, m_splineClosed);
            return;
        }
        const int n = m_controlPoints.size();
        if (n < 2)
            return;
        const int degree = m_splineDegree;
        QPainterPath path(m_controlPoints.first().point);
        if (degree >= 1 && degree < n && m_knots.size() == n + degree + 1) {
            const double u0 = m_knots.at(degree), u1 = m_knots.at(n);
            const int samples = 16 * (n - degree);
            path = QPainterPath(deBoor(m_controlPoints, m_knots, degree, u0));
            for (int i = 1; i <= samples; ++i)
                path.lineTo(deBoor(m_controlPoints, m_knots, degree, u0 + (u1 - u0) * i / samples));
        } else {
            // Without a usable knot vector, the control polygon is the nearest honest outline.
            for (int i = 1; i < n; ++i)
                path.lineTo(m_controlPoints.at(i).point);
        }
        if (m_splineClosed)
            path.closeSubpath();
        add(path, m_splineClosed);
    }

    void expand(const QVector<Item> &items, const QTransform &transform, int depth,
                QVector<DxfOutline> &out) const
    {
        for (const Item &item : items) {
            if (!item.insert) {
                out.append({transform.map(item.outline.path), item.outline.closed});
                continue;
            }
            const Insert &ins = *item.insert;
            const auto block = m_blocks.constFind(ins.block);
            if (block == m_blocks.constEnd() || depth >= MAX_INSERT_DEPTH)
                continue;
            for (int row = 0; row < ins.rows; ++row) {
                for (int column = 0; column < ins.columns; ++column) {
                    // Block coordinates: moved to the base point, scaled, shifted to the array
                    // cell, turned and carried to the insertion point.
                    QTransform local;
                    local.translate(ins.at.x(), ins.at.y());
                    local.rotate(ins.angle);
                    local.translate(column * ins.columnSpacing, row * ins.rowSpacing);
                    local.scale(ins.scaleX, ins.scaleY);
                    local.translate(-block->base.x(), -block->base.y());
                    expand(block->items, local * transform, depth + 1, out);
                }
            }
        }
    }

    QVector<Item> m_entities;
    QHash<QString, Block> m_blocks;
    QString m_currentBlock;
    bool m_inBlock = false;
    bool m_complete = false;
    int m_insUnits = 0;

    bool m_inPolyline = false;
    bool m_skipVertices = false;
    bool m_polylineClosed = false;
    QVector<Vertex> m_vertices;

    bool m_inSpline = false;
    bool m_splineClosed = false;
    int m_splineDegree = 3;
    QVector<double> m_knots;
    QVector<ControlPoint> m_controlPoints;
    QVector<QPointF> m_fitPoints;
};

DxfDrawing DxfDrawing::read(const QString &path)
{
    DxfDrawing drawing;
    drawing.m_path = path;
    if (!QFileInfo(path).isFile()) {
        drawing.m_error = CANNOT_READ;
        return drawing;
    }
    DxfCollector collector;
    DL_Dxf reader;
    // The reader may report success for a damaged file, so its end is checked and what
    // arrived is counted as well.
    const bool read = reader.in(QFile::encodeName(path).toStdString(), &collector);
    collector.flush();
    if (!read || !collector.isComplete()) {
        drawing.m_error = CANNOT_READ;
        return drawing;
    }
    drawing.m_outlines = collector.expanded();
    if (drawing.m_outlines.isEmpty()) {
        drawing.m_error = NO_OUTLINE;
        return drawing;
    }
    drawing.m_insUnits = collector.insUnits();
    // United by hand: a horizontal or vertical line has an empty box, which united() drops.
    QRectF extents = drawing.m_outlines.first().path.boundingRect();
    for (const DxfOutline &outline : qAsConst(drawing.m_outlines)) {
        const QRectF bounds = outline.path.boundingRect();
        extents = QRectF(QPointF(std::min(extents.left(), bounds.left()),
                                 std::min(extents.top(), bounds.top())),
                         QPointF(std::max(extents.right(), bounds.right()),
                                 std::max(extents.bottom(), bounds.bottom())));
    }
    drawing.m_extents = extents;
    return drawing;
}

QString DxfDrawing::errorText() const
{
    const QString name = QFileInfo(m_path).fileName();
    switch (m_error) {
    case CANNOT_READ:
        return tr("The file %1 cannot be read as a DXF drawing.").arg(name);
    case NO_OUTLINE:
        return tr("The drawing %1 holds no line, polyline, circle, arc, ellipse or spline.")
                .arg(name);
    case NO_ERROR:
        break;
    }
    return QString();
}

double DxfDrawing::millimetresPerUnit() const
{
    switch (m_insUnits) {
    case 1:
        return 25.4; // inches
    case 2:
        return 304.8; // feet
    case 3:
        return 1609344.0; // miles
    case 4:
        return 1.0; // millimetres
    case 5:
        return 10.0; // centimetres
    case 6:
        return 1000.0; // metres
    case 7:
        return 1000000.0; // kilometres
    case 8:
        return 0.0000254; // microinches
    case 9:
        return 0.0254; // mils
    case 10:
        return 914.4; // yards
    case 11:
        return 0.0000001; // angstroms
    case 12:
        return 0.000001; // nanometres
    case 13:
        return 0.001; // microns
    case 14:
        return 100.0; // decimetres
    default:
        return 0.0;
    }
}

double DxfDrawing::mapUnitsPerDrawingUnit(const DxfScale &scale) const
{
    const DxfScale defaults;
    constexpr double cell = GRID_PITCH;
    const double mm = millimetresPerUnit();
    if (mm > 0) {
        const double pitch = scale.pixelPitchMm > 0 ? scale.pixelPitchMm : defaults.pixelPitchMm;
        return mm / pitch * cell;
    }
    const double units = scale.unitsPerCell > 0 ? scale.unitsPerCell : defaults.unitsPerCell;
    return cell / units;
}

QVector<DxfOutline> DxfDrawing::placedAt(const QPointF &topLeft, const DxfScale &scale) const
{
    const double s = mapUnitsPerDrawingUnit(scale);
    // Drawing Y points up: the top of the extents is their largest Y.
    const QTransform placement(s, 0, 0, -s, topLeft.x() - s * m_extents.left(),
                               topLeft.y() + s * m_extents.bottom());
    QVector<DxfOutline> placed;
    placed.reserve(m_outlines.size());
    for (const DxfOutline &outline : m_outlines) {
        QPainterPath path = placement.map(outline.path);
        // A closed figure keeps its starting point but turns clockwise on the map, so that the
        // clockwise and counter-clockwise tracks mean what they say whichever way it was drawn.
        if (outline.closed && !turnsClockwise(path))
            path = path.toReversed();
        placed.append({path, outline.closed});
    }
    return placed;
}
