#pragma once

// What a shop entry delivers. Saved as numbers; the gaps are kept.
enum class ProductType : int {
  BUY_COIN = 2,
  BUY_BOOSTER_SPEED = 4,
  BUY_BOOSTER_JUMP = 5,
  BUY_BOOSTER_FUEL = 6,
};
