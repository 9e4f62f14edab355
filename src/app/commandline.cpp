#include "app/commandline.h"

#include "app/makeridentity.h"
#include "app/paperworkexport.h"
#include "core/patchcheck.h"
#include "core/patchdata.h"
#include "paperwork/addresstable.h"
#include "persistence/patchfile.h"
#include "persistence/pixelexportfile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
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

// What the arguments ask for.
struct Request
{
    bool info = false;
    bool json = false;
    bool exportPixels = false;
    bool check = false;
    bool wantsTable = false;
    QString table;
    QString file;
    QString out; // with exportPixels: the export to write
};

// Not an exit code: parseRequest found something to do.
constexpr int GoOn = -1;

// Fills the request from the application's arguments; answers help and version itself and
// refuses what does not go together. Returns GoOn or the exit code.
// The options and arguments, as --help lists them.
struct Options
{
    QCommandLineOption help;
    QCommandLineOption version;
    QCommandLineOption info;
    QCommandLineOption json;
    QCommandLineOption exportPixels;
    QCommandLineOption check;
    QCommandLineOption table;
};

Options describeOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
            "Checks, describes and converts ZorPatch3D patch files without a "
            "window. Without options the editor's window opens, with FILE when one is given."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    Options options {
            help,
            version,
            QCommandLineOption(QStringLiteral("info"),
                               QStringLiteral("Print the maps, universes, pixel counts, channel "
                                              "ranges and address warnings of FILE.")),
            QCommandLineOption(QStringLiteral("json"),
                               QStringLiteral("With --info: print JSON instead of text.")),
            QCommandLineOption(QStringLiteral("export"),
                               QStringLiteral("Write the pixel export of FILE to OUT.")),
            QCommandLineOption(QStringLiteral("check"),
                               QStringLiteral("Exit with 1 and a message when FILE is "
                                              "damaged or has address conflicts.")),
            QCommandLineOption(
                    QStringLiteral("table"),
                    QStringLiteral("Write the address table of FILE to TABLE: CSV for a .csv "
                                   "name, JSON for a .json name."),
                    QStringLiteral("TABLE")),
    };
    parser.addOptions(
            {options.info, options.json, options.exportPixels, options.check, options.table});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A .zorpatch file."));
    parser.addPositionalArgument(QStringLiteral("OUT"),
                                 QStringLiteral("With --export: the .zorpixel file to write."),
                                 QStringLiteral("[OUT]"));
    return options;
}

int parseRequest(Request &request)
{
    QCommandLineParser parser;
    const Options options = describeOptions(parser);
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(CommandLine::UsageError, parser.errorText());
    if (parser.isSet(options.help)) {
        out() << parser.helpText();
        return CommandLine::Success;
    }
    if (parser.isSet(options.version)) {
        out() << QCoreApplication::applicationName() << ' '
              << QCoreApplication::applicationVersion() << '\n';
        return CommandLine::Success;
    }

    request.info = parser.isSet(options.info);
    request.json = parser.isSet(options.json);
    request.exportPixels = parser.isSet(options.exportPixels);
    request.check = parser.isSet(options.check);
    request.wantsTable = parser.isSet(options.table);
    request.table = parser.value(options.table);
    if (!request.info && !request.exportPixels && !request.check && !request.wantsTable)
        return fail(CommandLine::UsageError,
                    QStringLiteral("nothing to do: give --info, --check, --export or "
                                   "--table (see --help)"));
    if (request.json && !request.info)
        return fail(CommandLine::UsageError, QStringLiteral("--json goes with --info"));
    const QStringList positional = parser.positionalArguments();
    const int expected = request.exportPixels ? 2 : 1;
    if (positional.size() != expected)
        return fail(CommandLine::UsageError,
                    request.exportPixels ? QStringLiteral("--export needs FILE and OUT")
                                         : QStringLiteral("give exactly one FILE"));
    request.file = positional.at(0);
    request.out = positional.value(1);
    return GoOn;
}

// Does what the request asks of the patch read from its file, in the order of the options'
// help; the first failure ends it.
int carryOut(const Request &request, const PatchData &patch)
{
    const PatchCheck patchCheck(patch);
    if (request.info) {
        if (request.json)
            printInfoJson(request.file, patch, patchCheck);
        else
            printInfoText(request.file, patch, patchCheck);
        out().flush();
    }
    QString problem;
    if (request.exportPixels && !PixelExportFile::write(request.out, patch, &problem))
        return fail(CommandLine::CheckFailed, request.out + QStringLiteral(": ") + problem);
    if (request.wantsTable && !AddressTable::write(patch, request.table, &problem))
        return fail(CommandLine::CheckFailed, request.table + QStringLiteral(": ") + problem);
    if (request.check) {
        if (patchCheck.hasConflicts()) {
            for (const AddressWarning &warning : patchCheck.warnings()) {
                if (warning.isConflict())
                    err() << request.file << ": " << warningText(warning) << '\n';
            }
            err().flush();
            return CommandLine::CheckFailed;
        }
        if (!request.info)
            out() << request.file << ": ok\n";
    }
    return CommandLine::Success;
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

    Request request;
    const int parsed = parseRequest(request);
    if (parsed != GoOn)
        return parsed;
    // The format goes by the name, so a name of neither format would hold a table no program
    // expects there; refused before anything is read or written.
    if (request.wantsTable
        && !PaperworkExport::tableSuffixes().contains(QFileInfo(request.table).suffix(),
                                                      Qt::CaseInsensitive))
        return fail(UsageError,
                    request.table
                            + QStringLiteral(": --table writes .csv or .json files; give a name "
                                             "ending in one of them"));

    PatchData patch;
    QString reason;
    const PatchFile::Status status = PatchFile::read(request.file, patch, &reason);
    if (status != PatchFile::Ok && status != PatchFile::Damaged)
        return fail(UsageError, request.file + QStringLiteral(": ") + reason);
    // A damaged file is never passed on as if it were whole.
    if (status == PatchFile::Damaged)
        return fail(CheckFailed,
                    request.file + QStringLiteral(": ") + PatchFile::statusText(status));
    return carryOut(request, patch);
}
