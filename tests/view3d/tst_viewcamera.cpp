/*
 * Checks the camera's arithmetic without drawing anything. Each test frames the same box in an 800
 * by 500 view, moves the camera, and then judges it by where project() puts known world points or
 * by its angles, distance and planes. The last test recomputes a projection from the camera's
 * public values, which ties project() to the matrices a renderer would build from them.
 */
#include "view3d/viewcamera.h"

#include <QtTest>

#include <cmath>

namespace {

// Laid out like the pixel layers: x to the right, y down from 0, depth away from the viewer along
// negative z. The centre is (15, -10, -4).
const QVector3D BOX_MIN(0, -20, -8);
const QVector3D BOX_MAX(30, 0, 0);

// The three bits of i choose max or min for x, y and z: i = 5 is binary 101, giving (30, -20, 0).
QVector<QVector3D> corners()
{
    QVector<QVector3D> points;
    for (int i = 0; i < 8; ++i)
        points.append(QVector3D(i & 1 ? BOX_MAX.x() : BOX_MIN.x(),
                                i & 2 ? BOX_MAX.y() : BOX_MIN.y(),
                                i & 4 ? BOX_MAX.z() : BOX_MIN.z()));
    return points;
}

void framed(ViewCamera &camera)
{
    camera.setViewport(QSizeF(800, 500));
    camera.setBounds(BOX_MIN, BOX_MAX);
}

} // namespace

class TestViewCamera : public QObject
{
    Q_OBJECT

private slots:
    void fixedViewsFrameTheWholeBox_data();
    void fixedViewsFrameTheWholeBox();
    void frontTopAndSideLookAlongTheirAxes();
    void fitKeepsTheDirection();
    void orbitStopsAtStraightDownAndUp();
    void panCarriesThePointUnderThePointer();
    void zoomStaysWithinItsRange();
    void projectionMatchesTheMatrices();
};

// Qt Test pairs this with the test of the same name and runs that once for each row. "orbit" is
// matched by no name there and takes the final else.
void TestViewCamera::fixedViewsFrameTheWholeBox_data()
{
    QTest::addColumn<QString>("view");
    QTest::newRow("front") << "front";
    QTest::newRow("top") << "top";
    QTest::newRow("side") << "side";
    QTest::newRow("fit after orbit") << "orbit";
}

void TestViewCamera::fixedViewsFrameTheWholeBox()
{
    QFETCH(QString, view);
    ViewCamera camera;
    framed(camera);
    if (view == "front")
        camera.showFront();
    else if (view == "top")
        camera.showTop();
    else if (view == "side")
        camera.showSide();
    else {
        // Turns and zooms away first, so that fit() has to restore the framing from an arbitrary
        // state.
        camera.orbit(120, -60);
        camera.zoom(1200);
        camera.fit();
    }
    const QPointF centre = camera.project((BOX_MIN + BOX_MAX) / 2);
    QVERIFY(std::abs(centre.x() - 400) < 0.5 && std::abs(centre.y() - 250) < 0.5);
    // Starts beyond any expected coordinate, so the first corner replaces all four limits.
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (const QVector3D &corner : corners()) {
        float depth = 0;
        const QPointF p = camera.project(corner, &depth);
        QVERIFY2(p.x() >= 0 && p.x() <= 800 && p.y() >= 0 && p.y() <= 500,
                 qPrintable(QString("corner at %1, %2").arg(p.x()).arg(p.y())));
        // Strictly between 0 and 1 means that neither the near nor the far plane cuts the corner
        // off.
        QVERIFY(depth > 0 && depth < 1);
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    // Fitted, not merely somewhere inside: the box takes a good part of the view.
    QVERIFY2(std::max(right - left, bottom - top) > 200,
             qPrintable(QString("%1 by %2").arg(right - left).arg(bottom - top)));
}

void TestViewCamera::frontTopAndSideLookAlongTheirAxes()
{
    ViewCamera camera;
    framed(camera);
    // They differ in z alone and sit at the box's middle in x and y, so perspective does not shift
    // them off the centre line.
    const QVector3D near(15, -10, 0), far(15, -10, -8);

    camera.showFront();
    float nearDepth = 0, farDepth = 0;
    const QPointF a = camera.project(near, &nearDepth);
    const QPointF b = camera.project(far, &farDepth);
    QVERIFY(nearDepth < farDepth);
    // Straight on: the two points line up, and up in the world is up on the screen.
    QVERIFY(std::abs(a.x() - 400) < 0.5 && std::abs(b.x() - 400) < 0.5);
    // Screen y grows downwards, so the higher world point must have the smaller value.
    QVERIFY(camera.project(QVector3D(15, 0, -4)).y() < camera.project(QVector3D(15, -20, -4)).y());

    camera.showTop();
    QCOMPARE(camera.pitch(), ViewCamera::MAX_PITCH);
    // From above: the farther layer lies higher on the screen, at the same column.
    const QPointF topNear = camera.project(near);
    const QPointF topFar = camera.project(far);
    QVERIFY(topFar.y() < topNear.y() - 10);
    QVERIFY(std::abs(topFar.x() - topNear.x()) < 0.5);
    QVERIFY(camera.position().y() > BOX_MAX.y());

    camera.showSide();
    QVERIFY(camera.position().x() > BOX_MAX.x());
    const QPointF sideNear = camera.project(near);
    const QPointF sideFar = camera.project(far);
    QVERIFY(std::abs(sideNear.y() - sideFar.y()) < 0.5);
    // Seen from the side, depth runs across the screen, so the two layers separate in x while
    // their heights agree.
    QVERIFY(std::abs(sideNear.x() - sideFar.x()) > 10);
}

void TestViewCamera::fitKeepsTheDirection()
{
    ViewCamera camera;
    framed(camera);
    camera.showFront();
    camera.orbit(50, 30);
    camera.pan(100, 40);
    const float yaw = camera.yaw(), pitch = camera.pitch();
    camera.fit();
    QCOMPARE(camera.yaw(), yaw);
    QCOMPARE(camera.pitch(), pitch);
    // The pan had moved the centre away; fit() must bring it back and leave both angles alone.
    QCOMPARE(camera.viewCenter(), (BOX_MIN + BOX_MAX) / 2);
}

void TestViewCamera::orbitStopsAtStraightDownAndUp()
{
    ViewCamera camera;
    framed(camera);
    camera.showFront();
    // Far past the limit, so the pitch has to be clamped. Looking straight down, a fixed vertical
    // up vector would be parallel to the line of sight and leave no sideways axis, hence the
    // checks on upVector() and the matrix.
    camera.orbit(0, 10000);
    QCOMPARE(camera.pitch(), ViewCamera::MAX_PITCH);
    // Still a picture the right way round: up stays square to the line of sight.
    const QVector3D sight = (camera.viewCenter() - camera.position()).normalized();
    QVERIFY(std::abs(QVector3D::dotProduct(sight, camera.upVector())) < 1e-4f);
    QVERIFY(std::isfinite(camera.viewMatrix()(0, 0)));
    camera.orbit(0, -20000);
    QCOMPARE(camera.pitch(), -ViewCamera::MAX_PITCH);
    // The turn about the vertical has no stop.
    camera.orbit(-2000, 0);
    QVERIFY(camera.yaw() != 0);
    // However far the turn goes, the stored angle stays within one full circle.
    QVERIFY(std::abs(camera.yaw()) < 360);
}

void TestViewCamera::panCarriesThePointUnderThePointer()
{
    ViewCamera camera;
    framed(camera);
    camera.showFront();
    // Copied before the pan, which moves the view's own centre; the same world point has to be
    // projected both times.
    const QVector3D centre = camera.viewCenter();
    const QPointF before = camera.project(centre);
    camera.pan(60, -30);
    const QPointF after = camera.project(centre);
    // Negative y is up on the screen, so the point must move 60 right and 30 up; adding 30 cancels
    // the expected -30.
    QVERIFY2(std::abs(after.x() - before.x() - 60) < 0.5
                     && std::abs(after.y() - before.y() + 30) < 0.5,
             qPrintable(QString("%1, %2").arg(after.x() - before.x()).arg(after.y() - before.y())));
}

void TestViewCamera::zoomStaysWithinItsRange()
{
    ViewCamera camera;
    framed(camera);
    camera.showFront();
    const float fitted = camera.distance();
    camera.zoom(120);
    QVERIFY(camera.distance() < fitted);
    // -240 outweighs the earlier 120, so the camera ends up beyond the fitted distance.
    camera.zoom(-240);
    QVERIFY(camera.distance() > fitted);
    camera.zoom(120 * 1000);
    const float closest = camera.distance();
    QVERIFY(closest > 0);
    QVERIFY(camera.nearPlane() < closest);
    // Already at the limit, so one more step must leave the distance exactly as it was.
    camera.zoom(120);
    QCOMPARE(camera.distance(), closest);
    camera.zoom(-120 * 1000);
    const float farthest = camera.distance();
    camera.zoom(-120);
    QCOMPARE(camera.distance(), farthest);
    // Even that far away the box is inside the far plane.
    float depth = 0;
    // BOX_MIN lies on the back face, the part of the box farthest from a camera in front.
    camera.project(BOX_MIN, &depth);
    QVERIFY(depth < 1);
}

void TestViewCamera::projectionMatchesTheMatrices()
{
    ViewCamera camera;
    framed(camera);
    camera.orbit(33, 21);
    camera.fit();
    const QVector3D point(7, -3, -2);
    QMatrix4x4 view;
    view.lookAt(camera.position(), camera.viewCenter(), camera.upVector());
    QMatrix4x4 projection;
    projection.perspective(camera.fieldOfView(), 800.0f / 500.0f, camera.nearPlane(),
                           camera.farPlane());
    // The rightmost matrix applies first, so view precedes projection; map() also does the
    // perspective divide.
    const QVector3D ndc = (projection * view).map(point);
    const QPointF p = camera.project(point);
    // Maps -1..1 to pixels: x = 0 gives 400 and x = 1 gives 800. Y is flipped, so 1 gives 0 at the
    // top and -1 gives 500.
    QVERIFY(std::abs(p.x() - (ndc.x() + 1) * 400) < 0.01);
    QVERIFY(std::abs(p.y() - (1 - ndc.y()) * 250) < 0.01);
}

// No window or GUI application is needed, since the tests are arithmetic alone.
QTEST_GUILESS_MAIN(TestViewCamera)
#include "tst_viewcamera.moc"
