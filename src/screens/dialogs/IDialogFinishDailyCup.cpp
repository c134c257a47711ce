/*
 * Stores the coins and the finish flag of a daily cup race and passes them to the result dialog,
 * if it has an instance.
 */
#include "screens/dialogs/IDialogFinishDailyCup.h"

#include <utility>

#include "screens/dialogs/DialogFinishDailyCup.h"

IDialogFinishDailyCup::IDialogFinishDailyCup(int64_t coinCollected_, bool isFinish_, Callback callback)
    : DialogRecord(std::move(callback)), coinCollected(coinCollected_), isFinish(isFinish_) {}

void IDialogFinishDailyCup::ShowDialog() {
  if (DialogFinishDailyCup* view = DialogFinishDailyCup::Instance()) view->ShowDialog(*this);
}
