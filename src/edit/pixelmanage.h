#pragma once

#include <QMap>
#include <QObject>
#include <QPainterPath>
#include <QPointF>

class Command;
class OperateShape;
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
    explicit PixelManage(PixelManageDispatch *owner);
    ~PixelManage() override;

    Command *command() const;
    PixelEditHost *host() const;
    PixelBundle *pixelBundle() const;

    virtual void mousePress(const QPointF &pos) = 0;
    virtual void hoverMove(const QPointF &pos) = 0;
    virtual void keyPress(QKeyEvent *event) = 0;
    virtual void done() = 0;
    virtual void oops() = 0;
    virtual void cancel() = 0;
    virtual void onCmdAction(int action) = 0;
    virtual void slotShapeReady(QPainterPath path) = 0;

    QPainterPath visibleTrace() const;

protected:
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

private:
    PixelManageDispatch *m_owner;
    QMap<int, OperateShape *> m_shapes;
};
