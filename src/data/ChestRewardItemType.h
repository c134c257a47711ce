#pragma once

// What one entry of a chest pays. Saved as numbers.
enum class ChestRewardItemType : int {
  COIN = 0,
  GEM = 1,
  BOOSTER_SPEED = 2,
  BOOSTER_JUMP = 3,
  BOOSTER_FUEL = 4,
};
