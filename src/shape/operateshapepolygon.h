#pragma once

#include "shape/operateshapevertex.h"

// A polygon of clicked corners; the next click after the rubber band has closed, a double-click
// on the last corner or the Done action finishes it.
class OperateShapePolygon : public OperateShapeVertex
{
public:
    explicit OperateShapePolygon(QObject *parent = nullptr);

    bool mousePress(const QPointF &p) override;

protected:
    void updateTrace(const QPointF &current) override;
};
