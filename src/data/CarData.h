#pragma once
#include <map>
#include <optional>

#include "data/CarReward.h"
#include "data/CarUpgradeType.h"
#include "data/ItemCarData.h"
#include "platform/Json.h"

// The owned cars and the one that races. Changes save the profile (GameData::Save).
class CarData {
 public:
  CarData();

  int selectedCarId = 0;
  std::map<int, ItemCarData> dicCarData;  // by car id; car 0 is owned from the start

  ItemCarData* GetItemCarData(int carId);
  const ItemCarData* GetItemCarData(int carId) const;
  // The record of the selected car; null when it is not owned.
  ItemCarData* GetCurrentItemCarData();
  // Selected skin of an owned car; 0 when not owned.
  int GetSkin(int carId) const;
  int GetNum() const { return static_cast<int>(dicCarData.size()); }
  // The profile is VIP, or the car is owned, or the catalogue has it at price 0.
  bool IsUnlockCar(int carId) const;
  // Selects a car (owned or not), saves, pushes ChangeCarEvent when asked.
  void SelectedCar(int carId, bool pushEvent);
  // Adds the car at level 0 and selects it; false when already owned. Takes no coins.
  bool BuyCar(int carId, bool pushEvent);
  // One level up of a part of an owned car: save, UpgradeCarEvent, the upgrade sound.
  void UpgradeCar(int carId, CarUpgradeType type);
  void UpgradeSelectedCar(CarUpgradeType type) { UpgradeCar(selectedCarId, type); }
  // One step of the raced level; false (nothing saved) for a car not owned or at the end.
  bool ArrowUpUpgradeSelected(int carId, CarUpgradeType type);
  bool ArrowDownUpgradeSelected(int carId, CarUpgradeType type);
  void UnlockSkin(int carId, int skinId);
  // The car a skin reward goes to: the selected car when its id is at most carId and it lacks
  // the skin, else the highest unlocked owned car from carId down that lacks it; none otherwise.
  std::optional<CarReward> GetCarRewardAble(int carId, int skinId) const;
};

JSON_FIELDS(CarData, selectedCarId, dicCarData)
