/*
 * Keeps one car's bought and raced part levels, its owned skins and its advert count. Part access
 * goes through PartField, so the getters, setters and arrow steps share one mapping from type to
 * field. Level changes stay in memory until a caller saves, while UnlockSkin, a successful
 * SelectedSkin and the advert methods finish with GameData::Save().
 */
#include "data/ItemCarData.h"

#include <algorithm>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/GameDataLinks.h"

namespace {

// The bought (selected = false) or raced level field of a part, null for a type that is no part.
template <class Self>
auto PartField(Self& car, CarUpgradeType type, bool selected) -> decltype(&car.engine) {
  // Self is deduced as const or non-const, so the const getters receive a const int* and the
  // setters a writable int* from the same switch.
  switch (type) {
    case CarUpgradeType::ENGINE: return selected ? &car.engineSelected : &car.engine;
    case CarUpgradeType::SUSPENSION: return selected ? &car.suspensionSelected : &car.suspension;
    case CarUpgradeType::TIRE: return selected ? &car.tireSelected : &car.tire;
    case CarUpgradeType::FUEL: return selected ? &car.fuelSelected : &car.fuel;
    default: return nullptr;
  }
}

}  // namespace

int ItemCarData::GetUpgrade(CarUpgradeType type) const {
  const int* part = PartField(*this, type, false);
  return part != nullptr ? *part : 0;
}

void ItemCarData::SetUpgrade(CarUpgradeType type, int value) {
  if (int* part = PartField(*this, type, false)) *part = value;
}

int ItemCarData::GetSelectedUpgrade(CarUpgradeType type) const {
  const int* part = PartField(*this, type, true);
  return part != nullptr ? *part : 0;
}

void ItemCarData::SetSelectedUpgrade(CarUpgradeType type, int value) {
  if (int* part = PartField(*this, type, true)) *part = value;
}

void ItemCarData::Upgrade(CarUpgradeType type) {
  if (!IsCarUpgradePart(type)) return;
  const CarConfig* config = GameConfig::CONFIG->GetCarConfig(carId);
  if (config == nullptr) return;  // a car the catalogue does not know cannot be upgraded
  // With a maximum of 5, bought 4 and raced 2 both become 5; a further call computes min(5, 6) and
  // stays at 5. The raced level jumps up even if the player had lowered it.
  const int level = std::min(config->GetMaxUpgrade(type), GetUpgrade(type) + 1);
  SetUpgrade(type, level);
  SetSelectedUpgrade(type, level);
}

bool ItemCarData::ArrowUpUpgradeSelected(CarUpgradeType type) {
  // For a type that is no part both levels read 0, so 0 < 0 refuses the step.
  if (!UpUpgradeAble(type)) return false;
  SetSelectedUpgrade(type, GetSelectedUpgrade(type) + 1);
  return true;
}

bool ItemCarData::ArrowDownUpgradeSelected(CarUpgradeType type) {
  if (!DownUpgradeAble(type)) return false;
  SetSelectedUpgrade(type, GetSelectedUpgrade(type) - 1);
  return true;
}

std::vector<int>& ItemCarData::GetListSkinUnlock() {
  // The reference returned needs a list to exist, so an absent one is created here; this alone
  // does not save.
  if (!listSkinUnlock) listSkinUnlock = std::vector<int>{0};
  return *listSkinUnlock;
}

bool ItemCarData::IsUnlockedSkin(int skinId) const {
  // Skin 0 counts as owned even while the list is absent, which a const method could not create.
  if (skinId == 0) return true;
  return listSkinUnlock && std::find(listSkinUnlock->begin(), listSkinUnlock->end(), skinId) != listSkinUnlock->end();
}

void ItemCarData::UnlockSkin(int skinId) {
  std::vector<int>& skins = GetListSkinUnlock();
  // The search keeps ids unique; the save below runs even when the skin was already owned.
  if (std::find(skins.begin(), skins.end(), skinId) == skins.end()) skins.push_back(skinId);
  GameData::Save();
}

void ItemCarData::SelectedSkin(int skinId) {
  if (!IsUnlockedSkin(skinId)) return;
  // Set before the event goes out, so a listener that reads this car already sees the new skin.
  selectedSkinId = skinId;
  GameDataLinks::PushChangeSkinCar(carId, skinId);
  GameData::Save();
}

void ItemCarData::WatchedRewarded() {
  ++numRewardedWatched;
  GameData::Save();
}

void ItemCarData::ResetRewardedWatched() {
  numRewardedWatched = 0;
  GameData::Save();
}
