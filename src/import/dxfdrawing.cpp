/*
 * Reads a DXF file into outlines and places them on the map. read() runs libdxflib over a stream;
 * the library calls DxfCollector for each entity, which checks it, turns it into a painter path
 * and files it under the main drawing or the open block. Only after the whole file is read does
 * expanded() measure the inserts and then copy the blocks through them. Limits are tested along
 * the way: the first one passed is kept as the reason and stops the stream, and read() turns it
 * into an error. placedAt() later scales, flips and orients the outlines.
 */
#include "import/dxfdrawing.h"

#include "core/gridhelpers.h"
#include "import/dxfstream.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineF>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <QTransform>

#include <cmath>
#include <memory>

namespace {

constexpr double PI = 3.14159265358979323846;
// Samples of one spline evaluated from its control points.
constexpr int MAX_SPLINE_SAMPLES = 20000;

QString number(double n)
{
    // Fifteen digits keep whole numbers such as 1000000 plain in messages; the default of six
    // would print it as 1e+06.
    return QString::number(n, 'g', 15);
}

bool inRange(double v)
{
    // NaN and infinities count as out of range, so a caller that passed this test may compute with
    // the value.
    return std::isfinite(v) && std::abs(v) <= DxfLimits::MAX_COORDINATE;
}

bool inRange(const QPointF &p)
{
    return inRange(p.x()) && inRange(p.y());
}

bool angleInRange(double degrees)
{
    return std::isfinite(degrees) && std::abs(degrees) <= DxfLimits::MAX_ANGLE_DEGREES;
}

// t is the ellipse's parameter, not the angle seen from the centre: with rx 2, ry 1 and no
// rotation, t of 45° gives (1.41, 0.71), which lies at about 27°.
QPointF ellipsePoint(const QPointF &c, double rx, double ry, double rotation, double t)
{
    const double cr = std::cos(rotation), sr = std::sin(rotation);
    const double x = rx * std::cos(t), y = ry * std::sin(t);
    return c + QPointF(x * cr - y * sr, x * sr + y * cr);
}

// The derivative of ellipsePoint() by t, kept at its full length, because appendArc() scales it
// into a curve handle.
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
    // Taking off 1e-9 keeps rounding from adding a curve: a full turn gives 4 and not 5. At least
    // one curve is made even for a sweep near zero.
    const int segments = std::max(1, int(std::ceil(std::abs(sweep) / (PI / 2) - 1e-9)));
    const double dt = sweep / segments;
    // The usual handle length for a circular arc: for a quarter turn, 4/3 times tan(22.5°) is
    // about 0.5523. A negative sweep makes k negative, which turns the handles round with the
    // direction.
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
    // Both quantities are divisors below; a flat or pointlike segment becomes a plain line.
    if (std::abs(bulge) < 1e-12 || chord < 1e-12) {
        path.lineTo(b);
        return;
    }
    const QPointF mid = (a + b) / 2;
    const QPointF leftNormal = QPointF(-(b.y() - a.y()), b.x() - a.x()) / chord;
    // From (0,0) to (2,0) with bulge 0.5, the centre is (1, 0.75), the radius 1.25 and the sweep
    // about 106°, so the arc dips to y = -0.5, on the right of the direction of travel. A bulge of
    // 1 puts the centre on the chord and gives a half circle; a negative bulge mirrors all this.
    const QPointF centre = mid + leftNormal * (chord / 2) * (1 - bulge * bulge) / (2 * bulge);
    const double radius = QLineF(centre, a).length();
    const double t0 = std::atan2(a.y() - centre.y(), a.x() - centre.x());
    appendArc(path, centre, radius, radius, 0, t0, 4 * std::atan(bulge));
}

struct Vertex
{
    QPointF point;
    // Bends the segment that leaves this vertex, not the one that reaches it.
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
    // The search stops at n - 1, so the end of the curve, where u equals knots[n], is still
    // evaluated in the last span. The caller must have checked that degree < n and that there are
    // n + degree + 1 knots, or the indices below run past the arrays.
    while (span < n - 1 && u >= knots.at(span + 1))
        ++span;
    QVector<double> x(degree + 1), y(degree + 1), w(degree + 1);
    for (int j = 0; j <= degree; ++j) {
        const ControlPoint &cp = cps.at(span - degree + j);
        // Points are carried multiplied by their weight and divided at the end, so the rounds
        // below treat a rational curve like an ordinary one.
        w[j] = cp.weight;
        x[j] = cp.point.x() * cp.weight;
        y[j] = cp.point.y() * cp.weight;
    }
    for (int r = 1; r <= degree; ++r) {
        // j runs downwards so that x[j - 1] still holds the value of the previous round when it is
        // read.
        for (int j = degree; j >= r; --j) {
            const int i = span - degree + j;
            const double denominator = knots.at(i + degree - r + 1) - knots.at(i);
            // Repeated knots leave an empty interval; alpha 0 then takes the earlier point instead
            // of dividing by zero.
            const double alpha = denominator == 0 ? 0 : (u - knots.at(i)) / denominator;
            x[j] = (1 - alpha) * x[j - 1] + alpha * x[j];
            y[j] = (1 - alpha) * y[j - 1] + alpha * y[j];
            w[j] = (1 - alpha) * w[j - 1] + alpha * w[j];
        }
    }
    // A weight sum of zero has no quotient, so the last control point of the span stands in.
    return w[degree] == 0 ? cps.at(span).point
                          : QPointF(x[degree] / w[degree], y[degree] / w[degree]);
}

// Through the fit points as a Catmull-Rom curve, each span one cubic.
QPainterPath throughPoints(const QVector<QPointF> &points, bool closed)
{
    QPainterPath path(points.first());
    const int n = points.size();
    // A closed curve has one span more, from the last point back to the first. at() wraps the
    // index when closed, -1 giving the last point; when open it repeats the end points, so two
    // points give a straight line.
    const int spans = closed ? n : n - 1;
    auto at = [&](int i) {
        if (closed)
            return points.at((i % n + n) % n);
        return points.at(qBound(0, i, n - 1));
    };
    for (int i = 0; i < spans; ++i) {
        const QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // The Catmull-Rom tangent at a point is half the difference of its neighbours, and a
        // cubic's handle is a third of the tangent, hence the sixth.
        path.cubicTo(p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
    }
    return path;
}

// In map coordinates (Y down), a positive shoelace sum turns clockwise on the screen.
bool turnsClockwise(const QPainterPath &path)
{
    // Flattened first, so that curves weigh in with their real course. The square (0,0), (1,0),
    // (1,1), (0,1) runs right, then down, and sums to 2. A figure without area sums to 0 and
    // counts as clockwise.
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
// the first insert that names it. What cannot be placed is left out and named; a drawing past
// one of the limits ends the reading at once.
class DxfCollector : public DL_CreationAdapter
{
public:
    // Serves the wording of the messages; the geometry itself is in the path.
    enum class Kind { Line, Arc, Circle, Ellipse, Polyline, Spline };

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
        Kind kind = Kind::Line;
        std::shared_ptr<Insert> insert; // set for an insert, in place of the outline
    };
    struct Block
    {
        QPointF base;
        QVector<Item> items;
    };

    DxfCollector(DxfStream *stream, DxfReadControl *control) : m_stream(stream), m_control(control)
    { }

    void addLine(const DL_LineData &d) override
    {
        // An open polyline or spline ends when the next entity arrives, so each handler of a new
        // entity flushes before it counts or stores anything of its own. Otherwise the items would
        // not keep the drawing order.
        flush();
        if (!counted(Kind::Line))
            return;
        const QPointF a(d.x1, d.y1), b(d.x2, d.y2);
        if (!inRange(a) || !inRange(b))
            return outOfRange(Kind::Line);
        QPainterPath path(a);
        path.lineTo(b);
        add(path, false, Kind::Line);
    }

    void addArc(const DL_ArcData &d) override
    {
        flush();
        if (!counted(Kind::Arc))
            return;
        if (!inRange(QPointF(d.cx, d.cy)) || !inRange(d.radius))
            return outOfRange(Kind::Arc);
        if (!angleInRange(d.angle1) || !angleInRange(d.angle2))
            return badAngle(Kind::Arc);
        // The arc runs counter-clockwise from angle1 to angle2: 350° to 10° gives -340, then 20.
        // Equal angles give a full turn, which is still filed as an open outline.
        double sweep = std::fmod(d.angle2 - d.angle1, 360.0);
        if (sweep <= 0)
            sweep += 360;
        QPainterPath path;
        appendArc(path, QPointF(d.cx, d.cy), d.radius, d.radius, 0,
                  std::fmod(d.angle1, 360.0) * PI / 180, sweep * PI / 180);
        add(path, false, Kind::Arc);
    }

    void addCircle(const DL_CircleData &d) override
    {
        flush();
        if (!counted(Kind::Circle))
            return;
        if (!inRange(QPointF(d.cx, d.cy)) || !inRange(d.radius))
            return outOfRange(Kind::Circle);
        QPainterPath path;
        // Starts at the rightmost point and runs counter-clockwise in four curves.
        appendArc(path, QPointF(d.cx, d.cy), d.radius, d.radius, 0, 0, 2 * PI);
        path.closeSubpath();
        add(path, true, Kind::Circle);
    }

    void addEllipse(const DL_EllipseData &d) override
    {
        flush();
        if (!counted(Kind::Ellipse))
            return;
        // (mx, my) is the end of the major axis measured from the centre; its length is one radius
        // and its direction the rotation.
        const double major = std::hypot(d.mx, d.my);
        if (!inRange(QPointF(d.cx, d.cy)) || !inRange(major) || !inRange(major * d.ratio))
            return outOfRange(Kind::Ellipse);
        // Ellipse parameters arrive in radians, so the limit is converted rather than the values.
        constexpr double maxAngle = DxfLimits::MAX_ANGLE_DEGREES * PI / 180;
        if (!std::isfinite(d.angle1) || !std::isfinite(d.angle2) || std::abs(d.angle1) > maxAngle
            || std::abs(d.angle2) > maxAngle)
            return badAngle(Kind::Ellipse);
        const double rotation = std::atan2(d.my, d.mx);
        double sweep = std::fmod(d.angle2 - d.angle1, 2 * PI);
        // 0 to 2π leaves a remainder of 0 and is raised to a full turn; the small tolerance
        // catches remainders that rounding left just above 0. Only a full turn is closed.
        if (sweep <= 1e-9)
            sweep += 2 * PI;
        const bool full = std::abs(sweep - 2 * PI) < 1e-6;
        QPainterPath path;
        appendArc(path, QPointF(d.cx, d.cy), major, major * std::abs(d.ratio), rotation,
                  std::fmod(d.angle1, 2 * PI), sweep);
        if (full)
            path.closeSubpath();
        add(path, full, Kind::Ellipse);
    }

    void addPolyline(const DL_PolylineData &d) override
    {
        flush();
        m_inPolyline = true;
        m_vertices.clear();
        // Meshes and polyface meshes are surfaces, not outlines.
        m_skipVertices = (d.flags & (16 | 64)) != 0;
        m_polylineClosed = (d.flags & 1) != 0;
        // Read now, because the stream answers for the latest entity and the vertices that follow
        // are asked about one by one. The flag gathers a bad number from any of them, and the
        // polyline is then skipped once, at the flush; counted() is therefore told not to check.
        m_polylineBad = m_stream->lastEntityHadBadNumber();
        if (!m_skipVertices && !counted(Kind::Polyline, false))
            m_inPolyline = false;
    }

    void addVertex(const DL_VertexData &d) override
    {
        if (!m_inPolyline || m_skipVertices)
            return;
        m_polylineBad = m_polylineBad || m_stream->lastEntityHadBadNumber();
        // Each vertex counts when it is held, and its path elements count again in add(): a closed
        // straight triangle takes 3 + 4 = 7 of the allowance.
        if (!countElements(1))
            return;
        m_vertices.append({QPointF(d.x, d.y), d.bulge});
    }

    void addSpline(const DL_SplineData &d) override
    {
        flush();
        if (!counted(Kind::Spline, false))
            return;
        // Compared as unsigned before the cast below, so a huge degree cannot turn into a negative
        // int and slip through.
        if (d.degree > unsigned(DxfLimits::MAX_SPLINE_DEGREE)) {
            refuse(DxfDrawing::tr("a spline has degree %1, more than %2")
                           .arg(number(d.degree), number(DxfLimits::MAX_SPLINE_DEGREE)));
            return;
        }
        m_inSpline = true;
        m_splineBad = m_stream->lastEntityHadBadNumber();
        m_splineDegree = int(d.degree);
        m_splineClosed = (d.flags & 1) != 0;
        m_knots.clear();
        m_controlPoints.clear();
        m_fitPoints.clear();
    }

    void addKnot(const DL_KnotData &d) override
    {
        // A spline has degree + 1 more knots than control points, so knots get that much more
        // room.
        if (m_inSpline && splinePointFits(m_knots.size(), 1 + DxfLimits::MAX_SPLINE_DEGREE))
            m_knots.append(d.k);
    }

    void addControlPoint(const DL_ControlPointData &d) override
    {
        // A weight that is zero, negative or NaN becomes 1, the weight of an ordinary point.
        if (m_inSpline && splinePointFits(m_controlPoints.size()))
            m_controlPoints.append({QPointF(d.x, d.y), d.w > 0 ? d.w : 1.0});
    }

    void addFitPoint(const DL_FitPointData &d) override
    {
        if (m_inSpline && splinePointFits(m_fitPoints.size()))
            m_fitPoints.append(QPointF(d.x, d.y));
    }

    void addInsert(const DL_InsertData &d) override
    {
        flush();
        if (stopped())
            return;
        // Inserts share the entity limit with the drawn kinds but have no Kind, so they are
        // counted here rather than in counted().
        if (++m_entityCount > DxfLimits::MAX_ENTITIES)
            return tooManyEntities();
        const QString block = QString::fromStdString(d.name);
        if (m_stream->lastEntityHadBadNumber())
            return skip(DxfDrawing::tr("insert of block \"%1\" with a value that is not a number")
                                .arg(block));
        if (!inRange(QPointF(d.ipx, d.ipy)) || !inRange(QPointF(d.sx, d.sy))
            || !inRange(QPointF(d.colSp, d.rowSp)))
            return skip(DxfDrawing::tr("insert of block \"%1\" with coordinates beyond ±%2")
                                .arg(block, number(DxfLimits::MAX_COORDINATE)));
        if (!angleInRange(d.angle))
            return skip(DxfDrawing::tr("insert of block \"%1\" with an angle beyond ±%2°")
                                .arg(block, number(DxfLimits::MAX_ANGLE_DEGREES)));
        auto insert = std::make_shared<Insert>();
        insert->block = block;
        insert->at = QPointF(d.ipx, d.ipy);
        // A factor of zero would flatten the block, so it is read as 1, just as column and row
        // counts below 1 become 1.
        insert->scaleX = d.sx == 0 ? 1 : d.sx;
        insert->scaleY = d.sy == 0 ? 1 : d.sy;
        insert->angle = std::fmod(d.angle, 360.0);
        insert->columns = std::max(1, d.cols);
        insert->rows = std::max(1, d.rows);
        insert->columnSpacing = d.colSp;
        insert->rowSpacing = d.rowSp;
        // The product is taken as a double, since two large ints can overflow: 100000 columns by
        // 100000 rows make 10000000000 copies.
        const double copies = double(insert->columns) * insert->rows;
        if (copies > DxfLimits::MAX_ARRAY_COPIES) {
            refuse(DxfDrawing::tr("an insert of block \"%1\" repeats it %2 times, more than %3")
                           .arg(block, number(copies), number(DxfLimits::MAX_ARRAY_COPIES)));
            return;
        }
        // Line is a filler here: statsOf() and expand() look at the insert first and use the kind
        // only for outlines.
        target().append({DxfOutline(), Kind::Line, insert});
    }

    void addBlock(const DL_BlockData &d) override
    {
        // The flush has to come before the current block changes, or a polyline still open would
        // be filed under the new block.
        flush();
        m_currentBlock = QString::fromStdString(d.name);
        m_blocks[m_currentBlock].base = QPointF(d.bpx, d.bpy);
        m_inBlock = true;
    }

    void endBlock() override
    {
        // Flushed while m_inBlock is still set, so the block's last polyline stays in the block.
        flush();
        m_inBlock = false;
    }

    void endSequence() override { flush(); }

    void setVariableInt(const std::string &key, int value, int) override
    {
        if (key == "$INSUNITS")
            m_insUnits = value;
    }

    // Ends an open polyline or spline: its vertices or points arrive after the entity itself.
    void flush()
    {
        // The flag is cleared as the outline is built, so a second call finds nothing to do and
        // extra calls do no harm.
        if (m_inPolyline) {
            m_inPolyline = false;
            addPolylineOutline();
        }
        if (m_inSpline) {
            m_inSpline = false;
            addSplineOutline();
        }
    }

    // The items of the main drawing with every insert replaced by its block's outlines, or
    // nothing when the expansion would pass a limit or is cancelled.
    QVector<DxfOutline> expanded()
    {
        // Measuring comes before copying: it keeps an oversized expansion from being built, and it
        // fills m_recursive, without which expand() would not end on a block that inserts itself.
        const Stats total = statsOf(m_entities);
        if (total.depth > DxfLimits::MAX_BLOCK_DEPTH) {
            refuse(DxfDrawing::tr("its blocks nest more than %1 deep")
                           .arg(number(DxfLimits::MAX_BLOCK_DEPTH)));
            return {};
        }
        if (total.outlines > DxfLimits::MAX_OUTLINES) {
            refuse(DxfDrawing::tr("its inserts expand to %1 outlines, more than %2")
                           .arg(number(total.outlines), number(DxfLimits::MAX_OUTLINES)));
            return {};
        }
        if (total.elements > DxfLimits::MAX_EXPANDED_ELEMENTS) {
            refuse(DxfDrawing::tr("its inserts expand to %1 path points, more than %2")
                           .arg(number(total.elements), number(DxfLimits::MAX_EXPANDED_ELEMENTS)));
            return {};
        }
        m_expectedOutlines = std::max(1.0, total.outlines);
        QVector<DxfOutline> outlines;
        outlines.reserve(int(total.outlines));
        expand(m_entities, QTransform(), outlines);
        if (m_cancelled)
            return {};
        return outlines;
    }

    bool stopped() const { return !m_limit.isEmpty(); }
    bool cancelled() const { return m_cancelled; }
    QString limit() const { return m_limit; }
    int insUnits() const { return m_insUnits; }

    QStringList skipped() const
    {
        QStringList list;
        for (const QString &phrase : m_skipOrder) {
            const int count = m_skipCounts.value(phrase);
            // Both values go into one arg() call: chained calls would replace a %2 that occurs in
            // a block's name.
            list << (count > 1 ? DxfDrawing::tr("%1 (%2)").arg(phrase, number(count)) : phrase);
        }
        return list;
    }

private:
    // What a list of items expands to. The counts are doubles because arrays multiply through
    // nested blocks: three levels of 100 by 100 copies already make 10^12 outlines, past an int.
    struct Stats
    {
        double outlines = 0;
        double elements = 0;
        int depth = 0;
    };

    static QString noun(Kind kind)
    {
        switch (kind) {
        case Kind::Line:
            return DxfDrawing::tr("line");
        case Kind::Arc:
            return DxfDrawing::tr("arc");
        case Kind::Circle:
            return DxfDrawing::tr("circle");
        case Kind::Ellipse:
            return DxfDrawing::tr("ellipse");
        case Kind::Polyline:
            return DxfDrawing::tr("polyline");
        case Kind::Spline:
            return DxfDrawing::tr("spline");
        }
        return QString();
    }

    static QString zeroSizePhrase(Kind kind)
    {
        switch (kind) {
        case Kind::Line:
            return DxfDrawing::tr("line of zero length");
        case Kind::Arc:
            return DxfDrawing::tr("arc of zero radius");
        case Kind::Circle:
            return DxfDrawing::tr("circle of zero radius");
        case Kind::Ellipse:
            return DxfDrawing::tr("ellipse of zero size");
        case Kind::Polyline:
            return DxfDrawing::tr("polyline of zero length");
        case Kind::Spline:
            return DxfDrawing::tr("spline of zero length");
        }
        return QString();
    }

    QVector<Item> &target() { return m_inBlock ? m_blocks[m_currentBlock].items : m_entities; }

    void skip(const QString &phrase)
    {
        // The hash has no order of its own, so the list keeps the phrases in the order first met,
        // each once.
        if (!m_skipCounts.contains(phrase))
            m_skipOrder << phrase;
        ++m_skipCounts[phrase];
    }

    // The same reason once, however many copies of a block would meet it.
    void skipOnce(const QString &phrase)
    {
        if (!m_skipCounts.contains(phrase))
            skip(phrase);
    }

    void outOfRange(Kind kind)
    {
        skip(DxfDrawing::tr("%1 with coordinates beyond ±%2")
                     .arg(noun(kind), number(DxfLimits::MAX_COORDINATE)));
    }

    void badAngle(Kind kind)
    {
        skip(DxfDrawing::tr("%1 with an angle beyond ±%2°")
                     .arg(noun(kind), number(DxfLimits::MAX_ANGLE_DEGREES)));
    }

    void refuse(const QString &limit)
    {
        // The first reason wins; entities that still arrive after the stop do not replace it.
        // errorText() sets the phrase after a colon and adds the full stop, so it has to be a
        // clause without one.
        if (m_limit.isEmpty())
            m_limit = limit;
        m_stream->stop(DxfStream::LIMIT_REACHED);
    }

    void tooManyEntities()
    {
        refuse(DxfDrawing::tr("it holds more than %1 lines, arcs, circles, ellipses, polylines, "
                              "splines and inserts")
                       .arg(number(DxfLimits::MAX_ENTITIES)));
    }

    // Counts the entity against the limit and, when checkNumbers is set, skips it when one of
    // its values was no number (the reader would have read it as 0). False when the entity
    // is not to be kept.
    bool counted(Kind kind, bool checkNumbers = true)
    {
        if (stopped())
            return false;
        if (++m_entityCount > DxfLimits::MAX_ENTITIES) {
            tooManyEntities();
            return false;
        }
        if (checkNumbers && m_stream->lastEntityHadBadNumber()) {
            skip(DxfDrawing::tr("%1 with a value that is not a number").arg(noun(kind)));
            return false;
        }
        return true;
    }

    bool countElements(int elements)
    {
        if (stopped())
            return false;
        m_elementCount += elements;
        if (m_elementCount > DxfLimits::MAX_ELEMENTS) {
            refuse(DxfDrawing::tr("it holds more than %1 path points")
                           .arg(number(DxfLimits::MAX_ELEMENTS)));
            return false;
        }
        return true;
    }

    bool splinePointFits(int held, int extra = 0)
    {
        if (held < DxfLimits::MAX_SPLINE_POINTS + extra)
            return countElements(1);
        refuse(DxfDrawing::tr("a spline has more than %1 points")
                       .arg(number(DxfLimits::MAX_SPLINE_POINTS)));
        // Closing the spline here makes the flush leave out the part read so far.
        m_inSpline = false;
        return false;
    }

    // A figure of no extent places no pixel where the user could see why; it is named instead.
    void add(const QPainterPath &path, bool closed, Kind kind)
    {
        // The control points enclose the curve, so this box is at least as large as the outline's.
        // A strongly bulged segment can leave the range although its vertices lie inside it.
        const QRectF bounds = path.controlPointRect();
        if (!inRange(bounds.topLeft()) || !inRange(bounds.bottomRight()))
            return outOfRange(kind);
        // Both sides must be zero: a horizontal or vertical line has only one of them zero and
        // stays.
        if (bounds.width() == 0 && bounds.height() == 0)
            return skip(zeroSizePhrase(kind));
        if (!countElements(path.elementCount()))
            return;
        target().append({DxfOutline {path, closed}, kind, {}});
    }

    void addPolylineOutline()
    {
        if (m_skipVertices || stopped())
            return;
        if (m_polylineBad)
            return skip(DxfDrawing::tr("%1 with a value that is not a number")
                                .arg(noun(Kind::Polyline)));
        for (const Vertex &v : qAsConst(m_vertices)) {
            if (!inRange(v.point) || !std::isfinite(v.bulge) || std::abs(v.bulge) > 1e6)
                return outOfRange(Kind::Polyline);
        }
        if (m_vertices.size() < 2)
            return skip(zeroSizePhrase(Kind::Polyline));
        QPainterPath path(m_vertices.first().point);
        const int n = m_vertices.size();
        for (int i = 1; i < n; ++i)
            appendBulgeSegment(path, m_vertices.at(i - 1).point, m_vertices.at(i).point,
                               m_vertices.at(i - 1).bulge);
        if (m_polylineClosed) {
            // The closing segment takes the last vertex's bulge, which an open polyline ignores.
            appendBulgeSegment(path, m_vertices.last().point, m_vertices.first().point,
                               m_vertices.last().bulge);
            path.closeSubpath();
        }
        add(path, m_polylineClosed, Kind::Polyline);
    }

    void addSplineOutline()
    {
        if (stopped())
            return;
        if (m_splineBad)
            return skip(
                    DxfDrawing::tr("%1 with a value that is not a number").arg(noun(Kind::Spline)));
        for (const QPointF &p : qAsConst(m_fitPoints)) {
            if (!inRange(p))
                return outOfRange(Kind::Spline);
        }
        for (const ControlPoint &cp : qAsConst(m_controlPoints)) {
            if (!inRange(cp.point) || !inRange(cp.weight))
                return outOfRange(Kind::Spline);
        }
        // Fit points win over control points when both are given, and then degree, knots and
        // weights play no part.
        if (m_fitPoints.size() >= 2) {
            QPainterPath path = throughPoints(m_fitPoints, m_splineClosed);
            if (m_splineClosed)
                path.closeSubpath();
            return add(path, m_splineClosed, Kind::Spline);
        }
        const int n = m_controlPoints.size();
        if (n < 2)
            return skip(zeroSizePhrase(Kind::Spline));
        const int degree = m_splineDegree;
        QPainterPath path(m_controlPoints.first().point);
        // Only this number of knots matches the points and the degree; the curve is defined
        // between knots[degree] and knots[n].
        if (degree >= 1 && degree < n && m_knots.size() == n + degree + 1) {
            const double u0 = m_knots.at(degree), u1 = m_knots.at(n);
            // Sixteen steps per span: a cubic with 10 control points has 7 spans and gets 112
            // steps. The cap takes effect above 1250 spans.
            const int samples = std::min(16 * (n - degree), MAX_SPLINE_SAMPLES);
            const QPointF start = deBoor(m_controlPoints, m_knots, degree, u0);
            if (!inRange(start))
                return outOfRange(Kind::Spline);
            path = QPainterPath(start);
            for (int i = 1; i <= samples; ++i) {
                const QPointF p
                        = deBoor(m_controlPoints, m_knots, degree, u0 + (u1 - u0) * i / samples);
                // Knots out of order can throw a point far off.
                if (!inRange(p))
                    return outOfRange(Kind::Spline);
                path.lineTo(p);
            }
        } else {
            // Without a usable knot vector, the control polygon is the nearest honest outline.
            for (int i = 1; i < n; ++i)
                path.lineTo(m_controlPoints.at(i).point);
        }
        if (m_splineClosed)
            path.closeSubpath();
        add(path, m_splineClosed, Kind::Spline);
    }

    // What the items expand to; a block that inserts itself, directly or through others,
    // expands to nothing and is named.
    Stats statsOf(const QVector<Item> &items)
    {
        Stats stats;
        for (const Item &item : items) {
            if (!item.insert) {
                stats.outlines += 1;
                stats.elements += item.outline.path.elementCount();
                continue;
            }
            const Insert &ins = *item.insert;
            const Stats block = blockStats(ins.block);
            const double copies = double(ins.columns) * ins.rows;
            stats.outlines += copies * block.outlines;
            stats.elements += copies * block.elements;
            // An insert adds one level: a main drawing that inserts a block of plain lines has
            // depth 1.
            stats.depth = std::max(stats.depth, block.depth + 1);
        }
        return stats;
    }

    Stats blockStats(const QString &name)
    {
        // Known sizes are reused, so a block inserted in many places is measured once.
        if (const auto known = m_stats.constFind(name); known != m_stats.constEnd())
            return *known;
        const auto block = m_blocks.constFind(name);
        if (block == m_blocks.constEnd() || m_recursive.contains(name))
            return {};
        const int onStack = m_expanding.indexOf(name);
        // A name already on the stack closes a loop: with A inserting B and B inserting A, the
        // stack from A upwards is marked, and neither block counts anything or enters m_stats. A
        // block outside the loop that inserts A keeps its own outlines.
        if (onStack >= 0) {
            for (int i = onStack; i < m_expanding.size(); ++i)
                m_recursive.insert(m_expanding.at(i));
            return {};
        }
        m_expanding.append(name);
        const Stats stats = statsOf(block->items);
        m_expanding.removeLast();
        if (m_recursive.contains(name))
            return {};
        m_stats.insert(name, stats);
        return stats;
    }

    void expand(const QVector<Item> &items, const QTransform &transform, QVector<DxfOutline> &out)
    {
        for (const Item &item : items) {
            if (m_cancelled)
                return;
            if (!item.insert) {
                DxfOutline outline {transform.map(item.outline.path), item.outline.closed};
                // Tested again after the transform, since the scales and offsets of nested inserts
                // can carry an outline that was in range far outside.
                const QRectF bounds = outline.path.controlPointRect();
                if (!inRange(bounds.topLeft()) || !inRange(bounds.bottomRight())) {
                    skipOnce(DxfDrawing::tr("%1 with coordinates beyond ±%2")
                                     .arg(noun(item.kind), number(DxfLimits::MAX_COORDINATE)));
                    continue;
                }
                out.append(outline);
                // Every 1024 outlines the cancel request is looked at and progress is reported in
                // the last tenth of the scale: 2048 of 4096 outlines give 950.
                if (m_control && out.size() % 1024 == 0) {
                    m_cancelled = m_control->cancel.load(std::memory_order_relaxed);
                    m_control->permille.store(900 + int(100 * out.size() / m_expectedOutlines),
                                              std::memory_order_relaxed);
                }
                continue;
            }
            const Insert &ins = *item.insert;
            const auto block = m_blocks.constFind(ins.block);
            if (block == m_blocks.constEnd()) {
                skipOnce(DxfDrawing::tr("insert of the undefined block \"%1\"").arg(ins.block));
                continue;
            }
            if (m_recursive.contains(ins.block)) {
                skipOnce(DxfDrawing::tr("block \"%1\", which inserts itself").arg(ins.block));
                continue;
            }
            for (int row = 0; row < ins.rows; ++row) {
                for (int column = 0; column < ins.columns; ++column) {
                    // Block coordinates: moved to the base point, scaled, shifted to the array
                    // cell, turned and carried to the insertion point.
                    QTransform local;
                    // QTransform applies the last call first, so the calls read from bottom to
                    // top. With base (1,1), scale 2, angle 90° and insertion at (10,0), the block
                    // point (2,1) becomes (1,0), (2,0), (0,2) and then (10,2). The spacing is
                    // added after the scale, so it is not scaled itself.
                    local.translate(ins.at.x(), ins.at.y());
                    local.rotate(ins.angle);
                    local.translate(column * ins.columnSpacing, row * ins.rowSpacing);
                    local.scale(ins.scaleX, ins.scaleY);
                    local.translate(-block->base.x(), -block->base.y());
                    // local stands on the left, so a point goes through this insert first and
                    // through the surrounding ones after.
                    expand(block->items, local * transform, out);
                }
            }
        }
    }

    DxfStream *m_stream;
    DxfReadControl *m_control;
    QString m_limit;
    QStringList m_skipOrder;
    QHash<QString, int> m_skipCounts;
    int m_entityCount = 0;
    // Points held for polylines and splines plus the elements of stored paths; a block's paths
    // count once, however often it is inserted.
    qint64 m_elementCount = 0;
    bool m_cancelled = false;
    double m_expectedOutlines = 1;

    QVector<Item> m_entities;
    QHash<QString, Block> m_blocks;
    QString m_currentBlock;
    bool m_inBlock = false;
    int m_insUnits = 0;
    QHash<QString, Stats> m_stats;
    // Names of the blocks now being measured, outermost first.
    QStringList m_expanding;
    // Blocks found to insert themselves; written while measuring, read by expand().
    QSet<QString> m_recursive;

    bool m_inPolyline = false;
    bool m_skipVertices = false;
    bool m_polylineClosed = false;
    bool m_polylineBad = false;
    QVector<Vertex> m_vertices;

    bool m_inSpline = false;
    bool m_splineClosed = false;
    bool m_splineBad = false;
    int m_splineDegree = 3;
    QVector<double> m_knots;
    QVector<ControlPoint> m_controlPoints;
    QVector<QPointF> m_fitPoints;
};

DxfDrawing DxfDrawing::read(const QString &path, DxfReadControl *control)
{
    DxfDrawing drawing;
    drawing.m_path = path;
    const QFileInfo info(path);
    if (!info.isFile()) {
        drawing.m_error = CANNOT_READ;
        return drawing;
    }
    if (info.size() > DxfLimits::MAX_FILE_BYTES) {
        drawing.m_error = TOO_LARGE;
        // Rounded up, so a file just over the limit does not show the limit's own number.
        drawing.m_limit = tr("the file is %1 MB, more than the %2 MB this editor reads")
                                  .arg(number(std::ceil(info.size() / 1048576.0)),
                                       number(DxfLimits::MAX_FILE_BYTES / 1048576));
        return drawing;
    }
    DxfStream stream(path, control);
    if (!stream.isOpen()) {
        drawing.m_error = CANNOT_READ;
        return drawing;
    }
    std::istream input(&stream);
    DxfCollector collector(&stream, control);
    DL_Dxf reader;
    // The reader may report success for a damaged file, so the end marker is checked and
    // what arrived is counted as well.
    const bool read = reader.in(input, &collector);
    // A polyline or spline at the very end has no entity after it to end it.
    collector.flush();
    // The stop reason is looked at first, since an input cut short by a stop can also lack its end
    // marker and would then pass for a damaged file.
    switch (stream.stopReason()) {
    case DxfStream::CANCELLED:
        drawing.m_error = CANCELLED;
        return drawing;
    case DxfStream::COUNT_TOO_LARGE:
        drawing.m_error = TOO_LARGE;
        drawing.m_limit = tr("one of its entities declares more than %1 points")
                                  .arg(number(DxfStream::MAX_DECLARED_COUNT));
        return drawing;
    case DxfStream::LIMIT_REACHED:
        drawing.m_error = TOO_LARGE;
        drawing.m_limit = collector.limit();
        return drawing;
    case DxfStream::NOT_STOPPED:
        break;
    }
    if (!read || !stream.reachedEnd()) {
        drawing.m_error = CANNOT_READ;
        return drawing;
    }
    const QVector<DxfOutline> outlines = collector.expanded();
    // expanded() returns an empty list for a cancel and for a limit as well, so both are tested
    // before an empty list is taken to mean that nothing was found.
    if (collector.cancelled()) {
        drawing.m_error = CANCELLED;
        return drawing;
    }
    if (collector.stopped()) {
        drawing.m_error = TOO_LARGE;
        drawing.m_limit = collector.limit();
        return drawing;
    }
    // Taken after the expansion, which adds undefined and self-inserting blocks to the list.
    drawing.m_skipped = collector.skipped();
    if (outlines.isEmpty()) {
        drawing.m_error = drawing.m_skipped.isEmpty() ? NO_OUTLINE : NOTHING_PLACEABLE;
        return drawing;
    }
    drawing.m_outlines = outlines;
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
    if (control)
        control->permille.store(1000, std::memory_order_relaxed);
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
    case TOO_LARGE:
        return tr("The drawing %1 is not placed: %2. A drawing for pixels stays far below "
                  "that; leave out what the pixels do not need, or split the drawing.")
                .arg(name, m_limit);
    case NOTHING_PLACEABLE:
        return tr("The drawing %1 places nothing. Left out: %2.").arg(name, skippedText());
    case CANCELLED:
        return tr("Reading the drawing %1 was cancelled.").arg(name);
    case NO_ERROR:
        break;
    }
    return QString();
}

QString DxfDrawing::skippedText() const
{
    return m_skipped.join(tr(", "));
}

double DxfDrawing::millimetresPerUnit() const
{
    // The codes of $INSUNITS. Zero, which stays when the file sets no unit, and codes not listed
    // return 0, which mapUnitsPerDrawingUnit() takes as no known unit.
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
        // A drawing in inches with a pitch of 25.4 mm puts one unit on one cell. A pitch of zero
        // or below falls back to the default.
        const double pitch = scale.pixelPitchMm > 0 ? scale.pixelPitchMm : defaults.pixelPitchMm;
        return mm / pitch * cell;
    }
    // Without a known unit the scale says how many drawing units fill a cell: 10 makes each unit a
    // tenth of a cell.
    const double units = scale.unitsPerCell > 0 ? scale.unitsPerCell : defaults.unitsPerCell;
    return cell / units;
}

// With extents of x 10 to 30 and y 5 to 15 and s = 2, a topLeft of (100, 100) receives the
// drawing's (10, 15), and (30, 5) lands on (140, 120).
QVector<DxfOutline> DxfDrawing::placedAt(const QPointF &topLeft, const DxfScale &scale) const
{
    const double s = mapUnitsPerDrawingUnit(scale);
    // Drawing Y points up: the top of the extents is their largest Y.
    const QTransform placement(s, 0, 0, -s, topLeft.x() - s * m_extents.left(),
                               topLeft.y() + s * m_extents.bottom());
    QVector<DxfOutline> placed;
    placed.reserve(m_outlines.size());
    // Circles and full ellipses are stored counter-clockwise and look the same way round on the
    // map, so they are reversed here unless an insert mirrored them.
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
