#include "modes/LevelData.h"

#include "data/SavedRecord.h"

std::shared_ptr<LevelData> LevelData::DATA;

void LevelData::Load() {
  auto data = std::make_shared<LevelData>();
  SavedRecord::Load(PREF_LEVEL_DATA, *data, "LevelData");
  DATA = data;
}

void LevelData::Save() {
  if (DATA) SavedRecord::Save(PREF_LEVEL_DATA, *DATA);
}

int LevelData::GetTotalMedal(int rank) const {
  int count = 0;
  for (const auto& [level, item] : dicLevel) {
    if (item.rank == rank) ++count;
  }
  return count;
}
