#pragma once

#include "edit/pixelmanage.h"
#include "edit/pixelselection.h"

// Selects the pixels inside a finished outline and deletes them on the Delete key; the rest of
// each affected universe is renumbered. Cancel or Oops gives the selection up.
class DeletePixelManage : public PixelManage
{
    Q_OBJECT
public:
    explicit DeletePixelManage(PixelManageDispatch *owner);

    void mousePress(const QPointF &pos) override;
    void mouseDoubleClick(const QPointF &pos) override;
    void hoverMove(const QPointF &pos) override;
    void keyPress(QKeyEvent *event) override;
    void done() override { }
    void oops() override { }
    void cancel() override { }
    void onCmdAction(int action) override;
    void abandon() override;
    void shapeChanged() override;
    bool hasSelection() const override { return m_state == Selected; }
    // The Delete key then deletes the pixels, as after an outline.
    bool adoptSelection(const QList<Pixel *> &pixels) override;

public slots:
    void slotShapeReady(QPainterPath path) override;

private:
    enum State { Selecting = 0, Selected = 1 };

    int m_state = Selecting;
    PixelSelection m_selection;
};
