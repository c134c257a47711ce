/*
 * Passes the piggy bank record to its view; without a view instance nothing is shown.
 */
#include "screens/dialogs/IDialogPiggyBank.h"

#include <utility>

#include "screens/dialogs/DialogPiggyBank.h"

IDialogPiggyBank::IDialogPiggyBank(Callback callback) : DialogRecord(std::move(callback)) {}

void IDialogPiggyBank::ShowDialog() {
  if (DialogPiggyBank* view = DialogPiggyBank::Instance()) view->ShowDialog(*this);
}
