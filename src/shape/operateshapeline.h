/*
 * Supplies the straight outline; presses, moves and state are handled by the two-click base.
 */
#pragma once

#include "shape/operateshapetwoclick.h"

class OperateShapeLine : public OperateShapeTwoClick
{
public:
    explicit OperateShapeLine(QObject *parent = nullptr);

protected:
    QPainterPath outline(const QPointF &start, const QPointF &pointer) const override;
};
