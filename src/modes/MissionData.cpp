#include "modes/MissionData.h"

#include "data/SavedRecord.h"

std::shared_ptr<MissionData> MissionData::DATA;

void MissionData::Load() {
  auto data = std::make_shared<MissionData>();
  SavedRecord::Load(PREF_MISSION_DATA, *data, "MissionData");
  DATA = data;
}

void MissionData::Save() {
  if (DATA) SavedRecord::Save(PREF_MISSION_DATA, *DATA);
}
