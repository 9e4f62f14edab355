#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPainterPath>
#include <QPointF>

class Command;
class OperateShape;
class Pixel;
class PixelEditHost;
class PixelBundle;
class PixelSelection;
class PixelManageDispatch;
class QKeyEvent;

// One pixel command on one map. Each manager owns its own set of outline shapes and picks the
// one chosen in the command map at every call.
class PixelManage : public QObject
{
public:
    // Where the work of a manager stands, for the hints the interface shows.
    enum class Stage {
        Idle, // nothing begun: the next click starts an outline
        Outlining, // an outline is being drawn
        Closing, // the pointer is on the first corner: a click closes the outline
        WaitingForFile, // a drawing to place is being chosen in a file dialog
        Reading, // the chosen drawing is being read
        Placing, // a drawing follows the clicks until it is placed
        Selected, // pixels are selected
        Carrying, // selected pixels are carried
        Blocked, // carried pixels cover others and cannot be put down here
        Pasting, // copied pixels follow the pointer until a click drops them
        PasteBlocked // pasted pixels would cover others or leave the layer here
    };

    explicit PixelManage(PixelManageDispatch *owner);
    ~PixelManage() override;

    Command *command() const;
    PixelEditHost *host() const;
    PixelBundle *pixelBundle() const;

    virtual void mousePress(const QPointF &pos) = 0;
    // A double-click, delivered after its second press: it finishes a polygon or a free-hand
    // outline.
    virtual void mouseDoubleClick(const QPointF &pos) = 0;
    virtual void hoverMove(const QPointF &pos) = 0;
    virtual void keyPress(QKeyEvent *event) = 0;
    virtual void done() = 0;
    virtual void oops() = 0;
    virtual void cancel() = 0;
    virtual void onCmdAction(int action) = 0;
    virtual void slotShapeReady(QPainterPath path) = 0;
    // The command left this manager: whatever is in progress is given up, carried pixels go
    // back, the map shows every pixel as it was.
    virtual void abandon() = 0;
    // Another outline shape was chosen under the same command: an outline being drawn is
    // given up; a selection already made stays.
    virtual void shapeChanged();
    // Whether pixels are selected (and maybe carried) by this manager.
    virtual bool hasSelection() const { return false; }
    // Takes the pixels as its selection, as a finished outline would have chosen them; false
    // for a manager that selects nothing.
    virtual bool adoptSelection(const QList<Pixel *> &) { return false; }

    virtual QPainterPath visibleTrace() const;
    virtual Stage stage() const;
    // The outline tool of the shape in force, whatever its state.
    OperateShape *activeShape() const { return currentShape(); }
    // Pixels on the move whose place is not yet decided, each with the place it had before
    // (where it was picked up): a file written meanwhile holds them there.
    virtual QHash<const Pixel *, QPointF> undecidedPositions() const { return {}; }

protected:
    // Whether the layer takes an edit now; a locked one refuses and tells the user.
    bool acceptsEdit() const;
    // Takes ownership and routes the shape's finished outline to slotShapeReady.
    void addShape(int kind, OperateShape *shape);
    // The shape of the kind in the command map; the rectangle when this manager has no shape
    // of that kind, as the UI does for shapes it does not offer here.
    OperateShape *currentShape() const;
    void setHover(bool on);
    // The shapes that select pixels: rectangle, circle, polygon and free-hand.
    void addSelectionShapes();
    // Replaces the selection by the pixels inside the outline; with none inside, the map's
    // pixels get their full opacity back. Returns whether anything is selected.
    bool selectPixelsInside(const QPainterPath &path, PixelSelection &selection);
    // Stops every outline of this manager that is being drawn.
    void cancelShapes();
    // An action while an outline selects: Done only finishes an outline being drawn (an idle
    // one would select its last outline again). An outline given up before it selected
    // anything leaves nothing dimmed.
    void selectingAction(int action);
    // A double-click while an outline selects, with the same care for an outline given up.
    void selectingDoubleClick(const QPointF &pos);
    // Unmarks and forgets the selection and shows every pixel at full opacity.
    void dropSelection(PixelSelection &selection);
    // Gives up any outline being drawn and makes exactly these pixels the selected ones,
    // dimming the others as a selecting outline does. Returns whether anything is selected.
    bool selectPixels(const QList<Pixel *> &pixels, PixelSelection &selection);

private:
    PixelManageDispatch *m_owner;
    QMap<int, OperateShape *> m_shapes;
};
