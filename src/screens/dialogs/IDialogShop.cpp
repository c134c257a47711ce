/*
 * Builds the shop record with a chosen tab and passes it to the shop view, if one exists.
 */
#include "screens/dialogs/IDialogShop.h"

#include <utility>

#include "screens/dialogs/DialogShop.h"

IDialogShop::IDialogShop(Callback callback) : DialogRecord(std::move(callback)) { EffectsOff(); }

IDialogShop& IDialogShop::SetTab(int section) {
  tab = section;
  return *this;
}

void IDialogShop::ShowDialog() {
  if (DialogShop* view = DialogShop::Instance()) view->ShowDialog(*this);
}
