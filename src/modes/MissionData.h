#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "modes/MissionItemData.h"
#include "modes/MissionType.h"
#include "platform/Json.h"

// The day's missions, saved under "pref_mission_data".
class MissionData {
 public:
  static constexpr const char* PREF_MISSION_DATA = "pref_mission_data";
  // The live record: an empty list until Load (which always leaves a record).
  static std::shared_ptr<MissionData> DATA;

  std::vector<MissionItemData> listMission;
  int lastDate = 0;  // UTC yyyymmdd of the draw

  // Reads the saved list (new when absent; an unreadable text is kept aside and logged).
  static void Load();
  static void Save();

  // End-of-race progress: adds dValue to every running mission that matches, up to its goal,
  // and saves. 0 changes and saves nothing. Races pass their map and car with RACE only (-1 for
  // the other types), so a map- or car-bound mission of another type never moves.
  void UpdateMission(MissionType type, int64_t dValue, int mapId, int carId);

 private:
  void SaveThis() const;
};

JSON_FIELDS(MissionData, listMission, lastDate)
