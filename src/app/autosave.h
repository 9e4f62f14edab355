#pragma once

#include "core/patchdata.h"

#include <QLockFile>
#include <QString>

#include <memory>

// The autosave file of one running editor, in the user's data folder. Each editor locks a slot
// of its own (autosave-N.zorpatch beside autosave-N.lock), so two editors never write one
// file; the lock of an editor that died goes stale and the next editor takes its slot, and
// with it the patch the dead one left behind.
class Autosave
{
public:
    static constexpr int SLOT_COUNT = 16;
    static constexpr int DEFAULT_INTERVAL_SECONDS = 60;

    // Locks the first free slot under the folder (the user's data folder when empty).
    explicit Autosave(const QString &folder = QString());
    ~Autosave();

    bool isClaimed() const { return m_lock != nullptr; }
    QString filePath() const { return m_path; }
    // Whether the slot held a patch when it was claimed: the editor before crashed.
    bool hadLeftover() const { return m_leftover; }

    bool write(const PatchData &patch);
    bool readLeftover(PatchData &patch) const;
    void remove();

    // Seconds between autosaves: ZORPATCH3D_AUTOSAVE_SECONDS when set to a positive number.
    static int intervalSeconds();

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_path;
    bool m_leftover = false;
};
