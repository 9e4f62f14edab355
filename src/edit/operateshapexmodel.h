#pragma once

#include "edit/operateshapefromfile.h"
#include "import/xlightsmodel.h"

#include <QPointF>
#include <QVector>

class PixelManage;

// Places an xLights custom model: a click asks the UI for the file (through the command
// object), the model's cells then show as the trace with its top-left at the clicked cell, a
// further click moves them, Done makes a pixel of every node, node 1 first, addressed the
// current way, and Cancel drops them. A model of several depth slices puts each slice after
// the first on a new layer. A model that cannot be read, is larger than the layer, reaches past
// its edge or lands on its pixels is refused with a message, and nothing is drawn.
class OperateShapeXmodel : public OperateShapeFromFile
{
    Q_OBJECT
public:
    explicit OperateShapeXmodel(PixelManage *manager);

    void done() override;
    void cancel() override;

    const XlightsModel &model() const { return m_model; }
    // Where the nodes of one slice go, in node order, in map coordinates.
    QVector<QPointF> placedPositions(int layer) const;

protected:
    void updateShapePath() override;
    void readFile(const QString &path) override;

private:
    void refuse(const QString &message);
    // Why the model cannot be drawn where it is; empty when it can.
    QString placementProblem() const;

    XlightsModel m_model;
};
