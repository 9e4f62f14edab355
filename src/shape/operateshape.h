#pragma once

#include "shape/painterpathmetatype.h"

#include <QObject>
#include <QPainterPath>
#include <QPointF>
#include <QVector>

// An interactive outline tool. A pixel manager feeds it clicks, pointer moves and edit actions;
// while drawing it keeps a trace for the map to show, and when finished it emits the outline.
class OperateShape : public QObject
{
    Q_OBJECT
public:
    // A click or move within this distance of the first vertex closes a vertex outline.
    static constexpr double CLOSE_DISTANCE = 15.0;

    explicit OperateShape(QObject *parent = nullptr);
    ~OperateShape() override;

    // Returns whether the shape is still being drawn after the press.
    virtual bool mousePress(const QPointF &p);
    virtual void mouseMove(const QPointF &p);
    virtual void startShape(const QPointF &p);
    // The double-click that follows the second press at p. Outlines of corner points finish
    // on it; the others take the two clicks as two presses and ignore it. Returns whether the
    // shape is still being drawn.
    virtual bool mouseDoubleClick(const QPointF &p);
    virtual void done();
    virtual void oops();
    virtual void cancel();

    bool isDrawing() const { return m_drawing; }
    void setDrawing(bool drawing) { m_drawing = drawing; }

    // 1 finishes, 2 steps back, 3 abandons the shape; any other value is ignored.
    void cmdAction(int action);

    // What the map shows for the shape: the trace while drawing, nothing while idle.
    QPainterPath visibleTrace() const;

    QPainterPath shapePath() const { return m_shapePath; }
    QPainterPath tracePath() const { return m_tracePath; }
    const QVector<QPointF> &points() const { return m_points; }

signals:
    void signalShapeReady(QPainterPath path);

protected:
    virtual void updateShapePath() = 0;
    virtual void updateTrace(const QPointF &current) = 0;

    QPainterPath m_shapePath;
    QPainterPath m_tracePath;
    bool m_drawing = false;
    QVector<QPointF> m_points;
};
