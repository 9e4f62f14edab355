/*
 * Supplies the ellipse outline; presses, moves and state are handled by the two-click base.
 */
#pragma once

#include "shape/operateshapetwoclick.h"

class OperateShapeCircle : public OperateShapeTwoClick
{
public:
    explicit OperateShapeCircle(QObject *parent = nullptr);

protected:
    QPainterPath outline(const QPointF &start, const QPointF &pointer) const override;
};
