#pragma once

#include "core/patchcheck.h"

#include <QAbstractListModel>
#include <QColor>
#include <QString>
#include <QVector>

class PatchMapCollection;

// The rows of the universe panel: the address warnings of the open patch first, then one row
// per map and universe group, sorted by z and universe, with the patch's totals beside them.
// Worked out from the collection's plain patch values after every edit; rows that stay the same
// are left alone, so a view keeps its place while pixels are drawn or carried.
class UniversePanelModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int pixelTotal READ pixelTotal NOTIFY totalsChanged)
    Q_PROPERTY(int universeTotal READ universeTotal NOTIFY totalsChanged)
    Q_PROPERTY(int mapTotal READ mapTotal NOTIFY totalsChanged)
    Q_PROPERTY(int warningCount READ warningCount NOTIFY totalsChanged)
    // While false (the panel is closed), edits are not followed; turning it on catches up.
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
public:
    enum RowKind { WarningRow, UniverseRow };
    Q_ENUM(RowKind)

    enum WarningKind {
        SharedAddress = AddressWarning::SharedAddress,
        StackedPixels = AddressWarning::StackedPixels,
        OverCapacity = AddressWarning::OverCapacity,
        ChannelGap = AddressWarning::ChannelGap
    };
    Q_ENUM(WarningKind)

    enum Roles {
        KindRole = Qt::UserRole + 1,
        ZRole,
        UniverseRole, // -1 for a warning that is not about one universe
        UniverseColorRole,
        // The group's pixels, or the pixels a warning concerns.
        PixelCountRole,
        FirstChannelRole,
        LastChannelRole,
        FreeChannelsRole,
        CapacityRole,
        WarningKindRole,
        // The maps a warning concerns; 1 for a group row.
        MapCountRole,
        // A warning a controller would light wrongly, rather than wasted channels.
        ConflictRole,
        // The name of the row's layer, the default "Layer z" included.
        LayerNameRole
    };
    Q_ENUM(Roles)

    explicit UniversePanelModel(PatchMapCollection *collection, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int pixelTotal() const { return m_pixelTotal; }
    int universeTotal() const { return m_universeTotal; }
    int mapTotal() const { return m_mapTotal; }
    int warningCount() const { return m_warningCount; }
    bool isActive() const { return m_active; }
    void setActive(bool active);

    // Makes the pixels of the row (a group's, or those a warning concerns) the selection of
    // the move or delete command on their maps, as if an outline had selected them, and
    // clears the selection on every other map. Returns how many pixels were selected.
    Q_INVOKABLE int selectRow(int row);
    // Whether a row's selection has to switch the editor to pixel editing with the move command,
    // given the mode and command in force: the move command takes the selection, unless the
    // delete command is already there to take it.
    Q_INVOKABLE bool selectionNeedsMoveCommand(int opMode, int cmdType) const;

    // Works the rows out again from the patch as it stands.
    void refresh();

signals:
    void totalsChanged();
    void activeChanged();

private:
    struct Row
    {
        RowKind kind = UniverseRow;
        int warningKind = SharedAddress;
        bool conflict = false;
        int z = 0;
        int universe = -1;
        int pixelCount = 0;
        int firstChannel = -1;
        int lastChannel = -1;
        int freeChannels = 0;
        int capacity = 0;
        int mapCount = 1;
        QVector<PatchPixelRef> pixels; // a warning's pixels, as the check found them
        QString layerName;

        bool operator==(const Row &o) const;
        bool operator!=(const Row &o) const { return !(*this == o); }
    };

    static QVector<Row> rowsOf(const PatchCheck &check);
    void replaceRows(const QVector<Row> &rows);

    PatchMapCollection *m_collection;
    QVector<Row> m_rows;
    int m_pixelTotal = 0;
    int m_universeTotal = 0;
    int m_mapTotal = 0;
    int m_warningCount = 0;
    bool m_active = true;
};
