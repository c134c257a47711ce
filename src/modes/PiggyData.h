#pragma once
#include <cstdint>
#include <memory>

#include "platform/Json.h"

// Gems inside the piggy bank, saved under "pref_piggy_data".
class PiggyData {
 public:
  static constexpr const char* PREF_PIGGY_DATA = "pref_piggy_data";
  // The live record; null until Load.
  static std::shared_ptr<PiggyData> DATA;

  int64_t gem = 0;  // 0 <= gem <= the configured maxGem

  static void Load();
  static void Save();
};

JSON_FIELDS(PiggyData, gem)
