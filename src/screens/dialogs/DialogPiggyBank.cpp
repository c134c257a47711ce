#include "screens/dialogs/DialogPiggyBank.h"

#include <string>

#include "platform/Resources.h"

namespace {
GameObject* BuildDialogPiggyBank(GameObject* parent) {
  return DialogPiggyBank::BuildShell(parent, "PIGGY BANK",
                                     {
                                         {"BtnClose", "CLOSE", "Grey", IDialogPiggyBank::ACTION_CLOSE},
                                     });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogPiggyBank", BuildDialogPiggyBank);

std::string DialogPiggyBank::Describe() const { return "Every cup win drops gems into the piggy bank."; }
