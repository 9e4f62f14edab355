#pragma once

#include "core/gridhelpers.h"

#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>

// An independent judge of a fill: the curve densely sampled along its length for the distance
// to it, and Qt's own containment asked a hair below the point, where no ray grazes the curve.
// A filled corner must lie inside or on the outline; a corner well inside must be filled.
class OutlineOracle
{
public:
    explicit OutlineOracle(const QPainterPath &outline, int samples = 20000) : m_outline(outline)
    {
        for (int i = 0; i <= samples; ++i)
            m_samples.append(outline.pointAtPercent(double(i) / samples));
    }

    double distanceToCurve(const QPointF &p) const
    {
        double nearest = 1e300;
        for (int i = 1; i < m_samples.size(); ++i)
            nearest = std::min(nearest, segmentDistance(p, m_samples.at(i - 1), m_samples.at(i)));
        return nearest;
    }

    bool clearlyInside(const QPointF &p) const
    {
        return m_outline.contains(p + QPointF(0, 1e-3)) && distanceToCurve(p) > 0.5;
    }
    bool insideOrOn(const QPointF &p) const
    {
        return m_outline.contains(p + QPointF(0, 1e-3)) || distanceToCurve(p) < 0.05;
    }

    // What is wrong with a fill given as its corners: corners outside the outline (with how
    // far outside) and corners well inside that are missing. Empty for a right fill.
    QStringList faults(const QVector<QPointF> &filled) const
    {
        QStringList out;
        QSet<QPair<double, double>> set;
        for (const QPointF &p : filled) {
            set.insert({p.x(), p.y()});
            if (!insideOrOn(p))
                out << QStringLiteral("(%1, %2) filled, %3 units outside")
                                .arg(p.x())
                                .arg(p.y())
                                .arg(distanceToCurve(p), 0, 'f', 1);
        }
        const QRectF box = m_outline.boundingRect();
        const QPointF from = snapDown(box.topLeft());
        for (double y = from.y(); y <= box.bottom(); y += GRID_PITCH)
            for (double x = from.x(); x <= box.right(); x += GRID_PITCH)
                if (!set.contains({x, y}) && clearlyInside({x, y}))
                    out << QStringLiteral("(%1, %2) inside, not filled").arg(x).arg(y);
        return out;
    }

private:
    static double segmentDistance(const QPointF &p, const QPointF &a, const QPointF &b)
    {
        const QPointF d = b - a;
        const double length2 = QPointF::dotProduct(d, d);
        const double t
                = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0) : 0.0;
        return QLineF(p, a + t * d).length();
    }

    QPainterPath m_outline;
    QVector<QPointF> m_samples;
};
