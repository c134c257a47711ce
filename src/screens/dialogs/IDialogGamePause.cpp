/*
 * Stores the callback and opens the pause menu through its instance, doing nothing when there is
 * none.
 */
#include "screens/dialogs/IDialogGamePause.h"

#include <utility>

#include "screens/dialogs/DialogGamePause.h"

IDialogGamePause::IDialogGamePause(Callback callback) : DialogRecord(std::move(callback)) {}

void IDialogGamePause::ShowDialog() {
  if (DialogGamePause* view = DialogGamePause::Instance()) view->ShowDialog(*this);
}
