#include "modes/PiggyData.h"

#include "data/SavedRecord.h"

std::shared_ptr<PiggyData> PiggyData::DATA;

void PiggyData::Load() {
  auto data = std::make_shared<PiggyData>();
  SavedRecord::Load(PREF_PIGGY_DATA, *data, "PiggyData");
  DATA = data;
}

void PiggyData::Save() {
  if (DATA) SavedRecord::Save(PREF_PIGGY_DATA, *DATA);
}
