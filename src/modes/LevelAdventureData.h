#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "modes/LevelAdventureItemData.h"
#include "platform/Json.h"

// Progress in adventure mode, saved under "pref_level_adventure_data".
class LevelAdventureData {
 public:
  static constexpr const char* PREF_LEVEL_ADVENTURE_DATA = "pref_level_adventure_data";
  // The live record; null until Load.
  static std::shared_ptr<LevelAdventureData> DATA;

  int selectedLevel = 0;  // the map chosen last
  std::map<int, LevelAdventureItemData> dicLevel;

  static void Load();
  static void Save();

  // Sums over the maps' entries, for the statistics and rankings.
  int GetTotalBestDistance() const;
  float GetTotalBestTimePlay() const;
  int64_t GetTotalDistance() const;
};

JSON_FIELDS(LevelAdventureData, selectedLevel, dicLevel)
