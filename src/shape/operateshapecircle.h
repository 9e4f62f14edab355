#pragma once

#include "shape/operateshape.h"

class OperateShapeCircle : public OperateShape
{
public:
    explicit OperateShapeCircle(QObject *parent = nullptr);

    // The first click starts the shape, the second finishes it with the outline of the last move.
    bool mousePress(const QPointF &p) override;

protected:
    void updateShapePath() override;
    void updateTrace(const QPointF &current) override;
};
