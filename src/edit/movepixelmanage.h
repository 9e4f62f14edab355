#pragma once

#include "edit/pixelmanage.h"
#include "edit/pixelselection.h"

#include <QPair>
#include <QPointer>
#include <QVector>

class Pixel;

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
    void cancel() override;
    void onCmdAction(int action) override;

public slots:
    void slotShapeReady(QPainterPath path) override;

private:
    enum State { Selecting = 0, Selected = 1, Carrying = 2 };

    int m_state = Selecting;
    PixelSelection m_selection;
    QPointF m_lastPoint;
    // The carried pixels and where the pick-up found them.
    QVector<QPair<QPointer<Pixel>, QPointF>> m_pickedUp;

    void recordMove();
};
