/*
 * Keeps the state the outline tools share: a start clears points and paths, each move while
 * drawing adds a point and has the subclass redraw its trace, and finishing emits the shape path.
 */
#include "shape/operateshape.h"

#include "core/drawsettings.h"

OperateShape::OperateShape(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<QPainterPath>();
}

OperateShape::~OperateShape() = default;

bool OperateShape::mousePress(const QPointF &p)
{
    // Subclasses start or finish the shape first and call this last, so a starting press is
    // recorded and a finishing one is not.
    if (m_drawing)
        m_points.append(p);
    return m_drawing;
}

bool OperateShape::mouseDoubleClick(const QPointF &)
{
    return m_drawing;
}

void OperateShape::mouseMove(const QPointF &p)
{
    if (!m_drawing)
        return;
    m_points.append(p);
    updateTrace(p);
}

void OperateShape::startShape(const QPointF &)
{
    m_drawing = true;
    m_points.clear();
    m_tracePath = QPainterPath();
    m_shapePath = QPainterPath();
}

void OperateShape::done()
{
    // Cleared before the signal goes out, so a directly connected slot finds the tool idle.
    m_drawing = false;
    emit signalShapeReady(m_shapePath);
}

void OperateShape::oops()
{
    cancel();
}

// Paths and points stay as they are: they are no longer shown, and the next start resets them.
void OperateShape::cancel()
{
    m_drawing = false;
}

void OperateShape::cmdAction(int action)
{
    switch (action) {
    case EditAction::DONE:
        done();
        break;
    case EditAction::OOPS:
        oops();
        break;
    case EditAction::CANCEL:
        cancel();
        break;
    default:
        break;
    }
}

QPainterPath OperateShape::visibleTrace() const
{
    return m_drawing ? m_tracePath : QPainterPath();
}
