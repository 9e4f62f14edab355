#pragma once

#include "core/drawsettings.h"
#include "edit/operateshapefromfile.h"
#include "import/dxfdrawing.h"

#include <QPointer>
#include <QTimer>

#include <memory>

class Command;
class PixelBundle;
class PixelManage;
class QQuickItem;
class QThread;
struct DxfReadControl;

// Places a DXF drawing: a click asks the UI for the file (through the command object), the
// file is read on a thread of its own while the command reports the progress, the drawing's
// outlines then show as the trace with the top-left of their extents at the click, a further
// click moves them, Done draws their pixels and Cancel drops them (or stops the reading).
class OperateShapeDxf : public OperateShapeFromFile
{
    Q_OBJECT
public:
    explicit OperateShapeDxf(PixelManage *manager);
    ~OperateShapeDxf() override;

    bool mousePress(const QPointF &p) override;
    void done() override;
    void cancel() override;

    // The chosen file is being read.
    bool isReading() const { return m_reader != nullptr; }
    // The outlines as they would be drawn now, in map coordinates.
    const QVector<DxfOutline> &placedOutlines() const { return m_placed; }

    // Every outline in drawing order, each addressed on from the one before: closed ones
    // with the settings' track, open ones walked from their first point to their last.
    static void drawOutlines(PixelBundle *bundle, const QVector<DxfOutline> &outlines,
                             const DrawSettings &settings);

protected:
    void updateShapePath() override;
    void readFile(const QString &path) override;

private:
    void readingFinished(const DxfDrawing &drawing);
    void stopReading();
    void reportProgress();
    bool fitsOn(const QQuickItem *map) const;
    QString tooLargeText(const QQuickItem *map) const;
    void scaleChanged();

    DxfDrawing m_dxf;
    QVector<DxfOutline> m_placed;

    QThread *m_reader = nullptr;
    std::shared_ptr<DxfReadControl> m_control;
    QPointer<Command> m_readingCommand;
    QTimer m_progressTimer;
};
