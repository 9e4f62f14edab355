/*
 * Supplies the rectangle outline; presses, moves and state are handled by the two-click base.
 */
#pragma once

#include "shape/operateshapetwoclick.h"

class OperateShapeRectangle : public OperateShapeTwoClick
{
public:
    explicit OperateShapeRectangle(QObject *parent = nullptr);

protected:
    QPainterPath outline(const QPointF &start, const QPointF &pointer) const override;
};
