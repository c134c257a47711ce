#include "screens/dialogs/DialogDailyReward.h"

#include <string>

#include "platform/Resources.h"

namespace {
GameObject* BuildDialogDailyReward(GameObject* parent) {
  return DialogDailyReward::BuildShell(parent, "DAILY REWARD",
                                       {
                                           {"BtnClose", "CLOSE", "Grey", IDialogDailyReward::ACTION_CLOSE},
                                       });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogDailyReward", BuildDialogDailyReward);

std::string DialogDailyReward::Describe() const { return "Come back every day for a bigger reward."; }
