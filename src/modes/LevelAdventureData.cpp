#include "modes/LevelAdventureData.h"

#include "data/SavedRecord.h"

std::shared_ptr<LevelAdventureData> LevelAdventureData::DATA;

void LevelAdventureData::Load() {
  auto data = std::make_shared<LevelAdventureData>();
  SavedRecord::Load(PREF_LEVEL_ADVENTURE_DATA, *data, "LevelAdventureData");
  DATA = data;
}

void LevelAdventureData::Save() {
  if (DATA) SavedRecord::Save(PREF_LEVEL_ADVENTURE_DATA, *DATA);
}

int LevelAdventureData::GetTotalBestDistance() const {
  int64_t total = 0;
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
