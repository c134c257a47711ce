/*
 * Keeps the player's car records and changes them on behalf of the garage and rewards. The changes
 * to selection, ownership and part levels go into the record first, then GameData::Save, then the
 * events through GameDataLinks, so a listener that reads the profile finds the new state. A car's
 * record exists only once it is owned, and lookups give null otherwise.
 */
#include "data/CarData.h"

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/GameDataLinks.h"

CarData::CarData() { dicCarData.emplace(0, ItemCarData(0)); }

ItemCarData* CarData::GetItemCarData(int carId) {
  auto found = dicCarData.find(carId);
  return found != dicCarData.end() ? &found->second : nullptr;
}

const ItemCarData* CarData::GetItemCarData(int carId) const {
  auto found = dicCarData.find(carId);
  return found != dicCarData.end() ? &found->second : nullptr;
}

ItemCarData* CarData::GetCurrentItemCarData() { return GetItemCarData(selectedCarId); }

int CarData::GetSkin(int carId) const {
  const ItemCarData* car = GetItemCarData(carId);
  return car != nullptr ? car->selectedSkinId : 0;
}

bool CarData::IsUnlockCar(int carId) const {
  // VIP is tested first, so even an id the catalogue lacks counts as unlocked. An unlocked car may
  // therefore have no record, and callers still need their null check on GetItemCarData.
  if (GameData::DATA && GameData::DATA->isVip) return true;
  if (GetItemCarData(carId) != nullptr) return true;
  const CarConfig* config = GameConfig::CONFIG->GetCarConfig(carId);
  return config != nullptr && config->IsFree();
}

void CarData::SelectedCar(int carId, bool pushEvent) {
  selectedCarId = carId;
  GameData::Save();
  if (pushEvent) GameDataLinks::PushChangeCar(carId);
}

bool CarData::BuyCar(int carId, bool pushEvent) {
  if (GetItemCarData(carId) != nullptr) return false;
  dicCarData.emplace(carId, ItemCarData(carId));
  selectedCarId = carId;
  GameData::Save();
  if (pushEvent) GameDataLinks::PushChangeCar(carId);
  return true;
}

void CarData::UpgradeCar(int carId, CarUpgradeType type) {
  ItemCarData* car = GetItemCarData(carId);
  if (car == nullptr) return;
  car->Upgrade(type);
  GameData::Save();
  GameDataLinks::PushUpgradeCar(carId);
  GameDataLinks::PlayUpgradeSound();
}

bool CarData::ArrowUpUpgradeSelected(int carId, CarUpgradeType type) {
  ItemCarData* car = GetItemCarData(carId);
  if (car == nullptr || !car->ArrowUpUpgradeSelected(type)) return false;
  GameData::Save();
  GameDataLinks::PushUpgradeCar(carId);
  return true;
}

bool CarData::ArrowDownUpgradeSelected(int carId, CarUpgradeType type) {
  ItemCarData* car = GetItemCarData(carId);
  if (car == nullptr || !car->ArrowDownUpgradeSelected(type)) return false;
  GameData::Save();
  GameDataLinks::PushUpgradeCar(carId);
  return true;
}

void CarData::UnlockSkin(int carId, int skinId) {
  if (ItemCarData* car = GetItemCarData(carId)) car->UnlockSkin(skinId);
}

std::optional<CarReward> CarData::GetCarRewardAble(int carId, int skinId) const {
  const ItemCarData* selected = GetItemCarData(selectedCarId);
  // With car 2 selected and carId 5, car 2 gets the skin if it lacks it; with car 7 selected this
  // test fails and the search below starts at car 5.
  if (selectedCarId <= carId && selected != nullptr && !selected->IsUnlockedSkin(skinId)) {
    return CarReward{selectedCarId, skinId};
  }
  // Counts down so that the highest eligible id wins; the record is checked as well because an
  // unlocked car need not be owned.
  for (int c = carId; c >= 0; --c) {
    const ItemCarData* car = GetItemCarData(c);
    if (IsUnlockCar(c) && car != nullptr && !car->IsUnlockedSkin(skinId)) return CarReward{c, skinId};
  }
  return std::nullopt;
}
