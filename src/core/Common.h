#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"

class DailyCupInfo;
class PlayingData;

// The run context: which race comes next and the one-shot flags screens pass to the home screen.
// Process-wide, in memory only, never saved.
class Common {
 public:
  static GameMode mode;
  // Cup level number, adventure map level or daily-cup id, depending on mode.
  static int currentLevel;
  static std::string currentLevelName;
  // The daily cup chosen on the daily-cup view; null until one is chosen.
  static std::shared_ptr<DailyCupInfo> dailyCupInfo;
  // Recorded runs of other players, keyed by daily-cup id.
  static std::map<int, std::vector<std::shared_ptr<PlayingData>>> dicListPlayingData;
  // Gems the last race put into the piggy bank.
  static int64_t dGemBonusPiggy;
  static bool showBonusPiggyInHome;
  static int newUnlockAdventureLevel;
  static bool needShowDialogNewMapAdventureUnlocked;
  static bool needShowCircleTouchAdventureMode;
  static bool needShowCircleTouchOnlineMode;

  // Back to the values at process start.
  static void Reset();
};
