#pragma once
#include <optional>

#include "data/MissionItemConfig.h"
#include "platform/Json.h"

// One mission of the day's list, with a copy of its configuration entry.
struct MissionItemData {
  int id = -1;      // index of its configuration entry
  int index = -1;   // slot 0, 1 or 2; -1 when in none
  bool running = false;
  bool complete = false;  // claimed or dismissed today
  float progressValue = 0.0f;  // never above requriedValue
  float requriedValue = 0.0f;  // today's goal
  std::optional<MissionItemConfig> itemConfig;
};

JSON_FIELDS(MissionItemData, id, index, running, complete, progressValue, requriedValue, itemConfig)
