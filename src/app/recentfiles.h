#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QVector>

// The patches opened or saved last, most recent first, as the Open button's menu lists them.
// The list lives in the settings store, so every editor on the machine shares it: each change
// starts from the stored list, and a second editor's files are not lost when this one adds its
// own. A file that is no longer there stays listed, greyed, until the user removes it: it may be
// on a disk that is not connected just now.
class RecentFiles : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY listChanged)
    Q_PROPERTY(bool hasMissing READ hasMissing NOTIFY listChanged)
public:
    enum Roles {
        FilePathRole = Qt::UserRole + 1, // absolute, in the system's own separators
        FileUrlRole,
        FileNameRole,
        FolderRole, // the file's folder, in the system's own separators
        ExistsRole,
    };
    Q_ENUM(Roles)

    static constexpr int MAX_FILES = 10;

    explicit RecentFiles(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return m_files.size(); }
    bool hasMissing() const;
    // The stored paths, most recent first.
    QStringList paths() const;

    // Puts the file at the top, or moves it there; the oldest beyond MAX_FILES drops out.
    void add(const QString &path);
    // Reads the stored list again and looks again which files are there.
    Q_INVOKABLE void refresh();
    // Accept a path or a file URL, as the menu hands over either.
    Q_INVOKABLE void remove(const QString &pathOrUrl);
    Q_INVOKABLE void removeMissing();
    Q_INVOKABLE void clear();

signals:
    // Any change of the rows: files added, removed, found missing or back.
    void listChanged();
    // A removal the user asked for, told in one sentence for the status line.
    void listEdited(const QString &message);

private:
    struct Entry
    {
        QString path;
        bool exists = false;
    };

    static QString cleanPath(const QString &pathOrUrl);
    static QStringList readStored();
    static void store(const QStringList &paths);
    void show(const QStringList &paths);

    QVector<Entry> m_files;
};
