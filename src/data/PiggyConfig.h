#pragma once
#include <cstdint>

#include "platform/Json.h"

// The piggy bank: gems added per won cup race, up to a ceiling.
struct PiggyConfig {
  int64_t maxGem = 0;
  int64_t gemEachWinCup = 10;
};

JSON_FIELDS(PiggyConfig, maxGem, gemEachWinCup)
