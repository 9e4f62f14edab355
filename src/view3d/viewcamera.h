#pragma once

#include <QMatrix4x4>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QVector3D>

// The 3-D view's camera as numbers: an orbit about a centre, described by yaw, pitch and
// distance, with a perspective lens. The QML camera binds to these properties, so that the
// matrices here are the ones the picture is drawn with, and picking and tests can project
// through them. World axes: x along the columns, y up (rows run downwards), z towards the
// viewer of the front view.
class ViewCamera : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVector3D position READ position NOTIFY changed)
    Q_PROPERTY(QVector3D viewCenter READ viewCenter NOTIFY changed)
    Q_PROPERTY(QVector3D upVector READ upVector NOTIFY changed)
    Q_PROPERTY(float fieldOfView READ fieldOfView CONSTANT)
    Q_PROPERTY(float nearPlane READ nearPlane NOTIFY changed)
    Q_PROPERTY(float farPlane READ farPlane NOTIFY changed)
    Q_PROPERTY(float yaw READ yaw NOTIFY changed)
    Q_PROPERTY(float pitch READ pitch NOTIFY changed)
    Q_PROPERTY(float distance READ distance NOTIFY changed)
    Q_PROPERTY(QSizeF viewport READ viewport WRITE setViewport NOTIFY changed)
public:
    // Straight down or up at most: the up vector follows the pitch, so 90 degrees is still
    // well defined, and further would turn the picture over.
    static constexpr float MAX_PITCH = 90.0f;
    static constexpr float FIELD_OF_VIEW = 45.0f;
    // Degrees of orbit per screen pixel of drag.
    static constexpr float DEGREES_PER_PIXEL = 0.4f;

    explicit ViewCamera(QObject *parent = nullptr);

    QVector3D position() const;
    QVector3D viewCenter() const { return m_center; }
    QVector3D upVector() const;
    float fieldOfView() const { return FIELD_OF_VIEW; }
    float nearPlane() const;
    float farPlane() const;
    float yaw() const { return m_yaw; }
    float pitch() const { return m_pitch; }
    float distance() const { return m_distance; }
    QSizeF viewport() const { return m_viewport; }
    void setViewport(const QSizeF &size);

    QMatrix4x4 viewMatrix() const;
    QMatrix4x4 projectionMatrix() const;
    // Where a world point lands in the viewport, in its pixels from the top-left corner; the
    // depth (0 nearest, 1 farthest) goes to *depth when asked. Points behind the camera give
    // NaN coordinates.
    Q_INVOKABLE QPointF project(const QVector3D &world) const;
    QPointF project(const QVector3D &world, float *depth) const;

    // The box the patch fills; fit and the fixed views frame it.
    Q_INVOKABLE void setBounds(const QVector3D &min, const QVector3D &max);
    QVector3D boundsMin() const { return m_min; }
    QVector3D boundsMax() const { return m_max; }

    // Keeps the direction and frames the whole box.
    Q_INVOKABLE void fit();
    Q_INVOKABLE void showFront();
    Q_INVOKABLE void showTop();
    Q_INVOKABLE void showSide();
    // A drag by (dx, dy) screen pixels: orbits about the centre, pitch held inside the limit.
    Q_INVOKABLE void orbit(qreal dx, qreal dy);
    // Moves the centre so that the point under the pointer follows it (in the centre's plane).
    Q_INVOKABLE void pan(qreal dx, qreal dy);
    // Wheel steps (120 per notch): positive comes closer.
    Q_INVOKABLE void zoom(qreal angleDelta);

signals:
    void changed();

private:
    void setOrbit(float yaw, float pitch);
    float fitDistance() const;
    QVector3D forward() const;

    QVector3D m_min {0, 0, 0};
    QVector3D m_max {1, 1, 1};
    QVector3D m_center {0.5f, 0.5f, 0.5f};
    float m_yaw = 0;
    float m_pitch = 0;
    float m_distance = 10;
    QSizeF m_viewport {800, 600};
};
