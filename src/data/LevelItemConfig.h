/*
 * Pairs a level number with its box reward for the JSON configuration.
 */
#pragma once
#include "data/LevelBoxReward.h"
#include "platform/Json.h"

struct LevelItemConfig {
  int level = 0;
  LevelBoxReward reward;
};

JSON_FIELDS(LevelItemConfig, level, reward)
