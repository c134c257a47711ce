/*
 * Tracks adventure progress as one entry per map plus the selected map, which decides where a race
 * result lands. Select a map before racing it: UpdateMapDataGameOverCurrentMap takes no level and
 * writes to selectedLevel. Best distances are read through the entries' BestDistance, which caps
 * them at the configured length, while the running totals are summed as stored. Selecting and
 * unlocking also push events to the rest of the game.
 */
#include "modes/LevelAdventureData.h"

#include <algorithm>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/SavedRecord.h"
#include "core/EventManager.h"
#include "core/Events.h"

std::shared_ptr<LevelAdventureData> LevelAdventureData::DATA = std::make_shared<LevelAdventureData>();

void LevelAdventureData::Load() {
  auto data = std::make_shared<LevelAdventureData>();
  SavedRecord::Load(PREF_LEVEL_ADVENTURE_DATA, *data, "LevelAdventureData");
  DATA = data;
}

void LevelAdventureData::Save() {
  if (DATA) DATA->SaveThis();
}

void LevelAdventureData::SaveThis() const { SavedRecord::Save(PREF_LEVEL_ADVENTURE_DATA, *this); }

int LevelAdventureData::CurrentMaxDistance() const {
  auto found = dicLevel.find(selectedLevel);
  return found != dicLevel.end() ? found->second.BestDistance() : 0;
}

void LevelAdventureData::UpdateMapDataGameOverCurrentMap(bool finishCup, int distance, float timePlay,
                                                         const std::vector<std::string>& chestIds) {
  // Leaves an existing entry untouched, so its unlock flag, chests and totals carry over.
  auto [found, created] = dicLevel.try_emplace(selectedLevel);
  LevelAdventureItemData& item = found->second;
  if (created) item.level = selectedLevel;

  const GameConfig* config = GameConfig::CONFIG.get();
  const LevelAdventureItemConfig* map =
      config != nullptr ? config->levelAdventureConfig.GetLevelAdventureConfig(selectedLevel) : nullptr;
  // Through the gate is the whole map, whatever the car's distance showed.
  const int reached = finishCup && map != nullptr ? static_cast<int>(map->mapDistance) : distance;
  // Without a profile the entry keeps the car it already names.
  const int carId = GameData::DATA ? GameData::DATA->carData.selectedCarId : item.carId;

  // This is the capped value: 1200 stored on a 1000 m map reads as 1000, so a finish there is a
  // tie, not a shorter run.
  const int best = item.BestDistance();
  if (best < reached) {
    item.bestDistance = reached;
    item.timePlay = timePlay;
    item.carId = carId;
  } else if (reached == best) {
    // Also brings a stored value above the map's length back to it.
    item.bestDistance = reached;
    // On a tie at 1000 m with 60 s stored, a 55 s run takes over time and car; a 65 s run changes
    // neither.
    if (timePlay < item.timePlay) {
      item.timePlay = timePlay;
      item.carId = carId;
    }
  }

  for (const std::string& id : chestIds) item.CollectChestReward(id);
  // The totals grow with every race, whether or not it beat the best one.
  item.totalDistance += reached;
  item.totalTimePlay += timePlay;
  SaveThis();
}

int LevelAdventureData::GetTotalBestDistance() const {
  int64_t total = 0;
  // Summed in 64 bits and narrowed to int only on return.
  for (const auto& [level, item] : dicLevel) total += item.BestDistance();
  return static_cast<int>(total);
}

float LevelAdventureData::GetTotalBestTimePlay() const {
  float total = 0.0f;
  for (const auto& [level, item] : dicLevel) total += item.timePlay;
  return total;
}

int64_t LevelAdventureData::GetTotalDistance() const {
  int64_t total = 0;
  for (const auto& [level, item] : dicLevel) total += item.totalDistance;
  return total;
}

// The reference points into the map and stays valid while other levels are added.
LevelAdventureItemData& LevelAdventureData::GetOrCreateItemMapData(int level) {
  auto [found, created] = dicLevel.try_emplace(level);
  if (created) {
    found->second.level = level;
    SaveThis();
  }
  return found->second;
}

LevelAdventureItemData* LevelAdventureData::GetCurrentItemMapData() {
  auto found = dicLevel.find(selectedLevel);
  return found != dicLevel.end() ? &found->second : nullptr;
}

// Does not create an entry or check that the map is open, so GetCurrentItemMapData can still
// return null afterwards.
void LevelAdventureData::SelectedMap(int level, bool needSave) {
  selectedLevel = level;
  if (needSave) SaveThis();
  EventManager::PushEvent(SelectMapEvent());
}

bool LevelAdventureData::UnlockMap(int level, bool selectMap, bool needSave) {
  auto [found, created] = dicLevel.try_emplace(level);
  found->second.level = level;
  found->second.unlock = true;
  // Selects without saving so that one write below covers both changes. SelectMapEvent is
  // therefore pushed before that write, and before UnlockMapEvent.
  if (selectMap) SelectedMap(level, false);
  if (needSave) SaveThis();
  EventManager::PushEvent(UnlockMapEvent(level));
  return true;
}

bool LevelAdventureData::IsUnlockLevelByGem(int level) const {
  auto found = dicLevel.find(level);
  return found != dicLevel.end() && found->second.unlock;
}

// Replaces the whole entry, chests and totals included, and does not save.
void LevelAdventureData::AddOrUpdateMapData(const LevelAdventureItemData& item) { dicLevel[item.level] = item; }

// Counts stored entries only: a map opened by cup progress but without an entry is not included.
int LevelAdventureData::GetNum() const {
  return static_cast<int>(std::count_if(dicLevel.begin(), dicLevel.end(),
                                        [](const auto& entry) { return entry.second.IsUnlock(); }));
}
