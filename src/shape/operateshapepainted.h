#pragma once

#include "shape/operateshapevertex.h"

// A free-hand stroke recording every pointer position; a click while the stroke has come back
// to its start, a double-click or the Done action finishes it.
class OperateShapePainted : public OperateShapeVertex
{
public:
    explicit OperateShapePainted(QObject *parent = nullptr);

    bool mousePress(const QPointF &p) override;

protected:
    void updateTrace(const QPointF &current) override;
};
