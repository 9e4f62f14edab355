#pragma once

#include "edit/pixelmanage.h"
#include "edit/pixelselection.h"

// Selects the pixels inside a finished outline; the next click picks them up, pointer moves
// carry them cell by cell and the click after that drops them.
class MovePixelManage : public PixelManage
{
    Q_OBJECT
public:
    explicit MovePixelManage(PixelManageDispatch *owner);

    void mousePress(const QPointF &pos) override;
    void hoverMove(const QPointF &pos) override;
    void keyPress(QKeyEvent *) override { }
    void done() override { }
    void oops() override { }
    void cancel() override { }
    void onCmdAction(int action) override;
    // The next click picks the pixels up, as after an outline.
    bool adoptSelection(const QList<Pixel *> &pixels) override;

public slots:
    void slotShapeReady(QPainterPath path) override;

private:
    enum State { Selecting = 0, Selected = 1, Carrying = 2 };

    int m_state = Selecting;
    PixelSelection m_selection;
    QPointF m_lastPoint;
};
