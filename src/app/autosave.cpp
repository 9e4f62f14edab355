/*
 * Claims one of a fixed set of numbered slots with a lock file, then writes, reads and removes the
 * patch file of the same number. The constructor settles which state the object stays in: holding
 * a lock, or off with a recorded problem and perhaps the path of a leftover patch. Writing and
 * removing need the lock, while reading also works on a leftover found without it.
 */
#include "app/autosave.h"

#include "persistence/patchfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#endif

namespace {

// Autosave is not a QObject, so the translation context is named here by hand.
QString tr(const char *text)
{
    return QCoreApplication::translate("Autosave", text);
}

QString slotFile(const QString &dir, int slot, const char *suffix)
{
    return QDir(dir).filePath(
            QStringLiteral("autosave-%1.%2").arg(slot).arg(QLatin1String(suffix)));
}

// A lock that names a process still running on this machine: that editor's slot, not a
// leftover. Without a lock file, or where the process is gone, the slot's patch is left over.
bool heldByRunningEditor(const QString &lockPath)
{
    // Made only to read the lock's details; it does not take the lock.
    QLockFile lock(lockPath);
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application))
        return false;
    // A process id from another machine cannot be tested here, so that lock counts as held.
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true;
#ifdef Q_OS_UNIX
    // Signal 0 delivers nothing and only tests that the process exists; EPERM means it exists but
    // belongs to another user. The id must be positive, because kill() takes zero and negative
    // values as process groups.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
#else
    return true;
#endif
}

} // namespace

Autosave::Autosave(const QString &folder)
    : m_folder(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                : folder)
{
    if (m_folder.isEmpty()) {
        m_problem = Problem::NoFolder;
        return;
    }
    if (!QDir().mkpath(m_folder)) {
        m_problem = Problem::CannotMakeFolder;
        return;
    }
    bool someSlotHeld = false;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        auto lock = std::make_unique<QLockFile>(slotFile(m_folder, slot, "lock"));
        // With a timeout of 0 a slot in use is passed over at once, so start-up does not wait on
        // other editors.
        if (!lock->tryLock(0)) {
            if (lock->error() == QLockFile::LockFailedError) {
                someSlotHeld = true;
                continue;
            }
            // The folder refuses the lock file: no slot will do better.
            m_problem = Problem::CannotWrite;
            findLeftoverWithoutLock(m_folder);
            return;
        }
        m_lock = std::move(lock);
        m_path = slotFile(m_folder, slot, "zorpatch");
        // Looked up once the lock is held, so a patch found here does not belong to a running
        // editor.
        m_leftover = QFile::exists(m_path);
        return;
    }
    if (someSlotHeld)
        m_problem = Problem::AllSlotsHeld;
}

// Worded when asked, so that it follows the language chosen after start-up.
QString Autosave::problem() const
{
    const QString folder = QDir::toNativeSeparators(m_folder);
    switch (m_problem) {
    case Problem::None:
        break;
    case Problem::NoFolder:
        return tr("Autosave is off: this system names no folder for the editor's data.");
    case Problem::CannotMakeFolder:
        return tr("Autosave is off: the folder %1 cannot be made.").arg(folder);
    case Problem::CannotWrite:
        return tr("Autosave is off: the folder %1 cannot be written (it may be read-only or "
                  "full). Unsaved changes are lost if the editor stops unexpectedly: save them "
                  "yourself.")
                .arg(folder);
    case Problem::AllSlotsHeld:
        return tr("Autosave is off: %1 editors are running already, each with an autosave of "
                  "its own. Unsaved changes are lost if this editor stops unexpectedly.")
                .arg(SLOT_COUNT);
    }
    return QString();
}

// Destroying the lock member frees the slot; the patch file stays unless remove() was called
// before.
Autosave::~Autosave() = default;

void Autosave::findLeftoverWithoutLock(const QString &dir)
{
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        const QString path = slotFile(dir, slot, "zorpatch");
        if (QFileInfo(path).isFile() && !heldByRunningEditor(slotFile(dir, slot, "lock"))) {
            // Sets the path but no lock, so isClaimed() stays false and write() and remove() leave
            // this file alone.
            m_path = path;
            m_leftover = true;
            return;
        }
    }
}

bool Autosave::write(const PatchData &patch, WriteStatus *status)
{
    if (!isClaimed()) {
        if (status)
            *status = WriteStatus::CannotWrite;
        return false;
    }
    return PatchFile::save(m_path, patch, status);
}

bool Autosave::readLeftover(PatchData &patch) const
{
    return (isClaimed() || m_leftover) && PatchFile::read(m_path, patch) == PatchFile::Ok;
}

void Autosave::remove()
{
    if (isClaimed())
        QFile::remove(m_path);
}

int Autosave::intervalSeconds()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("ZORPATCH3D_AUTOSAVE_SECONDS", &ok);
    // Unset, "abc", "0" and "-5" all give the default of 60 seconds.
    return ok && seconds > 0 ? seconds : DEFAULT_INTERVAL_SECONDS;
}
