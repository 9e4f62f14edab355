#pragma once

#include "core/drawsettings.h"
#include "edit/pixelmanage.h"

// Turns a finished outline into new, addressed pixels.
class DrawPixelManage : public PixelManage
{
    Q_OBJECT
public:
    explicit DrawPixelManage(PixelManageDispatch *owner);

    void mousePress(const QPointF &pos) override;
    void mouseDoubleClick(const QPointF &pos) override;
    void hoverMove(const QPointF &pos) override;
    void keyPress(QKeyEvent *event) override;
    void done() override { }
    void oops() override { }
    void cancel() override { }
    void onCmdAction(int action) override;
    void abandon() override;

    // Why a ring or a line of a given count cannot be drawn here; empty when it can.
    QString countedDrawProblem(const QPainterPath &path, const DrawSettings &settings) const;

public slots:
    void slotShapeReady(QPainterPath path) override;
};
