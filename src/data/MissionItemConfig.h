#pragma once
#include <vector>

#include "data/MissionItemRewardConfig.h"
#include "platform/Json.h"

// One mission of the pool. The names keep the spelling the saved missions were written with.
struct MissionItemConfig {
  int sameId = 0;             // missions with the same value never run in two slots at once
  int type = 0;               // a MissionType value
  std::vector<float> listValue;  // candidate goals; one is drawn per day
  int requriedMapId = -1;     // -1: any map
  int requriedCarId = -1;     // -1: any car
  MissionItemRewardConfig reward;
};

JSON_FIELDS(MissionItemConfig, sameId, type, listValue, requriedMapId, requriedCarId, reward)
