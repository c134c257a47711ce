#include "screens/dialogs/DialogFinishDailyCup.h"

#include <string>

#include "core/AppUtils.h"
#include "platform/Resources.h"

namespace {
GameObject* BuildDialogFinishDailyCup(GameObject* parent) {
  return DialogFinishDailyCup::BuildShell(parent, "DAILY CUP",
                                          {
                                              {"BtnExit", "EXIT", "Red", IDialogFinishDailyCup::ACTION_EXIT},
                                              {"BtnRestart", "RESTART", "Green", IDialogFinishDailyCup::ACTION_RESTART},
                                          });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogFinishDailyCup", BuildDialogFinishDailyCup);

std::string DialogFinishDailyCup::Describe() const {
  return std::string(data->isFinish ? "Finished!" : "Race over") +
         "\nCoins: " + AppUtils::FormatNumber(data->coinCollected);
}
