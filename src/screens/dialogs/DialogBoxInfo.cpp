#include "screens/dialogs/DialogBoxInfo.h"

#include <string>

#include "platform/Resources.h"

namespace {
GameObject* BuildDialogBoxInfo(GameObject* parent) {
  return DialogBoxInfo::BuildShell(parent, "BOX",
                                   {
                                       {"BtnClose", "CLOSE", "Grey", IDialogBoxInfo::ACTION_CLOSE},
                                   });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogBoxInfo", BuildDialogBoxInfo);

std::string DialogBoxInfo::Describe() const {
  return "A box of coins and boosters.\nIt opens when its goal is reached.";
}
