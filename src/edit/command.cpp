/*
 * Holds the tool settings in one variant map and decodes them into typed values on demand. Names
 * go through a table built from the enumerations, numbers through a trimming parse, and text that
 * does not decode falls back to a default without complaint. The problem methods look at the same
 * text and word what is wrong with it, so acceptDraw() belongs before any use of drawSettings().
 * File requests leave as signals, and the chosen file comes back through the matching supply call.
 */
#include "edit/command.h"

#include "core/patchlimits.h"
#include "core/universenumbering.h"
#include "shape/evenplacement.h"

#include <QHash>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

// The names the command map carries, key by key, indexed by their enumeration's values. They
// are the enumerators' own names, read from the meta-object, so they cannot drift from the
// enumerations; the command script writes the map through Command::nameOf, the decoders read
// it back here.
const QHash<QString, QStringList> &vocabulary()
{
    // Built on first use and shared from then on; the lambda lets the table be filled and then
    // corrected while the result stays const.
    static const QHash<QString, QStringList> names = [] {
        const std::pair<const char *, const char *> enumerations[] = {
                {"CmdType", "CmdTypeEnum"},
                {"CmdAction", "CmdActionEnum"},
                {"OperateShape", "OperateShapeEnum"},
                {"DrawMethod", "DrawMethodEnum"},
                {"DrawDirection", "DrawDirectionEnum"},
                {"DrawAssignAddressMethod", "DrawAssignAddressEnum"},
        };
        const QMetaObject &meta = Command::staticMetaObject;
        QHash<QString, QStringList> table;
        for (const auto &[key, enumeration] : enumerations) {
            const QMetaEnum values = meta.enumerator(meta.indexOfEnumerator(enumeration));
            QStringList &list = table[QLatin1String(key)];
            for (int i = 0; i < values.keyCount(); ++i) {
                // The list index doubles as the enumerator's value, so each enumeration has to use
                // values from 0 up to its count less one. A flag-like value such as 8 among four
                // names would break this.
                Q_ASSERT(values.value(i) >= 0 && values.value(i) < values.keyCount());
                // Padding with empty names lets the enumerators be declared in an order other than
                // that of their values.
                while (list.size() <= values.value(i))
                    list.append(QString());
                list[values.value(i)] = QLatin1String(values.key(i));
            }
        }
        // Kept as named: the command map carries these spellings, not the enumerators'.
        table[QStringLiteral("CmdAction")][Command::CMD_ACTION_STANDBY]
                = QStringLiteral("CMD_STANDY");
        table[QStringLiteral("DrawMethod")][Command::PATH] = QStringLiteral("EDGE");
        return table;
    }();
    return names;
}

struct AddressField
{
    const char *key;
    const char *label;
    int minimum;
    int maximum;
};

// Both ends of a range are allowed. The labels are only marked for translation here; tr() looks
// them up when a message is built, so they follow the language in use at that time.
const AddressField addressFields[] = {
        {"ChannelsPerUniverse", QT_TRANSLATE_NOOP("Command", "Channels per universe"), 3,
         PatchLimits::DMX_CHANNELS},
        {"ManualAssignUniverse", QT_TRANSLATE_NOOP("Command", "Universe"), 0,
         PatchLimits::MAX_UNIVERSE},
        {"ManualChannelsBeginFrom", QT_TRANSLATE_NOOP("Command", "Channel Begin From"), 0,
         PatchLimits::DMX_CHANNELS - 1},
        {"ManualChannelsEndTo", QT_TRANSLATE_NOOP("Command", "Channel End To"), 0,
         PatchLimits::DMX_CHANNELS},
};

const AddressField *findAddressField(const QString &key)
{
    for (const AddressField &field : addressFields) {
        if (key == QLatin1String(field.key))
            return &field;
    }
    return nullptr;
}

} // namespace

Command::Command(QObject *parent) : QObject(parent) { }

Command::~Command() = default;

QVariantMap Command::cmdVarMap() const
{
    return m_cmdVarMap;
}

void Command::setCmdVarMap(const QVariantMap &map)
{
    // The decoded values are compared, not the raw map: a change to ChannelsPerUniverse alone
    // emits neither signal, nor does a pitch retyped with extra spaces. The map is replaced before
    // the signals go out, so a slot that reads back sees the new values.
    const int typeBefore = cmdType();
    const int shapeBefore = operateShape();
    const DxfScale scaleBefore = dxfScale();
    m_cmdVarMap = map;
    if (cmdType() != typeBefore || operateShape() != shapeBefore)
        emit toolChanged();
    const DxfScale scale = dxfScale();
    if (scale.unitsPerCell != scaleBefore.unitsPerCell
        || scale.pixelPitchMm != scaleBefore.pixelPitchMm)
        emit dxfScaleChanged();
}

QString Command::nameOf(const QString &key, int value)
{
    // An unknown key or a value outside its list gives an empty string, since both lookups use
    // value() and not an index.
    return vocabulary().value(key).value(value);
}

int Command::valueOf(const QString &key, const QVariant &name)
{
    // Variant equality against the name as text: exact and case-sensitive. A number in place
    // of a name must not match, so the stored value has to be a string to begin with.
    if (name.userType() != QMetaType::QString)
        return -1;
    return vocabulary().value(key).indexOf(name.toString());
}

bool Command::readdressOrder(const QString &name, ReaddressPlan::Order *order, int *direction)
{
    // Command-line spelling is brought to that of the enumerators: lower case becomes upper case
    // and hyphens become underscores.
    const QString key = name.trimmed().toUpper().replace(QLatin1Char('-'), QLatin1Char('_'));
    ReaddressPlan::Order parsed = ReaddressPlan::Order::Track;
    int track = valueOf(QStringLiteral("DrawDirection"), key);
    if (key == QLatin1String("WIRING")) {
        parsed = ReaddressPlan::Order::Wiring;
        // These two orders have no direction, so the lookup's result is replaced by a plain 0.
        track = 0;
    } else if (key == QLatin1String("REVERSED") || key == QLatin1String("REVERSE")) {
        parsed = ReaddressPlan::Order::Reversed;
        track = 0;
    } else if (track < Draw::SNAKE_LEFT_RIGHT || track > Draw::UNIFY_DOWN_UP) {
        // The outline walks (clockwise, counter-clockwise) follow no area of cells.
        return false;
    }
    if (order)
        *order = parsed;
    // Both results are written only after the name has been accepted, and either pointer may be
    // null.
    if (direction)
        *direction = track;
    return true;
}

// Whatever the map holds that is no name decodes as the enumeration's value 0.
int Command::decodeName(const QString &key) const
{
    return std::max(0, valueOf(key, m_cmdVarMap.value(key)));
}

int Command::decodeInt(const QString &key) const
{
    bool ok = false;
    // Going through text lets a stored number and a typed one decode alike: 12 and " 12 " both
    // give 12. Empty text, "12.5" and a number too large for an int give 0.
    const int value = m_cmdVarMap.value(key).toString().trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

int Command::cmdType() const
{
    return decodeName(QStringLiteral("CmdType"));
}

int Command::operateShape() const
{
    return decodeName(QStringLiteral("OperateShape"));
}

int Command::drawDirection() const
{
    return decodeName(QStringLiteral("DrawDirection"));
}

bool Command::isManualAssignAddress() const
{
    return decodeName(QStringLiteral("DrawAssignAddressMethod")) == ASSIGN_ADDRESS_MANUAL;
}

int Command::channelsPerUniverse() const
{
    return decodeInt(QStringLiteral("ChannelsPerUniverse"));
}

int Command::manualAssignUniverse() const
{
    return decodeInt(QStringLiteral("ManualAssignUniverse"));
}

int Command::manualChannelsBeginFrom() const
{
    return decodeInt(QStringLiteral("ManualChannelsBeginFrom"));
}

int Command::manualChannelsEndTo() const
{
    return decodeInt(QStringLiteral("ManualChannelsEndTo"));
}

int Command::pixelCount() const
{
    // Refused text such as "-5" gives 0, and so does an empty field, which passes the check and
    // then fails to decode. A caller that has to tell the two apart asks pixelCountProblem().
    if (!pixelCountProblem(m_cmdVarMap.value(QStringLiteral("PixelCount")).toString()).isEmpty())
        return 0;
    return decodeInt(QStringLiteral("PixelCount"));
}

PixelType Command::pixelType() const
{
    PixelType type;
    const QVariant value = m_cmdVarMap.value(QStringLiteral("PixelType"));
    // The result of the parse can be ignored because a failed parse leaves the type alone, so the
    // default of three channels in RGB order stands. A variant holding the number 1 is not parsed,
    // while the text "1" is.
    if (value.userType() == QMetaType::QString)
        PixelType::parse(value.toString(), &type);
    return type;
}

DrawSettings Command::drawSettings() const
{
    DrawSettings settings;
    // The casts here need the enumerations of Command and Draw to give the same number to the same
    // shape and direction.
    settings.shape = Draw::OperateShape(operateShape());
    settings.direction = Draw::Direction(drawDirection());
    settings.addressMethod
            = isManualAssignAddress() ? Draw::ASSIGN_ADDRESS_MANUAL : Draw::ASSIGN_ADDRESS_AUTO;
    settings.channelsPerUniverse = channelsPerUniverse();
    // Typed as the user counts universes; never below the first.
    settings.universe = std::max(0, UniverseNumbering::stored(manualAssignUniverse()));
    // The channel range is passed on as decoded, with no check against its limits or of begin
    // against end.
    settings.channelBegin = manualChannelsBeginFrom();
    settings.channelEnd = manualChannelsEndTo();
    settings.pixelCount = pixelCount();
    settings.pixelType = pixelType();
    return settings;
}

double Command::decodePositive(const QString &key, double fallback) const
{
    bool ok = false;
    const double value = m_cmdVarMap.value(key).toString().trimmed().toDouble(&ok);
    // Zero, negative values and NaN fail the comparison and take the fallback. The parse expects a
    // decimal point in any locale, so "2.5" is read and "2,5" falls back.
    return ok && value > 0 ? value : fallback;
}

DxfScale Command::dxfScale() const
{
    const DxfScale defaults;
    DxfScale scale;
    scale.unitsPerCell = decodePositive(QStringLiteral("DxfUnitsPerCell"), defaults.unitsPerCell);
    scale.pixelPitchMm = decodePositive(QStringLiteral("DxfPixelPitch"), defaults.pixelPitchMm);
    return scale;
}

void Command::requestDxfFile()
{
    // Set before the signal, so a slot that asks about the request already finds it pending.
    m_dxfFileRequested = true;
    emit dxfFileWanted();
}

void Command::setDxfReading(bool reading, double progress)
{
    // Repeated reports of the same state and progress stay silent, which spares listeners needless
    // updates.
    if (reading == m_dxfReading && progress == m_dxfReadProgress)
        return;
    m_dxfReading = reading;
    m_dxfReadProgress = progress;
    emit dxfReadingChanged();
}

void Command::supplyDxfFile(const QString &fileUrl)
{
    // Cleared before the signal, so that a new request made by a slot during it is not wiped out
    // afterwards.
    m_dxfFileRequested = false;
    const QUrl url(fileUrl);
    emit dxfFileChosen(url.isLocalFile() ? url.toLocalFile() : fileUrl);
}

void Command::requestXmodelFile()
{
    m_xmodelFileRequested = true;
    emit xmodelFileWanted();
}

void Command::supplyXmodelFile(const QString &fileUrl)
{
    m_xmodelFileRequested = false;
    const QUrl url(fileUrl, QUrl::TolerantMode);
    emit xmodelFileChosen(url.isLocalFile() ? url.toLocalFile() : fileUrl);
}

QString Command::addressFieldProblem(const QString &key, const QString &text)
{
    // The draw page checks its pixel count beside the address fields.
    if (key == QLatin1String("PixelCount"))
        return pixelCountProblem(text);
    // A key without a range is reported as having no problem, so a misspelt key goes unnoticed.
    const AddressField *found = findAddressField(key);
    if (!found)
        return QString();
    // The universe is typed as the user counts universes, so its range moves with the count.
    AddressField shifted = *found;
    // Counted from 1, the range 0 to 32767 becomes 1 to 32768, in the check and in the messages
    // alike. The shift is made on a copy because the table is shared and constant.
    if (key == QLatin1String("ManualAssignUniverse")) {
        shifted.minimum = UniverseNumbering::shown(shifted.minimum);
        shifted.maximum = UniverseNumbering::shown(shifted.maximum);
    }
    const AddressField *field = &shifted;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return tr("Enter a whole number from %1 to %2.").arg(field->minimum).arg(field->maximum);
    }
    // The pattern separates two kinds of mistake: "12.5" is told that only whole numbers are
    // allowed, while "-3" passes here and is told that it is out of range.
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    if (!wholeNumber.match(trimmed).hasMatch()) {
        return tr("Only a whole number from %1 to %2 is allowed here.")
                .arg(field->minimum)
                .arg(field->maximum);
    }
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok, 10);
    // Digits too many for 64 bits lie outside the range all the same.
    if (!ok || value < field->minimum || value > field->maximum) {
        return tr("%1 is outside the range from %2 to %3.")
                .arg(trimmed)
                .arg(field->minimum)
                .arg(field->maximum);
    }
    return QString();
}

QString Command::pixelCountProblem(const QString &text)
{
    const QString trimmed = text.trimmed();
    // An empty field is a valid answer here, unlike in the address fields, where it is a problem.
    if (trimmed.isEmpty())
        return QString();
    static const QRegularExpression wholeNumber(QStringLiteral("^[+]?[0-9]+$"));
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok, 10);
    // The pattern admits no minus sign, "0" falls to the lower limit, and digits beyond 64 bits
    // leave ok false; one message serves them all.
    if (!wholeNumber.match(trimmed).hasMatch() || !ok || value < 1
        || value > EvenPlacement::MAX_COUNT) {
        return tr("A pixel count is a whole number from 1 to %1; leave it empty for one pixel "
                  "per cell.")
                .arg(EvenPlacement::MAX_COUNT);
    }
    return QString();
}

QString Command::addressProblem() const
{
    QStringList keys;
    // Just the fields of the chosen method are checked, so a bad value left in the other method's
    // fields blocks nothing.
    if (isManualAssignAddress()) {
        keys << QStringLiteral("ManualAssignUniverse") << QStringLiteral("ManualChannelsBeginFrom")
             << QStringLiteral("ManualChannelsEndTo");
    } else {
        keys << QStringLiteral("ChannelsPerUniverse");
    }
    for (const QString &key : qAsConst(keys)) {
        const QString problem = addressFieldProblem(key, m_cmdVarMap.value(key).toString());
        // The label lookup is dereferenced, so each key listed above needs an entry in
        // addressFields. PixelCount could not simply be added: it can report a problem but has no
        // entry. Giving arg() both texts at once keeps a percent sign in one from being taken as a
        // place for the other.
        if (!problem.isEmpty())
            return tr("%1: %2").arg(tr(findAddressField(key)->label), problem);
    }
    return QString();
}

QString Command::drawProblem() const
{
    const int shape = operateShape();
    // The pixel count is checked for circles and lines alone; with another shape, a bad count left
    // in the map does not stop the drawing.
    if (shape == CIRCLE || shape == LINE) {
        const QString problem
                = pixelCountProblem(m_cmdVarMap.value(QStringLiteral("PixelCount")).toString());
        if (!problem.isEmpty())
            return tr("No pixels were drawn. %1").arg(problem);
    }
    QStringList keys;
    if (isManualAssignAddress()) {
        keys << QStringLiteral("ManualAssignUniverse") << QStringLiteral("ManualChannelsBeginFrom")
             << QStringLiteral("ManualChannelsEndTo");
    } else {
        keys << QStringLiteral("ChannelsPerUniverse");
    }
    // The first problem ends the search, so the user is told about one field at a time, in the
    // order of the list.
    for (const QString &key : qAsConst(keys)) {
        const QString problem = addressFieldProblem(key, m_cmdVarMap.value(key).toString());
        if (!problem.isEmpty()) {
            return tr("No pixels were drawn. %1: %2")
                    .arg(tr(findAddressField(key)->label), problem);
        }
    }
    return QString();
}

bool Command::acceptDraw()
{
    // The caller has to stop on false; the reason has then already gone out through drawRefused,
    // and nothing is emitted when the draw is accepted.
    const QString problem = drawProblem();
    if (problem.isEmpty())
        return true;
    emit drawRefused(problem);
    return false;
}
