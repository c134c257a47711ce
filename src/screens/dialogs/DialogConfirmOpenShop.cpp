#include "screens/dialogs/DialogConfirmOpenShop.h"

#include <string>

#include "platform/Resources.h"

namespace {
GameObject* BuildDialogConfirmOpenShop(GameObject* parent) {
  return DialogConfirmOpenShop::BuildShell(parent, "SHOP",
                                           {
                                               {"BtnCancel", "NO THANKS", "Grey", DialogConfirmOpenShop::CLOSE_ONLY},
                                           });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogConfirmOpenShop", BuildDialogConfirmOpenShop);

std::string DialogConfirmOpenShop::Describe() const {
  return data->type == IDialogConfirmOpenShop::TYPE_GEM ? "Not enough gems!" : "Not enough coins!";
}

// Declining the shop is the close the caller waits for.
void DialogConfirmOpenShop::Choose(int /*action*/) {
  std::shared_ptr<IDialogConfirmOpenShop> record = data;
  Close();
  if (record && record->closeShopAction) record->closeShopAction();
}
