#pragma once

#include <QObject>
#include <QUndoStack>

class QUndoCommand;

// The undo history of the open patch, the home of undo. A map's bundle hands each finished edit
// of its pixels, as a record (pixel/pixeledits.h), to its journal: the map, which makes it a
// step (patchmap/patchsteps.h) of this history. Edits are recorded once they are done; undo and
// redo replay them. While a step is replayed, or while a patch is being loaded, nothing is
// recorded: the maps that a replay creates or removes are not new edits.
class PatchHistory : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY canUndoChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY canRedoChanged)
    Q_PROPERTY(bool clean READ isClean NOTIFY cleanChanged)
public:
    explicit PatchHistory(QObject *parent = nullptr);
    ~PatchHistory() override;

    QUndoStack *stack() { return &m_stack; }
    bool canUndo() const { return m_stack.canUndo(); }
    bool canRedo() const { return m_stack.canRedo(); }
    bool isClean() const { return m_stack.isClean(); }
    int count() const { return m_stack.count(); }
    int index() const { return m_stack.index(); }

    // Whether an edit made now is a new step.
    bool isRecording() const { return !m_replaying && m_suspended == 0; }
    // Takes a step whose edit is already done; its first redo() is skipped. Deleted at once
    // when nothing is being recorded.
    void record(QUndoCommand *step);
    // Nested: recording resumes when every suspend has been matched.
    void suspend() { ++m_suspended; }
    void resume() { --m_suspended; }

    void clear();
    void setClean() { m_stack.setClean(); }

    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();

signals:
    void canUndoChanged();
    void canRedoChanged();
    void cleanChanged();
    // Before a step is replayed: an edit in progress on a map must end first.
    void aboutToReplay();

private:
    QUndoStack m_stack;
    bool m_replaying = false;
    int m_suspended = 0;
};
