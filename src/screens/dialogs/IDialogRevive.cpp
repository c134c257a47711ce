/*
 * Builds the revive offer, which costs something unless SetFreeRevive says otherwise, and passes
 * it to an existing view.
 */
#include "screens/dialogs/IDialogRevive.h"

#include <utility>

#include "screens/dialogs/DialogRevive.h"

IDialogRevive::IDialogRevive(Callback callback) : DialogRecord(std::move(callback)) {}

IDialogRevive& IDialogRevive::SetFreeRevive(bool isFreeRevive) {
  freeRevive = isFreeRevive;
  return *this;
}

void IDialogRevive::ShowDialog() {
  if (DialogRevive* view = DialogRevive::Instance()) view->ShowDialog(*this);
}
