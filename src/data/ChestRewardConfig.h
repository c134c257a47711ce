/*
 * Plain record stored as JSON; a default one is a CHEAP chest with no prizes.
 */
#pragma once
#include <vector>

#include "data/ChestRewardItemConfig.h"
#include "data/ChestType.h"
#include "platform/Json.h"

// A chest's look and contents.
struct ChestRewardConfig {
  ChestType type = ChestType::CHEAP;
  std::vector<ChestRewardItemConfig> listReward;
};

JSON_FIELDS(ChestRewardConfig, type, listReward)
