#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Json.h"

// Progress on one adventure map.
class LevelAdventureItemData {
 public:
  int level = 0;
  int carId = 0;           // car of the best run
  int bestDistance = 0;    // metres
  float timePlay = 0.0f;   // seconds, of the best run
  int64_t totalDistance = 0;  // metres over all races on the map
  float totalTimePlay = 0.0f; // seconds over all races on the map
  bool unlock = false;     // opened with gems
  std::vector<std::string> listChestRewardCollected;

  // bestDistance, at most the map's mapDistance (as stored when the map is not configured).
  int BestDistance() const;
  // Opened with gems, or its cup level is passed (the ladder has gone beyond it).
  bool IsUnlock() const;
  bool IsUnlockByGem() const { return unlock; }
  bool IsCollectedChestReward(const std::string& id) const;
  // Adds the id unless it is there already.
  void CollectChestReward(const std::string& id);
};

JSON_FIELDS(LevelAdventureItemData, level, carId, bestDistance, timePlay, totalDistance, totalTimePlay, unlock,
            listChestRewardCollected)
