#pragma once

#include <QObject>
#include <QString>

class CenterData;

// New, Open and closing the window replace the patch; while it holds unsaved changes they wait
// on the user's answer to a question. The guard holds the one waiting action: Save writes the
// patch (to its own file, or to one the user is asked for) and runs the action once the patch is
// saved; Discard runs it at once; Cancel, a save dialog given up or a failed save drops it.
class UnsavedWorkGuard : public QObject
{
    Q_OBJECT
public:
    enum Action {
        NoAction,
        NewPatch,
        // The Open dialog, to choose the file.
        ChooseFileToOpen,
        // A file already named: the command line's, a drop, a recent patch.
        OpenFile,
        CloseWindow
    };
    Q_ENUM(Action)

    explicit UnsavedWorkGuard(CenterData *center);

    // Grants the action at once when nothing is unsaved; otherwise asks first, and a further
    // request while the question is open takes the waiting one's place.
    Q_INVOKABLE void request(int action, const QString &fileUrl = QString());
    // The answers to the question.
    Q_INVOKABLE void save();
    Q_INVOKABLE void discard();
    Q_INVOKABLE void cancel();
    // Whether the window may close now: nothing unsaved, or the close was granted. Otherwise the
    // close waits on the question, and the window is told to close again once it is granted.
    Q_INVOKABLE bool mayClose();

    Action pendingAction() const { return m_pending; }

signals:
    void granted(int action, const QString &fileUrl);
    void questionAsked();
    // The patch has no file of its own: the window asks for one, then saves or cancels.
    void saveFileAsked();

private:
    void grant(Action action, const QString &fileUrl);
    void grantPending();
    void dropPending();

    CenterData *m_center;
    Action m_pending = NoAction;
    QString m_pendingUrl;
    // The waiting action follows the save made through the save dialog.
    bool m_savingThenContinue = false;
    bool m_closeGranted = false;
};
