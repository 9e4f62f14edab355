#pragma once

#include "core/patchdata.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// One pixel as a fixture of the lighting desk.
struct QlcFixture
{
    int id = 0;
    QString manufacturer;
    QString model;
    QString mode;
    QString name;
    int universe = 0; // from 0, as the desk stores it
    int address = 0; // first channel, from 0
    int channels = 3;
    int z = 0;
    int column = 0;
    int row = 0;
};

// The patch as a workspace of the lighting desk QLC+ (version 4): a fixture per pixel, using
// the generic definitions the desk ships, and a fixture group per layer with each pixel's
// fixture as the head at its cell, so that an RGB matrix runs over the layer at once.
class QlcWorkspace
{
public:
    // Every pixel with a whole address (assigned, inside its universe's 512 channels), by
    // layer, universe and channel; ids count from 0 in that order.
    static QVector<QlcFixture> fixtures(const PatchData &patch);
    // The definition the desk ships for a pixel of that many channels in that colour order:
    // the generic RGB or RGBW fixture in the matching mode, otherwise the generic dimmer of
    // that many channels.
    static void fixtureKind(int channels, const QString &colourOrder, QString *manufacturer,
                            QString *model, QString *mode);

    static QByteArray toXml(const PatchData &patch);
    // False with a reason when it cannot be saved.
    static bool write(const PatchData &patch, const QString &path, QString *error = nullptr);
};
