/*
 * Hands the rating request to its view, or does nothing without one.
 */
#include "screens/dialogs/IDialogRate.h"

#include <utility>

#include "screens/dialogs/DialogRate.h"

IDialogRate::IDialogRate(Callback callback) : DialogRecord(std::move(callback)) {}

void IDialogRate::ShowDialog() {
  if (DialogRate* view = DialogRate::Instance()) view->ShowDialog(*this);
}
