#pragma once
#include <cstdint>

#include "data/ChestRewardItemType.h"
#include "platform/Json.h"

struct ChestRewardItemConfig {
  ChestRewardItemType type = ChestRewardItemType::COIN;
  int64_t value = 0;
  float prob = 0.0f;  // weight of this prize (a chest pays all its entries today)
};

JSON_FIELDS(ChestRewardItemConfig, type, value, prob)
