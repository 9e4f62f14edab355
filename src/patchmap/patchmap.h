#pragma once

#include "core/gridhelpers.h"
#include "edit/movemap.h"
#include "edit/pixeledithost.h"
#include "edit/pixelmanagedispatch.h"
#include "pixel/pixelbundle.h"
#include "pixel/pixelhost.h"
#include "pixel/pixeljournal.h"
#include "render/pixellayer.h"

#include <QColor>
#include <QLineF>
#include <QQuickItem>
#include <QVector>

#include "edit/command.h"

class PatchMapCollection;

// One layer of the patch: background, optional dashed grid, the pixels drawn on it and the
// trace of the outline being drawn. Raw input is routed to the pixel managers through the
// dispatcher; the middle button drags the map and the wheel zooms it.
//
// The map and its pixels are drawn with scene-graph nodes: a framebuffer per map cannot hold
// the largest maps and costs hundreds of megabytes for ordinary ones.
class PatchMap : public QQuickItem, public PixelHost, public PixelEditHost, public PixelJournal
{
    Q_OBJECT
    Q_PROPERTY(int zIndex READ zIndex WRITE setZIndex NOTIFY zIndexChanged)
    Q_PROPERTY(int gridOn READ gridOn WRITE setGridOn NOTIFY gridOnChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY
                       backgroundColorChanged)
    // The layer's name as stored, empty for the default; the name shown, default or not.
    Q_PROPERTY(QString name READ name NOTIFY layerStateChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY layerStateChanged)
    // A hidden layer is not drawn and takes no input; its pixels stay in the patch, its output
    // and its exports. A locked one is drawn but refuses every edit of its pixels.
    Q_PROPERTY(bool hidden READ isHidden NOTIFY layerStateChanged)
    Q_PROPERTY(bool locked READ isLocked NOTIFY layerStateChanged)
    // The command channel, set once by the interface when it creates the map.
    Q_PROPERTY(Command *command READ command WRITE setCommand)
public:
    // Maps this large or larger in either direction get no grid.
    static constexpr double GRID_SIZE_LIMIT = 8000.0;

    explicit PatchMap(QQuickItem *parent = nullptr);
    ~PatchMap() override;

    // Zooms and places the maps together, as the one picture they make on the screen, so that
    // all of them show whole and centred in the area (in their parent's coordinates), a small
    // margin left free. A picture smaller than the area grows no further than the wheel's
    // largest zoom; a larger one shrinks as far as it needs.
    static void fitIntoArea(const QList<PatchMap *> &maps, const QRectF &area);

    int zIndex() const { return m_zIndex; }
    void setZIndex(int zIndex);
    int gridOn() const { return m_gridOn ? 1 : 0; }
    void setGridOn(int gridOn);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);

    // "Layer z", in the interface's language.
    static QString defaultName(int zIndex);
    QString name() const { return m_name; }
    QString displayName() const;
    bool isHidden() const { return m_hidden; }
    bool isLocked() const { return m_locked; }
    // Set as they are, recording nothing: the collection makes the user's changes undo steps.
    void setName(const QString &name);
    void setHidden(bool hidden);
    void setLocked(bool locked);
    // Whether the view shows the layer (focus, fanning out); a hidden layer stays out of
    // sight all the same.
    void setShown(bool shown);
    bool isShown() const { return m_shown; }

    PixelBundle *pixelBundle() { return &m_pixelBundle; }
    // Whether a pixel is at the point, in the map's coordinates: the one rule (cellHolds) for
    // documents, the map's own right click and the status line alike.
    Q_INVOKABLE bool hasPixelAt(const QPointF &point) const;
    const PixelBundle *pixelBundle() const { return &m_pixelBundle; }
    PatchMapCollection *collection() const { return m_collection; }
    void setCollection(PatchMapCollection *collection);
    Command *command() const { return m_command; }
    void setCommand(Command *command);
    const QVector<QLineF> &gridLines() const { return m_gridLines; }
    PixelManageDispatch *dispatcher() { return &m_dispatcher; }
    const PixelManageDispatch *dispatcher() const { return &m_dispatcher; }
    // The wiring overlay: how the data runs through the pixels, drawn above them.
    bool wiringVisible() const { return m_wiringVisible; }
    void setWiringVisible(bool visible);

    void pixelsChanged() override;
    // The edits of the map's pixels become steps of the collection's history.
    void pixelsDrawn(const DrawRecord &record) override;
    void pixelsDeleted(const DeleteRecord &record) override;
    void pixelsMoved(const MoveRecord &record) override;
    PixelBundle *editedBundle() override { return &m_pixelBundle; }
    void setPointerTracking(bool on) override { setAcceptHoverEvents(on); }
    bool isEditLocked() const override { return m_locked; }
    void editRefusedLocked() override;
    PixelBundle *addLayerLikeThis() override;
    void beginCompoundEdit(const QString &text) override;
    void endCompoundEdit() override;

signals:
    // A right click on the map: the interface shows its context menu.
    void contextMenuRequested(QPointF position);

    void zIndexChanged();
    void gridOnChanged();
    void backgroundColorChanged();
    void layerStateChanged();

public slots:
    void onCmdAction(int action);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void componentComplete() override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    void buildGrid(double width, double height, double spacing);
    void applyVisibility();
    // Gives up whatever the managers have in progress, putting carried pixels back.
    void abandonEdits();

    QVector<QLineF> m_gridLines;
    QColor m_gridColor;
    double m_gridSpacing = GRID_PITCH;
    int m_zIndex = 0;
    QColor m_backgroundColor;
    PixelBundle m_pixelBundle;
    PixelLayer m_pixelLayer;
    Command *m_command = nullptr;
    MoveMap m_moveMap;
    PixelManageDispatch m_dispatcher;
    PatchMapCollection *m_collection = nullptr;
    bool m_gridOn = false;
    bool m_wiringVisible = false;
    QString m_name;
    bool m_hidden = false;
    bool m_locked = false;
    bool m_shown = true;
    // Set by every change of a pixel; the overlay is rebuilt at the next frame that shows it.
    bool m_wiringDirty = true;
};
