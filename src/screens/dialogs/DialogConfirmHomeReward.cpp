#include "screens/dialogs/DialogConfirmHomeReward.h"

#include <string>

#include "platform/Resources.h"

namespace {
GameObject* BuildDialogConfirmHomeReward(GameObject* parent) {
  return DialogConfirmHomeReward::BuildShell(parent, "FREE REWARD",
                                             {
                                                 {"BtnOK", "OK", "Green", DialogConfirmHomeReward::CLOSE_ONLY},
                                             });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogConfirmHomeReward", BuildDialogConfirmHomeReward);

std::string DialogConfirmHomeReward::Describe() const { return "Your free reward is waiting on the home screen."; }
