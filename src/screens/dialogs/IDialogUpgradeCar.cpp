/*
 * Bundles a car entry, its configuration and one upgrade type for the details view; both pointers
 * are borrowed, not owned.
 */
#include "screens/dialogs/IDialogUpgradeCar.h"

#include "screens/dialogs/DialogUpgradeCar.h"

IDialogUpgradeCar::IDialogUpgradeCar(ItemCarData* itemCarData_, const CarConfig* carConfig_,
                                     CarUpgradeType upgradeType_)
    : itemCarData(itemCarData_), carConfig(carConfig_), upgradeType(upgradeType_) {}

void IDialogUpgradeCar::ShowDialog() {
  if (DialogUpgradeCar* view = DialogUpgradeCar::Instance()) view->ShowDialog(*this);
}
