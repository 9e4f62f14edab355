#pragma once

#include "core/celltransform.h"
#include "edit/pixelmanage.h"
#include "edit/pixelselection.h"
#include "pixel/pixelclip.h"
#include "pixel/pixeledits.h"

#include <QPointer>
#include <QRect>
#include <QSet>
#include <QVector>

class Pixel;

// Selects the pixels inside a finished outline; the next click picks them up, pointer moves
// carry them cell by cell and the click after that drops them. A drop that would put a carried
// pixel on a cell held by a pixel outside the selection is refused: the pixels stay carried and
// the cells in the way are outlined. Cancel puts carried pixels back where they were picked up
// and drops the selection; Oops puts them back and keeps them selected.
//
// The selection can also be copied, cut, mirrored, turned and repeated in an array, and copied
// pixels pasted: they follow the pointer as carried pixels do until a click drops them. Every
// one of these is refused, with the reason reported, when a pixel would leave the layer or land
// on a cell held by another pixel. New pixels (paste, array) are addressed the draw page's way.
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
    bool hasSelection() const override { return m_state == Selected || m_state == Carrying; }
    QPainterPath visibleTrace() const override;
    Stage stage() const override;
    QHash<const Pixel *, QPointF> undecidedPositions() const override;

    // The cells where carried pixels now cover pixels outside the selection.
    QPainterPath blockedCells() const;
    // The next click picks the pixels up, as after an outline.
    bool adoptSelection(const QList<Pixel *> &pixels) override;

    // The selected pixels in wiring order; carried ones are put back first.
    QList<Pixel *> selectedPixels();
    // The selection as the clipboard keeps it; empty (and reported) when nothing is selected.
    PixelClip copySelection();
    // The same, and the selected pixels are deleted as one step.
    PixelClip cutSelection();
    // Mirrors or turns the selection about its box, as one step; addresses stay.
    bool transformSelection(CellTransform::Kind kind);
    // Repeats the selection that many times, each copy the step (in cells) further on, as one
    // step; the copies are addressed the draw page's way, copy by copy in wiring order.
    bool arraySelection(int copies, const QPoint &step);
    // Carries the copied pixels, their box's top-left cell at the pointer's, until a click
    // drops them; whatever was selected or carried is given up.
    bool startPaste(const PixelClip &clip);
    bool isPasting() const { return m_state == Pasting; }
    // The cells where the pasted pixels would cover others or leave the layer.
    QPainterPath blockedPasteCells() const;

public slots:
    void slotShapeReady(QPainterPath path) override;

private:
    enum State { Selecting = 0, Selected = 1, Carrying = 2, Pasting = 3 };

    struct PickedUp
    {
        QPointer<Pixel> pixel;
        QPointF position;
    };

    void tryDrop();
    void putBack();
    // Hands the finished carry to the map's history.
    void recordMove();
    // Puts carried pixels back and says whether anything is selected, reporting when not.
    bool settleSelection(const QString &refusal);
    // The layer's cells: those whose top-left corner lies on the map.
    QRect layerCells() const;
    // Why pixels cannot go to these cells (off the layer, or on cells in occupied); empty
    // when they can.
    QString cellsProblem(const QVector<QPoint> &cells, const QSet<QPoint> &occupied) const;
    // New pixels at the cells, addressed the draw page's way, recorded as one step of the kind;
    // refused whole when the address fields cannot address every one of them.
    bool placeNewPixels(const QVector<QPoint> &cells, DrawRecord::Kind kind);
    QVector<QPoint> pasteCells() const;
    void tryPaste();
    void endPaste();
    void report(const QString &message, bool refused);

    int m_state = Selecting;
    PixelSelection m_selection;
    QPointF m_lastPoint;
    QVector<PickedUp> m_pickedUp;
    // The last press picked the selection up; a double-click then means the press only
    // repeated the click that finished the outline.
    bool m_pickedUpByLastPress = false;
    PixelClip m_clip;
    // Where the clip's top-left cell goes, following the pointer.
    QPoint m_pasteCell;
    // The cells held when the paste began: nothing else edits the map while it goes on.
    QSet<QPoint> m_pasteOccupied;
};
