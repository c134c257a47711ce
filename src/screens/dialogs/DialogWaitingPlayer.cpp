#include "screens/dialogs/DialogWaitingPlayer.h"

#include <string>

#include "platform/Resources.h"

namespace {
GameObject* BuildDialogWaitingPlayer(GameObject* parent) {
  return DialogWaitingPlayer::BuildShell(parent, "PLEASE WAIT",
                                         {
                                             {"BtnClose", "CLOSE", "Grey", IDialogWaitingPlayer::ACTION_CLOSE},
                                         });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogWaitingPlayer", BuildDialogWaitingPlayer);

std::string DialogWaitingPlayer::Describe() const { return "Looking for other drivers..."; }
