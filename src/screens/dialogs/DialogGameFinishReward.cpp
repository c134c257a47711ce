#include "screens/dialogs/DialogGameFinishReward.h"

#include <string>

#include "platform/Resources.h"

namespace {
GameObject* BuildDialogGameFinishReward(GameObject* parent) {
  return DialogGameFinishReward::BuildShell(parent, "NEW PAINT",
                                            {
                                                {"BtnBack", "BACK", "Grey", IDialogGameFinishReward::ACTION_BACK},
                                            });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogGameFinishReward", BuildDialogGameFinishReward);

std::string DialogGameFinishReward::Describe() const {
  return "A new paint job for car " + std::to_string(data->rewardCarId) + ".";
}
