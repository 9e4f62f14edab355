#pragma once

#include "core/wholefile.h"

#include <QLockFile>
#include <QString>

#include <memory>

struct PatchData;

// The autosave file of one running editor, in the user's data folder. Each editor locks a slot
// of its own (autosave-N.zorpatch beside autosave-N.lock), so two editors never write one
// file; the lock of an editor that died goes stale and the next editor takes its slot, and
// with it the patch the dead one left behind.
//
// A folder that cannot be written (read-only, or a data folder that cannot be made) leaves
// autosave off, with problem() saying why; a patch left there by an earlier editor is still
// found and can be read, since reading needs no lock.
class Autosave
{
public:
    static constexpr int SLOT_COUNT = 16;
    static constexpr int DEFAULT_INTERVAL_SECONDS = 60;

    // Locks the first free slot under the folder (the user's data folder when empty).
    explicit Autosave(const QString &folder = QString());
    ~Autosave();

    bool isClaimed() const { return m_lock != nullptr; }
    // The slot's file, or the leftover's when no slot could be claimed; empty when neither.
    QString filePath() const { return m_path; }
    // Whether a patch was left behind by an editor that crashed: in the slot claimed or, with
    // autosave off, in the first slot no running editor holds.
    bool hadLeftover() const { return m_leftover; }
    // Why autosave is off, for the user in the language in force; empty while a slot is
    // claimed.
    QString problem() const;

    bool write(const PatchData &patch, WriteStatus *status = nullptr);
    bool readLeftover(PatchData &patch) const;
    // Removes the slot's file; a leftover in a folder that cannot be written stays.
    void remove();

    // Seconds between autosaves: ZORPATCH3D_AUTOSAVE_SECONDS when set to a positive number.
    static int intervalSeconds();

private:
    enum class Problem { None, NoFolder, CannotMakeFolder, CannotWrite, AllSlotsHeld };

    void findLeftoverWithoutLock(const QString &dir);

    std::unique_ptr<QLockFile> m_lock;
    QString m_folder;
    QString m_path;
    bool m_leftover = false;
    Problem m_problem = Problem::None;
};
