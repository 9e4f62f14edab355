#pragma once

#include "shape/operateshape.h"

// An outline spanned by two clicks: the first starts the shape, each pointer move redraws it
// between the first click and the pointer, and the second click finishes it with the outline of
// the last move.
class OperateShapeTwoClick : public OperateShape
{
public:
    bool mousePress(const QPointF &p) override;

protected:
    using OperateShape::OperateShape;

    // The outline from the point where the shape started to the pointer.
    virtual QPainterPath outline(const QPointF &start, const QPointF &pointer) const = 0;

    void updateShapePath() override;
    void updateTrace(const QPointF &current) override;
};
