/*
 * Wraps a QUndoStack so that steps are taken only while recording is on, and undo and redo cannot
 * run inside one another.
 */
#include "patchmap/patchhistory.h"

PatchHistory::PatchHistory(QObject *parent) : QObject(parent)
{
    connect(&m_stack, &QUndoStack::canUndoChanged, this, &PatchHistory::canUndoChanged);
    connect(&m_stack, &QUndoStack::canRedoChanged, this, &PatchHistory::canRedoChanged);
    connect(&m_stack, &QUndoStack::cleanChanged, this, &PatchHistory::cleanChanged);
}

PatchHistory::~PatchHistory() = default;

void PatchHistory::record(QUndoCommand *step)
{
    if (!step)
        return;
    // The step belongs to the history from here on, so one not recorded is freed.
    if (!isRecording()) {
        delete step;
        return;
    }
    m_stack.push(step);
}

void PatchHistory::clear()
{
    m_stack.clear();
}

void PatchHistory::undo()
{
    if (m_replaying || !m_stack.canUndo())
        return;
    // Sent before the replay flag is set, so edits ended by listeners can still be recorded.
    emit aboutToReplay();
    m_replaying = true;
    m_stack.undo();
    m_replaying = false;
}

void PatchHistory::redo()
{
    if (m_replaying || !m_stack.canRedo())
        return;
    emit aboutToReplay();
    m_replaying = true;
    m_stack.redo();
    m_replaying = false;
}
