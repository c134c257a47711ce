/*
 * Passes the waiting record, with the caller's callback, to its view when there is one.
 */
#include "screens/dialogs/IDialogWaitingPlayer.h"

#include <utility>

#include "screens/dialogs/DialogWaitingPlayer.h"

IDialogWaitingPlayer::IDialogWaitingPlayer(Callback callback) : DialogRecord(std::move(callback)) {}

void IDialogWaitingPlayer::ShowDialog() {
  if (DialogWaitingPlayer* view = DialogWaitingPlayer::Instance()) view->ShowDialog(*this);
}
