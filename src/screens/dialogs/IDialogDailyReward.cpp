/*
 * Moves the callback into the base record and shows it through the dialog's instance, if one
 * exists.
 */
#include "screens/dialogs/IDialogDailyReward.h"

#include <utility>

#include "screens/dialogs/DialogDailyReward.h"

IDialogDailyReward::IDialogDailyReward(Callback callback) : DialogRecord(std::move(callback)) {}

void IDialogDailyReward::ShowDialog() {
  if (DialogDailyReward* view = DialogDailyReward::Instance()) view->ShowDialog(*this);
}
