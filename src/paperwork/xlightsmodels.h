#pragma once

#include "core/patchdata.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>

// One string of the patch (the pixels of one universe on one layer) as a custom model of the
// sequencer xLights.
struct XmodelFile
{
    QString fileName; // "Layer 0 - Universe 1.xmodel"
    QString modelName;
    int z = 0;
    int universe = 0;
    int width = 0; // the layer's cells
    int height = 0;
    // The cell of node n at index n - 1: the string's pixels in channel order.
    QVector<QPoint> nodes;
    QByteArray xml;
};

// The patch as xLights custom models (.xmodel), a file per layer and universe. The model's
// grid is the layer's cells; its node numbers count from 1 along the string's channels, so
// that the model, given the universe's first channel as its start channel, lights each pixel.
class XlightsModels
{
public:
    static QVector<XmodelFile> models(const PatchData &patch);
    // A cell can show one node: of pixels stacked on a cell the first is kept, and a pixel
    // outside its layer is left out; the nodes after it keep their numbers.
    static QByteArray toXml(const QString &name, int width, int height,
                            const QVector<QPoint> &nodes, const QString &stringType);
    // Writes every model into the folder; the names written go to written. False with a
    // reason at the first file that cannot be saved.
    static bool write(const PatchData &patch, const QString &folder, QStringList *written,
                      QString *error = nullptr);
};
