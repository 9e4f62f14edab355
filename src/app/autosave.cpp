/*
 * Claims one numbered lock file under a folder and holds it for the object's life. Writing,
 * reading back and deleting the patch file beside it do nothing without that claim, which is
 * missing when the folder cannot be made or every slot is held.
 */
#include "app/autosave.h"

#include "persistence/patchfile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

Autosave::Autosave(const QString &folder)
{
    const QString dir = folder.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
            : folder;
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        auto lock = std::make_unique<QLockFile>(
                QDir(dir).filePath(QStringLiteral("autosave-%1.lock").arg(slot)));
        // A zero timeout goes on to the next slot at once instead of waiting for a running editor.
        if (!lock->tryLock(0))
            continue;
        m_lock = std::move(lock);
        m_path = QDir(dir).filePath(QStringLiteral("autosave-%1.zorpatch").arg(slot));
        // Looked up before this editor's first write, which would create the same file.
        m_leftover = QFile::exists(m_path);
        return;
    }
}

Autosave::~Autosave() = default;

bool Autosave::write(const PatchData &patch)
{
    return isClaimed() && PatchFile::save(m_path, patch);
}

bool Autosave::readLeftover(PatchData &patch) const
{
    return isClaimed() && PatchFile::read(m_path, patch) == PatchFile::Ok;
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
    return ok && seconds > 0 ? seconds : DEFAULT_INTERVAL_SECONDS;
}
