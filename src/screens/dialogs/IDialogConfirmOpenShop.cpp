#include "screens/dialogs/IDialogConfirmOpenShop.h"

#include <utility>

#include "screens/dialogs/DialogConfirmOpenShop.h"

IDialogConfirmOpenShop::IDialogConfirmOpenShop(int type, std::function<void()> closeShopAction)
    : type(type), closeShopAction(std::move(closeShopAction)) {}

void IDialogConfirmOpenShop::ShowDialog() {
  if (DialogConfirmOpenShop* view = DialogConfirmOpenShop::Instance()) view->ShowDialog(*this);
}
