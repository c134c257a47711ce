#pragma once
#include <optional>
#include <vector>

#include "data/CarUpgradeType.h"
#include "platform/Json.h"

// One owned car: its paint, the upgrade level bought and the level raced with, per part.
// Operations that say so save the profile; the others leave saving to CarData.
class ItemCarData {
 public:
  ItemCarData() = default;
  explicit ItemCarData(int carId_) : carId(carId_) {}

  int carId = 0;
  int selectedSkinId = 0;  // 0 = the car's base paint
  std::optional<std::vector<int>> listSkinUnlock;  // owned skins; absent until first used
  int engine = 0;
  int suspension = 0;
  int tire = 0;
  int fuel = 0;
  int engineSelected = 0;  // raced with; 0 <= selected <= bought
  int suspensionSelected = 0;
  int tireSelected = 0;
  int fuelSelected = 0;
  int numRewardedWatched = 0;  // rewarded adverts towards a free upgrade of this car

  // Bought level of a part; 0 (and no write) for a type that is not a part.
  int GetUpgrade(CarUpgradeType type) const;
  void SetUpgrade(CarUpgradeType type, int value);
  // Level raced with.
  int GetSelectedUpgrade(CarUpgradeType type) const;
  void SetSelectedUpgrade(CarUpgradeType type, int value);
  // Bought and raced level both become min(highest level of this car's part, bought + 1).
  void Upgrade(CarUpgradeType type);
  bool UpUpgradeAble(CarUpgradeType type) const { return GetSelectedUpgrade(type) < GetUpgrade(type); }
  bool DownUpgradeAble(CarUpgradeType type) const { return GetSelectedUpgrade(type) > 0; }
  // One step of the raced level within 0 .. bought; false when at the end.
  bool ArrowUpUpgradeSelected(CarUpgradeType type);
  bool ArrowDownUpgradeSelected(CarUpgradeType type);

  // The owned skins, created holding skin 0 on first use.
  std::vector<int>& GetListSkinUnlock();
  bool IsUnlockedSkin(int skinId) const;
  // Adds an owned skin and saves (no event).
  void UnlockSkin(int skinId);
  // Paints the car with an owned skin: event, then save. Ignored for a skin not owned.
  void SelectedSkin(int skinId);
  void WatchedRewarded();
  void ResetRewardedWatched();
};

JSON_FIELDS(ItemCarData, carId, selectedSkinId, listSkinUnlock, engine, suspension, tire, fuel, engineSelected,
            suspensionSelected, tireSelected, fuelSelected, numRewardedWatched)
