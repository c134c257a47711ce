#include "modes/MissionItemData.h"

#include <algorithm>

bool MissionItemData::CheckIsMission(MissionType type, int mapId, int carId) const {
  if (!itemConfig) return false;
  if (itemConfig->type != static_cast<int>(type)) return false;
  if (itemConfig->requriedMapId >= 0 && itemConfig->requriedMapId != mapId) return false;
  if (itemConfig->requriedCarId >= 0 && itemConfig->requriedCarId != carId) return false;
  return true;
}

bool MissionItemData::UpdateValue(float dValue) {
  if (!itemConfig) return false;
  progressValue = std::min(requriedValue, progressValue + dValue);
  return progressValue >= requriedValue;
}
