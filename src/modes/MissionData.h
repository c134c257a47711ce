#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/MissionItemRewardConfig.h"
#include "modes/MissionItemData.h"
#include "modes/MissionType.h"
#include "platform/Json.h"

// The day's missions, saved under "pref_mission_data". Three slots run one mission each.
class MissionData {
 public:
  static constexpr const char* PREF_MISSION_DATA = "pref_mission_data";
  static constexpr int NUM_SLOT = 3;
  // The live record: an empty list until Load (which always leaves a record).
  static std::shared_ptr<MissionData> DATA;

  std::vector<MissionItemData> listMission;
  int lastDate = 0;  // UTC yyyymmdd of the draw

  // Reads the saved list (new when absent; an unreadable text is kept aside and logged) and
  // draws a new one on a new UTC day, or when the saved list names a mission the configuration
  // no longer has. Saves.
  static void Load();
  static void Save();

  // Today's list from the configuration: one record per entry, goals drawn from the date (the
  // same day always draws the same goals), slots 0..2 filled in order.
  void DrawDailyList(int date);

  // End-of-race progress: adds dValue to every running mission that matches, up to its goal,
  // and saves. 0 changes and saves nothing. Races pass their map and car with RACE only (-1 for
  // the other types), so a map- or car-bound mission of another type never moves.
  void UpdateMission(MissionType type, int64_t dValue, int mapId, int carId);

  bool HasMissionClaimAble() const;
  // The mission in the slot, or null.
  MissionItemData* GetMissionItemData(int index);
  // Running, not complete, in list order.
  std::vector<MissionItemData*> GetListMissionRunning();
  // Puts the first eligible mission (not running or complete, and no running mission in another
  // slot of the same sameId) into the slot; null when none is left. Past cup level 9 the list
  // is shuffled first.
  MissionItemData* RunAndGetNextMission(int index, bool needSave);
  // Completes the slot's mission when it is finished, or when close (dismiss) is set, and runs
  // the next one; an unfinished mission without close stays. Returns the slot's mission after.
  MissionItemData* ClaimAndGetNextMission(int index, bool close);
  // Pays a finished mission of the slot (coins "Mission" / "Id_<id>", boosters) and moves the
  // slot on; what was paid, or nothing when the slot holds no finished mission.
  std::optional<MissionItemRewardConfig> ClaimReward(int index);

 private:
  bool NamesMissingMission() const;
  void SaveThis() const;
};

JSON_FIELDS(MissionData, listMission, lastDate)
