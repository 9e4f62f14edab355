/*
 * Builds a path of one straight segment from the first click to the pointer, unsnapped.
 */
#include "shape/operateshapeline.h"

OperateShapeLine::OperateShapeLine(QObject *parent) : OperateShapeTwoClick(parent) { }

QPainterPath OperateShapeLine::outline(const QPointF &start, const QPointF &pointer) const
{
    QPainterPath path;
    path.moveTo(start);
    path.lineTo(pointer);
    return path;
}
