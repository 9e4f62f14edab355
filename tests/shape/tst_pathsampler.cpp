/*
 * Checks that PathSampler returns the same points as QPainterPath::pointAtPercent, which serves as
 * the reference. The data function supplies paths of different shape, from a plain rectangle to a
 * lone point, each with the value isExact() must report. The test then walks each path forwards,
 * backwards and in random jumps, with a new sampler for each walk so that nothing carries over
 * from the one before.
 */
#include "shape/painterpathmetatype.h"
#include "shape/pathsampler.h"

#include <QtTest>

#include <cmath>

class TestPathSampler : public QObject
{
    Q_OBJECT
private slots:
    void matchesPointAtPercent_data();
    void matchesPointAtPercent();
};

void TestPathSampler::matchesPointAtPercent_data()
{
    QTest::addColumn<QPainterPath>("path");
    QTest::addColumn<bool>("exact"); // measured once rather than handed on

    QPainterPath rect;
    rect.addRect(QRectF(40, 40, 80, 40));
    QTest::newRow("rectangle") << rect << true;
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(3, 7, 410, 170));
    QTest::newRow("ellipse") << ellipse << true;
    QPainterPath line;
    line.moveTo(80.6, 80);
    line.lineTo(120.4, 80);
    QTest::newRow("line") << line << true;
    QPainterPath spiral;
    spiral.moveTo(400, 400);
    for (int i = 1; i <= 300; ++i)
        spiral.lineTo(400 + std::cos(i * 0.05) * i * 2, 400 + std::sin(i * 0.05) * i * 2);
    QTest::newRow("stroke") << spiral << true;
    QPainterPath twoParts;
    twoParts.addRect(QRectF(0, 0, 120, 80));
    twoParts.addEllipse(QRectF(200, 0, 90, 60));
    twoParts.addRect(QRectF(400, 0, 40, 40));
    QTest::newRow("several subpaths") << twoParts << true;
    QPainterPath zeroSegment; // a repeated vertex after a curve
    zeroSegment.moveTo(0, 0);
    zeroSegment.cubicTo(50, 100, 100, -100, 150, 0);
    // This line is only 1e-7 long, so its share of the path's length is close to zero.
    zeroSegment.lineTo(150, 0.0000001);
    zeroSegment.lineTo(10, 10);
    QTest::newRow("tiny segment") << zeroSegment << true;
    QPainterPath endsInMove;
    endsInMove.moveTo(0, 0);
    endsInMove.lineTo(100, 0);
    endsInMove.moveTo(200, 200);
    QTest::newRow("ends in a move") << endsInMove << false;
    QPainterPath single;
    single.moveTo(5, 5);
    QTest::newRow("one point") << single << false;
}

// Bit for bit, along the fractions the draw tracks walk in both directions and at random ones.
void TestPathSampler::matchesPointAtPercent()
{
    QFETCH(QPainterPath, path);
    QFETCH(bool, exact);

    const double length = path.length();
    // Steps are about one unit of length: the 39.8 long line gives 40 samples before 1.0. A path
    // without length is sampled at 0, 0.5 and 1.
    const double step = length > 0 ? 1.0 / length : 0.5;
    auto same = [&](PathSampler &sampler, double t) {
        const QPointF expected = path.pointAtPercent(t);
        const QPointF actual = sampler.pointAtPercent(t);
        // Coordinates are compared one by one because QPointF's own == is fuzzy and would accept
        // small differences.
        if (expected.x() != actual.x() || expected.y() != actual.y()) {
            qWarning() << "at" << t << "expected" << expected << "actual" << actual;
            return false;
        }
        return true;
    };

    PathSampler forward(&path);
    QCOMPARE(forward.isExact(), exact);
    for (double t = 0; t <= 1.0; t += step)
        QVERIFY(same(forward, t));
    // Rounding in the summed steps can carry t past the end, so 1.0 gets its own check, as 0.0
    // does below.
    QVERIFY(same(forward, 1.0));
    PathSampler backward(&path);
    for (double t = 1.0; t >= 0.0; t -= step)
        QVERIFY(same(backward, t));
    QVERIFY(same(backward, 0.0));
    PathSampler jumping(&path);
    // The fixed seed repeats the same fractions in each run.
    QRandomGenerator random(7);
    for (int i = 0; i < 2000; ++i)
        QVERIFY(same(jumping, random.generateDouble()));
}

QTEST_APPLESS_MAIN(TestPathSampler)
#include "tst_pathsampler.moc"
