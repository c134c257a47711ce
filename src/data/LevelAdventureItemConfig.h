#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "data/LevelAdventureChestRewardConfig.h"
#include "platform/Json.h"

// One adventure map.
class LevelAdventureItemConfig {
 public:
  int level = 0;                     // map number; names its resources ("Levels/Map" + level)
  MapId mapId = MapId::COUNTRY_SIDE; // style
  std::string name;
  int levelCupToUnlock = 0;          // opens once this cup level is passed
  int64_t gemUnlock = 0;             // gems to open it early
  float gravityY = 0.0f;             // world gravity on this map, m/s^2 (negative is down)
  bool fixBgCamera = false;          // the background does not follow the camera
  int64_t mapDistance = 0;           // metres to the finish; caps the best distance
  int numPath = 15;                  // map pieces chained to build it
  std::vector<std::string> listStrPlayingDataDef;  // recorded runs as text (kept, not read)
  Json listPlayingDataDef;                         // recorded runs as records (kept as they are)
  std::vector<LevelAdventureChestRewardConfig> listReward;
  bool isCommingSoon = false;        // shown as announced, not playable

  // The chest with that id, or null.
  const LevelAdventureChestRewardConfig* GetChestReward(const std::string& id) const;
};

JSON_FIELDS(LevelAdventureItemConfig, level, mapId, name, levelCupToUnlock, gemUnlock, gravityY, fixBgCamera,
            mapDistance, numPath, listStrPlayingDataDef, listPlayingDataDef, listReward, isCommingSoon)
