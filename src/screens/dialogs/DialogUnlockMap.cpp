#include "screens/dialogs/DialogUnlockMap.h"

#include <string>

#include "platform/Resources.h"

namespace {
GameObject* BuildDialogUnlockMap(GameObject* parent) {
  return DialogUnlockMap::BuildShell(parent, "LOCKED",
                                     {
                                         {"BtnClose", "CLOSE", "Grey", DialogUnlockMap::CLOSE_ONLY},
                                     });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogUnlockMap", BuildDialogUnlockMap);

std::string DialogUnlockMap::Describe() const {
  return "Map " + std::to_string(static_cast<int>(data->mapId) + 1) + " is still locked.";
}
