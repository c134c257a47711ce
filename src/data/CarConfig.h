#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "data/CarUpgradeType.h"
#include "data/SkinConfig.h"
#include "data/UpgradeEngine.h"
#include "data/UpgradeFuel.h"
#include "data/UpgradeSuspension.h"
#include "data/UpgradeTire.h"
#include "platform/Json.h"

// One car of the catalogue: price, physics and the four upgrade curves.
class CarConfig {
 public:
  CarConfig();

  int id = 0;
  std::string name;
  std::string des;
  int priceCoin = 0;        // 0: free, always unlocked
  bool enable = true;       // offered in the garage
  float bodyMass = 3.0f;    // kg
  float bodyGravity = 1.5f; // gravity scale of the body
  float tireMass = 1.0f;    // kg, each wheel
  float tireGravity = 0.5f; // gravity scale of each wheel
  std::vector<SkinConfig> skins;
  std::vector<MapId> listFavoriteMap;  // styles this car is suited to (a friction bonus there)
  float rotateForceUp = 10.0f;    // N m, gas held with the front wheel in the air (nose up)
  float rotateForceDown = 10.0f;  // N m, brake held with the back wheel in the air (nose down)
  UpgradeEngine upgradeEngine{2000, 100, 90, 2, 4000, 4000};
  UpgradeSuspension upgradeSuspension{10, 2, 40, 1, 0, -4, 4000, 4000};
  UpgradeTire upgradeTire{50, 10, 4000, 4000, -84, 1};
  UpgradeFuel upgradeFuel{100, 10, 4000, 4000};

  bool IsFree() const { return priceCoin == 0; }
  const SkinConfig* GetSkinConfig(int skinId) const;
  bool IsFavoriteMap(int mapId) const;
  // Highest level index of the part (maxUpgrade - 1); 0 for a type that is not a part.
  int GetMaxUpgrade(CarUpgradeType type) const;
  // The part's curve as configured; null for a type that is not a part.
  const UpgradeBase* GetUpgradeCurve(CarUpgradeType type) const;
  // A copy of the part's curve set to that level; null when the level is outside
  // 0 .. maxUpgrade - 1 or the type is not a part.
  std::unique_ptr<UpgradeBase> GetUpgrade(CarUpgradeType type, int upgrade) const;
  // Coins for that level of the part; 0 when there is no such level.
  int64_t GetPriceCoin(CarUpgradeType type, int upgrade) const;
  // GetUpgrade at the level the profile owns for carId (-1: the selected car); null when the
  // car is not owned.
  std::unique_ptr<UpgradeBase> GetCurrentUpgrade(CarUpgradeType type, int carId) const;
  // The same at the owned level + 1 (null at the top).
  std::unique_ptr<UpgradeBase> GetNextUpgrade(CarUpgradeType type, int carId) const;
  // Value of the selected car's owned level of the part; 0 when it is not owned.
  int GetCurrentUpgradeValue(CarUpgradeType type) const;
};

JSON_FIELDS(CarConfig, id, name, des, priceCoin, enable, bodyMass, bodyGravity, tireMass, tireGravity, skins,
            listFavoriteMap, rotateForceUp, rotateForceDown, upgradeEngine, upgradeSuspension, upgradeTire, upgradeFuel)
