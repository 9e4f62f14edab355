#include "edit/command.h"

#include "core/patchlimits.h"
#include "shape/evenplacement.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace {

const QStringList &cmdTypeNames()
{
    static const QStringList names {
            QStringLiteral("CMD_TYPE_NONE"), QStringLiteral("CMD_TYPE_DRAW_PIXEL"),
            QStringLiteral("CMD_TYPE_MOVE_PIXEL"), QStringLiteral("CMD_TYPE_DELETE_PIXEL")};
    return names;
}

const QStringList &operateShapeNames()
{
    static const QStringList names {QStringLiteral("RECT"),    QStringLiteral("CIRCLE"),
                                    QStringLiteral("LINE"),    QStringLiteral("POLYGON"),
                                    QStringLiteral("PAINTED"), QStringLiteral("DXF")};
    return names;
}

const QStringList &drawDirectionNames()
{
    static const QStringList names {
            QStringLiteral("SNAKE_LEFT_RIGHT"), QStringLiteral("SNAKE_RIGHT_LEFT"),
            QStringLiteral("SNAKE_UP_DOWN"),    QStringLiteral("SNAKE_DOWN_UP"),
            QStringLiteral("UNIFY_LEFT_RIGHT"), QStringLiteral("UNIFY_RIGHT_LEFT"),
            QStringLiteral("UNIFY_UP_DOWN"),    QStringLiteral("UNIFY_DOWN_UP"),
            QStringLiteral("CLOCKWISE"),        QStringLiteral("COUNTER_CLOCKWISE")};
    return names;
}

struct AddressField
{
    const char *key;
    const char *label;
    int minimum;
    int maximum;
};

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

int Command::decodeName(const QString &key, const QStringList &names) const
{
    // Variant equality against the name as text: exact and case-sensitive. A number in place
    // of a name must not match, so the stored value has to be a string to begin with.
    const QVariant value = m_cmdVarMap.value(key);
    if (value.userType() != QMetaType::QString)
        return 0;
    const QString text = value.toString();
    for (int i = 0; i < names.size(); ++i) {
        if (text == names.at(i))
            return i;
    }
    return 0;
}

int Command::decodeInt(const QString &key) const
{
    bool ok = false;
    const int value = m_cmdVarMap.value(key).toString().trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

int Command::cmdType() const
{
    return decodeName(QStringLiteral("CmdType"), cmdTypeNames());
}

int Command::operateShape() const
{
    return decodeName(QStringLiteral("OperateShape"), operateShapeNames());
}

int Command::drawDirection() const
{
    return decodeName(QStringLiteral("DrawDirection"), drawDirectionNames());
}

bool Command::isManualAssignAddress() const
{
    const QVariant value = m_cmdVarMap.value(QStringLiteral("DrawAssignAddressMethod"));
    return value.userType() == QMetaType::QString
            && value.toString() == QLatin1String("ASSIGN_ADDRESS_MANUAL");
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

int Command::drawMethod() const
{
    return decodeName(QStringLiteral("DrawMethod"),
                      {QStringLiteral("FILL"), QStringLiteral("PATH")});
}

int Command::pixelCount() const
{
    if (!pixelCountProblem(m_cmdVarMap.value(QStringLiteral("PixelCount")).toString()).isEmpty())
        return 0;
    return decodeInt(QStringLiteral("PixelCount"));
}

DrawSettings Command::drawSettings() const
{
    DrawSettings settings;
    settings.shape = Draw::OperateShape(operateShape());
    settings.method = Draw::Method(drawMethod());
    settings.direction = Draw::Direction(drawDirection());
    settings.addressMethod
            = isManualAssignAddress() ? Draw::ASSIGN_ADDRESS_MANUAL : Draw::ASSIGN_ADDRESS_AUTO;
    settings.channelsPerUniverse = channelsPerUniverse();
    settings.universe = manualAssignUniverse();
    settings.channelBegin = manualChannelsBeginFrom();
    settings.channelEnd = manualChannelsEndTo();
    settings.pixelCount = pixelCount();
    return settings;
}

double Command::decodePositive(const QString &key, double fallback) const
{
    bool ok = false;
    const double value = m_cmdVarMap.value(key).toString().trimmed().toDouble(&ok);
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
    m_dxfFileRequested = true;
    emit dxfFileWanted();
}

void Command::setDxfReading(bool reading, double progress)
{
    if (reading == m_dxfReading && progress == m_dxfReadProgress)
        return;
    m_dxfReading = reading;
    m_dxfReadProgress = progress;
    emit dxfReadingChanged();
}

void Command::supplyDxfFile(const QString &fileUrl)
{
    m_dxfFileRequested = false;
    const QUrl url(fileUrl);
    emit dxfFileChosen(url.isLocalFile() ? url.toLocalFile() : fileUrl);
}

QString Command::addressFieldProblem(const QString &key, const QString &text)
{
    // The draw page checks its pixel count beside the address fields.
    if (key == QLatin1String("PixelCount"))
        return pixelCountProblem(text);
    const AddressField *field = findAddressField(key);
    if (!field)
        return QString();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return tr("Enter a whole number from %1 to %2.").arg(field->minimum).arg(field->maximum);
    }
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
    if (trimmed.isEmpty())
        return QString();
    static const QRegularExpression wholeNumber(QStringLiteral("^[+]?[0-9]+$"));
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok, 10);
    if (!wholeNumber.match(trimmed).hasMatch() || !ok || value < 1
        || value > EvenPlacement::MAX_COUNT) {
        return tr("A pixel count is a whole number from 1 to %1; leave it empty for one pixel "
                  "per cell.")
                .arg(EvenPlacement::MAX_COUNT);
    }
    return QString();
}

QString Command::drawProblem() const
{
    const int shape = operateShape();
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
    const QString problem = drawProblem();
    if (problem.isEmpty())
        return true;
    emit drawRefused(problem);
    return false;
}
