/*
 * Carries the currency type and the follow-up action to the dialog; without an instance,
 * ShowDialog returns and leaves closeShopAction uncalled.
 */
#include "screens/dialogs/IDialogConfirmOpenShop.h"

#include <utility>

#include "screens/dialogs/DialogConfirmOpenShop.h"

IDialogConfirmOpenShop::IDialogConfirmOpenShop(int type_, std::function<void()> closeShopAction_)
    : type(type_), closeShopAction(std::move(closeShopAction_)) {}

void IDialogConfirmOpenShop::ShowDialog() {
  if (DialogConfirmOpenShop* view = DialogConfirmOpenShop::Instance()) view->ShowDialog(*this);
}
