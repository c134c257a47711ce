#include "screens/dialogs/DialogGameOver.h"

#include <string>

#include "core/AppUtils.h"
#include "platform/Resources.h"

namespace {
GameObject* BuildDialogGameOver(GameObject* parent) {
  return DialogGameOver::BuildShell(parent, "GAME OVER",
                                    {
                                        {"BtnExit", "EXIT", "Red", IDialogGameOver::ACTION_EXIT},
                                        {"BtnRestart", "RESTART", "Green", IDialogGameOver::ACTION_RESTART},
                                    });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogGameOver", BuildDialogGameOver);

std::string DialogGameOver::Describe() const {
  const char* why = data->type == IDialogGameOver::TYPE_OUT_FUEL     ? "Out of fuel!"
                    : data->type == IDialogGameOver::TYPE_FINISH_CUP ? "Finish!"
                                                                     : "Driver down!";
  return std::string(why) + "\nDistance " + AppUtils::FormatNumber(static_cast<int64_t>(data->distance)) +
         " m   Best " + AppUtils::FormatNumber(static_cast<int64_t>(data->bestDistance)) + " m\nCoins " +
         AppUtils::FormatNumber(data->coinCollected);
}
