#pragma once

#include "edit/pixelmanage.h"
#include "edit/pixelselection.h"

#include <QPointer>
#include <QVector>

class Pixel;

// Selects the pixels inside a finished outline; the next click picks them up, pointer moves
// carry them cell by cell and the click after that drops them. A drop that would put a carried
// pixel on a cell held by a pixel outside the selection is refused: the pixels stay carried and
// the cells in the way are outlined. Cancel puts carried pixels back where they were picked up
// and drops the selection; Oops puts them back and keeps them selected.
class MovePixelManage : public PixelManage
{
    Q_OBJECT
public:
    explicit MovePixelManage(PixelManageDispatch *owner);

    void mousePress(const QPointF &pos) override;
    void mouseDoubleClick(const QPointF &pos) override;
    void hoverMove(const QPointF &pos) override;
    void keyPress(QKeyEvent *) override { }
    void done() override { }
    void oops() override { }
    void cancel() override { }
    void onCmdAction(int action) override;
    void abandon() override;
    void shapeChanged() override;
    bool hasSelection() const override { return m_state != Selecting; }
    QPainterPath visibleTrace() const override;
    Stage stage() const override;
    QHash<const Pixel *, QPointF> undecidedPositions() const override;

    // The cells where carried pixels now cover pixels outside the selection.
    QPainterPath blockedCells() const;
    // The next click picks the pixels up, as after an outline.
    bool adoptSelection(const QList<Pixel *> &pixels) override;

public slots:
    void slotShapeReady(QPainterPath path) override;

private:
    enum State { Selecting = 0, Selected = 1, Carrying = 2 };

    struct PickedUp
    {
        QPointer<Pixel> pixel;
        QPointF position;
    };

    void tryDrop();
    void putBack();
    // Hands the finished carry to the map's history.
    void recordMove();

    int m_state = Selecting;
    PixelSelection m_selection;
    QPointF m_lastPoint;
    QVector<PickedUp> m_pickedUp;
    // The last press picked the selection up; a double-click then means the press only
    // repeated the click that finished the outline.
    bool m_pickedUpByLastPress = false;
};
