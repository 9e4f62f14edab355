/*
 * Holds back an action that would replace a modified patch until the user has answered. A request
 * on an unmodified patch is granted straight away; otherwise it is parked until save, discard or
 * cancel settles it. Parked actions run through grantPending, which empties the parked state
 * first.
 */
#include "app/unsavedworkguard.h"

#include "app/centerdata.h"

UnsavedWorkGuard::UnsavedWorkGuard(CenterData *center) : QObject(center), m_center(center)
{
    // Other saves raise patchSaved too, so the flag lets only one awaited from the save dialog run
    // the action.
    connect(center, &CenterData::patchSaved, this, [this] {
        if (m_savingThenContinue)
            grantPending();
    });
    connect(center, &CenterData::fileError, this, &UnsavedWorkGuard::dropPending);
}

void UnsavedWorkGuard::request(int action, const QString &fileUrl)
{
    const auto wanted = static_cast<Action>(action);
    if (wanted == NoAction)
        return;
    if (!m_center->isModified()) {
        grant(wanted, fileUrl);
        return;
    }
    m_pending = wanted;
    m_pendingUrl = fileUrl;
    m_savingThenContinue = false;
    emit questionAsked();
}

void UnsavedWorkGuard::save()
{
    if (m_pending == NoAction)
        return;
    const QString url = m_center->documentUrl();
    if (url.isEmpty()) {
        m_savingThenContinue = true;
        emit saveFileAsked();
        return;
    }
    m_center->slotSavePatchFile(url);
    // A failed save has told its reason and dropped the action already.
    if (!m_center->isModified())
        grantPending();
    else
        dropPending();
}

void UnsavedWorkGuard::discard()
{
    grantPending();
}

void UnsavedWorkGuard::cancel()
{
    dropPending();
}

bool UnsavedWorkGuard::mayClose()
{
    if (m_closeGranted || !m_center->isModified())
        return true;
    request(CloseWindow);
    return false;
}

void UnsavedWorkGuard::grant(Action action, const QString &fileUrl)
{
    // Set before the signal, so a receiver that closes the window at once gets true from mayClose.
    if (action == CloseWindow)
        m_closeGranted = true;
    emit granted(action, fileUrl);
}

void UnsavedWorkGuard::grantPending()
{
    // Copied and cleared before granted is emitted, so a new request made by a receiver is not
    // wiped afterwards.
    const Action action = m_pending;
    const QString url = m_pendingUrl;
    dropPending();
    if (action != NoAction)
        grant(action, url);
}

void UnsavedWorkGuard::dropPending()
{
    m_pending = NoAction;
    m_pendingUrl.clear();
    m_savingThenContinue = false;
}
