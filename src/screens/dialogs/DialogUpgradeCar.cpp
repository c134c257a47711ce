#include "screens/dialogs/DialogUpgradeCar.h"

#include <string>

#include "platform/Resources.h"

namespace {
GameObject* BuildDialogUpgradeCar(GameObject* parent) {
  return DialogUpgradeCar::BuildShell(parent, "UPGRADE",
                                      {
                                          {"BtnClose", "CLOSE", "Grey", DialogUpgradeCar::CLOSE_ONLY},
                                      });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogUpgradeCar", BuildDialogUpgradeCar);

std::string DialogUpgradeCar::Describe() const {
  return std::string("Upgrade: ") + CarUpgradeTypeName(data->upgradeType);
}
