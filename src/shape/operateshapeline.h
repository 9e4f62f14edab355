#pragma once

#include "shape/operateshape.h"

class OperateShapeLine : public OperateShape
{
public:
    explicit OperateShapeLine(QObject *parent = nullptr);

    // The first click starts the shape, the second finishes it with the outline of the last move.
    bool mousePress(const QPointF &p) override;

protected:
    void updateShapePath() override;
    void updateTrace(const QPointF &current) override;
};
