#pragma once
#include "data/CarUpgradeType.h"
#include "screens/dialogs/DialogRecord.h"

class CarConfig;
class ItemCarData;

// One upgrade of a car in detail. The car entry is the profile's live one and the
// configuration the live one, as the garage hands them over.
class IDialogUpgradeCar : public DialogRecord<IDialogUpgradeCar> {
 public:
  ItemCarData* itemCarData = nullptr;
  const CarConfig* carConfig = nullptr;
  CarUpgradeType upgradeType = CarUpgradeType::ENGINE;

  explicit IDialogUpgradeCar(ItemCarData* itemCarData, const CarConfig* carConfig, CarUpgradeType upgradeType);

  void ShowDialog() override;
};
