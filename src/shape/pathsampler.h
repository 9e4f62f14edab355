#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QVector>

#include <optional>

// The same points as QPainterPath::pointAtPercent, for a walk that samples an outline at
// fractions that only grow or only shrink. pointAtPercent measures the whole path again for
// every sample; this measures it once and keeps its place, so a walk costs time linear in the
// number of samples rather than in samples times segments.
class PathSampler
{
public:
    explicit PathSampler(const QPainterPath *path);

    QPointF pointAtPercent(double t);
    // False when the path is handed to pointAtPercent itself for every sample.
    bool isExact() const { return m_exact; }

private:
    struct Segment
    {
        double x[4];
        double y[4];
        double length;
        double startLength; // length of the path before the segment
        double endLength; // length of the path up to the segment's end
        bool last; // ends with the path's last element
    };

    // The segment ending at the path's element; a curve takes that element and the next two,
    // and is none where the path would not measure it as one curve.
    static Segment lineTo(const QPainterPath &path, int element);
    static std::optional<Segment> curveTo(const QPainterPath &path, int element);
    // Appends the segment after those before it on the path; last: it ends the path.
    void append(Segment segment, bool last);
    bool selects(int segment, double t) const;

    const QPainterPath *m_path;
    QVector<Segment> m_segments;
    double m_totalLength = 0;
    int m_cursor = 0;
    // Paths this cannot mirror exactly are left to pointAtPercent itself.
    bool m_exact = true;
};
