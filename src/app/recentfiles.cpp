/*
 * Keeps the recently used patches in the settings store and shows them as a flat list model. Each
 * edit except clear() reads the stored list, changes that copy, stores it and passes it to show(),
 * so m_files is only a picture of the last list seen. show() is the one place that replaces
 * m_files, looks on the disk for each file and resets the model. Paths pass through cleanPath()
 * before they are compared or stored.
 */
#include "app/recentfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

#include <algorithm>

namespace {

// Group and key locate the list in the store; with either one changed, a list saved earlier is no
// longer found.
const char SETTINGS_GROUP[] = "recentFiles";
const char SETTINGS_KEY[] = "patches";

} // namespace

RecentFiles::RecentFiles(QObject *parent) : QAbstractListModel(parent)
{
    show(readStored());
}

int RecentFiles::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row of this flat list and has no children.
    return parent.isValid() ? 0 : m_files.size();
}

QVariant RecentFiles::data(const QModelIndex &index, int role) const
{
    // Turns away invalid indexes, indexes of another model and rows out of range, so that at()
    // below stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Entry &entry = m_files.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case FileNameRole:
        return QFileInfo(entry.path).fileName();
    case FilePathRole:
        return QDir::toNativeSeparators(entry.path);
    case FileUrlRole:
        return QUrl::fromLocalFile(entry.path).toString();
    case FolderRole:
        return QDir::toNativeSeparators(QFileInfo(entry.path).path());
    case ExistsRole:
        return entry.exists;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> RecentFiles::roleNames() const
{
    return {{FilePathRole, "filePath"},
            {FileUrlRole, "fileUrl"},
            {FileNameRole, "fileName"},
            {FolderRole, "folder"},
            {ExistsRole, "exists"}};
}

bool RecentFiles::hasMissing() const
{
    // Uses the flags of the last show() and does not look on the disk; a file that vanished since
    // then is noticed after refresh().
    return std::any_of(m_files.cbegin(), m_files.cend(),
                       [](const Entry &entry) { return !entry.exists; });
}

QStringList RecentFiles::paths() const
{
    QStringList paths;
    for (const Entry &entry : m_files)
        paths << entry.path;
    return paths;
}

void RecentFiles::add(const QString &path)
{
    const QString added = cleanPath(path);
    if (added.isEmpty())
        return;
    QStringList paths = readStored();
    // Removing before prepending turns a repeated add into a move: adding c to a, b, c gives c, a,
    // b.
    paths.removeAll(added);
    paths.prepend(added);
    while (paths.size() > MAX_FILES)
        paths.removeLast();
    store(paths);
    show(paths);
}

void RecentFiles::refresh()
{
    show(readStored());
}

void RecentFiles::remove(const QString &pathOrUrl)
{
    QStringList paths = readStored();
    // Unusable input becomes an empty string, which readStored() never lets into the list, so
    // nothing is removed.
    paths.removeAll(cleanPath(pathOrUrl));
    store(paths);
    show(paths);
}

void RecentFiles::removeMissing()
{
    // Looks on the disk anew instead of using the flags shown, which may be out of date.
    QStringList paths = readStored();
    const auto missing = std::remove_if(paths.begin(), paths.end(), [](const QString &path) {
        return !QFileInfo::exists(path);
    });
    // Must be taken before erase() makes the iterators invalid. With five paths, two of them
    // missing, the kept three move to the front in their order and the distance is 2.
    const int removed = int(paths.end() - missing);
    paths.erase(missing, paths.end());
    store(paths);
    show(paths);
    emit listEdited(removed == 0 ? tr("Every recent patch is there: none was removed")
                            : removed == 1
                            ? tr("Removed 1 missing file from the recent patches")
                            : tr("Removed %1 missing files from the recent patches").arg(removed));
}

void RecentFiles::clear()
{
    store(QStringList());
    show(QStringList());
    emit listEdited(tr("Cleared the list of recent patches"));
}

// One spelling per file, so that a file opened by another route is still found in the list.
QString RecentFiles::cleanPath(const QString &pathOrUrl)
{
    const QUrl url(pathOrUrl, QUrl::StrictMode);
    const QString path
            = url.isLocalFile() ? url.toLocalFile() : QDir::fromNativeSeparators(pathOrUrl);
    if (path.isEmpty() || QDir::isRelativePath(path))
        return QString();
    return QDir::cleanPath(path);
}

// The stored list is read as untrusted: anything but absolute paths is left out, and so are
// repeats and whatever lies beyond the cap.
QStringList RecentFiles::readStored()
{
    QSettings store;
    store.beginGroup(QLatin1String(SETTINGS_GROUP));
    const QVariant stored = store.value(QLatin1String(SETTINGS_KEY));
    store.endGroup();
    QStringList paths;
    for (const QString &candidate : stored.toStringList()) {
        const QString path = cleanPath(candidate);
        if (!path.isEmpty() && !paths.contains(path))
            paths << path;
        // Tested after each candidate, so entries left out do not use up places under the cap.
        if (paths.size() == MAX_FILES)
            break;
    }
    return paths;
}

void RecentFiles::store(const QStringList &paths)
{
    QSettings store;
    store.beginGroup(QLatin1String(SETTINGS_GROUP));
    store.setValue(QLatin1String(SETTINGS_KEY), paths);
    store.endGroup();
}

void RecentFiles::show(const QStringList &paths)
{
    QVector<Entry> files;
    for (const QString &path : paths)
        files.append({path, QFileInfo::exists(path)});
    // This form of std::equal compares the lengths too. An unchanged list is not reset, which
    // spares the views rebuilding their rows.
    const bool same = std::equal(files.cbegin(), files.cend(), m_files.cbegin(), m_files.cend(),
                                 [](const Entry &a, const Entry &b) {
                                     return a.path == b.path && a.exists == b.exists;
                                 });
    if (same)
        return;
    // The rows may change only between these two calls. listChanged() follows the reset, so that
    // count and hasMissing are read from the new rows.
    beginResetModel();
    m_files = files;
    endResetModel();
    emit listChanged();
}
