#include "screens/dialogs/IDialogFinishDailyCup.h"

#include <utility>

#include "screens/dialogs/DialogFinishDailyCup.h"

IDialogFinishDailyCup::IDialogFinishDailyCup(int64_t coinCollected, bool isFinish, Callback callback)
    : DialogRecord(std::move(callback)), coinCollected(coinCollected), isFinish(isFinish) {}

void IDialogFinishDailyCup::ShowDialog() {
  if (DialogFinishDailyCup* view = DialogFinishDailyCup::Instance()) view->ShowDialog(*this);
}
