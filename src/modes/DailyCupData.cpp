#include "modes/DailyCupData.h"

#include "data/SavedRecord.h"

std::shared_ptr<DailyCupData> DailyCupData::DATA;

void DailyCupData::Load() {
  auto data = std::make_shared<DailyCupData>();
  SavedRecord::Load(PREF_DAILY_CUP_DATA, *data, "DailyCupData");
  DATA = data;
}

void DailyCupData::Save() {
  if (DATA) SavedRecord::Save(PREF_DAILY_CUP_DATA, *DATA);
}
