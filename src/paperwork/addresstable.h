#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

struct PatchData;

// One pixel's line in the address table.
struct AddressRecord
{
    int z = 0;
    QString layer; // the map's name, the default "Layer z" included
    int column = 0;
    int row = 0;
    double x = 0; // top-left corner, map units
    double y = 0;
    int universe = -1;
    int channel = -1; // first channel, from 0; -1 while unassigned
    int channelsPerPixel = 3;
    // The strip's type as the paperwork names it: "RGB", "GRB", "RGBW", "WRGB", "single colour".
    QString pixelType = QStringLiteral("RGB");
    int order = 0; // place along its universe, in channel order, from 0
};

// The patch's addresses as a table for spreadsheets and controller set-up: CSV (RFC 4180,
// UTF-8, a header row, CRLF line ends) or JSON. Sorted by map z, universe and channel. The
// CSV counts universes as the user chose (UniverseNumbering); the JSON keeps stored values.
class AddressTable
{
public:
    static QVector<AddressRecord> records(const PatchData &patch);

    // The column names, as in the CSV header and the JSON keys.
    static const QStringList &columns();
    static QByteArray toCsv(const QVector<AddressRecord> &records);
    static QByteArray toJson(const QVector<AddressRecord> &records);

    // JSON for a ".json" file, CSV for any other; false with a reason when it cannot be saved.
    static bool write(const PatchData &patch, const QString &path, QString *error = nullptr);
};
