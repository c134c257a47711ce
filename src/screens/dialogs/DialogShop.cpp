#include "screens/dialogs/DialogShop.h"

#include <string>

#include "platform/Resources.h"

namespace {
GameObject* BuildDialogShop(GameObject* parent) {
  return DialogShop::BuildShell(parent, "SHOP",
                                {
                                    {"BtnClose", "CLOSE", "Grey", IDialogShop::ACTION_CLOSE},
                                });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogShop", BuildDialogShop);

std::string DialogShop::Describe() const {
  static const char* const TABS[] = {"Offers", "Coins", "Gems", "Boosters"};
  return data->tab >= 0 && data->tab < 4 ? TABS[data->tab] : "Offers";
}
