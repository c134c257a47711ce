#pragma once
#include <map>
#include <memory>

#include "modes/LevelItemData.h"
#include "platform/Json.h"

// Progress on the cup ladder, saved under "pref_level_data".
class LevelData {
 public:
  static constexpr const char* PREF_LEVEL_DATA = "pref_level_data";
  // The live record; null until Load.
  static std::shared_ptr<LevelData> DATA;

  int lastLevelUnlock = 1;  // highest level the player may race
  int lastLevelPlay = 1;    // level raced or chosen last
  int levelNeedPlay = 1;    // level offered next
  std::map<int, LevelItemData> dicLevel;

  // Reads the saved record (new when absent; an unreadable text is kept aside and logged).
  static void Load();
  static void Save();

  // Levels whose best rank equals rank (1 gold, 2 silver, 3 bronze).
  int GetTotalMedal(int rank) const;
};

JSON_FIELDS(LevelData, lastLevelUnlock, lastLevelPlay, levelNeedPlay, dicLevel)
