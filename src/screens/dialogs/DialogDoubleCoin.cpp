#include "screens/dialogs/DialogDoubleCoin.h"

#include <string>

#include "platform/Resources.h"

namespace {
GameObject* BuildDialogDoubleCoin(GameObject* parent) {
  return DialogDoubleCoin::BuildShell(parent, "DOUBLE COINS",
                                      {
                                          {"BtnSkip", "NO THANKS", "Grey", IDialogDoubleCoin::ACTION_SKIP},
                                      });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogDoubleCoin", BuildDialogDoubleCoin);

std::string DialogDoubleCoin::Describe() const { return "Double every coin of your next race?"; }
