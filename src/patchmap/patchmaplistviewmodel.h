#pragma once

#include <QAbstractListModel>

class PatchMap;
class PatchMapCollection;

// The maps of the collection as one list row each, in ascending z order, and the door through
// which the UI registers a map it created. It stores no rows: every answer is read from the
// collection at the moment of the call.
class PatchMapListViewModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles {
        BackgroundColorRole = Qt::UserRole + 1,
        ZIndexRole,
        UniverseRole,
        NameRole, // the name shown, the default "Layer z" included
        HiddenRole,
        LockedRole
    };
    Q_ENUM(Roles)

    // An instance created by a document has no collection: it shows no rows and registers
    // nothing.
    explicit PatchMapListViewModel(PatchMapCollection *collection = nullptr,
                                   QObject *parent = nullptr);
    ~PatchMapListViewModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE bool addPatchmap(PatchMap *patchmap);
    Q_INVOKABLE bool patchMapExisted(int zindex) const;

private:
    friend class PatchMapCollection;

    PatchMapCollection *m_collection;
};
