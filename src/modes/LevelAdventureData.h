#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modes/LevelAdventureItemData.h"
#include "platform/Json.h"

// Progress in adventure mode, saved under "pref_level_adventure_data".
class LevelAdventureData {
 public:
  static constexpr const char* PREF_LEVEL_ADVENTURE_DATA = "pref_level_adventure_data";
  // The live record: no progress until Load (which always leaves a record).
  static std::shared_ptr<LevelAdventureData> DATA;

  int selectedLevel = 0;  // the map chosen last
  std::map<int, LevelAdventureItemData> dicLevel;

  static void Load();
  static void Save();

  // The map's entry; a missing one is created with that level, stored and saved at once.
  LevelAdventureItemData& GetOrCreateItemMapData(int level);
  // The entry of the selected map, or null.
  LevelAdventureItemData* GetCurrentItemMapData();
  // Makes level the selected map (saved when asked) and announces it (SelectMapEvent).
  void SelectedMap(int level, bool needSave);
  // Opens the map as bought with gems, selects it when asked (saving only at the end) and
  // announces it (UnlockMapEvent). Always true.
  bool UnlockMap(int level, bool selectMap, bool needSave);
  // The map was opened with gems.
  bool IsUnlockLevelByGem(int level) const;
  void AddOrUpdateMapData(const LevelAdventureItemData& item);
  // Entries whose map is open.
  int GetNum() const;

  // Best distance on the selected map (capped at its length); 0 before its first race.
  int CurrentMaxDistance() const;
  // Records a race on the selected map: a finish counts as the map's whole distance, else the
  // distance reached (whole metres). Keeps the best distance with its time and car (the faster
  // run on a tie), the chests opened (each once) and the totals; saves.
  void UpdateMapDataGameOverCurrentMap(bool finishCup, int distance, float timePlay,
                                       const std::vector<std::string>& chestIds);

  // Sums over the maps' entries, for the statistics and rankings.
  int GetTotalBestDistance() const;
  float GetTotalBestTimePlay() const;
  int64_t GetTotalDistance() const;

 private:
  void SaveThis() const;
};

JSON_FIELDS(LevelAdventureData, selectedLevel, dicLevel)
