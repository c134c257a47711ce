#include "modes/MissionData.h"

#include "data/SavedRecord.h"

std::shared_ptr<MissionData> MissionData::DATA = std::make_shared<MissionData>();

void MissionData::Load() {
  auto data = std::make_shared<MissionData>();
  SavedRecord::Load(PREF_MISSION_DATA, *data, "MissionData");
  DATA = data;
}

void MissionData::Save() {
  if (DATA) DATA->SaveThis();
}

void MissionData::SaveThis() const { SavedRecord::Save(PREF_MISSION_DATA, *this); }

void MissionData::UpdateMission(MissionType type, int64_t dValue, int mapId, int carId) {
  if (dValue == 0) return;
  for (MissionItemData& mission : listMission) {
    if (!mission.running || mission.complete) continue;
    if (!mission.CheckIsMission(type, mapId, carId)) continue;
    mission.UpdateValue(static_cast<float>(dValue));
  }
  SaveThis();
}
