/*
 * Answers lookups about one catalogue car: its skins, its favoured maps and the level records of
 * its four parts. Level records come from GetUpgrade, which copies a part's curve and stamps the
 * level on the copy, leaving the catalogue untouched. The owned-level lookups first read the level
 * from the profile in GameData::DATA.
 */
#include "data/CarConfig.h"

#include <algorithm>

#include "data/GameData.h"

CarConfig::CarConfig() : skins(3) {}

const SkinConfig* CarConfig::GetSkinConfig(int skinId) const {
  for (const auto& skin : skins) {
    if (skin.id == skinId) return &skin;
  }
  return nullptr;
}

bool CarConfig::IsFavoriteMap(int mapId) const {
  return std::any_of(listFavoriteMap.begin(), listFavoriteMap.end(),
                     [mapId](MapId favorite) { return static_cast<int>(favorite) == mapId; });
}

const UpgradeBase* CarConfig::GetUpgradeCurve(CarUpgradeType type) const {
  switch (type) {
    case CarUpgradeType::ENGINE: return &upgradeEngine;
    case CarUpgradeType::SUSPENSION: return &upgradeSuspension;
    case CarUpgradeType::TIRE: return &upgradeTire;
    case CarUpgradeType::FUEL: return &upgradeFuel;
    default: return nullptr;
  }
}

int CarConfig::GetMaxUpgrade(CarUpgradeType type) const {
  const UpgradeBase* curve = GetUpgradeCurve(type);
  return curve != nullptr ? curve->maxUpgrade - 1 : 0;
}

std::unique_ptr<UpgradeBase> CarConfig::GetUpgrade(CarUpgradeType type, int upgrade) const {
  const UpgradeBase* curve = GetUpgradeCurve(type);
  // With maxUpgrade 10, level 9 passes and level 10 gives null; GetNextUpgrade relies on this to
  // report a part already at the top.
  if (curve == nullptr || upgrade < 0 || upgrade >= curve->maxUpgrade) return nullptr;
  std::unique_ptr<UpgradeBase> copy;
  // The curve pointer is only an UpgradeBase, so the switch goes back to the concrete member to
  // copy the whole derived record.
  switch (type) {
    case CarUpgradeType::ENGINE: copy = std::make_unique<UpgradeEngine>(upgradeEngine.Copy()); break;
    case CarUpgradeType::SUSPENSION: copy = std::make_unique<UpgradeSuspension>(upgradeSuspension.Copy()); break;
    case CarUpgradeType::TIRE: copy = std::make_unique<UpgradeTire>(upgradeTire.Copy()); break;
    case CarUpgradeType::FUEL: copy = std::make_unique<UpgradeFuel>(upgradeFuel.Copy()); break;
    default: return nullptr;
  }
  copy->upgrade = upgrade;
  return copy;
}

int64_t CarConfig::GetPriceCoin(CarUpgradeType type, int upgrade) const {
  auto record = GetUpgrade(type, upgrade);
  return record ? record->PriceCoin() : 0;
}

namespace {

// Any negative id means the selected car. Null while there is no profile or when the car is not
// owned, so the callers check before asking for a level.
const ItemCarData* OwnedCar(int carId) {
  if (!GameData::DATA) return nullptr;
  const CarData& cars = GameData::DATA->carData;
  return cars.GetItemCarData(carId < 0 ? cars.selectedCarId : carId);
}

}  // namespace

std::unique_ptr<UpgradeBase> CarConfig::GetCurrentUpgrade(CarUpgradeType type, int carId) const {
  const ItemCarData* car = OwnedCar(carId);
  return car != nullptr ? GetUpgrade(type, car->GetUpgrade(type)) : nullptr;
}

std::unique_ptr<UpgradeBase> CarConfig::GetNextUpgrade(CarUpgradeType type, int carId) const {
  const ItemCarData* car = OwnedCar(carId);
  return car != nullptr ? GetUpgrade(type, car->GetUpgrade(type) + 1) : nullptr;
}

int CarConfig::GetCurrentUpgradeValue(CarUpgradeType type) const {
  auto record = GetCurrentUpgrade(type, -1);
  return record ? record->Value(record->upgrade) : 0;
}
