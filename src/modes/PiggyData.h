#pragma once
#include <cstdint>
#include <memory>

#include "platform/Json.h"

// Gems inside the piggy bank, saved under "pref_piggy_data".
class PiggyData {
 public:
  static constexpr const char* PREF_PIGGY_DATA = "pref_piggy_data";
  // The live record: an empty bank until Load (which always leaves a record).
  static std::shared_ptr<PiggyData> DATA;

  int64_t gem = 0;  // 0 <= gem <= the configured maxGem

  static void Load();
  static void Save();

  // Adds dGem (negative takes out), keeping 0 <= gem <= maxGem, and saves. A gift (dGem > 0) is
  // also left in the run context for the home screen to announce.
  void UpdateGem(int64_t dGem);
  // Moves every gem inside into the wallet ("BreakPiggy") and empties the bank; the gems taken.
  int64_t BreakPiggy();
  // The bank holds its ceiling.
  bool IsMaxGem() const;
  static int64_t MaxGem();

 private:
  void SaveThis() const;
};

JSON_FIELDS(PiggyData, gem)
