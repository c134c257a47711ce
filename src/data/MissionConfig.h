#pragma once
#include <vector>

#include "data/MissionItemConfig.h"
#include "platform/Json.h"

// The mission pool, in the order of the day's list.
struct MissionConfig {
  std::vector<MissionItemConfig> listMission;
};

JSON_FIELDS(MissionConfig, listMission)
