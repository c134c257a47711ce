#include "screens/dialogs/IDialogUpgradeCar.h"

#include "screens/dialogs/DialogUpgradeCar.h"

IDialogUpgradeCar::IDialogUpgradeCar(ItemCarData* itemCarData, const CarConfig* carConfig, CarUpgradeType upgradeType)
    : itemCarData(itemCarData), carConfig(carConfig), upgradeType(upgradeType) {}

void IDialogUpgradeCar::ShowDialog() {
  if (DialogUpgradeCar* view = DialogUpgradeCar::Instance()) view->ShowDialog(*this);
}
