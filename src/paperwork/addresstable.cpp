/*
 * Flattens a patch into one record per pixel and saves the table as CSV or JSON. A save collects
 * and orders the records, picks the format from the file name, builds the whole text in memory and
 * hands it to the file writer in one call. Both formats take their cells from the same list of
 * values, which is matched to the column names by position alone, so the two lists must change
 * together.
 */
#include "paperwork/addresstable.h"

#include "core/gridhelpers.h"
#include "core/patchdata.h"
#include "core/pixeltype.h"
#include "core/universenumbering.h"
#include "core/wholefile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <tuple>

namespace {

// A field is quoted when it holds a separator, a quote or a line break; quotes are doubled.
QByteArray csvField(const QString &text)
{
    QByteArray field = text.toUtf8();
    // These four characters are ASCII, so testing the UTF-8 bytes cannot hit the middle of a
    // longer character. A text such as 5" pipe becomes "5"" pipe".
    if (field.contains(',') || field.contains('"') || field.contains('\r') || field.contains('\n'))
        field = '"' + field.replace("\"", "\"\"") + '"';
    return field;
}

QString number(double value)
{
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 comes out as 0.3. The decimal
    // point does not follow the locale, so it cannot turn into a separator.
    return QString::number(value, 'g', 15);
}

// Controllers count channels from 1; an unassigned pixel has no channel in either count.
QVariant channelFromOne(const AddressRecord &r)
{
    // Channel 0 gives 1; a negative channel gives a null value, not 0.
    return r.channel >= 0 ? QVariant(r.channel + 1) : QVariant();
}

// The CSV is read by people and counts universes as they chose; the JSON keeps stored values.
QVariantList values(const AddressRecord &r, bool shownUniverse)
{
    // Same order as columns(): a value added here needs its name at the same place there.
    return {r.z,
            r.layer,
            r.column,
            r.row,
            r.x,
            r.y,
            shownUniverse ? UniverseNumbering::shown(r.universe) : r.universe,
            r.channel >= 0 ? QVariant(r.channel) : QVariant(),
            channelFromOne(r),
            r.channelsPerPixel,
            r.pixelType,
            r.order};
}

} // namespace

QVector<AddressRecord> AddressTable::records(const PatchData &patch)
{
    QVector<AddressRecord> records;
    for (const MapData &map : patch.maps) {
        for (const GroupData &group : map.groups) {
            for (const PixelData &pixel : group.pixels) {
                AddressRecord r;
                r.z = map.z;
                r.layer = map.displayName();
                const QPoint cell = gridIndex(pixel.position);
                r.column = cell.x();
                r.row = cell.y();
                r.x = pixel.position.x();
                r.y = pixel.position.y();
                r.universe = pixel.universe;
                r.channel = pixel.channel;
                r.channelsPerPixel = pixel.channelsPerPixel;
                // The type text is built from the group, while the channel count above is the
                // pixel's own.
                r.pixelType
                        = PixelType {group.channelsPerPixel, group.colourOrder, group.whiteFirst}
                                  .text();
                records.append(r);
            }
        }
    }
    // A universe may run over several maps: its order goes by channel, then by map.
    std::stable_sort(
            records.begin(), records.end(), [](const AddressRecord &a, const AddressRecord &b) {
                // Negative channels come first within their universe; full ties keep the patch
                // order.
                return std::tie(a.universe, a.channel, a.z) < std::tie(b.universe, b.channel, b.z);
            });
    // Needs the sort above, which puts equal universes side by side. Universes 1, 1, 2 get orders
    // 0, 1, 0.
    for (int i = 0; i < records.size(); ++i) {
        const bool sameUniverse = i > 0 && records.at(i - 1).universe == records.at(i).universe;
        records[i].order = sameUniverse ? records.at(i - 1).order + 1 : 0;
    }
    std::stable_sort(
            records.begin(), records.end(), [](const AddressRecord &a, const AddressRecord &b) {
                // Regroups the rows by map once the order is stored, so a map that continues a
                // universe begins above 0: after two pixels on a lower map, its first has order 2.
                return std::tie(a.z, a.universe, a.channel) < std::tie(b.z, b.universe, b.channel);
            });
    return records;
}

const QStringList &AddressTable::columns()
{
    // These names are both the CSV header and the JSON keys, so renaming one changes both formats.
    static const QStringList names {QStringLiteral("map_z"),
                                    QStringLiteral("layer"),
                                    QStringLiteral("column"),
                                    QStringLiteral("row"),
                                    QStringLiteral("x"),
                                    QStringLiteral("y"),
                                    QStringLiteral("universe"),
                                    QStringLiteral("channel"),
                                    QStringLiteral("channel_from_1"),
                                    QStringLiteral("channels_per_pixel"),
                                    QStringLiteral("colour_order"),
                                    QStringLiteral("order_in_universe")};
    return names;
}

QByteArray AddressTable::toCsv(const QVector<AddressRecord> &records)
{
    QByteArray out;
    QList<QByteArray> header;
    for (const QString &name : columns())
        header << csvField(name);
    out += header.join(',') + "\r\n";
    for (const AddressRecord &r : records) {
        QList<QByteArray> fields;
        // A null value becomes an empty field, which keeps the later columns in place.
        for (const QVariant &v : values(r, true))
            fields << csvField(v.isNull()                                  ? QString()
                                       : v.userType() == QMetaType::Double ? number(v.toDouble())
                                                                           : v.toString());
        out += fields.join(',') + "\r\n";
    }
    return out;
}

QByteArray AddressTable::toJson(const QVector<AddressRecord> &records)
{
    QJsonArray pixels;
    for (const AddressRecord &r : records) {
        QJsonObject object;
        const QVariantList v = values(r, false);
        // A null value is written as JSON null, so its key is still present.
        for (int i = 0; i < columns().size(); ++i)
            object.insert(columns().at(i), QJsonValue::fromVariant(v.at(i)));
        pixels.append(object);
    }
    QJsonObject root;
    // A JSON object sorts its keys by name; this array preserves the column order.
    root.insert(QStringLiteral("columns"), QJsonArray::fromStringList(columns()));
    root.insert(QStringLiteral("pixels"), pixels);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool AddressTable::write(const PatchData &patch, const QString &path, QString *error)
{
    const QVector<AddressRecord> table = records(patch);
    // Only the last suffix counts, in either case: rig.JSON is JSON, while rig.json.txt or a name
    // without a suffix is CSV.
    const bool json
            = QFileInfo(path).suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) == 0;
    WriteStatus status = WriteStatus::Written;
    if (!WholeFile::write(path, json ? toJson(table) : toCsv(table), &status)) {
        // The caller may pass no error string; on success it is left untouched.
        if (error)
            *error = QCoreApplication::translate("AddressTable",
                                                 "The address table cannot be saved to %1: %2")
                             .arg(QFileInfo(path).fileName(), WholeFile::statusText(status));
        return false;
    }
    return true;
}
