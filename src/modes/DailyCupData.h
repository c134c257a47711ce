#pragma once
#include <map>
#include <memory>

#include "modes/DailyCupItemData.h"
#include "platform/Json.h"

// Local daily-cup results by cup id, saved under "pref_daily_cup_data".
class DailyCupData {
 public:
  static constexpr const char* PREF_DAILY_CUP_DATA = "pref_daily_cup_data";
  // The live record: no results until Load (which always leaves a record).
  static std::shared_ptr<DailyCupData> DATA;

  std::map<int, DailyCupItemData> dicLevel;

  static void Load();
  static void Save();

  // The stored result of the cup; null when it was never raced.
  DailyCupItemData* GetDailyCupItemData(int cupId, int type);
  // Records one race of the cup (finished through the gate or not; seconds; whole metres) and
  // saves. Every race counts a play; only a better result replaces the best one and its car.
  void FinishDailyCup(int cupId, int type, bool finishCup, float timePlay, int distance, int carId);

 private:
  void SaveThis() const;
};

JSON_FIELDS(DailyCupData, dicLevel)
