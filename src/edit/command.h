#pragma once

#include <QObject>
#include <QVariantMap>

// The command channel between the UI and the editing core. The UI replaces the whole map on
// every change of its state; the core decodes it afresh at every use and caches nothing.
class Command : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap cmdVarMap READ cmdVarMap WRITE setCmdVarMap)
public:
    enum CmdTypeEnum {
        CMD_TYPE_NONE = 0,
        CMD_TYPE_DRAW_PIXEL = 1,
        CMD_TYPE_MOVE_PIXEL = 2,
        CMD_TYPE_DELETE_PIXEL = 3
    };
    Q_ENUM(CmdTypeEnum)

    enum CmdActionEnum {
        CMD_ACTION_STANDBY = 0,
        CMD_ACTION_DONE = 1,
        CMD_ACTION_OOPS = 2,
        CMD_ACTION_CANCEL = 3
    };
    Q_ENUM(CmdActionEnum)

    enum OperateShapeEnum { RECT = 0, CIRCLE = 1, LINE = 2, POLYGON = 3, PAINTED = 4, DXF = 5 };
    Q_ENUM(OperateShapeEnum)

    enum DrawMethodEnum { FILL = 0, PATH = 1 };
    Q_ENUM(DrawMethodEnum)

    enum DrawDirectionEnum {
        SNAKE_LEFT_RIGHT = 0,
        SNAKE_RIGHT_LEFT = 1,
        SNAKE_UP_DOWN = 2,
        SNAKE_DOWN_UP = 3,
        UNIFY_LEFT_RIGHT = 4,
        UNIFY_RIGHT_LEFT = 5,
        UNIFY_UP_DOWN = 6,
        UNIFY_DOWN_UP = 7,
        CLOCKWISE = 8,
        COUNTER_CLOCKWISE = 9
    };
    Q_ENUM(DrawDirectionEnum)

    enum DrawAssignAddressEnum { ASSIGN_ADDRESS_AUTO = 0, ASSIGN_ADDRESS_MANUAL = 1 };
    Q_ENUM(DrawAssignAddressEnum)

    explicit Command(QObject *parent = nullptr);
    ~Command() override;

    QVariantMap cmdVarMap() const;
    void setCmdVarMap(const QVariantMap &map);

    int cmdType() const;
    // Never DXF: the core has no such shape and draws it with the rectangle.
    int operateShape() const;
    int drawDirection() const;
    bool isManualAssignAddress() const;
    int channelsPerUniverse() const;
    int manualAssignUniverse() const;
    int manualChannelsBeginFrom() const;
    int manualChannelsEndTo() const;

private:
    int decodeName(const QString &key, const QStringList &names) const;
    int decodeInt(const QString &key) const;

    QVariantMap m_cmdVarMap;
};
