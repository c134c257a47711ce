#pragma once
#include <map>
#include <memory>

#include "modes/DailyCupItemData.h"
#include "platform/Json.h"

// Local daily-cup results by cup id, saved under "pref_daily_cup_data".
class DailyCupData {
 public:
  static constexpr const char* PREF_DAILY_CUP_DATA = "pref_daily_cup_data";
  // The live record; null until Load.
  static std::shared_ptr<DailyCupData> DATA;

  std::map<int, DailyCupItemData> dicLevel;

  static void Load();
  static void Save();
};

JSON_FIELDS(DailyCupData, dicLevel)
