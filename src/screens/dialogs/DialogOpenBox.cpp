#include "screens/dialogs/DialogOpenBox.h"

#include <string>

#include "core/AppUtils.h"
#include "platform/Resources.h"

namespace {
GameObject* BuildDialogOpenBox(GameObject* parent) {
  return DialogOpenBox::BuildShell(parent, "BOX OPENED",
                                   {
                                       {"BtnClaim", "CLAIM", "Green", IDialogOpenBox::ACTION_CLOSE},
                                   });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogOpenBox", BuildDialogOpenBox);

std::string DialogOpenBox::Describe() const {
  std::string text = AppUtils::FormatNumberSign(data->coin) + " coins";
  if (data->boosterSpeed > 0) text += "\n+" + std::to_string(data->boosterSpeed) + " speed boosters";
  if (data->boosterJump > 0) text += "\n+" + std::to_string(data->boosterJump) + " jump boosters";
  if (data->boosterFuel > 0) text += "\n+" + std::to_string(data->boosterFuel) + " fuel boosters";
  return text;
}
