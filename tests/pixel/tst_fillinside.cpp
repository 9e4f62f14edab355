// Which grid corners a fill takes: only those inside the outline, whatever the outline and the
// fill's direction, and in particular where the outline's topmost point lies exactly on a grid
// row, the case where a ray along the row grazes the curve.

#include "core/drawsettings.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "support/fakeuniversecounter.h"
#include "support/outlineoracle.h"

#include <QTransform>
#include <QtTest>

#include <algorithm>

namespace {

// The outline moved up or down so that its topmost point lies on the grid row at y.
QPainterPath topOnRow(const QPainterPath &outline, double y)
{
    return QTransform::fromTranslate(0, y - outline.boundingRect().top()).map(outline);
}

// Turned by 20 degrees about its centre, as a circle in a turned block is: its curves no
// longer meet at its top.
QPainterPath circle()
{
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), 131.7, 131.7);
    path = QTransform().translate(217.3, 0).rotate(20).map(path);
    return topOnRow(path, 120);
}

QPainterPath rotatedEllipse()
{
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), 260, 90);
    path = QTransform().translate(300, 0).rotate(-23).map(path);
    return topOnRow(path, 80);
}

// A closed curve through six points, each span a cubic, as a closed spline through fit points
// becomes one.
QPainterPath closedSpline()
{
    const QVector<QPointF> points {{60, 210}, {190, 95},  {330, 160},
                                   {470, 60}, {520, 260}, {250, 330}};
    const int n = points.size();
    const auto at = [&](int i) {
        return points.at((i % n + n) % n);
    };
    QPainterPath path(points.first());
    for (int i = 0; i < n; ++i)
        path.cubicTo(at(i) + (at(i + 1) - at(i - 1)) / 6, at(i + 1) - (at(i + 2) - at(i)) / 6,
                     at(i + 1));
    path.closeSubpath();
    return topOnRow(path, 40);
}

QPainterPath flatTopPolygon()
{
    QPainterPath path;
    path.addPolygon(QPolygonF({{101, 120}, {327, 120}, {371, 305}, {63, 331}}));
    path.closeSubpath();
    return path;
}

QVector<QPointF> filledCorners(const QPainterPath &outline, Draw::Direction direction)
{
    FakeUniverseCounter counter;
    PixelBundle bundle;
    bundle.setUniverseCounter(&counter);
    DrawSettings settings;
    settings.direction = direction;
    settings.channelsPerUniverse = 512;
    bundle.drawPixels(outline, settings);
    QVector<QPointF> corners;
    for (const UniversePixels &group : bundle.groups())
        for (const Pixel *pixel : group.pixels)
            corners << pixel->position();
    return corners;
}

QVector<QPointF> sorted(QVector<QPointF> corners)
{
    std::sort(corners.begin(), corners.end(), [](const QPointF &a, const QPointF &b) {
        return std::make_pair(a.y(), a.x()) < std::make_pair(b.y(), b.x());
    });
    return corners;
}

} // namespace

Q_DECLARE_METATYPE(Draw::Direction)

class TestFillInside : public QObject
{
    Q_OBJECT
private slots:
    void onlyCornersInsideAreFilled_data();
    void onlyCornersInsideAreFilled();
};

void TestFillInside::onlyCornersInsideAreFilled_data()
{
    QTest::addColumn<QPainterPath>("outline");
    QTest::addColumn<Draw::Direction>("direction");

    const QList<QPair<const char *, QPainterPath>> outlines {
            {"circle", circle()},
            {"rotated ellipse", rotatedEllipse()},
            {"closed spline", closedSpline()},
            {"polygon with a level top edge", flatTopPolygon()},
            // The same, turned upside down: the lowest point on a row.
            {"circle, bottom on a row",
             QTransform::fromScale(1, -1).translate(0, -400).map(circle())},
            {"rotated ellipse, clockwise outline", rotatedEllipse().toReversed()},
    };
    for (const auto &outline : outlines) {
        QTest::addRow("%s, rows", outline.first) << outline.second << Draw::SNAKE_LEFT_RIGHT;
        QTest::addRow("%s, columns", outline.first) << outline.second << Draw::UNIFY_DOWN_UP;
    }
}

void TestFillInside::onlyCornersInsideAreFilled()
{
    QFETCH(QPainterPath, outline);
    QFETCH(Draw::Direction, direction);

    const QVector<QPointF> corners = filledCorners(outline, direction);
    QVERIFY(!corners.isEmpty());
    const QStringList faults = OutlineOracle(outline).faults(corners);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // Rows and columns take the same corners, only in another order.
    QCOMPARE(sorted(corners), sorted(filledCorners(outline, Draw::SNAKE_LEFT_RIGHT)));
}

QTEST_MAIN(TestFillInside)
#include "tst_fillinside.moc"
