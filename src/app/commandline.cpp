#include "app/commandline.h"

#include "app/makeridentity.h"
#include "app/paperworkexport.h"
#include "core/patchcheck.h"
#include "paperwork/addresstable.h"
#include "paperwork/qlcworkspace.h"
#include "paperwork/xlightsmodels.h"
#include "persistence/patchfile.h"
#include "persistence/pixelexportfile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <QUrl>

#include <cstring>

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

int fail(int code, const QString &message)
{
    err() << QCoreApplication::applicationName() << ": " << message << '\n';
    err().flush();
    return code;
}

QString channelRange(const UniverseSummary &row)
{
    return QStringLiteral("%1-%2").arg(row.firstChannel).arg(row.lastChannel);
}

QString warningText(const AddressWarning &warning)
{
    switch (warning.kind) {
    case AddressWarning::SharedAddress:
        return QStringLiteral("universe %1 has channels used on more than one map (%2 pixels)")
                .arg(warning.universe)
                .arg(warning.pixels.size());
    case AddressWarning::StackedPixels:
        return QStringLiteral("map z %1 has pixels stacked on one grid cell (%2 pixels)")
                .arg(warning.z)
                .arg(warning.pixels.size());
    case AddressWarning::OverCapacity:
        return QStringLiteral("map z %1, universe %2: %3 pixels past the group's capacity or "
                              "channel 511")
                .arg(warning.z)
                .arg(warning.universe)
                .arg(warning.pixels.size());
    case AddressWarning::ChannelGap:
        return QStringLiteral("map z %1, universe %2: channels not contiguous (%3 gaps)")
                .arg(warning.z)
                .arg(warning.universe)
                .arg(warning.pixels.size());
    }
    return QString();
}

void printInfoText(const QString &path, const PatchData &patch, const PatchCheck &check)
{
    QTextStream &s = out();
    s << QFileInfo(path).fileName() << ": " << check.mapCount() << " maps, "
      << check.universeCount() << " universes, " << check.pixelCount() << " pixels\n";
    for (auto map = patch.maps.cbegin(); map != patch.maps.cend(); ++map) {
        s << "map z " << map.key() << ": " << map->width << " x " << map->height << " units, "
          << (map->gridOn ? "grid on" : "grid off") << ", " << map->pixelCount() << " pixels\n";
        for (const UniverseSummary &row : check.universes()) {
            if (row.z != map.key())
                continue;
            s << "  universe " << row.universe << ": " << row.pixelCount << " pixels, channels "
              << channelRange(row) << ", " << row.freeChannels << " free of " << row.capacity
              << '\n';
        }
    }
    if (check.warnings().isEmpty()) {
        s << "no address warnings\n";
    } else {
        for (const AddressWarning &warning : check.warnings())
            s << "warning: " << warningText(warning) << '\n';
    }
}

void printInfoJson(const QString &path, const PatchData &patch, const PatchCheck &check)
{
    QJsonArray maps;
    for (auto map = patch.maps.cbegin(); map != patch.maps.cend(); ++map) {
        QJsonArray universes;
        for (const UniverseSummary &row : check.universes()) {
            if (row.z != map.key())
                continue;
            universes.append(QJsonObject {{"universe", row.universe},
                                          {"pixels", row.pixelCount},
                                          {"firstChannel", row.firstChannel},
                                          {"lastChannel", row.lastChannel},
                                          {"freeChannels", row.freeChannels},
                                          {"capacity", row.capacity}});
        }
        maps.append(QJsonObject {{"z", map.key()},
                                 {"width", map->width},
                                 {"height", map->height},
                                 {"gridOn", map->gridOn},
                                 {"pixels", map->pixelCount()},
                                 {"universes", universes}});
    }
    QJsonArray warnings;
    for (const AddressWarning &warning : check.warnings()) {
        warnings.append(QJsonObject {{"kind", PatchCheck::kindName(warning.kind)},
                                     {"z", warning.z},
                                     {"universe", warning.universe},
                                     {"pixels", warning.pixels.size()},
                                     {"conflict", warning.isConflict()},
                                     {"text", warningText(warning)}});
    }
    const QJsonObject root {{"file", QFileInfo(path).fileName()},
                            {"currentUniverse", patch.currentUniverse},
                            {"maps", maps},
                            {"totals",
                             QJsonObject {{"maps", check.mapCount()},
                                          {"universes", check.universeCount()},
                                          {"pixels", check.pixelCount()}}},
                            {"warnings", warnings}};
    out() << QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace

bool CommandLine::isRequested(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        if (std::strncmp(argument, "--", 2) == 0 || std::strcmp(argument, "-h") == 0
            || std::strcmp(argument, "-v") == 0 || std::strcmp(argument, "-?") == 0)
            return true;
    }
    return false;
}

QString CommandLine::editorFile(const QStringList &arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument.isEmpty() || argument.startsWith(QLatin1Char('-')))
            continue;
        // A desktop's file association may hand over a URL rather than a path.
        const QUrl url(argument, QUrl::StrictMode);
        if (url.isLocalFile())
            return QFileInfo(url.toLocalFile()).absoluteFilePath();
        return QFileInfo(argument).absoluteFilePath();
    }
    return QString();
}

int CommandLine::run(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QLatin1String(MakerIdentity::organizationName));
    QCoreApplication::setOrganizationDomain(QLatin1String(MakerIdentity::organizationDomain));
    QCoreApplication::setApplicationName(QStringLiteral("ZorPatch3D"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZORPATCH3D_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
            "Checks, describes and converts ZorPatch3D patch files without a "
            "window. Without options the editor's window opens, with FILE when one is given."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption info(QStringLiteral("info"),
                                  QStringLiteral("Print the maps, universes, pixel counts, channel "
                                                 "ranges and address warnings of FILE."));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("With --info: print JSON instead of text."));
    const QCommandLineOption exportPixels(QStringLiteral("export"),
                                          QStringLiteral("Write the pixel export of FILE to OUT."));
    const QCommandLineOption check(QStringLiteral("check"),
                                   QStringLiteral("Exit with 1 and a message when FILE is "
                                                  "damaged or has address conflicts."));
    const QCommandLineOption table(
            QStringLiteral("table"),
            QStringLiteral("Write the address table of FILE to TABLE: CSV for a .csv name, "
                           "JSON for a .json name."),
            QStringLiteral("TABLE"));
    const QCommandLineOption qlc(
            QStringLiteral("qlc"),
            QStringLiteral("Write FILE as a QLC+ workspace to WORKSPACE (.qxw): a fixture per "
                           "pixel and a fixture group per layer."),
            QStringLiteral("WORKSPACE"));
    const QCommandLineOption xmodel(
            QStringLiteral("xmodel"),
            QStringLiteral("Write FILE as xLights custom models (.xmodel), one per layer and "
                           "universe, into FOLDER (made when missing)."),
            QStringLiteral("FOLDER"));
    parser.addOptions({info, json, exportPixels, check, table, qlc, xmodel});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A .zorpatch file."));
    parser.addPositionalArgument(QStringLiteral("OUT"),
                                 QStringLiteral("With --export: the .zorpixel file to write."),
                                 QStringLiteral("[OUT]"));

    if (!parser.parse(QCoreApplication::arguments()))
        return fail(UsageError, parser.errorText());
    if (parser.isSet(help)) {
        out() << parser.helpText();
        return Success;
    }
    if (parser.isSet(version)) {
        out() << QCoreApplication::applicationName() << ' '
              << QCoreApplication::applicationVersion() << '\n';
        return Success;
    }

    const bool wantsInfo = parser.isSet(info);
    const bool wantsExport = parser.isSet(exportPixels);
    const bool wantsCheck = parser.isSet(check);
    const bool wantsTable = parser.isSet(table);
    const bool wantsQlc = parser.isSet(qlc);
    const bool wantsXmodel = parser.isSet(xmodel);
    if (!wantsInfo && !wantsExport && !wantsCheck && !wantsTable && !wantsQlc && !wantsXmodel)
        return fail(UsageError,
                    QStringLiteral("nothing to do: give --info, --check, --export, --table, "
                                   "--qlc or --xmodel (see --help)"));
    if (parser.isSet(json) && !wantsInfo)
        return fail(UsageError, QStringLiteral("--json goes with --info"));
    const QStringList positional = parser.positionalArguments();
    const int expected = wantsExport ? 2 : 1;
    if (positional.size() != expected)
        return fail(UsageError,
                    wantsExport ? QStringLiteral("--export needs FILE and OUT")
                                : QStringLiteral("give exactly one FILE"));

    // The format goes by the name, so a name of neither format would hold a table no program
    // expects there; refused before anything is read or written.
    if (wantsTable
        && !PaperworkExport::tableSuffixes().contains(QFileInfo(parser.value(table)).suffix(),
                                                      Qt::CaseInsensitive))
        return fail(UsageError,
                    parser.value(table)
                            + QStringLiteral(": --table writes .csv or .json files; give a name "
                                             "ending in one of them"));

    const QString path = positional.at(0);
    PatchData patch;
    QString reason;
    const PatchFile::Status status = PatchFile::read(path, patch, &reason);
    if (status != PatchFile::Ok && status != PatchFile::Damaged)
        return fail(UsageError, path + QStringLiteral(": ") + reason);
    // A damaged file is never passed on as if it were whole.
    if (status == PatchFile::Damaged)
        return fail(CheckFailed, path + QStringLiteral(": ") + PatchFile::statusText(status));

    const PatchCheck patchCheck(patch);
    if (wantsInfo) {
        if (parser.isSet(json))
            printInfoJson(path, patch, patchCheck);
        else
            printInfoText(path, patch, patchCheck);
        out().flush();
    }
    QString problem;
    if (wantsExport && !PixelExportFile::write(positional.at(1), patch, &problem))
        return fail(CheckFailed, positional.at(1) + QStringLiteral(": ") + problem);
    if (wantsTable) {
        QString error;
        if (!AddressTable::write(patch, parser.value(table), &error))
            return fail(CheckFailed, parser.value(table) + QStringLiteral(": ") + error);
    }
    if (wantsQlc) {
        QString error;
        if (!QlcWorkspace::write(patch, parser.value(qlc), &error))
            return fail(CheckFailed, parser.value(qlc) + QStringLiteral(": ") + error);
    }
    if (wantsXmodel) {
        const QString folder = parser.value(xmodel);
        if (!QDir().mkpath(folder))
            return fail(CheckFailed, folder + QStringLiteral(": the folder cannot be made"));
        QString error;
        QStringList written;
        if (!XlightsModels::write(patch, folder, &written, &error))
            return fail(CheckFailed, folder + QStringLiteral(": ") + error);
    }
    if (wantsCheck) {
        if (patchCheck.hasConflicts()) {
            for (const AddressWarning &warning : patchCheck.warnings()) {
                if (warning.isConflict())
                    err() << path << ": " << warningText(warning) << '\n';
            }
            err().flush();
            return CheckFailed;
        }
        if (!wantsInfo)
            out() << path << ": ok\n";
    }
    return Success;
}
