#include "screens/dialogs/DialogNewMapUnlocked.h"

#include <string>

#include "platform/Resources.h"

namespace {
GameObject* BuildDialogNewMapUnlocked(GameObject* parent) {
  return DialogNewMapUnlocked::BuildShell(parent, "NEW MAP",
                                          {
                                              {"BtnSkip", "LATER", "Grey", IDialogNewMapUnlocked::ACTION_SKIP},
                                              {"BtnRace", "RACE NOW", "Green", IDialogNewMapUnlocked::ACTION_RACE_NOW},
                                          });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogNewMapUnlocked", BuildDialogNewMapUnlocked);

std::string DialogNewMapUnlocked::Describe() const {
  return "A new map is open: map " + std::to_string(static_cast<int>(data->mapId) + 1) + ".";
}
