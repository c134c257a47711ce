#pragma once
#include <string>

#include "data/ChestRewardConfig.h"
#include "platform/Json.h"

// A chest placed on an adventure map.
struct LevelAdventureChestRewardConfig {
  std::string id;      // matches the chest object's chestId in the map; remembered once collected
  float posX = 0.0f;   // metres along the map
  ChestRewardConfig chestRewardConfig;
};

JSON_FIELDS(LevelAdventureChestRewardConfig, id, posX, chestRewardConfig)
