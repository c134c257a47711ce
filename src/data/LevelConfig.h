#pragma once
#include <vector>

#include "data/LevelItemConfig.h"
#include "platform/Json.h"

// Per-level box rewards of the cup ladder (authored data; nothing reads it yet).
struct LevelConfig {
  std::vector<LevelItemConfig> listLevel;
};

JSON_FIELDS(LevelConfig, listLevel)
