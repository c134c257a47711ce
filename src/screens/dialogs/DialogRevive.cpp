#include "screens/dialogs/DialogRevive.h"

#include <string>

#include "platform/Resources.h"

namespace {
GameObject* BuildDialogRevive(GameObject* parent) {
  return DialogRevive::BuildShell(parent, "REVIVE?",
                                  {
                                      {"BtnNo", "NO THANKS", "Grey", IDialogRevive::ACTION_NO},
                                      {"BtnRevive", "REVIVE", "Green", IDialogRevive::ACTION_REVIVE},
                                  });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogRevive", BuildDialogRevive);

std::string DialogRevive::Describe() const {
  return data->freeRevive ? "Carry on from the last checkpoint, free!" : "Carry on from the last checkpoint?";
}
