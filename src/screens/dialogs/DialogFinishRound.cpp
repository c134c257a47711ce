#include "screens/dialogs/DialogFinishRound.h"

#include <string>

#include "core/AppUtils.h"
#include "platform/Resources.h"

namespace {
GameObject* BuildDialogFinishRound(GameObject* parent) {
  return DialogFinishRound::BuildShell(parent, "CUP RESULT",
                                       {
                                           {"BtnExit", "EXIT", "Red", IDialogFinishRound::ACTION_EXIT},
                                           {"BtnRestart", "RESTART", "Green", IDialogFinishRound::ACTION_RESTART},
                                       });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogFinishRound", BuildDialogFinishRound);

std::string DialogFinishRound::Describe() const {
  return "LEVEL " + std::to_string(data->level) + "  -  ROUND " + std::to_string(data->round) + "\n" +
         (data->isPassLevel ? "Level passed!" : "Try again!") +
         "\nCoins: " + AppUtils::FormatNumber(data->coinCollected);
}
