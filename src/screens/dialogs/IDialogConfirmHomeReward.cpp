/*
 * Passes the record to the dialog's instance; when there is none, ShowDialog does nothing.
 */
#include "screens/dialogs/IDialogConfirmHomeReward.h"

#include "screens/dialogs/DialogConfirmHomeReward.h"

IDialogConfirmHomeReward::IDialogConfirmHomeReward() {}

void IDialogConfirmHomeReward::ShowDialog() {
  if (DialogConfirmHomeReward* view = DialogConfirmHomeReward::Instance()) view->ShowDialog(*this);
}
