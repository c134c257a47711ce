#pragma once
#include <memory>
#include <vector>

#include "modes/MissionItemData.h"
#include "platform/Json.h"

// The day's missions, saved under "pref_mission_data".
class MissionData {
 public:
  static constexpr const char* PREF_MISSION_DATA = "pref_mission_data";
  // The live record; null until Load.
  static std::shared_ptr<MissionData> DATA;

  std::vector<MissionItemData> listMission;
  int lastDate = 0;  // UTC yyyymmdd of the draw

  // Reads the saved list (new when absent; an unreadable text is kept aside and logged).
  static void Load();
  static void Save();
};

JSON_FIELDS(MissionData, listMission, lastDate)
