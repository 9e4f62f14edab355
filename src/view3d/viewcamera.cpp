/*
 * Keeps an orbiting camera as a centre, two angles and a distance, and derives position, axes,
 * clip planes and matrices from them at each call, so no cached value can go stale. The gestures
 * and fixed views change those few numbers and then emit changed, which tells bound properties to
 * read again. The bounds set how far fitting stands back, how far zooming may go and where the
 * clip planes lie, so they should be set before a fit.
 */
#include "view3d/viewcamera.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

ViewCamera::ViewCamera(QObject *parent) : QObject(parent) { }

QVector3D ViewCamera::forward() const
{
    const float yaw = qDegreesToRadians(m_yaw);
    const float pitch = qDegreesToRadians(m_pitch);
    // From the camera towards the centre.
    return -QVector3D(std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                      std::cos(yaw) * std::cos(pitch));
}

QVector3D ViewCamera::position() const
{
    return m_center - forward() * m_distance;
}

QVector3D ViewCamera::upVector() const
{
    // The derivative of the direction by pitch: square to the line of sight at every pitch,
    // straight down included.
    const float yaw = qDegreesToRadians(m_yaw);
    const float pitch = qDegreesToRadians(m_pitch);
    // At yaw 0 and pitch 90 this comes to about (0, 0, -1), where a fixed y axis would lie along
    // the line of sight and leave lookAt without a usable up.
    return QVector3D(-std::sin(yaw) * std::sin(pitch), std::cos(pitch),
                     -std::cos(yaw) * std::sin(pitch));
}

float ViewCamera::nearPlane() const
{
    const float radius = (m_max - m_min).length() / 2;
    // With distance 10, a radius of 2 gives 0.5 and a radius of 6.5 gives 0.25. Close in, the
    // second term turns negative, and the floor keeps the plane in front of the eye as a
    // perspective needs.
    return std::max(0.01f, std::min(m_distance * 0.05f, m_distance - radius * 1.5f));
}

float ViewCamera::farPlane() const
{
    const float radius = (m_max - m_min).length() / 2;
    // The middle term covers a centre panned away from the box, whose far side would otherwise be
    // cut off.
    return m_distance + (m_center - (m_min + m_max) / 2).length() + radius * 2 + 10;
}

void ViewCamera::setViewport(const QSizeF &size)
{
    // An empty size would break the aspect ratio's division, so the last usable size stays.
    if (size == m_viewport || size.width() <= 0 || size.height() <= 0)
        return;
    m_viewport = size;
    emit changed();
}

QMatrix4x4 ViewCamera::viewMatrix() const
{
    QMatrix4x4 view;
    view.lookAt(position(), m_center, upVector());
    return view;
}

QMatrix4x4 ViewCamera::projectionMatrix() const
{
    QMatrix4x4 projection;
    projection.perspective(FIELD_OF_VIEW, float(m_viewport.width() / m_viewport.height()),
                           nearPlane(), farPlane());
    return projection;
}

QPointF ViewCamera::project(const QVector3D &world) const
{
    return project(world, nullptr);
}

QPointF ViewCamera::project(const QVector3D &world, float *depth) const
{
    const QVector4D clip = projectionMatrix() * viewMatrix() * QVector4D(world, 1);
    // The division by w has no meaning at or behind the eye.
    if (clip.w() <= 0) {
        if (depth)
            *depth = 1;
        return QPointF(qQNaN(), qQNaN());
    }
    const QVector3D ndc = clip.toVector3DAffine();
    if (depth)
        *depth = (ndc.z() + 1) / 2;
    return QPointF((ndc.x() + 1) / 2 * m_viewport.width(), (1 - ndc.y()) / 2 * m_viewport.height());
}

void ViewCamera::setBounds(const QVector3D &min, const QVector3D &max)
{
    m_min = QVector3D(std::min(min.x(), max.x()), std::min(min.y(), max.y()),
                      std::min(min.z(), max.z()));
    m_max = QVector3D(std::max(min.x(), max.x()), std::max(min.y(), max.y()),
                      std::max(min.z(), max.z()));
    emit changed();
}

float ViewCamera::fitDistance() const
{
    // The sphere round the box fits inside the narrower of the two angles of view.
    const float radius = std::max(0.5f, (m_max - m_min).length() / 2);
    const float halfVertical = qDegreesToRadians(FIELD_OF_VIEW / 2);
    const float aspect = float(m_viewport.width() / m_viewport.height());
    const float halfHorizontal = std::atan(std::tan(halfVertical) * aspect);
    // The sine, not the tangent, because the edges of the view touch the sphere at its sides. At
    // 800 by 600 the vertical half angle of 22.5 degrees is the narrower, so radius 10 gives about
    // 26.7, with 2 percent to spare.
    return radius / std::sin(std::min(halfVertical, halfHorizontal)) * 1.02f;
}

void ViewCamera::fit()
{
    m_center = (m_min + m_max) / 2;
    m_distance = fitDistance();
    emit changed();
}

// Emits nothing itself; callers do so once their whole change is made. fmod keeps the sign, so
// -370 becomes -10.
void ViewCamera::setOrbit(float yaw, float pitch)
{
    m_yaw = std::fmod(yaw, 360.0f);
    m_pitch = std::clamp(pitch, -MAX_PITCH, MAX_PITCH);
}

void ViewCamera::showFront()
{
    setOrbit(0, 0);
    fit();
}

void ViewCamera::showTop()
{
    setOrbit(0, MAX_PITCH);
    fit();
}

void ViewCamera::showSide()
{
    setOrbit(90, 0);
    fit();
}

void ViewCamera::orbit(qreal dx, qreal dy)
{
    setOrbit(m_yaw - float(dx) * DEGREES_PER_PIXEL, m_pitch + float(dy) * DEGREES_PER_PIXEL);
    emit changed();
}

void ViewCamera::pan(qreal dx, qreal dy)
{
    // World units per pixel at the centre's distance: at distance 10 and height 600, about 0.0138.
    // Points nearer or farther slide at another rate.
    const float worldPerPixel = 2 * m_distance * std::tan(qDegreesToRadians(FIELD_OF_VIEW / 2))
            / float(m_viewport.height());
    const QVector3D up = upVector();
    const QVector3D right = QVector3D::crossProduct(forward(), up).normalized();
    // The centre moves against the drag, so the picture moves with it; dy grows downwards, which
    // is why up is added.
    m_center += (-right * float(dx) + up * float(dy)) * worldPerPixel;
    emit changed();
}

void ViewCamera::zoom(qreal angleDelta)
{
    // The limits scale with the fitted distance, so small and large patches zoom over the same
    // range. One notch of 120 takes distance 10 to 8.5.
    const float fitted = fitDistance();
    const float next = m_distance * std::pow(0.85f, float(angleDelta) / 120);
    m_distance = std::clamp(next, fitted * 0.02f, fitted * 20);
    emit changed();
}
