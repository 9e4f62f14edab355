/*
 * Turns the addressed pixels of a patch into lighting-desk fixtures and saves them as one XML
 * workspace. Control runs from write() to toXml() to fixtures(), which asks fixtureKind() for the
 * definition of each fixture. toXml() takes the fixture list once and uses it for the universe
 * count, the fixture elements and the group heads, so the ids the heads refer to are the ones
 * declared before them. Nothing is kept between calls, and the document is complete in memory
 * before the target file is touched.
 */
#include "paperwork/qlcworkspace.h"

#include "core/gridhelpers.h"
#include "core/patchlimits.h"
#include "core/wholefile.h"
#include "paperwork/peernaming.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

const QString generic = QStringLiteral("Generic");

// The modes of the desk's own generic colour fixtures (Generic-Generic-RGB.qxf and
// Generic-Generic-RGBW.qxf); other orders have no definition there.
const QStringList rgbModes {QStringLiteral("RGB"), QStringLiteral("GRB"), QStringLiteral("BGR")};
const QStringList rgbwModes {QStringLiteral("RGBW"), QStringLiteral("WRGB")};

// A partly covered last cell counts as a whole one: a length of 2.1 pitches gives 3 cells, and a
// negative length gives 0.
int cellsAcross(double length)
{
    return std::max(0, int(std::ceil(length / GRID_PITCH)));
}

void textElement(QXmlStreamWriter &xml, const QString &name, const QString &text)
{
    xml.writeTextElement(name, text);
}

} // namespace

// Channel count and colour order must both fit, since a mode outside the lists above has no
// definition to refer to. Three channels in GRB give Generic RGB with mode GRB; three in RBG give
// model Generic with mode 3 Channel. The three pointers are written without a test, so they must
// not be null.
void QlcWorkspace::fixtureKind(int channels, const QString &colourOrder, QString *manufacturer,
                               QString *model, QString *mode)
{
    *manufacturer = generic;
    if (channels == 3 && rgbModes.contains(colourOrder)) {
        *model = QStringLiteral("Generic RGB");
        *mode = colourOrder;
    } else if (channels == 4 && rgbwModes.contains(colourOrder)) {
        *model = QStringLiteral("Generic RGBW");
        *mode = colourOrder;
    } else {
        // The desk makes this one itself for any number of channels.
        *model = generic;
        *mode = QStringLiteral("%1 Channel").arg(channels);
    }
}

QVector<QlcFixture> QlcWorkspace::fixtures(const PatchData &patch)
{
    QVector<QlcFixture> fixtures;
    for (const MapData &map : patch.maps) {
        for (const GroupData &group : map.groups) {
            // The order comes from the group but the channel count from each pixel. Where they
            // disagree, say RGBW with a pixel of three channels, neither colour branch of
            // fixtureKind() matches and the pixel falls back to mode 3 Channel.
            const QString order = PeerNaming::colourOrder(map, group);
            for (const PixelData &pixel : group.pixels) {
                const int channels = std::max(1, pixel.channelsPerPixel);
                // The address must be assigned and lie whole within its universe. With 512
                // channels, a pixel of three fits at channel 509, since 509 + 3 is 512, and is
                // skipped at 510.
                if (pixel.universe < 0 || pixel.channel < 0
                    || pixel.channel + channels > PatchLimits::DMX_CHANNELS)
                    continue;
                QlcFixture f;
                // Read before the append, so the id equals the fixture's index in the list. A
                // skipped pixel uses up no id.
                f.id = fixtures.size();
                fixtureKind(channels, order, &f.manufacturer, &f.model, &f.mode);
                const QPoint cell = gridIndex(pixel.position);
                f.z = map.z;
                f.column = cell.x();
                f.row = cell.y();
                f.name = QStringLiteral("L%1 c%2 r%3").arg(map.z).arg(f.column).arg(f.row);
                f.universe = pixel.universe;
                f.address = pixel.channel;
                f.channels = channels;
                fixtures.append(f);
            }
        }
    }
    return fixtures;
}

QByteArray QlcWorkspace::toXml(const PatchData &patch)
{
    const QVector<QlcFixture> all = fixtures(patch);
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE Workspace>"));
    xml.writeStartElement(QStringLiteral("Workspace"));
    // The declaration applies to the element just opened, so it has to come before the first child
    // is started.
    xml.writeDefaultNamespace(QStringLiteral("http://www.qlcplus.org/Workspace"));
    xml.writeAttribute(QStringLiteral("CurrentWindow"), QStringLiteral("FixtureManager"));

    xml.writeStartElement(QStringLiteral("Creator"));
    textElement(xml, QStringLiteral("Name"), QStringLiteral("ZorPatch3D"));
    textElement(xml, QStringLiteral("Version"), QStringLiteral(ZORPATCH3D_VERSION));
    textElement(xml, QStringLiteral("Author"), QStringLiteral("ZorPatch3D"));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("Engine"));
    // The desk starts with four universes; a pixel in a later one needs its universe declared.
    int lastUniverse = 3;
    // A highest universe of 5 gives six declarations, ID 0 to 5, named Universe 1 to Universe 6.
    // With nothing above 3, the four defaults remain.
    for (const QlcFixture &f : all)
        lastUniverse = std::max(lastUniverse, f.universe);
    xml.writeStartElement(QStringLiteral("InputOutputMap"));
    for (int u = 0; u <= lastUniverse; ++u) {
        xml.writeEmptyElement(QStringLiteral("Universe"));
        xml.writeAttribute(QStringLiteral("Name"), QStringLiteral("Universe %1").arg(u + 1));
        xml.writeAttribute(QStringLiteral("ID"), QString::number(u));
    }
    xml.writeEndElement();

    for (const QlcFixture &f : all) {
        xml.writeStartElement(QStringLiteral("Fixture"));
        textElement(xml, QStringLiteral("Manufacturer"), f.manufacturer);
        textElement(xml, QStringLiteral("Model"), f.model);
        textElement(xml, QStringLiteral("Mode"), f.mode);
        textElement(xml, QStringLiteral("ID"), QString::number(f.id));
        textElement(xml, QStringLiteral("Name"), f.name);
        textElement(xml, QStringLiteral("Universe"), QString::number(f.universe));
        textElement(xml, QStringLiteral("Address"), QString::number(f.address));
        textElement(xml, QStringLiteral("Channels"), QString::number(f.channels));
        xml.writeEndElement();
    }

    int groupId = 0;
    // A layer without fixtures still gets its group. Group ids count separately from fixture ids.
    for (const MapData &map : patch.maps) {
        const int columns = cellsAcross(map.width);
        const int rows = cellsAcross(map.height);
        xml.writeStartElement(QStringLiteral("FixtureGroup"));
        xml.writeAttribute(QStringLiteral("ID"), QString::number(groupId++));
        textElement(xml, QStringLiteral("Name"), PeerNaming::layerName(map));
        xml.writeEmptyElement(QStringLiteral("Size"));
        xml.writeAttribute(QStringLiteral("X"), QString::number(columns));
        xml.writeAttribute(QStringLiteral("Y"), QString::number(rows));
        // A matrix knows one head per cell: of pixels stacked on a cell the first is taken,
        // and a pixel outside its layer stays a fixture outside the group.
        QSet<QPoint> taken;
        // The whole list is scanned for each layer and matched by z. Of two fixtures at column 2,
        // row 1, the one with the lower id gets the head; the other stays declared above without
        // one.
        for (const QlcFixture &f : all) {
            if (f.z != map.z || f.column < 0 || f.row < 0 || f.column >= columns || f.row >= rows
                || taken.contains(QPoint(f.column, f.row)))
                continue;
            taken.insert(QPoint(f.column, f.row));
            xml.writeStartElement(QStringLiteral("Head"));
            xml.writeAttribute(QStringLiteral("X"), QString::number(f.column));
            xml.writeAttribute(QStringLiteral("Y"), QString::number(f.row));
            xml.writeAttribute(QStringLiteral("Fixture"), QString::number(f.id));
            xml.writeCharacters(QStringLiteral("0"));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement(); // Engine
    xml.writeEndElement(); // Workspace
    xml.writeEndDocument();
    return bytes;
}

bool QlcWorkspace::write(const PatchData &patch, const QString &path, QString *error)
{
    WriteStatus status = WriteStatus::Written;
    // The status brings back the reason for a failed write, which becomes text only when the
    // caller passed an error string.
    if (!WholeFile::write(path, toXml(patch), &status)) {
        if (error)
            *error = QCoreApplication::translate("QlcWorkspace",
                                                 "The QLC+ workspace cannot be saved to %1: %2")
                             .arg(QFileInfo(path).fileName(), WholeFile::statusText(status));
        return false;
    }
    return true;
}
