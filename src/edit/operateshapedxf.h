#pragma once

#include "core/drawsettings.h"
#include "import/dxfdrawing.h"
#include "pixel/operateshape.h"

class PixelBundle;
class PixelManage;
class QQuickItem;

// Places a DXF drawing: a click asks the UI for the file (through the command object), the
// drawing's outlines then show as the trace with the top-left of their extents at the click,
// a further click moves them, Done draws their pixels and Cancel drops them.
class OperateShapeDxf : public OperateShape
{
    Q_OBJECT
public:
    explicit OperateShapeDxf(PixelManage *manager);

    bool mousePress(const QPointF &p) override;
    void mouseMove(const QPointF &) override { }
    void done() override;
    void cancel() override;

    // Waiting for the UI to hand over a file.
    bool isWaitingForFile() const { return m_waiting; }
    // The outlines as they would be drawn now, in map coordinates.
    const QVector<DxfOutline> &placedOutlines() const { return m_placed; }

    // Every outline in drawing order, each addressed on from the one before: closed ones
    // with the settings' track, open ones walked from their first point to their last.
    static void drawOutlines(PixelBundle *bundle, const QVector<DxfOutline> &outlines,
                             const DrawSettings &settings);

protected:
    void updateShapePath() override;
    void updateTrace(const QPointF &) override { updateShapePath(); }

private:
    void fileChosen(const QString &path);
    bool fitsOn(const QQuickItem *map) const;

    PixelManage *m_manager;
    DxfDrawing m_dxf;
    QVector<DxfOutline> m_placed;
    QPointF m_topLeft;
    bool m_waiting = false;
};
