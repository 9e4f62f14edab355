/*
 * Implements the windowless mode: the arguments are turned into a Request, one patch file is read,
 * and reports, converted files or a re-addressed patch come out of it. CommandLine::run drives it:
 * parseRequest either answers at once with an exit code or returns GoOn, then the patch is read,
 * and control goes to runReaddress or to carryOut. The two paths exclude each other, as
 * --readdress is refused beside the other actions. Messages go through two shared text streams,
 * and universes in text pass through UniverseNumbering, whose base must therefore be set before
 * any start address is parsed or any report printed.
 */
#include "app/commandline.h"

#include "app/makeridentity.h"
#include "app/paperworkexport.h"
#include "core/gridhelpers.h"
#include "core/patchcheck.h"
#include "core/patchdata.h"
#include "core/patchlimits.h"
#include "core/pixeltype.h"
#include "core/universenumbering.h"
#include "core/wholefile.h"
#include "edit/command.h"
#include "paperwork/addresstable.h"
#include "paperwork/qlcworkspace.h"
#include "paperwork/xlightsmodels.h"
#include "persistence/patchfile.h"
#include "persistence/pixelexportfile.h"
#include "pixel/readdressplan.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QRegularExpression>
#include <QTextStream>
#include <QUrl>

#include <cstring>

namespace {

// The stream is built at the first call and shared by every caller here. Its text is buffered, so
// it reaches stdout on a flush, or at the latest when the static is destroyed at normal exit.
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

// Hands the code back so that a caller can report and leave in one statement. It flushes stderr
// only; text still waiting in out() has to be flushed before, if it is to appear ahead of the
// message.
int fail(int code, const QString &message)
{
    err() << QCoreApplication::applicationName() << ": " << message << '\n';
    err().flush();
    return code;
}

// Channels are printed as stored, without the shift that universes get: first 0 and last 509 give
// "0-509".
QString channelRange(const UniverseSummary &row)
{
    return QStringLiteral("%1-%2").arg(row.firstChannel).arg(row.lastChannel);
}

// One wording for the text report, the JSON report and the conflict messages of --check, so a
// change here shows in all three.
QString warningText(const AddressWarning &warning)
{
    switch (warning.kind) {
    case AddressWarning::SharedAddress:
        return QStringLiteral("universe %1 has channels used on more than one map (%2 pixels)")
                .arg(UniverseNumbering::shown(warning.universe))
                .arg(warning.pixels.size());
    case AddressWarning::StackedPixels:
        return QStringLiteral("map z %1 has pixels stacked on one grid cell (%2 pixels)")
                .arg(warning.z)
                .arg(warning.pixels.size());
    // Channels count from 0 here, so 511 is the last of a universe's 512.
    case AddressWarning::OverCapacity:
        return QStringLiteral("map z %1, universe %2: %3 pixels past the group's capacity or "
                              "channel 511")
                .arg(warning.z)
                .arg(UniverseNumbering::shown(warning.universe))
                .arg(warning.pixels.size());
    // For this kind the length of the pixel list is printed as the number of gaps, not as a number
    // of pixels.
    case AddressWarning::ChannelGap:
        return QStringLiteral("map z %1, universe %2: channels not contiguous (%3 gaps)")
                .arg(warning.z)
                .arg(UniverseNumbering::shown(warning.universe))
                .arg(warning.pixels.size());
    }
    // Reached only by a kind the switch does not list; a new enumerator needs its own case, or its
    // warning prints as empty text.
    return QString();
}

// Groups are keyed by the stored universe. value() yields a default-constructed group for a
// universe the map lacks, so the lookup itself cannot fail, but the text would then describe those
// defaults.
QString typeOf(const MapData &map, int universe)
{
    const GroupData group = map.groups.value(universe);
    return PixelType {group.channelsPerPixel, group.colourOrder, group.whiteFirst}.text();
}

// "U:C", the universe as the user counts.
bool parseStart(const QString &text, int *universe, int *channel)
{
    // Compiled once. The digit limits keep both numbers well inside int, so toInt cannot overflow.
    // They are no range check on the address: "1:9999" matches, and its channel is passed on as
    // 9999.
    static const QRegularExpression pattern(
            QStringLiteral("^\\s*(\\d{1,6})\\s*:\\s*(\\d{1,4})\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    *universe = UniverseNumbering::stored(m.captured(1).toInt());
    *channel = m.captured(2).toInt();
    // Both outputs are written only after a match; on a failed one the caller's values stay as
    // they were.
    return true;
}

// "z:col,row-col,row": the cells of one map from one corner to the other, both included.
bool parseSelect(const QString &text, int *z, QRect *cells)
{
    // At most nine digits per coordinate, so the largest, 999999999, still fits an int. Columns
    // and rows may be negative, which makes a dash either the separator or a sign: "0:-2,1--1,3"
    // reads as map 0 with corners (-2,1) and (-1,3). The map number takes no sign.
    static const QRegularExpression pattern(
            QStringLiteral("^\\s*(\\d{1,3})\\s*:\\s*(-?\\d{1,9})\\s*,\\s*(-?\\d{1,9})\\s*-\\s*(-?"
                           "\\d{1,9})\\s*,\\s*(-?\\d{1,9})\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    *z = m.captured(1).toInt();
    // Points are column first, then row. A QRect made from two points includes both: "0:2,1-5,3"
    // gives (2,1) and (5,3), which is 4 columns by 3 rows.
    const QPoint a(m.captured(2).toInt(), m.captured(3).toInt());
    const QPoint b(m.captured(4).toInt(), m.captured(5).toInt());
    *cells = QRect(a, b).normalized();
    return true;
}

// The header line gives totals for the patch; below it each map is followed by its own universes,
// and the warnings of all maps come together at the end.
void printInfoText(const QString &path, const PatchData &patch, const PatchCheck &check)
{
    QTextStream &s = out();
    s << QFileInfo(path).fileName() << ": " << check.mapCount() << " maps, "
      << check.universeCount() << " universes, " << check.pixelCount() << " pixels\n";
    for (auto map = patch.maps.cbegin(); map != patch.maps.cend(); ++map) {
        s << "map z " << map.key() << ": " << map->width << " x " << map->height << " units, "
          << (map->gridOn ? "grid on" : "grid off") << ", " << map->pixelCount() << " pixels\n";
        // The summaries of all maps lie in one list, so it is walked again for each map and
        // filtered by z. A map without a matching row prints its heading alone.
        for (const UniverseSummary &row : check.universes()) {
            if (row.z != map.key())
                continue;
            s << "  universe " << UniverseNumbering::shown(row.universe) << ": " << row.pixelCount
              << " pixels, " << typeOf(*map, row.universe) << ", channels " << channelRange(row)
              << ", " << row.freeChannels << " free of " << row.capacity << '\n';
        }
    }
    // A clean result is stated in words, so the reader can tell it from a report that was cut
    // short.
    if (check.warnings().isEmpty()) {
        s << "no address warnings\n";
    } else {
        for (const AddressWarning &warning : check.warnings())
            s << "warning: " << warningText(warning) << '\n';
    }
}

// Carries the same facts as printInfoText but builds the whole tree first and prints it once, so
// stdout holds a single JSON document.
void printInfoJson(const QString &path, const PatchData &patch, const PatchCheck &check)
{
    QJsonArray maps;
    for (auto map = patch.maps.cbegin(); map != patch.maps.cend(); ++map) {
        QJsonArray universes;
        for (const UniverseSummary &row : check.universes()) {
            if (row.z != map.key())
                continue;
            // The universe goes in as stored, without UniverseNumbering::shown, so this field does
            // not move with --universes-from.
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
        // "conflict" holds the same isConflict() test by which carryOut picks the warnings it
        // prints for --check.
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
    // The switches of the ordinary path. They may be combined, except that json is accepted only
    // together with info; all of them stay false when readdress is set.
    bool info = false;
    bool json = false;
    bool exportPixels = false;
    bool check = false;
    // Kept apart from the name, so that --table with an empty value still counts as asked for and
    // meets the suffix test in run instead of being passed over.
    bool wantsTable = false;
    QString table;
    QString workspace; // empty unless --qlc
    QString modelFolder; // empty unless --xmodel
    QString file;
    // The second positional argument, not the --out option; that one lands in outFile.
    QString out; // with exportPixels: the export to write
    // --readdress FILE: the pixels chosen by select, from start along order, as type, to outFile.
    bool readdress = false;
    // This and the next three are kept as typed. runReaddress interprets them, because the
    // selection and the default type can be worked out only against a patch that has been read.
    QString select;
    QString start;
    // Empty means wiring.
    QString order;
    // Empty means the type of the group that holds the first wired pixel of the selection.
    QString type;
    QString outFile;
};

// Not an exit code: parseRequest found something to do.
constexpr int GoOn = -1;

// Fills the request from the application's arguments; answers help and version itself and
// refuses what does not go together. Returns GoOn or the exit code.
// The options and arguments, as --help lists them.
struct Options
{
    // The order of these members must match the initialiser list in describeOptions. They all have
    // one type, so a swapped pair would still compile and would quietly tie a switch to the wrong
    // option.
    QCommandLineOption help;
    QCommandLineOption version;
    QCommandLineOption info;
    QCommandLineOption json;
    QCommandLineOption exportPixels;
    QCommandLineOption check;
    QCommandLineOption table;
    QCommandLineOption readdress;
    QCommandLineOption select;
    QCommandLineOption start;
    QCommandLineOption order;
    QCommandLineOption type;
    QCommandLineOption outFile;
    QCommandLineOption universesFrom;
    QCommandLineOption qlc;
    QCommandLineOption xmodel;
};

// Registers the options with the parser and returns the same objects, so parseRequest asks by
// object and no option name has to be spelled twice. An option built with a value name, such as
// TABLE, takes a value; one without is a plain switch.
Options describeOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
            "Checks, describes and converts ZorPatch3D patch files without a "
            "window. Without options the editor's window opens, with FILE when one is given."));
    // These two calls register their options themselves, which is why help and version are missing
    // from the addOptions list below.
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
            QCommandLineOption(
                    QStringLiteral("readdress"),
                    QStringLiteral("Re-address the pixels of FILE chosen by --select from --start "
                                   "along --order, as --type, and write the patch to --out."),
                    QStringLiteral("FILE")),
            QCommandLineOption(QStringLiteral("select"),
                               QStringLiteral("With --readdress: the cells of map z from one "
                                              "corner to the other."),
                               QStringLiteral("z:col,row-col,row")),
            QCommandLineOption(QStringLiteral("start"),
                               QStringLiteral("With --readdress: the first pixel's universe and "
                                              "channel."),
                               QStringLiteral("U:C")),
            QCommandLineOption(
                    QStringLiteral("order"),
                    QStringLiteral("With --readdress: wiring (as wired now, the default), reverse, "
                                   "or a track over the cells: snake-left-right, "
                                   "snake-right-left, snake-up-down, snake-down-up, "
                                   "unify-left-right, unify-right-left, unify-up-down, "
                                   "unify-down-up."),
                    QStringLiteral("ORDER")),
            QCommandLineOption(
                    QStringLiteral("type"),
                    QStringLiteral("With --readdress: the pixel type, 1 (single colour), RGB, "
                                   "GRB, ... or RGBW, WRGB, GRBW, ...; the first pixel's group's "
                                   "by default."),
                    QStringLiteral("TYPE")),
            QCommandLineOption(QStringLiteral("out"),
                               QStringLiteral("With --readdress: the patch file to write."),
                               QStringLiteral("OUT")),
            QCommandLineOption(
                    QStringLiteral("universes-from"),
                    QStringLiteral("Count the universes of the text output and of --start from "
                                   "0 or 1 (default: the editor's setting). Files and JSON keep "
                                   "0-based values."),
                    QStringLiteral("0|1")),
            QCommandLineOption(QStringLiteral("qlc"),
                               QStringLiteral("Write FILE as a QLC+ workspace to WORKSPACE "
                                              "(.qxw): a fixture per pixel and a fixture group "
                                              "per layer."),
                               QStringLiteral("WORKSPACE")),
            QCommandLineOption(QStringLiteral("xmodel"),
                               QStringLiteral("Write FILE as xLights custom models (.xmodel), "
                                              "one per layer and universe, into FOLDER (made "
                                              "when missing)."),
                               QStringLiteral("FOLDER")),
    };
    // An option added to Options has to be listed here too, or the parser rejects it as unknown.
    parser.addOptions({options.info, options.json, options.exportPixels, options.check,
                       options.table, options.readdress, options.select, options.start,
                       options.order, options.type, options.outFile, options.universesFrom,
                       options.qlc, options.xmodel});
    // Positional arguments are declared for the help text only. The parser does not enforce their
    // number; parseRequest counts them.
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A .zorpatch file."));
    parser.addPositionalArgument(QStringLiteral("OUT"),
                                 QStringLiteral("With --export: the .zorpixel file to write."),
                                 QStringLiteral("[OUT]"));
    return options;
}

// Checks run from the general to the particular: syntax, help and version, the universe base, the
// --readdress form, then the combinable actions. No file is touched here, so a refused command
// line leaves nothing behind.
int parseRequest(Request &request)
{
    QCommandLineParser parser;
    const Options options = describeOptions(parser);
    // parse() reports an error by its return value, where process() would end the program itself;
    // that keeps the exit codes in this code's hands. An unknown option fails here even beside
    // --help.
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(CommandLine::UsageError, parser.errorText());
    // Answered before any test for a file or an action, so --help and --version work alone.
    if (parser.isSet(options.help)) {
        out() << parser.helpText();
        return CommandLine::Success;
    }
    if (parser.isSet(options.version)) {
        out() << QCoreApplication::applicationName() << ' '
              << QCoreApplication::applicationVersion() << '\n';
        return CommandLine::Success;
    }

    // The stored setting is the default and --universes-from replaces it below. This has to come
    // before runReaddress parses --start and before any report, since both convert universes by
    // the current base.
    UniverseNumbering::setBase(UniverseNumbering::storedBase());
    if (parser.isSet(options.universesFrom)) {
        const QString base = parser.value(options.universesFrom).trimmed();
        // Only these two texts pass, so the toInt() below always gets a valid number.
        if (base != QLatin1String("0") && base != QLatin1String("1"))
            return fail(CommandLine::UsageError,
                        base + QStringLiteral(": --universes-from takes 0 or 1"));
        UniverseNumbering::setBase(base.toInt());
    }
    // Handled first and completely, because this form has its own way to name files: FILE is the
    // value of --readdress and the output is the value of --out.
    if (parser.isSet(options.readdress)) {
        if (!parser.isSet(options.select) || !parser.isSet(options.start)
            || !parser.isSet(options.outFile))
            return fail(CommandLine::UsageError,
                        QStringLiteral("--readdress needs --select, --start and --out"));
        // FILE is already named by the option's value, so a positional argument here would be a
        // second file with no role.
        if (!parser.positionalArguments().isEmpty() || parser.isSet(options.info)
            || parser.isSet(options.exportPixels) || parser.isSet(options.check)
            || parser.isSet(options.table) || parser.isSet(options.qlc)
            || parser.isSet(options.xmodel))
            return fail(CommandLine::UsageError,
                        QStringLiteral("--readdress goes alone with its options"));
        request.readdress = true;
        request.file = parser.value(options.readdress);
        request.select = parser.value(options.select);
        request.start = parser.value(options.start);
        request.order = parser.value(options.order);
        request.type = parser.value(options.type);
        request.outFile = parser.value(options.outFile);
        return GoOn;
    }
    // These five are read only by the re-address path. Without it they are refused rather than
    // ignored, so a forgotten --readdress is noticed. --universes-from is not in the list, as it
    // also serves the reports.
    for (const QCommandLineOption *alone :
         {&options.select, &options.start, &options.order, &options.type, &options.outFile}) {
        if (parser.isSet(*alone))
            return fail(
                    CommandLine::UsageError,
                    QStringLiteral("--%1 goes with --readdress").arg(alone->names().constFirst()));
    }

    request.info = parser.isSet(options.info);
    request.json = parser.isSet(options.json);
    request.exportPixels = parser.isSet(options.exportPixels);
    request.check = parser.isSet(options.check);
    request.wantsTable = parser.isSet(options.table);
    request.table = parser.value(options.table);
    if (parser.isSet(options.qlc))
        request.workspace = parser.value(options.qlc);
    if (parser.isSet(options.xmodel))
        request.modelFolder = parser.value(options.xmodel);
    // At least one action is required; a bare FILE with, say, only --universes-from ends here.
    if (!request.info && !request.exportPixels && !request.check && !request.wantsTable
        && !parser.isSet(options.qlc) && !parser.isSet(options.xmodel))
        return fail(CommandLine::UsageError,
                    QStringLiteral("nothing to do: give --info, --check, --export, "
                                   "--table, --qlc, --xmodel or --readdress (see --help)"));
    if (request.json && !request.info)
        return fail(CommandLine::UsageError, QStringLiteral("--json goes with --info"));
    const QStringList positional = parser.positionalArguments();
    // OUT belongs to --export alone. "--info --export A B" needs two names, "--info --check A"
    // exactly one, and a surplus name is refused like a lacking one.
    const int expected = request.exportPixels ? 2 : 1;
    if (positional.size() != expected)
        return fail(CommandLine::UsageError,
                    request.exportPixels ? QStringLiteral("--export needs FILE and OUT")
                                         : QStringLiteral("give exactly one FILE"));
    request.file = positional.at(0);
    // value() rather than at(): with a single argument it yields an empty string, where at(1)
    // would be out of range.
    request.out = positional.value(1);
    return GoOn;
}

// Turns the option texts into a ReaddressPlan request, lets the plan work out the new addresses,
// and saves a changed copy to outPath. Option texts that do not parse and a map that does not
// exist return UsageError; an empty selection, a refused plan and a failed save return
// CheckFailed.
int runReaddress(const QString &path, const PatchData &patch, const QString &select,
                 const QString &start, const QString &order, const QString &type,
                 const QString &outPath)
{
    ReaddressPlan::Request request;
    QRect cells;
    if (!parseSelect(select, &request.z, &cells))
        return fail(CommandLine::UsageError,
                    select + QStringLiteral(": --select takes z:col,row-col,row"));
    if (!parseStart(start, &request.universe, &request.channel))
        return fail(CommandLine::UsageError, start + QStringLiteral(": --start takes U:C"));
    // Fills order and direction together from one word; an omitted --order is replaced by "wiring"
    // before the lookup.
    if (!Command::readdressOrder(order.isEmpty() ? QStringLiteral("wiring") : order, &request.order,
                                 &request.direction))
        return fail(CommandLine::UsageError,
                    order
                            + QStringLiteral(": --order takes wiring, reverse or a track "
                                             "(snake-left-right ... unify-down-up)"));
    // Looked up without inserting, so a z that is not in the patch is reported instead of
    // producing an empty map.
    const auto map = patch.maps.constFind(request.z);
    if (map == patch.maps.cend())
        return fail(CommandLine::UsageError, path + QStringLiteral(": no map z %1").arg(request.z));
    for (auto g = map->groups.cbegin(); g != map->groups.cend(); ++g) {
        // A pixel is identified by its group's universe and its index within that group, so the
        // index itself is stored, not the pixel.
        for (int i = 0; i < g->pixels.size(); ++i) {
            // The test is on the grid cell, not the raw position. With 0:0,0-1,1 a pixel in cell
            // (1,1) is taken and one in cell (2,1) is not; pixels stacked on one cell are all
            // taken.
            if (cells.contains(gridIndex(g->pixels.at(i).position)))
                request.selection.append({g.key(), i});
        }
    }
    // Must stay ahead of the type lookup below, where wired.first() needs at least one pixel.
    if (request.selection.isEmpty())
        return fail(CommandLine::CheckFailed,
                    path + QStringLiteral(": no pixel in %1").arg(select));
    // Without --type the pixels keep the type of the group the first of them is wired in.
    const QVector<int> wired
            = ReaddressPlan::orderOf(*map, request.selection, ReaddressPlan::Order::Wiring, 0);
    // wired holds positions within request.selection, not channels or pixel indexes: if it starts
    // with 3, selection.at(3) is the pixel wired first, and its universe is the key of the group.
    const GroupData &firstGroup = map->groups.value(request.selection.at(wired.first()).universe);
    request.type = PixelType {firstGroup.channelsPerPixel, firstGroup.colourOrder,
                              firstGroup.whiteFirst};
    // An explicit --type overwrites the type just taken from the group, so this has to follow that
    // assignment.
    if (!type.isEmpty() && !PixelType::parse(type, &request.type))
        return fail(CommandLine::UsageError,
                    type + QStringLiteral(": --type takes 1, RGB, GRB ... or RGBW, WRGB ..."));

    // The plan is computed as a whole before anything changes. A refusal carries its own reason,
    // and no file is written.
    const ReaddressPlan plan = ReaddressPlan::readdress(patch, request);
    if (!plan.isOk())
        return fail(CommandLine::CheckFailed, path + QStringLiteral(": ") + plan.refusal());
    // The plan was made from patch, and result starts as an equal copy, so the pixels the plan
    // refers to are the ones it changes.
    PatchData result = patch;
    plan.applyTo(result);
    WriteStatus status = WriteStatus::Written;
    if (!PatchFile::save(outPath, result, &status))
        return fail(CommandLine::CheckFailed,
                    outPath + QStringLiteral(": ") + WholeFile::statusText(status));
    // Printed only once the save has succeeded. Universes appear in the user's numbering, channels
    // as stored.
    out() << QFileInfo(outPath).fileName() << ": " << plan.pixelCount() << " pixels re-addressed, "
          << UniverseNumbering::text(plan.firstUniverse()) << " C" << plan.firstChannel() << " to "
          << UniverseNumbering::text(plan.lastUniverse()) << " C" << plan.lastChannel() << '\n';
    out().flush();
    return CommandLine::Success;
}

// Does what the request asks of the patch read from its file, in the order of the options'
// help; the first failure ends it.
int carryOut(const Request &request, const PatchData &patch)
{
    // Built once and used by both --info and --check, so the report and the verdict rest on the
    // same findings.
    const PatchCheck patchCheck(patch);
    if (request.info) {
        if (request.json)
            printInfoJson(request.file, patch, patchCheck);
        else
            printInfoText(request.file, patch, patchCheck);
        // Flushed here so that the report stands ahead of any error the later steps write to
        // stderr.
        out().flush();
    }
    // Shared by the writers below; it is read only right after one of them has failed.
    QString problem;
    // The switch is tested first, so the writer runs only when asked for. The same holds for the
    // next two. Files already written stay in place when a later step fails.
    if (request.exportPixels && !PixelExportFile::write(request.out, patch, &problem))
        return fail(CommandLine::CheckFailed, request.out + QStringLiteral(": ") + problem);
    if (request.wantsTable && !AddressTable::write(patch, request.table, &problem))
        return fail(CommandLine::CheckFailed, request.table + QStringLiteral(": ") + problem);
    if (!request.workspace.isEmpty() && !QlcWorkspace::write(patch, request.workspace, &problem))
        return fail(CommandLine::CheckFailed, request.workspace + QStringLiteral(": ") + problem);
    if (!request.modelFolder.isEmpty()) {
        // mkpath also creates missing parent folders, and it succeeds when the folder already
        // exists.
        if (!QDir().mkpath(request.modelFolder))
            return fail(CommandLine::CheckFailed,
                        request.modelFolder + QStringLiteral(": the folder cannot be made"));
        QStringList written;
        if (!XlightsModels::write(patch, request.modelFolder, &written, &problem))
            return fail(CommandLine::CheckFailed,
                        request.modelFolder + QStringLiteral(": ") + problem);
    }
    // Comes last, so conflicts do not keep the requested files from being written; they do turn
    // the exit code into CheckFailed.
    if (request.check) {
        if (patchCheck.hasConflicts()) {
            for (const AddressWarning &warning : patchCheck.warnings()) {
                // Other warnings are left out here, since they do not make the check fail; --info
                // lists them.
                if (warning.isConflict())
                    err() << request.file << ": " << warningText(warning) << '\n';
            }
            err().flush();
            return CommandLine::CheckFailed;
        }
        // With --info the line is dropped, because after --json it would follow the document on
        // stdout and make the output unparsable as JSON.
        if (!request.info)
            out() << request.file << ": ok\n";
    }
    return CommandLine::Success;
}

} // namespace

// Works on the raw argv, so it needs no application object and can be asked before deciding which
// kind to create.
bool CommandLine::isRequested(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        // Compares just the first two characters, so an unknown option such as --foo counts as
        // well; the parser in run then refuses it.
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
        // Empty arguments are skipped along with options; made absolute, an empty one would not
        // name a file.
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

// Order matters: the application object must exist before its arguments are asked for, and the
// name and version must be set before parseRequest, which prints them in errors and for --version.
int CommandLine::run(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QLatin1String(MakerIdentity::organizationName));
    QCoreApplication::setOrganizationDomain(QLatin1String(MakerIdentity::organizationDomain));
    QCoreApplication::setApplicationName(QStringLiteral("ZorPatch3D"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZORPATCH3D_VERSION));

    Request request;
    const int parsed = parseRequest(request);
    // GoOn is -1 and the exit codes are 0 to 2, so the two cannot be confused. Success here means
    // help or version has been printed.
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
    // Three outcomes: Ok goes on, Damaged ends with CheckFailed whether or not --check was given,
    // and any other status ends with UsageError and the reader's reason.
    const PatchFile::Status status = PatchFile::read(request.file, patch, &reason);
    if (status != PatchFile::Ok && status != PatchFile::Damaged)
        return fail(UsageError, request.file + QStringLiteral(": ") + reason);
    // A damaged file is never passed on as if it were whole.
    if (status == PatchFile::Damaged)
        return fail(CheckFailed,
                    request.file + QStringLiteral(": ") + PatchFile::statusText(status));
    // Both paths start here, after the damage test, so neither works on a patch that was read only
    // in part.
    if (request.readdress)
        return runReaddress(request.file, patch, request.select, request.start, request.order,
                            request.type, request.outFile);
    return carryOut(request, patch);
}
