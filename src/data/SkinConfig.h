#pragma once
#include <cstdint>

#include "platform/Json.h"

// One paint skin of a car. Skin 0 is the base paint every owned car has.
struct SkinConfig {
  int id = 0;
  int64_t priceGem = 50;
  int64_t priceCoin = 0;
  int priceRewarded = 0;  // rewarded adverts that unlock it instead of a price; 0 = not offered
};

JSON_FIELDS(SkinConfig, id, priceGem, priceCoin, priceRewarded)
