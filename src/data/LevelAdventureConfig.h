#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/LevelAdventureItemConfig.h"
#include "platform/Json.h"

// The adventure maps in display order, with a lookup by map level.
class LevelAdventureConfig {
 public:
  LevelAdventureConfig();

  int64_t maxCoinBonus = 50000;  // cap of the coin bonus offered after an adventure race
  std::vector<LevelAdventureItemConfig> listLevelAdventureItemConfig;

  // Rebuilds the lookup from the list. A level listed twice is a configuration error, logged
  // with the level; the first entry wins. source names the configuration in that line.
  void Init(const std::string& source = "GameConfig");
  // The map with that level, or null (also before Init).
  const LevelAdventureItemConfig* GetLevelAdventureConfig(int level) const;
  // The map of LevelAdventureData::DATA->selectedLevel, or null.
  const LevelAdventureItemConfig* GetCurrentLevelAdventureConfig() const;
  int GetNumMap() const { return static_cast<int>(listLevelAdventureItemConfig.size()); }
  // The first map in list order whose levelCupToUnlock + 1 equals levelCup: the one that
  // finishing cup level levelCup - 1 opens. Null when none.
  const LevelAdventureItemConfig* GetLevelAdventureUnlock(int levelCup) const;

 private:
  std::map<int, size_t> dicLevelAdventureConfig;  // level -> index in the list
};

JSON_FIELDS(LevelAdventureConfig, maxCoinBonus, listLevelAdventureItemConfig)
