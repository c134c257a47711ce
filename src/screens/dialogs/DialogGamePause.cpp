#include "screens/dialogs/DialogGamePause.h"

#include <string>

#include "platform/Resources.h"

namespace {
GameObject* BuildDialogGamePause(GameObject* parent) {
  return DialogGamePause::BuildShell(parent, "PAUSED",
                                     {
                                         {"BtnExit", "EXIT", "Red", IDialogGamePause::ACTION_EXIT},
                                         {"BtnRestart", "RESTART", "Orange", IDialogGamePause::ACTION_RESTART},
                                         {"BtnResume", "RESUME", "Green", IDialogGamePause::ACTION_RESUME},
                                     });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogGamePause", BuildDialogGamePause);

std::string DialogGamePause::Describe() const { return "Take a breath."; }
