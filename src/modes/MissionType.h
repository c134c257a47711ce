#pragma once

// Mission kinds. Saved as numbers.
enum class MissionType : int {
  RACE = 0,          // distance in metres
  COLLECT_COIN = 1,
  AIR_TIME = 2,
  FLIP = 3,
};
