#include "shape/pathsampler.h"

#include <QLineF>

// The segments are measured exactly as QPainterPath::length() measures them, in the same
// order, so the running lengths and the choice of segment match pointAtPercent bit for bit.
// A line is walked as the cubic with its control points at the thirds, as pointAtPercent does.
PathSampler::PathSampler(const QPainterPath *path) : m_path(path)
{
    const int count = path->elementCount();
    if (count < 2) {
        m_exact = false;
        return;
    }
    m_totalLength = path->length();
    const int lastElement = count - 1;
    for (int i = 0; i <= lastElement; ++i) {
        const QPainterPath::Element &e = path->elementAt(i);
        if (e.type == QPainterPath::LineToElement) {
            append(lineTo(*path, i), i == lastElement);
        } else if (e.type == QPainterPath::CurveToElement) {
            const std::optional<Segment> curve
                    = i + 2 <= lastElement ? curveTo(*path, i) : std::nullopt;
            if (!curve) {
                m_exact = false;
                return;
            }
            append(*curve, i + 2 == lastElement);
            i += 2;
        } else if (e.type != QPainterPath::MoveToElement) {
            m_exact = false;
            return;
        }
    }
    // A path ending in a move has no segment that takes the fractions past its last one.
    if (m_segments.isEmpty() || !m_segments.constLast().last)
        m_exact = false;
}

// The line as a cubic, its control points a third and two thirds along it.
PathSampler::Segment PathSampler::lineTo(const QPainterPath &path, int element)
{
    const QPointF a = path.elementAt(element - 1);
    const QPointF b = path.elementAt(element);
    const QPointF delta = b - a;
    const QPointF c1 = a + delta / 3;
    const QPointF c2 = a + 2 * delta / 3;
    return Segment {{a.x(), c1.x(), c2.x(), b.x()},
                    {a.y(), c1.y(), c2.y(), b.y()},
                    QLineF(a, b).length(),
                    0,
                    0,
                    false};
}

std::optional<PathSampler::Segment> PathSampler::curveTo(const QPainterPath &path, int element)
{
    const QPointF p0 = path.elementAt(element - 1);
    const QPointF p1 = path.elementAt(element);
    const QPointF p2 = path.elementAt(element + 1);
    const QPointF p3 = path.elementAt(element + 2);
    // The one public way to the curve length that length() uses.
    QPainterPath curve(p0);
    curve.cubicTo(p1, p2, p3);
    if (curve.elementCount() != 4)
        return std::nullopt;
    return Segment {{p0.x(), p1.x(), p2.x(), p3.x()},
                    {p0.y(), p1.y(), p2.y(), p3.y()},
                    curve.length(),
                    0,
                    0,
                    false};
}

void PathSampler::append(Segment segment, bool last)
{
    segment.startLength = m_segments.isEmpty() ? 0 : m_segments.constLast().endLength;
    segment.endLength = segment.startLength + segment.length;
    segment.last = last;
    m_segments.append(segment);
}

bool PathSampler::selects(int segment, double t) const
{
    const Segment &s = m_segments.at(segment);
    return s.last || s.endLength / m_totalLength >= t;
}

QPointF PathSampler::pointAtPercent(double t)
{
    if (!m_exact || t < 0 || t > 1)
        return m_path->pointAtPercent(t);

    // The first segment that selects t; selection is monotonic along the path.
    while (!selects(m_cursor, t))
        ++m_cursor;
    while (m_cursor > 0 && selects(m_cursor - 1, t))
        --m_cursor;

    const Segment &s = m_segments.at(m_cursor);
    const double realT = qBound(0.0, (m_totalLength * t - s.startLength) / s.length, 1.0);
    const double m = 1. - realT;
    double p[2];
    for (int axis = 0; axis < 2; ++axis) {
        const double *v = axis == 0 ? s.x : s.y;
        double a = v[0] * m + v[1] * realT;
        double b = v[1] * m + v[2] * realT;
        const double c = v[2] * m + v[3] * realT;
        a = a * m + b * realT;
        b = b * m + c * realT;
        p[axis] = a * m + b * realT;
    }
    return QPointF(p[0], p[1]);
}
