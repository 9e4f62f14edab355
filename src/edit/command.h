#pragma once

#include "core/drawsettings.h"
#include "core/patchlimits.h"
#include "import/dxfdrawing.h"
#include "pixel/readdressplan.h"

#include <QObject>
#include <QVariantMap>

// The command channel between the UI and the editing core. The UI replaces the whole map on
// every change of its state; the core decodes it afresh at every use and caches nothing.
class Command : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap cmdVarMap READ cmdVarMap WRITE setCmdVarMap)
    // A DXF drawing being read in the background, and how far it has come (0 to 1).
    Q_PROPERTY(bool dxfReading READ isDxfReading NOTIFY dxfReadingChanged)
    Q_PROPERTY(double dxfReadProgress READ dxfReadProgress NOTIFY dxfReadingChanged)
public:
    enum CmdTypeEnum {
        CMD_TYPE_NONE = 0,
        CMD_TYPE_DRAW_PIXEL = 1,
        CMD_TYPE_MOVE_PIXEL = 2,
        CMD_TYPE_DELETE_PIXEL = 3
    };
    Q_ENUM(CmdTypeEnum)

    enum CmdActionEnum {
        CMD_ACTION_STANDBY = EditAction::STANDBY,
        CMD_ACTION_DONE = EditAction::DONE,
        CMD_ACTION_OOPS = EditAction::OOPS,
        CMD_ACTION_CANCEL = EditAction::CANCEL
    };
    Q_ENUM(CmdActionEnum)

    // The drawing enumerations are the engine's own, re-exported here under the names and
    // values the documents use.
    enum OperateShapeEnum {
        RECT = Draw::RECT,
        CIRCLE = Draw::CIRCLE,
        LINE = Draw::LINE,
        POLYGON = Draw::POLYGON,
        PAINTED = Draw::PAINTED,
        DXF = Draw::DXF,
        XMODEL = Draw::XMODEL
    };
    Q_ENUM(OperateShapeEnum)

    // Only the interface reads the method: it decides which directions the draw page offers.
    // The direction alone decides how an outline is filled, so the core keeps no method.
    enum DrawMethodEnum { FILL = 0, PATH = 1 };
    Q_ENUM(DrawMethodEnum)

    enum DrawDirectionEnum {
        SNAKE_LEFT_RIGHT = Draw::SNAKE_LEFT_RIGHT,
        SNAKE_RIGHT_LEFT = Draw::SNAKE_RIGHT_LEFT,
        SNAKE_UP_DOWN = Draw::SNAKE_UP_DOWN,
        SNAKE_DOWN_UP = Draw::SNAKE_DOWN_UP,
        UNIFY_LEFT_RIGHT = Draw::UNIFY_LEFT_RIGHT,
        UNIFY_RIGHT_LEFT = Draw::UNIFY_RIGHT_LEFT,
        UNIFY_UP_DOWN = Draw::UNIFY_UP_DOWN,
        UNIFY_DOWN_UP = Draw::UNIFY_DOWN_UP,
        CLOCKWISE = Draw::CLOCKWISE,
        COUNTER_CLOCKWISE = Draw::COUNTER_CLOCKWISE
    };
    Q_ENUM(DrawDirectionEnum)

    enum DrawAssignAddressEnum {
        ASSIGN_ADDRESS_AUTO = Draw::ASSIGN_ADDRESS_AUTO,
        ASSIGN_ADDRESS_MANUAL = Draw::ASSIGN_ADDRESS_MANUAL
    };
    Q_ENUM(DrawAssignAddressEnum)

    // The channels of a DMX universe, for the documents (Command.DMX_CHANNELS).
    enum ChannelLimit { DMX_CHANNELS = PatchLimits::DMX_CHANNELS };
    Q_ENUM(ChannelLimit)

    // The name the command map carries under the key for the enumeration value, or an empty
    // text for a value or key with none. The command script writes the map with these.
    Q_INVOKABLE static QString nameOf(const QString &key, int value);
    // The value the name stands for under the key, or -1 when the key has no name like it.
    // Exact and case-sensitive; a number in place of a name is no name.
    static int valueOf(const QString &key, const QVariant &name);
    // A re-addressing order: "WIRING", "REVERSED" or an area track's draw direction name
    // ("SNAKE_LEFT_RIGHT" … "UNIFY_DOWN_UP"), decoded through the same table as the command
    // map; letter case is ignored and '-' stands for '_'. False for any other name.
    static bool readdressOrder(const QString &name, ReaddressPlan::Order *order, int *direction);

    explicit Command(QObject *parent = nullptr);
    ~Command() override;

    QVariantMap cmdVarMap() const;
    void setCmdVarMap(const QVariantMap &map);

    int cmdType() const;
    int operateShape() const;
    int drawDirection() const;
    bool isManualAssignAddress() const;
    int channelsPerUniverse() const;
    int manualAssignUniverse() const;
    int manualChannelsBeginFrom() const;
    int manualChannelsEndTo() const;
    // The draw page's pixel count for a circle or a line; 0 when empty or not a count.
    int pixelCount() const;
    // Everything a finished outline needs, decoded once.
    DrawSettings drawSettings() const;
    // The draw page's pixel type ("RGB", "GRB", "RGBW", "WRGB", "1" …); RGB when unset or
    // unknown.
    PixelType pixelType() const;
    // The draw page's DXF scale; a missing or non-positive field keeps its default.
    DxfScale dxfScale() const;

    // A DXF placement asks the UI for its drawing; the UI answers with the file it chose, or
    // with an empty text when the user gave up.
    // One request at a time: a click on another map while the dialog is open asks nothing.
    void requestDxfFile();
    bool isDxfFileRequested() const { return m_dxfFileRequested; }
    Q_INVOKABLE void supplyDxfFile(const QString &fileUrl);
    void reportDxfError(const QString &message) { emit dxfImportFailed(message); }
    // The placement reports its background reading here; the UI shows it and may cancel it.
    void setDxfReading(bool reading, double progress);
    bool isDxfReading() const { return m_dxfReading; }
    double dxfReadProgress() const { return m_dxfReadProgress; }
    Q_INVOKABLE void cancelDxfReading() { emit dxfReadingCancelled(); }

    // An xLights model's placement asks for its file the same way.
    void requestXmodelFile();
    bool isXmodelFileRequested() const { return m_xmodelFileRequested; }
    Q_INVOKABLE void supplyXmodelFile(const QString &fileUrl);
    void reportXmodelError(const QString &message) { emit xmodelImportFailed(message); }

    // Why the text, typed into the address field whose command-map key is given, is not a
    // whole number in the field's range; empty when it is, or for a key that is no address
    // field. Ranges: ChannelsPerUniverse 3-512, ManualAssignUniverse 0-32767 (the largest
    // universe Art-Net carries), ManualChannelsBeginFrom 0-511, ManualChannelsEndTo 0-512.
    Q_INVOKABLE static QString addressFieldProblem(const QString &key, const QString &text);
    // Why the text typed as a circle's or a line's pixel count is not one; empty when it is,
    // and for an empty field, which asks for one pixel per cell.
    Q_INVOKABLE static QString pixelCountProblem(const QString &text);
    // Why the current map's address fields (those of its assignment method) cannot address a
    // pixel; empty when they can.
    QString drawProblem() const;
    // Called before an outline becomes pixels: where drawProblem has something to say, it is
    // sent through drawRefused and false is returned.
    bool acceptDraw();
    // Tells the interface why a finished outline drew nothing.
    void refuseDraw(const QString &reason) { emit drawRefused(reason); }
    // The address field that keeps new pixels from being addressed and why, as "field: reason";
    // empty when the fields can address them.
    QString addressProblem() const;

    // The outcome of an edit made on a selection or a layer (copy, paste, mirror, ...), in the
    // interface's language, for the status line; refused when the edit did nothing.
    void reportEdit(const QString &message, bool refused) { emit editReported(message, refused); }

signals:
    void dxfFileWanted();
    void dxfFileChosen(const QString &path);
    void dxfImportFailed(const QString &message);
    void dxfReadingChanged();
    void dxfReadingCancelled();
    // The scale typed on the draw page changed: a drawing being placed is shown anew.
    void dxfScaleChanged();
    void xmodelFileWanted();
    void xmodelFileChosen(const QString &path);
    void xmodelImportFailed(const QString &message);

    // A finished outline drew nothing because of an address field; the reason is translated.
    void drawRefused(const QString &reason);
    // The command type or the outline shape in force changed with the last map.
    void toolChanged();
    void editReported(const QString &message, bool refused);

private:
    int decodeName(const QString &key) const;
    int decodeInt(const QString &key) const;
    double decodePositive(const QString &key, double fallback) const;

    QVariantMap m_cmdVarMap;
    bool m_dxfFileRequested = false;
    bool m_xmodelFileRequested = false;
    bool m_dxfReading = false;
    double m_dxfReadProgress = 0;
};
