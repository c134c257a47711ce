#include "screens/dialogs/DialogMission.h"

#include <string>

#include "platform/Resources.h"

namespace {
GameObject* BuildDialogMission(GameObject* parent) {
  return DialogMission::BuildShell(parent, "MISSIONS",
                                   {
                                       {"BtnClose", "CLOSE", "Grey", IDialogMission::ACTION_CLOSE},
                                   });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogMission", BuildDialogMission);

std::string DialogMission::Describe() const { return "Three new missions every day."; }
